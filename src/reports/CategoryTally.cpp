/*
 * Maps a claim's Health_Other_Code to one of four category pairs and sums claim counts and amounts
 * per pair, with a fifth pair that takes every claim. It also renders a tally as grid cells and
 * builds the two header rows above those cells. add takes either one claim or a whole tally, so
 * per-group tallies can be folded into a grand tally. texts yields two cells per pair in the same
 * order that CategoryHeaderRow and CategorySecondHeaderRow lay out their captions.
 */
#include "reports/CategoryTally.h"
#include "common/Money.h"

namespace welfare {

QStringList CategoryCaptions()
{
    return {QStringLiteral("คนไข้นอก"), QStringLiteral("คนไข้ใน"), QStringLiteral("ค่าเล่าเรียนบุตร"),
            QStringLiteral("สวัสดิการอื่น ๆ"), QStringLiteral("รวม")};
}

int CategoryOf(const QString &otherCode)
{
    static const QStringList codes{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("E"), QStringLiteral("O")};
    // The position in the list is the pair: "0" gives 0 and "O" gives 3. An empty or unknown code
    // gives -1, which add skips for the category pairs.
    return int(codes.indexOf(otherCode));
}

void CategoryTally::add(const QString &otherCode, qint64 count, double amount)
{
    if (const int pair = CategoryOf(otherCode); pair >= 0) {
        pairs[pair].count += count;
        pairs[pair].amount += amount;
    }
    // The last pair gains every claim, including one whose code matched no category. Its count and
    // amount can therefore exceed the sum of the first four pairs.
    pairs[kPairs - 1].count += count;
    pairs[kPairs - 1].amount += amount;
}

void CategoryTally::add(const CategoryTally &other)
{
    // Pairs are added index by index, so the "รวม" pair of the result is the sum of both totals.
    for (int i = 0; i < kPairs; ++i) {
        pairs[i].count += other.pairs[i].count;
        pairs[i].amount += other.pairs[i].amount;
    }
}

QStringList CategoryTally::texts() const
{
    QStringList out;
    // Ten cells come out as count then amount for each pair, matching the ten captions after the
    // leading columns in both header rows.
    for (const Pair &p : pairs)
        out << QString::number(p.count) << FormatAmount(p.amount);
    return out;
}

QStringList CategoryHeaderRow(const QStringList &leading)
{
    QStringList out = leading;
    for (const QString &caption : CategoryCaptions())
        out << caption << QString();
    return out;
}

QStringList CategorySecondHeaderRow(int leading)
{
    QStringList out;
    for (int i = 0; i < leading; ++i)
        out << QString();
    for (int i = 0; i < CategoryTally::kPairs; ++i)
        out << QStringLiteral("จำนวนคน") << QStringLiteral("จำนวนเงิน ");
    return out;
}

} // namespace welfare
