#pragma once
// Welfare categories of the statistics: a claim's patient kind leads through
// TR_Heal_Type.Health_Other_Code to one of four column pairs (count and
// amount), and every claim, of a category or not, also adds to "รวม".
#include <QString>
#include <QStringList>

#include <array>

namespace welfare {

// The pair captions in grid order; the last one is "รวม".
QStringList CategoryCaptions();
// The pair of a Health_Other_Code ("0", "1", "E", "O"), or -1 for any other
// code and for a claim without a TR_Heal_Type row.
int CategoryOf(const QString &otherCode);

struct CategoryTally {
    static constexpr int kPairs = 5;   // four categories and "รวม"
    struct Pair {
        qint64 count = 0;
        double amount = 0;
    };
    std::array<Pair, kPairs> pairs{};

    void add(const QString &otherCode, qint64 count, double amount);
    void add(const CategoryTally &other);
    const Pair &total() const { return pairs[kPairs - 1]; }
    // Count ("%d") and amount ("%n") of each pair, ten cells.
    QStringList texts() const;
};

// The two header rows of a category grid after `leading` columns with
// these captions: the pair captions over the first column of each pair,
// then "จำนวนคน" and "จำนวนเงิน " alternately.
QStringList CategoryHeaderRow(const QStringList &leading);
QStringList CategorySecondHeaderRow(int leading);

} // namespace welfare
