#pragma once
// The login values. The frame owns one Session; a menu item sets entryMode
// on it and the window it opens copies what it needs when it is created.
#include <QString>

namespace welfare {

struct Session {
    QString curDate;        // server date at start-up, "dd/mm/yyyy" Buddhist era
    QString budYear;        // budget year, Buddhist era
    QString userFactCode;   // T_USER.Fact_Code
    QString loginUserType;  // T_USER.User_Type
    QString loginUserName;  // T_USER.Username
    QString entryMode;      // "FC" or "HQ"; empty until a menu item sets it

    int roleLevel = 0;      // T_USER.section
    QString factName;       // T_Fact.Fact_Name of the user's faculty
    QString userFullName;   // U_Surname + U_F_Name + " " + U_L_Name

    bool isHq() const { return entryMode == QLatin1String("HQ"); }
    bool isFc() const { return entryMode == QLatin1String("FC"); }
};

} // namespace welfare
