/*
 * Builds the balance statement's layout and fills it for one employee: a page header with the
 * print time, a title band with the employee's details, and a detail band of two boxed credit
 * lines. Builder places labels at one row height, either under generated names or under the fixed
 * names that setCaptions later fills from BalanceStatementData. Both render paths and the preview
 * read at most one employee row, set the captions on the layout and only then run or preview it.
 * The captions are written into the layout itself, so a layout reused for another employee takes
 * the new captions on the next call.
 */
#include "reports/BalanceStatement.h"
#include "db/Database.h"
#include "report/Preview.h"
#include "report/RowSource.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace welfare {

using namespace report;

namespace {

const QString kFace = QStringLiteral("AngsanaUPC");
const TextFont f12{kFace, 12};
const TextFont f16{kFace, 16};
const TextFont b16{kFace, 16, true};
const TextFont b18{kFace, 18, true};
constexpr double kRow = 8;        // one 16-point line with room around it
constexpr double kStep = 10;      // from line to line
constexpr double kAmountX = 120;  // amounts right-aligned in [kAmountX, kAmountX + 50]

// Places labels on one band. Unnamed labels get the band's prefix and a running number, such as
// "TitleText1" and "TitleText2", so the title and detail builders never produce the same name.
class Builder {
public:
    Builder(Band &band, QString prefix) : band_(band), prefix_(std::move(prefix)) {}
    void label(const QString &text, double x, double y, double w, const TextFont &font = f16,
               Qt::Alignment align = Qt::AlignLeft)
    {
        // The counter is raised before use, so numbering starts at 1.
        band_.addLabel(prefix_ + QString::number(++n_), text, {x, y, w, kRow}, font, align);
    }
    void named(const QString &name, double x, double y, double w, const TextFont &font = f16,
               Qt::Alignment align = Qt::AlignLeft)
    {
        // Left without text: setCaptions fills it through this name, so the name must match the
        // one used there.
        band_.addLabel(name, QString(), {x, y, w, kRow}, font, align);
    }
    void field(const QString &column, double x, double y, double w)
    {
        band_.addField(column, {x, y, w, kRow}, f16);
    }
    // Caption at x 6 and 100 mm wide, amount right-aligned over 120 to 170, and "บาท" from 174 to
    // 188, which keeps the line inside the 190 mm boxes.
    void amountLine(const QString &caption, const QString &name, double y)
    {
        label(caption, 6, y, 100);
        named(name, kAmountX, y, 50, f16, Qt::AlignRight);
        label(QStringLiteral("บาท"), kAmountX + 54, y, 14);
    }
    Band &band() { return band_; }

private:
    Band &band_;
    QString prefix_;
    int n_ = 0;
};

} // namespace

// The expression fields refer to "Adoquery1", so the dataset name set here must stay the same as
// the one in those expressions.
ReportLayout BuildBalanceStatementLayout()
{
    ReportLayout layout(QStringLiteral("QuickRep1"));
    layout.setDatasetName(QStringLiteral("Adoquery1"));

    Band &header = layout.addBand(BandKind::PageHeader, 10, QStringLiteral("PageHeader"));
    header.addLabel(QStringLiteral("Fixed0"), QStringLiteral("Date Print :"), {120, 1, 22, 7}, f12);
    header.addSysData(SysDataKind::DateTime, QString(), {143, 1, 47, 7}, f12);

    Band &title = layout.addBand(BandKind::Title, 80, QStringLiteral("Title"));
    Builder t(title, QStringLiteral("TitleText"));
    // The boxed heading is centred on the page and wide enough for the
    // heading in the substituted face, which runs wider than the original.
    title.addShape(ShapeKind::Rectangle, {25, 0, 140, 13}, PenStyle::Solid, Fill::None);
    title.addLabel(QStringLiteral("Heading"), QStringLiteral("ใบแสดงยอดคงเหลือ สวัสดิการค่ารักษาพยาบาล"),
                   {27, 2.5, 136, 8}, b18, Qt::AlignHCenter);
    // Lines run 10 mm apart at y 20, 30, 40, 50 and 60, below the heading box that ends at 13 and
    // inside the 80 mm band.
    double y = 20;
    t.label(QStringLiteral("ข้าพเจ้า"), 0, y, 18);
    title.addExpression(QStringLiteral("Adoquery1.Emp_Surname+Adoquery1.Emp_F_Name+'  ' + Adoquery1.Emp_L_Name"),
                        {22, y, 120, kRow}, f16);
    y += kStep;
    t.label(QStringLiteral("ตำแหน่ง"), 0, y, 18);
    t.field(QStringLiteral("Emp_Position"), 22, y, 168);
    y += kStep;
    // Thirteen digits of the citizen ID need the last 47 mm of the line.
    t.label(QStringLiteral("รหัสประจำตัวพนักงาน"), 0, y, 52);
    t.field(QStringLiteral("EMP_ID"), 54, y, 32);
    t.label(QStringLiteral("รหัสประจำตัวประชาชน"), 88, y, 53);
    t.field(QStringLiteral("Emp_SSN"), 143, y, 47);
    y += kStep;
    t.label(QStringLiteral("เลือกสวัสดิการรักษาพยาบาลแบบ"), 0, y, 74);
    // QRLabel13 takes the health type and QRLabel15 the credit figure; both are filled by
    // setCaptions.
    t.named(QStringLiteral("QRLabel13"), 76, y, 8);
    t.label(QStringLiteral("สิทธิในการเบิกวงเงิน"), 86, y, 46);
    t.named(QStringLiteral("QRLabel15"), 134, y, 36, f16, Qt::AlignRight);
    // Placed at the same x as the "บาท" of the detail amount lines, so all the units line up in
    // one column.
    t.label(QStringLiteral("บาท"), kAmountX + 54, y, 14);
    y += kStep;
    t.label(QStringLiteral("สังกัด"), 0, y, 18);
    t.field(QStringLiteral("Fact_Name"), 22, y, 168);

    // The first box (0 to 62) holds the year heading, four amount lines at 13 to 43 and the
    // processing line at 53. The second box (70 to 114) holds the co-pay heading and its three
    // lines.
    Band &detail = layout.addBand(BandKind::Detail, 118, QStringLiteral("Detail"));
    Builder d(detail, QStringLiteral("DetailText"));
    detail.addShape(ShapeKind::Rectangle, {0, 0, 190, 62}, PenStyle::Solid, Fill::None);
    d.named(QStringLiteral("QRLabel9"), 6, 3, 120, b16);
    d.amountLine(QStringLiteral("ยอดวงเงิน"), QStringLiteral("QRLabel25"), 13);
    d.amountLine(QStringLiteral("Flexible Benefit"), QStringLiteral("QRLabel18"), 23);
    d.amountLine(QStringLiteral("ยอดเบิกค่ารักษา"), QStringLiteral("QRLabel26"), 33);
    d.amountLine(QStringLiteral("วงเงินคงเหลือที่สามารถเบิกค่ารักษาพยาบาล"), QStringLiteral("QRLabel27"), 43);
    d.named(QStringLiteral("QRLabel19"), 6, 53, 150, f12);
    detail.addShape(ShapeKind::Rectangle, {0, 70, 190, 44}, PenStyle::Solid, Fill::None);
    d.named(QStringLiteral("QRLabel21"), 6, 73, 120, b16);
    d.amountLine(QStringLiteral("ยอดวงเงิน CO-Pay"), QStringLiteral("QRLabel24"), 83);
    d.amountLine(QStringLiteral("ยอดเบิกค่ารักษา  CO-Pay"), QStringLiteral("QRLabel29"), 93);
    d.amountLine(QStringLiteral("วงเงินคงเหลือที่สามารถเบิกค่ารักษาพยาบาล"), QStringLiteral("QRLabel32"), 103);
    return layout;
}

namespace {

// Returns an empty list when no employee matches, otherwise one map built from the first row only.
// Each listed column is copied as a string under the spelling given here, and a column the result
// lacks is left out of the map.
QList<QVariantMap> employeeRow(Database &db, const QString &hqId)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT e.*, f.Fact_Name FROM T_Emp_Gov_Histry e "
                                         "LEFT JOIN T_Fact f ON f.Fact_Code = e.Fact_code WHERE e.HQ_ID = ?"),
                          {hqId});
    QList<QVariantMap> rows;
    if (q.next()) {
        QVariantMap m;
        const QSqlRecord r = q.record();
        // The engines differ in the case of the names they report.
        const QStringList names{QStringLiteral("Emp_Surname"), QStringLiteral("Emp_F_Name"), QStringLiteral("Emp_L_Name"),
                                QStringLiteral("Emp_Position"), QStringLiteral("EMP_ID"), QStringLiteral("Emp_SSN"),
                                QStringLiteral("Fact_Name"), QStringLiteral("Emp_H_Type")};
        for (const QString &n : names)
            for (int i = 0; i < r.count(); ++i)
                if (r.fieldName(i).compare(n, Qt::CaseInsensitive) == 0)
                    m.insert(n, q.value(i).toString());
        rows << m;
    }
    return rows;
}

// The credit figure follows the first row's Emp_H_Type. With no row the type is empty and the text
// reads "20,000.00".
void setCaptions(ReportLayout &layout, const QList<QVariantMap> &rows, const BalanceStatementData &data)
{
    const QString type = rows.isEmpty() ? QString() : rows.first().value(QStringLiteral("Emp_H_Type")).toString();
    // Type "3" is printed with the type "2" figure, as the statement always has.
    layout.setCaption(QStringLiteral("QRLabel15"),
                      type == QLatin1String("1") ? QStringLiteral("200,000.00") : QStringLiteral("20,000.00"));
    layout.setCaption(QStringLiteral("QRLabel13"), data.healthType);
    // Gives "วันที่ประมวลผล :" + curDate + "    : เวลา " + time + " น.".
    layout.setCaption(QStringLiteral("QRLabel19"), QStringLiteral("วันที่ประมวลผล :") + data.curDate
                                                       + QStringLiteral("    : เวลา ") + data.time + QStringLiteral(" น."));
    layout.setCaption(QStringLiteral("QRLabel9"), QStringLiteral("ยอดวงเงินในปี : ") + data.payYear);
    layout.setCaption(QStringLiteral("QRLabel25"), data.balance.m1);
    layout.setCaption(QStringLiteral("QRLabel18"), data.balance.flexben);
    layout.setCaption(QStringLiteral("QRLabel26"), data.balance.m2);
    layout.setCaption(QStringLiteral("QRLabel27"), data.balance.m3);
    layout.setCaption(QStringLiteral("QRLabel21"), QStringLiteral("ยอดวงเงิน CO-Pay ในปี : ") + data.payYear);
    layout.setCaption(QStringLiteral("QRLabel24"), data.balance.copay1);
    layout.setCaption(QStringLiteral("QRLabel29"), data.balance.copay2);
    layout.setCaption(QStringLiteral("QRLabel32"), data.balance.copay3);
}

} // namespace

// Reads the employee row and hands it to the overload that takes rows already read.
PageModel RenderBalanceStatement(Database &db, ReportLayout &layout, const BalanceStatementData &data,
                                 const RunOptions &options)
{
    return RenderBalanceStatement(layout, employeeRow(db, data.hqId), data, options);
}

PageModel RenderBalanceStatement(ReportLayout &layout, const QList<QVariantMap> &employee,
                                 const BalanceStatementData &data, const RunOptions &options)
{
    // Must come before runReport, because rendering reads the captions from the layout.
    setCaptions(layout, employee, data);
    ListRowSource source(employee);
    return runReport(layout, source, options);
}

// Takes the same steps as rendering, but the document name is set only on this path.
void PreviewBalanceStatement(Database &db, ReportLayout &layout, const BalanceStatementData &data)
{
    const QList<QVariantMap> rows = employeeRow(db, data.hqId);
    setCaptions(layout, rows, data);
    // Saved statements of many employees and days stay apart by name.
    layout.setDocumentName(QStringLiteral("ใบแสดงยอดคงเหลือ ") + data.employeeId + QLatin1Char(' ') + data.curDate);
    ListRowSource source(rows);
    preview(layout, source);
}

} // namespace welfare
