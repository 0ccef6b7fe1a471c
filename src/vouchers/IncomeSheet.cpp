#include "vouchers/IncomeSheet.h"
#include "sheet/SheetReader.h"

namespace welfare {

namespace {
constexpr int kFirstDataRow = 5;   // rows 1-4 hold the sheet's titles
constexpr int kSheetColumns = 10;  // A to J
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

QList<QStringList> ReadIncomeSheet(const QString &path)
{
    const QList<QStringList> sheet = sheet::readSheet(path, kFirstDataRow, 1, kSheetColumns);
    QList<QStringList> rows;
    rows.reserve(sheet.size());
    for (qsizetype i = 0; i < sheet.size(); ++i)
        rows << (QStringList{QString::number(i + 1)} + sheet.at(i));
    return rows;
}

} // namespace welfare
