#pragma once
// The yearly credit of each health right (Emp_H_Type): one table for the
// program's claim entry and for the server, which opens a credit line with
// these limits itself.
#include <array>

namespace welfare {

struct HealthRightLimits {
    const char *type;   // Emp_H_Type
    double health;      // Fact_T_H_Money and HQ_T_H_Money
    double copay;       // Fact_T_Copay and Hq_T_Copay
};

inline constexpr std::array<HealthRightLimits, 3> kHealthRightLimits{{
    {"1", 200000, 0},
    {"2", 20000, 25000},
    {"3", 2000000000, 0},   // no practical limit
}};

} // namespace welfare
