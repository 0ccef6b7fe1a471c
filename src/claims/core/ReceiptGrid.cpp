/*
 * Keeps a claim's receipts in entry order and derives every total by summing them per patient
 * code. patients() spreads an excess over the patients, walking back from the latest receipt and
 * counting in whole satang so no float drift builds up. The grid helpers lay out the ten-column
 * receipt grid and rewrite its rows from a ReceiptSet, numbering receipts from 1.
 */
#include "claims/core/ReceiptGrid.h"

#include "common/Money.h"
#include "common/ThaiDate.h"
#include "ui/StringGrid.h"

#include <algorithm>

namespace welfare {

QString PatientGridText(int folk)
{
    static const char16_t *const texts[kPatientCount] = {u"ตนเอง", u"บิดา", u"มารดา", u"คู่สมรส",
                                                         u"บุตร 1", u"บุตร 2", u"บุตร 3"};
    // A code outside 0 to 6 gives an empty string instead of reading past the table.
    return folk >= 0 && folk < kPatientCount ? QString::fromUtf16(texts[folk]) : QString();
}

QString PatientMessageText(int folk)
{
    static const char16_t *const texts[kPatientCount] = {u"ตนเอง", u"บิดา", u"มารดา", u"คู่สมรส",
                                                         u"บุตรลำดับที่ 1", u"บุตรลำดับที่ 2", u"บุตรลำดับที่ 3"};
    return folk >= 0 && folk < kPatientCount ? QString::fromUtf16(texts[folk]) : QString();
}

bool ReceiptSet::remove(int index)
{
    if (index < 0 || index >= m_receipts.size())
        return false;
    m_receipts.removeAt(index);
    return true;
}

// Sums every receipt with this patient code; a code with no receipts gives 0.
double ReceiptSet::patientTotal(int folk) const
{
    double sum = 0;
    for (const Receipt &r : m_receipts)
        if (r.folk == folk)
            sum += r.amount;
    return sum;
}

bool ReceiptSet::hasPatient(int folk) const
{
    return !IsZeroAmount(patientTotal(folk));
}

double ReceiptSet::total() const
{
    double sum = 0;
    // Only codes 0 to 6 are summed, so a receipt with any other code is left out of the claim
    // total.
    for (int folk = 0; folk < kPatientCount; ++folk)
        sum += patientTotal(folk);
    return sum;
}

QList<PatientAmount> ReceiptSet::patients(double excess) const
{
    double claimable[kPatientCount];
    for (int folk = 0; folk < kPatientCount; ++folk)
        claimable[folk] = patientTotal(folk);
    // Example: receipts self 500 then spouse 200, excess 300. The spouse (last receipt) has 20000
    // satang and gives it all, leaving 10000, so the spouse's claimable is exactly 0. Self then
    // gives 10000, so 500 becomes 400. An excess of zero or less skips the loop. Any excess beyond
    // all the totals is dropped once every patient is at zero.
    long long left = ToSatang(excess);
    for (int i = m_receipts.size() - 1; i >= 0 && left > 0; --i) {
        const int folk = m_receipts[i].folk;
        const long long has = ToSatang(claimable[folk]);
        // A patient already emptied by a later receipt is skipped when an earlier receipt of
        // theirs comes up.
        if (has <= 0)
            continue;
        const long long take = std::min(has, left);
        // The patient who is emptied gets exactly zero, not a float residue.
        claimable[folk] = take == has ? 0.0 : claimable[folk] - static_cast<double>(take) / 100.0;
        left -= take;
    }
    QList<PatientAmount> out;
    for (int folk = 0; folk < kPatientCount; ++folk)
        if (hasPatient(folk))
            out << PatientAmount{folk, patientTotal(folk), claimable[folk]};
    return out;
}

void ResetReceiptGrid(StringGrid &grid)
{
    grid.reshape(10, 2);
    grid.setColumnWidths({50, 150, 90, 90, 70, 50, 0, 0, 0, 0});
    grid.setRowTexts(0, {QStringLiteral("No"), QStringLiteral("ผู้ป่วย"), QStringLiteral("วันที่ในใบเสร็จ"),
                         QStringLiteral("จำนวนเงิน"), QStringLiteral("โรงพยาบาล"), QStringLiteral("Folk"),
                         QStringLiteral("คำนำหน้า"), QStringLiteral("ชื่อ"), QStringLiteral("นามสกุล"),
                         QStringLiteral("วันเดือนปีเกิด")});
    grid.clearRow(1);
}

QStringList ReceiptRowTexts(const Receipt &r, int order)
{
    return {QString::number(order),
            PatientGridText(r.folk) + QLatin1Char('(') + r.displayName + QLatin1Char(')'),
            ThaiDateText(r.date),
            // Shown as every amount is, however it was typed.
            FormatAmount(r.amount),
            r.hospital,
            QString::number(r.folk),
            r.title,
            r.firstName,
            r.lastName,
            r.birthday};
}

void ShowReceipts(StringGrid &grid, const ReceiptSet &receipts)
{
    const auto &list = receipts.receipts();
    // The grid never drops below two rows, so an empty set still shows the header and one blank
    // row. Three receipts give four rows.
    grid.reshape(10, std::max<int>(2, list.size() + 1));
    if (list.isEmpty()) {
        grid.clearRow(1);
        return;
    }
    for (int i = 0; i < list.size(); ++i)
        grid.setRowTexts(i + 1, ReceiptRowTexts(list[i], i + 1));
}

} // namespace welfare
