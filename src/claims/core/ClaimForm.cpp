/*
 * Builds and renders the printed form for one saved receipt-based claim. The form's data comes
 * from ClaimFormAfterSave, which takes the heading values the entry window just used, or from
 * ClaimFormForReprint, which takes them only from stored rows. Both read the claim's joined rows
 * through ClaimFormRows, compute the four-line summary with SummaryBlockFor, and then let the
 * stored excess replace the computed one. ClaimFormLayout assembles the bands, and
 * LongTitleFormLayout rearranges that layout's heading box. The Render and Preview pairs feed
 * layout and rows through formRows, so a claim with no rows still prints a blank form.
 * ListClaimsForReprint lists the claim numbers a reprint can pick from.
 */
#include "claims/core/ClaimForm.h"

#include "common/Money.h"
#include "db/Database.h"
#include "report/BandSequencer.h"
#include "report/Expression.h"
#include "report/Preview.h"
#include "report/RowSource.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <optional>

namespace welfare {

using namespace report;

namespace {

const QString kUnlimited = QStringLiteral("ไม่จำกัดวงเงิน");

// The heading is part of the claim's group, so a form with no claim (a
// reprint with nothing listed) runs on one empty row: every family's blank
// form with its captions prints, as a layout that prints when empty does.
QList<QVariantMap> formRows(const QList<QVariantMap> &rows)
{
    return rows.isEmpty() ? QList<QVariantMap>{QVariantMap()} : rows;
}


// The excess as the claim was stored: its total less its claimable part
// (an unlimited line still stops at its ceiling). Nothing when no claim.
std::optional<QString> storedExcess(const QList<QVariantMap> &rows)
{
    // With no rows the caller keeps the excess that SummaryBlockFor computed.
    if (rows.isEmpty())
        return std::nullopt;
    double total = 0, claimable = 0;
    bool haveTotal = false, haveClaimable = false;
    // Only the first row is read, because the claim's T_PAY_Health columns repeat on every receipt
    // row of the join. Keys are matched ignoring case because the engine returns names in its own
    // case.
    for (auto it = rows.first().cbegin(); it != rows.first().cend(); ++it) {
        if (it.key().compare(QLatin1String("T_M_Berg"), Qt::CaseInsensitive) == 0)
            total = it.value().toDouble(&haveTotal);
        else if (it.key().compare(QLatin1String("M_Can_Berg"), Qt::CaseInsensitive) == 0)
            claimable = it.value().toDouble(&haveClaimable);
    }
    if (!haveTotal || !haveClaimable)
        return std::nullopt;
    // Comparing in satang keeps rounding noise from making an excess: total 1500 and claimable
    // 1200 give 300, while total 800 and claimable 800 give 0.
    return FormatAmount(ToSatang(total) > ToSatang(claimable) ? total - claimable : 0);
}

// Footer heading used only when the form data carries no yearLabel of its own.
QString yearLabel(const QString &payYear)
{
    return QStringLiteral("สรุปการเบิกค่ารักษาพยาบาล ปีงบประมาณ ") + payYear;
}

} // namespace

// Reads the first row only and matches the column name ignoring case. With no rows or no such
// column it returns an invalid QVariant, which reads as an empty string or 0.
QVariant ClaimFormValue(const ClaimFormData &data, const char *column)
{
    const QVariantMap first = data.rows.value(0);
    for (auto it = first.cbegin(); it != first.cend(); ++it)
        if (it.key().compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

QString PatientKindText(bool inPatient)
{
    return inPatient ? QStringLiteral("คนไข้ใน") : QStringLiteral("คนไข้นอก");
}

// A reprint has only the stored type code to go on, so the credit text is fixed per code. Callers
// pass the code already trimmed; code "3" gives the unlimited text.
QString StoredCreditText(const QString &healthType)
{
    if (healthType == QLatin1String("1"))
        return QStringLiteral("200,000.00");
    if (healthType == QLatin1String("2"))
        return QStringLiteral("20,000.00");
    if (healthType == QLatin1String("3"))
        return kUnlimited;
    return QStringLiteral("-"); // a type that sizes no credit line
}

// b is the credit left before this claim and t is this claim's total. For example, b 5000 and t
// 1200 leave 3800 with no excess, while b 1000 and t 1200 leave 0 with 200 excess.
ClaimSummaryBlock SummaryBlockFor(double b, double t, bool unlimited, bool entryWindow)
{
    ClaimSummaryBlock s;
    s.remainingBefore = FormatAmount(b);
    s.thisClaim = FormatAmount(t);
    // Equal amounts take the else branch and give 0 remaining and an excess of t - b, which is 0.
    if (ToSatang(b) > ToSatang(t)) {
        s.remainingAfter = FormatAmount(b - t);
        s.excess = FormatAmount(0);
    } else {
        s.remainingAfter = FormatAmount(0);
        s.excess = FormatAmount(t - b);
    }
    // For an unlimited line, both balances print the unlimited text. Only the entry window also
    // zeroes the excess; a reprint keeps the arithmetic excess unless a stored one replaces it.
    if (unlimited) {
        s.remainingBefore = kUnlimited;
        s.remainingAfter = kUnlimited;
        if (entryWindow)
            s.excess = FormatAmount(0);
    }
    return s;
}

// Returns one row per receipt in Order_Doc order, with every column keyed by the name the driver
// reports. Because all joins are LEFT, a claim with no receipts still gives one row with null
// receipt columns, and an unknown claim number gives no rows.
QList<QVariantMap> ClaimFormRows(Database &db, const QString &claimNo)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "SELECT p.Berg_Doc_ID, p.HQ_ID, p.Pay_Year, p.Date_berg, p.T_M_Berg, p.Date_Ent, p.Time_Ent, "
        "p.Vong_M_Befor, p.M_Can_Berg, p.Berg_Doc_Status, p.Health_In_Out_t, p.Fact_Code, p.Berg_Type_Code, "
        "e.EMP_ID, e.Emp_SSN, e.Emp_Surname, e.Emp_F_Name, e.Emp_L_Name, e.Emp_Position, e.Emp_H_Type, "
        "e.Fact_Name, r.Order_Doc, r.Emp_Folk, r.Date_Doc, r.P_money, r.Hospital_Name, r.EF_Surname, "
        "r.EF_F_Name, r.EF_L_Name, r.EF_Birthday, k.Folk_name "
        "FROM T_PAY_Health p "
        "LEFT JOIN (SELECT g.*, f.Fact_Name FROM T_Emp_Gov_Histry g JOIN T_Fact f ON f.Fact_Code = g.Fact_code) e "
        "ON e.HQ_ID = p.HQ_ID "
        "LEFT JOIN T_Reciept r ON r.Berg_Doc_ID = p.Berg_Doc_ID "
        "LEFT JOIN Tr_Folk k ON k.Emp_Folk = r.Emp_Folk "
        "WHERE p.Berg_Doc_ID = ? ORDER BY r.Order_Doc"),
        {claimNo});
    QList<QVariantMap> rows;
    while (q.next()) {
        const QSqlRecord rec = q.record();
        QVariantMap m;
        for (int i = 0; i < rec.count(); ++i)
            m.insert(rec.fieldName(i), rec.value(i));
        rows << m;
    }
    return rows;
}

// The rows come from the database, but the heading values come from the entry window's values. The
// health type is stored untrimmed and trimmed only for the unlimited test.
ClaimFormData ClaimFormAfterSave(Database &db, const QString &claimNo, const EntryFormValues &v)
{
    ClaimFormData d;
    d.rows = ClaimFormRows(db, claimNo);
    const bool unlimited = v.healthType.trimmed() == QLatin1String("3");
    d.healthType = v.healthType;
    d.creditText = unlimited ? kUnlimited : v.creditText;
    d.flexbenText = FormatAmount(v.flexben);
    d.patientKind = PatientKindText(v.inPatient);
    d.payYear = v.payYear;
    // The last argument, true, marks the entry window, so an unlimited line shows zero excess
    // unless storedExcess below finds both stored columns.
    d.block = SummaryBlockFor(v.remainingBefore, v.total, unlimited, true);
    if (const auto excess = storedExcess(d.rows))
        d.block.excess = *excess;
    return d;
}

// Every heading value comes from the stored rows, which is why the credit text is derived from the
// type code alone.
ClaimFormData ClaimFormForReprint(Database &db, const QString &claimNo)
{
    ClaimFormData d;
    d.reprint = true;
    d.rows = ClaimFormRows(db, claimNo);
    auto value = [&](const char *name) { return ClaimFormValue(d, name); };
    d.healthType = value("Emp_H_Type").toString().trimmed();
    d.creditText = StoredCreditText(d.healthType);
    d.payYear = value("Pay_Year").toString();
    // With no T_Year_Cur_Health row for that HQ_ID and year, the scalar is invalid and the
    // Flexible Benefit amount prints as 0.
    const QVariant flex = db.scalar(QStringLiteral("SELECT M_Flexben FROM T_Year_Cur_Health WHERE HQ_ID = ? AND Pay_Year = ?"),
                                    {value("HQ_ID").toString(), d.payYear});
    d.flexbenText = FormatAmount(flex.toDouble());
    // Any trimmed value other than "0" counts as in-patient, including the empty value read when
    // there are no rows.
    d.patientKind = PatientKindText(value("Health_In_Out_t").toString().trimmed() != QLatin1String("0"));
    // Only the title text is kept here; ClaimFormLayout applies it to QL_Title after the heading
    // is built.
    if (value("Berg_Type_Code").toString().compare(QLatin1String("HPE"), Qt::CaseInsensitive) == 0)
        d.title = QStringLiteral("ใบเบิกสวัสดิการพนักงานมหาวิทยาลัย(ส่วนงาน)(โรงพยาบาลบันทึก)");
    // Vong_M_Befor is the credit left before the claim and T_M_Berg is its total, the same pair
    // the entry window passes.
    d.block = SummaryBlockFor(value("Vong_M_Befor").toDouble(), value("T_M_Berg").toDouble(),
                              d.healthType == QLatin1String("3"), false);
    if (const auto excess = storedExcess(d.rows))
        d.block.excess = *excess;
    return d;
}

// The page header band always exists at 8 high. Only a reprint puts the Re-Print marker and the
// print date and time in it.
ReportLayout NewClaimFormLayout(bool reprint)
{
    ReportLayout layout(QStringLiteral("QuickRep1"));
    layout.setDatasetName(QStringLiteral("Adoquery1"));
    const ClaimFormFonts fonts;
    Band &header = layout.addBand(BandKind::PageHeader, 8, QStringLiteral("PageHeader"));
    if (reprint) {
        header.addLabel(QStringLiteral("QL_RePrint"), QStringLiteral("Re-Print"), {0, 0, 30, 7}, fonts.f14);
        header.addSysData(SysDataKind::DateTime, QStringLiteral("Date Print : "), {110, 0, 80, 7}, fonts.f14,
                          Qt::AlignRight);
    }
    return layout;
}

// Puts the column heads into the given heading band between two rules 9.5 apart, starting at
// c.headTop, then adds the detail band that prints one line per receipt row.
void AddReceiptColumns(ReportLayout &layout, Band &heading, const ReceiptColumns &c)
{
    const ClaimFormFonts fonts;
    // Column heads between two rules.
    const double top = c.headTop + 1;
    heading.addShape(ShapeKind::HorizontalLine, {0, c.headTop, 190, 0.2});
    heading.addShape(ShapeKind::HorizontalLine, {0, c.headTop + 9.5, 190, 0.2});
    heading.addLabel(QStringLiteral("QRLabelH0"), QStringLiteral("ลำดับ"), {0, top, 14, 7}, fonts.f16, Qt::AlignHCenter);
    heading.addLabel(QStringLiteral("QRLabelH1"), c.nameHeader, {16, top, c.nameHeadWidth, 7}, fonts.f16);
    heading.addLabel(QStringLiteral("QRLabelH2"), QStringLiteral("สถานะ"), {80, top, 30, 7}, fonts.f16);
    heading.addLabel(QStringLiteral("QRLabelH3"), c.dateHeader, {112, top, 38, 7}, fonts.f16);
    heading.addLabel(QStringLiteral("QRLabelH4"), QStringLiteral("จำนวนเงิน"), {155, top, 35, 7}, fonts.f16, Qt::AlignRight);

    // Rows sit a millimetre high in their band: the face leaves room above
    // for stacked marks, and the descenders then stay inside.
    const double statusLeft = 16 + c.nameWidth + 2;
    Band &detail = layout.addBand(BandKind::Detail, 7, QStringLiteral("Detail"));
    detail.addField(QStringLiteral("Order_Doc"), {0, -1, 14, 7}, fonts.f14, Qt::AlignHCenter);
    // Joins the three name columns with two spaces before the last one, the same way the heading
    // builds the employee's name.
    detail.addExpression(QStringLiteral("adoquery1.EF_Surname+Adoquery1.EF_F_Name+'  ' +Adoquery1.EF_L_Name"),
                         {16, -1, c.nameWidth, 7}, fonts.f14);
    detail.addField(QStringLiteral("Folk_name"), {statusLeft, -1, 110 - statusLeft, 7}, fonts.f14);
    detail.addField(QStringLiteral("Date_Doc"), {112, -1, 38, 7}, fonts.f14);
    detail.addField(QStringLiteral("P_money"), {155, -1, 35, 7}, fonts.f14, Qt::AlignRight, report::kMoneyMask);
}

// The footer closes the claim's group with a rule and the sum of P_Money over that claim's rows.
// Callers add their own items below it, so height must cover them.
Band &AddClaimTotalFooter(ReportLayout &layout, double height)
{
    const ClaimFormFonts fonts;
    Band &footer = layout.addBand(BandKind::GroupFooter, height, QStringLiteral("GroupFooter"));
    footer.addShape(ShapeKind::HorizontalLine, {0, 0, 190, 0.2});
    footer.addLabel(QStringLiteral("QRLabelSum"), QStringLiteral("รวมจำนวนเงิน"), {112, 1, 38, 8}, fonts.b16);
    footer.addExpression(QStringLiteral("SUM(Adoquery1.P_Money)"), {155, 1, 35, 8}, fonts.f14, Qt::AlignRight,
                         report::kMoneyMask);
    return footer;
}

void AddSummaryBlockLines(Band &footer, const QStringList &captions, const ClaimSummaryBlock &block,
                          const SummaryBlockPlace &at)
{
    const ClaimFormFonts fonts;
    const QStringList amounts{block.remainingBefore, block.thisClaim, block.remainingAfter, block.excess};
    for (int i = 0; i < 4; ++i) {
        const double y = at.top + i * 9;
        footer.addLabel(QStringLiteral("QRLabelB%1").arg(i + 1), captions.value(i), {at.captionLeft, y, at.captionWidth, 8},
                        fonts.f16);
        footer.addLabel(QStringLiteral("QL_B%1").arg(i + 1), amounts[i], {at.amountLeft, y, at.amountWidth, 8}, fonts.f14,
                        Qt::AlignRight);
        footer.addLabel(QStringLiteral("QRLabelBaht%1").arg(i + 1), QStringLiteral("บาท"), {at.bahtLeft, y, 10, 8},
                        fonts.f16);
    }
}

// Renders to a page model without showing anything. The passed time is what the DateTime system
// field prints on a reprint.
PageModel RenderFormRows(const ReportLayout &layout, const QList<QVariantMap> &rows, const QDateTime &now)
{
    ListRowSource source(formRows(rows));
    RunOptions options;
    options.now = now;
    return runReport(layout, source, options);
}

// The layout is taken by value, so the print settings and document name set here stay off the
// caller's copy.
void PreviewFormRows(ReportLayout layout, const QList<QVariantMap> &rows, std::shared_ptr<PrintSettings> settings)
{
    layout.setPrintSettings(std::move(settings));
    // The claim number names the PDF or print file; column names come back
    // in the engine's own case.
    if (!rows.isEmpty())
        for (auto it = rows.first().cbegin(); it != rows.first().cend(); ++it)
            if (it.key().compare(QLatin1String("Berg_Doc_ID"), Qt::CaseInsensitive) == 0)
                layout.setDocumentName(it.value().toString());
    ListRowSource source(formRows(rows));
    preview(layout, source);
}

// Builds the full form from a page header, a group header with the heading and column heads, a
// detail band per receipt, a group footer with total and summary, and an empty page footer.
ReportLayout ClaimFormLayout(const ClaimFormData &data)
{
    ReportLayout layout = NewClaimFormLayout(data.reprint);
    const ClaimFormFonts fonts;
    const TextFont &f16 = fonts.f16, &b16 = fonts.b16, &f14 = fonts.f14, &f12 = fonts.f12, &arialBold = fonts.arialBold;

    // The heading reads the claim's row, and the engine hands a row only to
    // group and detail bands: the heading is the top of the group header
    // (one claim per form, so it prints once, like a title).
    Band &title = layout.addGroupHeader(QStringLiteral("Adoquery1.Berg_Doc_ID"), 66, QStringLiteral("GroupFooter"),
                                        QStringLiteral("GroupHeader"));
    // The heading box is 190 by 12 and is split at 120, with the title on the left and the claim
    // number on the right. LongTitleFormLayout moves that divider.
    title.addShape(ShapeKind::Rectangle, {0, 0, 190, 12});
    title.addShape(ShapeKind::VerticalLine, {120, 0, 0.2, 12});
    title.addLabel(QStringLiteral("QL_Title"), QStringLiteral("ใบเบิกสวัสดิการพนักงานมหาวิทยาลัย(ส่วนงาน)"),
                   {3, 2, 115, 8}, b16);
    title.addLabel(QStringLiteral("QRLabel_DocNo"), QStringLiteral("เลขที่ใบเบิก"), {123, 2, 26, 8}, b16);
    title.addField(QStringLiteral("Berg_Doc_ID"), {151, 3.5, 38, 6}, arialBold);
    // The substituted Thai face is wide: the longest name, position and
    // faculty each get a line's room of their own.
    title.addLabel(QStringLiteral("QRLabel1"), QStringLiteral("ข้าพเจ้า"), {0, 14, 17, 8}, f16);
    title.addExpression(QStringLiteral("Adoquery1.Emp_Surname+Adoquery1.Emp_F_Name+'  ' + Adoquery1.Emp_L_Name"),
                        {20, 14, 66, 8}, f14);
    title.addLabel(QStringLiteral("QRLabel2"), QStringLiteral("ตำแหน่ง"), {90, 14, 20, 8}, f16);
    title.addField(QStringLiteral("Emp_Position"), {112, 14, 78, 8}, f14);
    title.addLabel(QStringLiteral("QRLabel3"), QStringLiteral("สังกัด"), {0, 22, 13, 8}, f16);
    title.addField(QStringLiteral("Fact_Name"), {20, 22, 70, 8}, f14);
    title.addLabel(QStringLiteral("QRLabel4"), QStringLiteral("รหัสประจำตัวพนักงาน"), {90, 22, 51, 8}, f16);
    title.addField(QStringLiteral("EMP_ID"), {144, 22, 46, 8}, f14);
    title.addLabel(QStringLiteral("QRLabel5"), QStringLiteral("รหัสประจำตัวประชาชน"), {0, 30, 53, 8}, f16);
    title.addField(QStringLiteral("Emp_SSN"), {57, 30, 41, 8}, f14);
    title.addLabel(QStringLiteral("QRLabel6"), QStringLiteral("เลือกสวัสดิการรักษาพยาบาลแบบ"), {0, 38, 76, 8}, f16);
    // The health type prints as its stored code, not as text.
    title.addLabel(QStringLiteral("QL_H_Type"), data.healthType, {79, 38, 10, 8}, f14);
    title.addLabel(QStringLiteral("QRLabel7"), QStringLiteral("สิทธิในการเบิกวงเงิน"), {90, 38, 47, 8}, f16);
    title.addLabel(QStringLiteral("QL_Vong"), data.creditText, {139, 38, 36, 8}, f14, Qt::AlignRight);
    title.addLabel(QStringLiteral("QRLabel8"), QStringLiteral("บาท"), {178, 38, 10, 8}, f16);
    title.addLabel(QStringLiteral("QRLabel9"), QStringLiteral("ประเภทคนไข้"), {0, 46, 28, 8}, f16);
    title.addLabel(QStringLiteral("QL_In_Out"), data.patientKind, {32, 46, 36, 8}, f14);
    // Nothing in this document sets flexbenLine, so it comes from whoever fills ClaimFormData.
    if (data.flexbenLine) {
        title.addLabel(QStringLiteral("QRLabel10"), QStringLiteral("Flexible Benefit"), {90, 46, 44, 8}, f16);
        title.addLabel(QStringLiteral("QL_Flexben"), data.flexbenText, {139, 46, 36, 8}, f14, Qt::AlignRight);
        title.addLabel(QStringLiteral("QRLabel11"), QStringLiteral("บาท"), {178, 46, 10, 8}, f16);
    }

    AddReceiptColumns(layout, title, {56, QStringLiteral("ชื่อ-นามสกุล"), 60, 64,
                                      QStringLiteral("วันที่ในใบเสร็จรับเงิน")});

    // The height of 82 encloses the summary rectangle, which runs from 11 down to 79.
    Band &footer = AddClaimTotalFooter(layout, 82);
    footer.addShape(ShapeKind::Rectangle, {20, 11, 150, 68});
    footer.addLabel(QStringLiteral("QL_Year"), data.yearLabel.isEmpty() ? yearLabel(data.payYear) : data.yearLabel, {25, 13, 140, 8}, b16);
    AddSummaryBlockLines(footer,
                         {QStringLiteral("1. วงเงินคงเหลือก่อนหักครั้งนี้"), QStringLiteral("2. หักเบิกครั้งนี้"),
                          QStringLiteral("3. วงเงินคงเหลือหลังหักครั้งนี้"), QStringLiteral("4. จำนวนที่เกินวงเงิน")},
                         data.block, {22, 30, 70, 100, 45, 148});
    footer.addLabel(QStringLiteral("QRLabelProc"), QStringLiteral("วันที่ประมวลผล"), {30, 59, 28, 7}, f12);
    footer.addField(QStringLiteral("Date_Ent"), {59, 59, 22, 7}, f12);
    footer.addLabel(QStringLiteral("QRLabelTime"), QStringLiteral(":  เวลา"), {83, 59, 14, 7}, f12);
    footer.addField(QStringLiteral("Time_Ent"), {97, 59, 18, 7}, f12);
    footer.addLabel(QStringLiteral("QRLabelN"), QStringLiteral("น."), {115, 59, 6, 7}, f12);
    footer.addLabel(QStringLiteral("QRLabelSelf"), QStringLiteral("ส่วนที่เกินวงเงิน ผู้ป่วยชำระเงินเอง"), {30, 68, 120, 8}, b16);

    // The page footer is empty but 5 high, which reserves that margin at each page's foot.
    layout.addBand(BandKind::PageFooter, 5, QStringLiteral("PageFooter"));
    // The caption is replaced by item name after the heading is built, so LongTitleFormLayout
    // still finds QL_Title by that name.
    if (!data.title.isEmpty())
        layout.setCaption(QStringLiteral("QL_Title"), data.title);
    return layout;
}

PageModel RenderClaimForm(const ClaimFormData &data, const QDateTime &now)
{
    return RenderFormRows(ClaimFormLayout(data), data.rows, now);
}

void PreviewClaimForm(const ClaimFormData &data, std::shared_ptr<PrintSettings> settings)
{
    PreviewFormRows(ClaimFormLayout(data), data.rows, std::move(settings));
}

// The title takes the wide part of the heading box; the claim number goes
// under its caption in the narrow part.
ReportLayout LongTitleFormLayout(const ClaimFormData &data)
{
    // Starts from the full layout and moves heading items by name or kind. Without a GroupHeader
    // band the layout is returned unchanged.
    ReportLayout layout = ClaimFormLayout(data);
    Band *heading = layout.band(QStringLiteral("GroupHeader"));
    if (!heading)
        return layout;
    for (ReportItem &item : heading->items) {
        if (item.name == QLatin1String("QL_Title")) {
            // The title widens from 115 to 150, which takes the space the divider gives up when it
            // moves from 120 to 153.
            item.rect = {2, 2, 150, 8};
            // The hospital's title is the longest; a point smaller keeps it
            // clear of the claim-number box.
            item.font.pointSize = std::min(item.font.pointSize, 15.0);
        }
        else if (item.name == QLatin1String("QRLabel_DocNo")) {
            item.rect = {155, 0, 34, 6.5};
            item.font.pointSize = 14; // two lines in the box's height
        } else if (item.kind == ItemKind::Field && item.column == QLatin1String("Berg_Doc_ID"))
            item.rect = {155, 7.2, 34.5, 4.5};
        else if (item.kind == ItemKind::Shape && item.shape == ShapeKind::VerticalLine && item.rect.top() < 1)
            item.rect.moveLeft(153);
    }
    return layout;
}

PageModel RenderLongTitleForm(const ClaimFormData &data, const QDateTime &now)
{
    return RenderFormRows(LongTitleFormLayout(data), data.rows, now);
}

void PreviewLongTitleForm(const ClaimFormData &data, std::shared_ptr<PrintSettings> settings)
{
    PreviewFormRows(LongTitleFormLayout(data), data.rows, std::move(settings));
}

// Lists a faculty's claims of the given type codes, leaving out those with status 'NO', for one
// day, month or year of entry.
QList<ReprintListing> ListClaimsForReprint(Database &db, const QString &factCode, ReprintPeriod period,
                                           const QString &value, const QStringList &typeCodes)
{
    QStringList marks;
    // Binds are added in placeholder order: the faculty, then one per type code for the IN list,
    // then the period value.
    QVariantList binds{factCode};
    for (const QString &code : typeCodes) {
        marks << QStringLiteral("?");
        binds << code;
    }
    binds << value;
    QString criterion;
    switch (period) {
    case ReprintPeriod::Day: criterion = QStringLiteral("p.Date_Ent = ?"); break;
    // Date_Ent is compared as text. With dates stored as dd/mm/yyyy, a month value must read
    // mm/yyyy and a year value yyyy.
    case ReprintPeriod::Month: criterion = QStringLiteral("SUBSTR(p.Date_Ent, 4, 7) = ?"); break;
    case ReprintPeriod::Year: criterion = QStringLiteral("SUBSTR(p.Date_Ent, 7, 4) = ?"); break;
    }
    QSqlQuery q = db.exec(QStringLiteral("SELECT p.Berg_Doc_ID, e.EMP_ID, e.Emp_Surname, e.Emp_F_Name, e.Emp_L_Name, "
                                         "p.M_Can_Berg, p.Date_Ent FROM T_PAY_Health p "
                                         "LEFT JOIN T_Emp_Gov_Histry e ON e.HQ_ID = p.HQ_ID "
                                         "WHERE p.Fact_Code = ? AND p.Berg_Type_Code IN (")
                              + marks.join(QStringLiteral(", ")) + QStringLiteral(") AND p.Berg_Doc_Status <> 'NO' AND ")
                              + criterion + QStringLiteral(" ORDER BY p.Date_Ent, p.Berg_Doc_ID"),
                          binds);
    QList<ReprintListing> out;
    while (q.next())
        out << ReprintListing{q.value(0).toString(), q.value(1).toString(),
                              q.value(2).toString() + q.value(3).toString() + QStringLiteral("  ") + q.value(4).toString(),
                              q.value(5).toDouble(), q.value(6).toString()};
    return out;
}

} // namespace welfare
