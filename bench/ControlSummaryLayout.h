/*
 * Builds a banded report layout and a flat list of sample rows that fit it. The group header's
 * fields and expression read claim-level columns, while the detail band reads per-patient columns.
 * The summary is tied to the detail band by its name. controlSummaryRows emits every patient row
 * of a claim next to each other, in claim order, so a group break on Berg_Doc_ID comes once per
 * claim.
 */
#pragma once
// A layout shaped like the faculties' control summary, with sample rows.

#include "report/ReportLayout.h"

#include <QList>
#include <QVariantMap>

namespace bench {

using namespace welfare::report;

inline ReportLayout controlSummaryLayout()
{
    ReportLayout layout(QStringLiteral("QuickRep2"));
    const TextFont f14{QStringLiteral("AngsanaUPC"), 14};
    const TextFont f12{QStringLiteral("AngsanaUPC"), 12};
    const TextFont bold16{QStringLiteral("AngsanaUPC"), 16, true};
    const TextFont bold20{QStringLiteral("AngsanaUPC"), 20, true};
    layout.addBand(BandKind::PageHeader, 8)
        .addSysData(SysDataKind::PageNumber, QStringLiteral("หน้า  "), {150, 0, 40, 7}, f14, Qt::AlignRight);
    Band& title = layout.addBand(BandKind::Title, 30);
    title.addLabel(QStringLiteral("QRLabel1"), QStringLiteral("มหาวิทยาลัยเวลโมรา"), {45, 0, 100, 9}, bold20, Qt::AlignHCenter);
    title.addLabel(QStringLiteral("QL_Title"), QStringLiteral("สรุปใบเบิกสวัสดิการค่ารักษาพยาบาลพนักงานมหาวิทยาลัย(ส่วนงาน)-คนไข้นอก"),
                   {15, 10, 160, 8}, bold16, Qt::AlignHCenter);
    title.addLabel(QStringLiteral("QL_Fact"), QStringLiteral("คณะวิทยาศาสตร์(12)"), {0, 20, 80, 8}, bold16);
    title.addLabel(QStringLiteral("QL_Doc"), QStringLiteral("เลขที่ควบคุมใบเบิก : HQ2567/00001512"), {100, 20, 90, 8}, bold16, Qt::AlignRight);
    Band& columns = layout.addBand(BandKind::ColumnHeader, 9);
    // Rules above and below the heading band set the headings apart from the grouped rows beneath.
    columns.frameTop = columns.frameBottom = true;
    const QStringList heads{"ลำดับ", "เลขที่ใบเบิก", "วันที่เบิก", "รหัสประจำตัวพนง.", "ชื่อ-นามสกุล", "จำนวนเงินที่เบิก"};
    // These x offsets repeat those of the group header's six columns (0, 11, 48, 73, 108, 160), so
    // each heading sits over its column.
    const double xs[] = {0, 11, 48, 73, 108, 160};
    // The loop runs over heads but indexes xs too, so any added heading needs its own xs entry.
    for (int i = 0; i < heads.size(); ++i)
        columns.addLabel(QStringLiteral("QRLabelH%1").arg(i), heads[i], {xs[i], 1, i == 5 ? 30.0 : 28.0, 7}, f14,
                         i == 5 ? Qt::AlignRight : Qt::AlignLeft);
    // A new group header starts whenever Berg_Doc_ID changes. Rows must therefore arrive grouped
    // by claim, as controlSummaryRows makes them.
    Band& group = layout.addGroupHeader(QStringLiteral("Adoquery1.Berg_Doc_ID"), 7);
    group.addField(QStringLiteral("Order_No"), {0, 0, 10, 7}, f14, Qt::AlignHCenter);
    group.addField(QStringLiteral("Berg_Doc_ID"), {11, 0, 36, 7}, f14);
    group.addField(QStringLiteral("Date_berg"), {48, 0, 24, 7}, f14);
    group.addField(QStringLiteral("EMP_ID"), {73, 0, 30, 7}, f14);
    // Joins title, first name, two spaces and last name into one cell, since no single column
    // holds the full name.
    group.addExpression(QStringLiteral("Adoquery1.Emp_Surname +Adoquery1.Emp_F_Name+'  '+ Adoquery1.Emp_L_Name"),
                        {108, 0, 50, 7}, f14);
    group.addField(QStringLiteral("M_Can_Berg"), {160, 0, 30, 7}, f14, Qt::AlignRight, QStringLiteral("#,###.00"));
    // The name "Detail" is what summary.linkBand refers to below, so renaming one means renaming
    // the other.
    Band& detail = layout.addBand(BandKind::Detail, 6, QStringLiteral("Detail"));
    detail.addExpression(QStringLiteral("Adoquery1.Folk_name+'-'+  Adoquery1.EF_Surname +Adoquery1.EF_F_Name+'  '+ Adoquery1.EF_L_Name"),
                         {105, 0, 55, 6}, f12);
    detail.addField(QStringLiteral("HM_Can_Berg"), {140, 0, 30, 6}, f12, Qt::AlignRight, QStringLiteral("#,###.00"));
    Band& summary = layout.addBand(BandKind::Summary, 75);
    summary.linkBand = QStringLiteral("Detail");
    summary.addLabel(QStringLiteral("QRLabelS1"), QStringLiteral("รวมทั้งสิ้น"), {120, 2, 30, 7}, bold16);
    // Totals HM_Can_Berg, the per-patient amount, over every row rather than the per-claim
    // M_Can_Berg.
    summary.addExpression(QStringLiteral("SUM(adoquery1.HM_Can_Berg)"), {160, 2, 30, 7}, bold16, Qt::AlignRight,
                          QStringLiteral("#,###.00"));
    // Two 0.3-high rectangles one unit apart under the total's column draw a double rule.
    summary.addShape(ShapeKind::Rectangle, {160, 10, 30, 0.3});
    summary.addShape(ShapeKind::Rectangle, {160, 11, 30, 0.3});
    // The white-filled frame spans y 15 to 73, inside the summary band's height of 75, and holds
    // the certification text.
    summary.addShape(ShapeKind::Rectangle, {5, 15, 180, 58}, PenStyle::Solid, Fill::White);
    const QStringList cert{
        "ข้าพเจ้าได้ตรวจสอบใบเบิกเงินสวัสดิการค่ารักษาพยาบาลข้างต้นแล้ว ขอรับรองว่า",
        "1. ผู้เบิกมีสิทธิเบิกได้ตามข้อบังคับฯ /ประกาศและระเบียบที่กำหนด",
        "2. พนักงานมหาวิทยาลัยแต่ละราย มีวงเงินกองทุนสวัสดิการ ฯ คงเหลือเพียงพอที่จะเบิกสวัสดิการ ค่ารักษาพยาบาล ข้างต้นได้",
        "ลงชื่อผู้เบิก ....................................................... ",
        "(.........................................................)",
        "ตำแหน่ง........................................................",
        "วันที่ ............../.............../............................."};
    // The first three lines start at x 10 and the signature lines at x 95. Each line sits 8 below
    // the last: i = 0 at y 17, i = 6 at y 65.
    for (int i = 0; i < cert.size(); ++i)
        summary.addLabel(QStringLiteral("QRLabelC%1").arg(i), cert[i], {i < 3 ? 10.0 : 95.0, 17.0 + i * 8, 170, 7}, f12);
    // The dotted line at y 40 falls between the third line (y 33) and the first signature line (y
    // 41).
    summary.addShape(ShapeKind::HorizontalLine, {10, 40, 170, 1}, PenStyle::Dot);
    layout.addBand(BandKind::PageFooter, 8)
        .addSysData(SysDataKind::DateTime, QStringLiteral("วันที่พิมพ์  "), {0, 1, 80, 7}, f12);
    return layout;
}

// Claims of `patients` rows each; Thai names with stacked marks.
inline QList<QVariantMap> controlSummaryRows(int claims, int patients = 2)
{
    static const QStringList first{"บุหรี่", "ที่นั้น", "ทั้งหนี้", "สมชาย", "กัญญา", "พิมพ์ใจ"};
    static const QStringList folk{"ตนเอง", "บิดา", "มารดา", "คู่สมรส", "บุตรคนที่ 1"};
    QList<QVariantMap> rows;
    rows.reserve(claims * patients);
    for (int c = 1; c <= claims; ++c)
        for (int p = 0; p < patients; ++p) {
            // The factor cycles from 1 to 17. For example, c = 1: p = 0 gives 2 × 150.25 = 300.50,
            // and p = 1 gives 3 × 150.25 = 450.75.
            const double amount = 150.25 * ((c + p) % 17 + 1);
            // Berg_Doc_ID pads c to seven digits, so c = 12 gives "122567/0000012". EMP_ID takes c
            // % 10000, so claims 1 and 10001 share an EMP_ID.
            rows.append({{"Order_No", c},
                         {"Berg_Doc_ID", QStringLiteral("122567/%1").arg(c, 7, 10, QChar(u'0'))},
                         {"Date_berg", "15/01/2567"},
                         {"EMP_ID", QStringLiteral("1266%1").arg(c % 10000, 4, 10, QChar(u'0'))},
                         {"Emp_Surname", "นาย"},
                         {"Emp_F_Name", first[c % first.size()]},
                         {"Emp_L_Name", "ใจดี"},
                         {"M_Can_Berg", amount * patients},
                         {"Folk_name", folk[p % folk.size()]},
                         {"EF_Surname", p == 0 ? "นาย" : "นาง"},
                         {"EF_F_Name", first[(c + p) % first.size()]},
                         {"EF_L_Name", "ใจดี"},
                         {"HM_Can_Berg", amount}});
        }
    return rows;
}

} // namespace bench
