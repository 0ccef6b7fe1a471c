/*
 * Turns the income sheet into grid rows. It reads from row 5, sheet columns A to J, and puts a
 * running number in front of each row. Each sheet column's letter position is then its grid index
 * (A is 1, C is 3). That index lets IncomeSheetProblem name a bad cell by sheet row and letter,
 * and lets IncomeDisplayRows format the amount columns.
 */
#include "vouchers/IncomeSheet.h"
#include "common/Money.h"
#include "sheet/SheetReader.h"

namespace welfare {

namespace {
constexpr int kFirstDataRow = 5;   // rows 1-4 hold the sheet's titles
constexpr int kSheetColumns = 10;  // A to J
constexpr int kCountColumn = 3;    // grid column of sheet column C
constexpr int kFirstAmount = 4;    // grid columns of sheet columns D to J
constexpr int kLastAmount = 10;

// Grid column 3 gives 'A' + 2, which is "C"; this is meaningful only for columns 1 to 26.
QString columnLetter(int gridColumn) { return QString(QChar(u'A' + gridColumn - 1)); }
} // namespace

QStringList IncomeHeaders()
{
    return {QStringLiteral("No. "),
            QStringLiteral("ลำดับที่"),
            QStringLiteral("หน่วยงาน"),
            QStringLiteral("จำนวนพนักงาน"),
            QStringLiteral("เงินเดือน"),
            QStringLiteral("เงินประจำตำแหน่ง"),
            QStringLiteral("เงิ น กบข สมทบ 3% "),
            QStringLiteral("ยอดรวม"),
            QStringLiteral("หักกองทุนสวัสดิการพนักงาน 10%"),
            QStringLiteral("หัก เงินกบข สะสม"),
            QStringLiteral("จำนวนเงินขอรับ")};
}

QList<int> IncomeWidths() { return {30, 70, 170, 80, 80, 100, 80, 110, 130, 100, 100}; }

QList<QStringList> ReadIncomeSheet(const QString &path, const std::atomic<bool> *cancel,
                                   const std::function<void(int)> &rowsRead)
{
    int number = 0;
    // First row 5, first column 1 and ten columns, capped at kMaxIncomeRows rows; every row read
    // is kept.
    return sheet::readKeptRows(sheet::SheetRequest{path, kFirstDataRow, 1, kSheetColumns}, {kMaxIncomeRows},
                               [&](QStringList &cells) -> std::optional<QStringList> {
                                   // Counts from 1 in read order, so a row's number maps back to
                                   // its sheet row: number 3 is sheet row 5 + 3 − 1 = 7.
                                   return QStringList{QString::number(++number)} + cells;
                               },
                               cancel, rowsRead);
}

// Grid columns 3 to 10, sheet columns C to J: the staff count and the seven amounts.
bool IncomeNumberColumn(int column) { return column >= kCountColumn && column <= kLastAmount; }

QString IncomeSheetProblem(const QList<QStringList> &rows)
{
    // The layout reminder starts with "\r" and closes both messages below.
    const QString layout = QStringLiteral("\rข้อมูลด้านรับเริ่มที่แถวที่ 5: คอลัมน์ A ลำดับที่ B หน่วยงาน "
                                          "C จำนวนพนักงาน และ D ถึง J เป็นจำนวนเงิน");
    if (rows.isEmpty())
        return QStringLiteral("ไม่พบข้อมูลด้านรับในแฟ้มนี้ กรุณาตรวจสอบว่าเลือกแฟ้มถูกต้อง") + layout;
    // Reports only the first bad cell, row by row, then column by column; value() gives a short
    // row's missing cells as empty text.
    for (const QStringList &row : rows)
        for (int c = kCountColumn; c <= kLastAmount; ++c)
            if (!ParseAmount(row.value(c))) {
                return QStringLiteral("แฟ้มนี้ไม่ใช่ข้อมูลด้านรับตามรูปแบบที่กำหนด: แถวที่ ")
                       + QString::number(kFirstDataRow + row.value(0).toInt() - 1) + QStringLiteral(" คอลัมน์ ")
                       + columnLetter(c) + QStringLiteral(" (\"") + row.value(c)
                       + QStringLiteral("\") ไม่ใช่ตัวเลข กรุณาตรวจสอบว่าเลือกแฟ้มถูกต้อง") + layout;
            }
    return {};
}

// Column C's counts are left as read; only D to J are formatted.
QList<QStringList> IncomeDisplayRows(const QList<QStringList> &rows)
{
    QList<QStringList> out = rows;
    for (QStringList &row : out)
        for (int c = kFirstAmount; c <= kLastAmount && c < row.size(); ++c)
            if (const auto amount = ParseAmount(row[c]); amount && !row[c].trimmed().isEmpty())
                row[c] = FormatAmount(*amount);
    return out;
}

} // namespace welfare
