/*
 * Builds the administrator's audit-trail window and runs its searches. The constructor lays out
 * the criteria (day range, user, a table chosen by caption but searched by stored name, and a row
 * key) beside a claim-history checkbox, then a result label and a ReportGrid whose row 0 holds
 * kAuditTrailHeaders. btnSelectClick either hands the key to ClaimAuditHistory or validates the
 * boxes and calls SearchAuditTrail, and both results fill the same grid, tooltips and label.
 * showClaim lets other windows fill in the key and run the claim search, and btnExp_ExcelClick
 * exports whatever the grid shows.
 */
#include "users/Audit_Trail.h"
#include "ui/Controls.h"
#include "ui/DateChoice.h"
#include "ui/Prompt.h"
#include "ui/ReportGrid.h"
#include "users/AuditTrailService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace welfare {

TfrmAudit_Trail::TfrmAudit_Trail(const WindowContext &context, QWidget *parent) : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("frmAudit_Trail"));
    setWindowTitle(QStringLiteral("ประวัติการแก้ไขข้อมูล"));
    auto *root = new QVBoxLayout(this);

    auto *Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *top = new QHBoxLayout(Panel1);
    top->setContentsMargins(0, 0, 0, 0);
    auto *GroupBox1 = new QGroupBox(QStringLiteral("เงื่อนไขการค้นหา"), Panel1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *g = new QGridLayout(GroupBox1);
    // Both date boxes start at the session's current date under the day mask, and they may be
    // blanked because the search reads them through CheckOptionalDateBox and OptionalDateText.
    const auto dateBox = [&](const char *name) {
        QLineEdit *e = MakeBox(GroupBox1, QLatin1String(name));
        e->setInputMask(DateChoice::kDayMask);
        e->setText(session().curDate);
        e->setMaximumWidth(100);
        return e;
    };
    edtDate_From = dateBox("edtDate_From");
    edtDate_To = dateBox("edtDate_To");
    edtUser_Name = MakeBox(GroupBox1, QStringLiteral("edtUser_Name"), 60);
    cmbTable_Name = new QComboBox(GroupBox1);
    cmbTable_Name->setObjectName(QStringLiteral("cmbTable_Name"));
    // The administrator finds the stored table name in the tooltip.
    for (const QString &t : AuditTableChoices()) {
        // The caption is what the clerk sees, while the stored table name rides as item data,
        // which is what the search reads through currentData().
        cmbTable_Name->addItem(AuditTableCaption(t), t);
        cmbTable_Name->setItemData(cmbTable_Name->count() - 1, t, Qt::ToolTipRole);
    }
    edtRow_Key = MakeBox(GroupBox1, QStringLiteral("edtRow_Key"), 120);
    chkClaim_History = new QCheckBox(QStringLiteral("ประวัติทั้งหมดของใบเบิกเลขที่นี้ (รวมวงเงิน)"), GroupBox1);
    chkClaim_History->setObjectName(QStringLiteral("chkClaim_History"));
    g->addWidget(new QLabel(QStringLiteral("ตั้งแต่วันที่"), GroupBox1), 0, 0);
    g->addWidget(edtDate_From, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("ถึงวันที่"), GroupBox1), 0, 2);
    g->addWidget(edtDate_To, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("(วว/ดด/ปปปป พ.ศ.  เว้นว่างได้)"), GroupBox1), 0, 4, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("ผู้ใช้งาน"), GroupBox1), 1, 0);
    g->addWidget(edtUser_Name, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("ข้อมูล"), GroupBox1), 1, 4);
    g->addWidget(cmbTable_Name, 1, 5);
    g->addWidget(new QLabel(QStringLiteral("รหัสข้อมูล / เลขที่ใบเบิก"), GroupBox1), 2, 0);
    g->addWidget(edtRow_Key, 2, 1, 1, 3);
    g->addWidget(chkClaim_History, 2, 4, 1, 2);
    g->setColumnStretch(5, 1);
    top->addWidget(GroupBox1, 1);

    auto *btnSelect = MakeButton(Panel1, QStringLiteral("btnSelect"), QStringLiteral("ค้นหา"));
    auto *btnExp_Excel = MakeButton(Panel1, QStringLiteral("btnExp_Excel"), QStringLiteral("พิมพ์ออกทาง MS Excel"));
    auto *btnExit = MakeButton(Panel1, QStringLiteral("btnExit"), QString::fromUtf16(kBackToMenu));
    top->addLayout(ButtonColumn({btnSelect, btnExp_Excel, btnExit}));
    root->addWidget(Panel1);

    lblResult = new QLabel(QStringLiteral("ข้อมูลเรียงจากล่าสุด"), this);
    lblResult->setObjectName(QStringLiteral("lblResult"));
    lblResult->setStyleSheet(QStringLiteral("color: #0c058f; font-weight: bold;"));
    root->addWidget(lblResult);

    StringGrid1 = new ReportGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    // Row 0 carries the headers, so data rows start at row 1; a refused search rebuilds the grid
    // to this same shape.
    StringGrid1->reshape(int(kAuditTrailHeaders.size()), 2);
    StringGrid1->setColumnWidths(kAuditTrailWidths);
    StringGrid1->setRowTexts(0, kAuditTrailHeaders);
    root->addWidget(StringGrid1, 1);

    connect(chkClaim_History, &QCheckBox::toggled, this, &TfrmAudit_Trail::followClaimChoice);
    connect(btnSelect, &QPushButton::clicked, this, [this] { guarded([this] { btnSelectClick(); }); });
    connect(btnExp_Excel, &QPushButton::clicked, this, [this] { guarded([this] { btnExp_ExcelClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &ChildWindow::closeToMenu);
    finishSetup();
}

// A claim's history is the claim's rows and its credit line's, whenever
// and by whomever: the other criteria do not apply to it.
void TfrmAudit_Trail::followClaimChoice(bool claim)
{
    // edtRow_Key stays enabled because in claim mode it holds the claim number.
    for (QWidget *w : QList<QWidget *>{edtDate_From, edtDate_To, edtUser_Name, cmbTable_Name})
        w->setEnabled(!claim);
}

// The box is ticked before the search so that btnSelectClick takes the claim branch with the other
// criteria already disabled.
void TfrmAudit_Trail::showClaim(const QString &claimNo)
{
    edtRow_Key->setText(claimNo);
    chkClaim_History->setChecked(true);
    guarded([this] { btnSelectClick(); });
}

void TfrmAudit_Trail::btnSelectClick()
{
    AuditSearchResult result;
    if (chkClaim_History->isChecked()) {
        // Only emptiness is tested on the trimmed text; ClaimAuditHistory is given the untrimmed
        // text.
        if (edtRow_Key->text().trimmed().isEmpty()) {
            prompt().inform(QStringLiteral("กรุณาใส่เลขที่ใบเบิก"));
            edtRow_Key->setFocus();
            return;
        }
        result = ClaimAuditHistory(db(), edtRow_Key->text());
    } else {
        // This short-circuits, so a failing start date stops the search before the end date is
        // looked at.
        if (!CheckOptionalDateBox(edtDate_From, prompt()) || !CheckOptionalDateBox(edtDate_To, prompt()))
            return;
        AuditCriteria c;
        c.fromDate = OptionalDateText(edtDate_From);
        c.toDate = OptionalDateText(edtDate_To);
        c.user = edtUser_Name->text();
        c.table = cmbTable_Name->currentData().toString();
        c.key = edtRow_Key->text();
        // A criteria problem of any kind sends focus to the start date, whichever field it
        // concerns.
        if (const QString problem = AuditCriteriaProblem(c); !problem.isEmpty()) {
            prompt().inform(problem);
            edtDate_From->setFocus();
            return;
        }
        result = SearchAuditTrail(db(), c);
    }
    // A refused search clears the grid back to its header so no old results linger; the label gets
    // the message with carriage returns turned into spaces to keep it on one line, while the
    // dialog shows it as written.
    if (result.refused) {
        StringGrid1->clearContents();
        StringGrid1->reshape(int(kAuditTrailHeaders.size()), 2);
        StringGrid1->setRowTexts(0, kAuditTrailHeaders);
        lblResult->setText(QString::fromUtf16(kAuditRefusedMessage).replace(QLatin1Char('\r'), QLatin1Char(' ')));
        prompt().inform(QString::fromUtf16(kAuditRefusedMessage));
        return;
    }
    StringGrid1->showRows(kAuditTrailHeaders, kAuditTrailWidths, AuditTrailRows(result),
                          ReportGrid::WhenEmpty::HeaderOnly, prompt());
    // Tips line up with result rows, so tip row r goes to grid row r + 1 below the header; a
    // missing item or an empty tip leaves that cell's tooltip alone.
    const QList<QStringList> tips = AuditTrailTips(result);
    for (int row = 0; row < tips.size(); ++row)
        for (int col = 0; col < tips[row].size(); ++col)
            if (QTableWidgetItem *item = StringGrid1->item(row + 1, col); item && !tips[row][col].isEmpty())
                item->setToolTip(tips[row][col]);
    // The label shows result.rows and, when the result was capped, adds that only the latest
    // kAuditRowCap rows are shown; the capped case also raises a dialog.
    lblResult->setText(QStringLiteral("พบ %1 รายการ ข้อมูลเรียงจากล่าสุด").arg(result.rows)
                       + (result.capped ? QStringLiteral("  (แสดงเฉพาะ %1 รายการล่าสุด)").arg(kAuditRowCap) : QString()));
    if (result.capped)
        prompt().inform(AuditCappedMessage(kAuditRowCap));
}

// Notes are built from the boxes as they are now, not as they were at the last search. In claim
// mode the notes hold only the claim number; otherwise sheet rows 2 and 3 list each criterion, a
// blank one written as "ทั้งหมด", and the table note uses the combo's caption rather than the
// stored name.
QString TfrmAudit_Trail::btnExp_ExcelClick()
{
    using namespace sheet;
    SheetSpec s;
    s.sheetName = QStringLiteral("ประวัติการแก้ไข");
    s.title = QStringLiteral("ประวัติการแก้ไขข้อมูล");
    if (chkClaim_History->isChecked()) {
        s.notes = {{2, 0, QStringLiteral("ใบเบิกเลขที่ : ") + edtRow_Key->text()}};
    } else {
        const auto orAll = [](const QString &t) { return t.trimmed().isEmpty() ? QStringLiteral("ทั้งหมด") : t; };
        s.notes = {{2, 0, QStringLiteral("ตั้งแต่วันที่ : ") + orAll(OptionalDateText(edtDate_From))},
                   {2, 3, QStringLiteral("ถึงวันที่ : ") + orAll(OptionalDateText(edtDate_To))},
                   {2, 6, QStringLiteral("ผู้ใช้งาน : ") + orAll(edtUser_Name->text())},
                   {3, 0, QStringLiteral("ข้อมูล : ") + cmbTable_Name->currentText()},
                   {3, 6, QStringLiteral("รหัสข้อมูล : ") + orAll(edtRow_Key->text())}};
    }
    // One SheetColumn is appended per width, in order, so the first entry is the column centered
    // below.
    const double widths[] = {5, 11, 9, 12, 18, 18, 20, 8, 16, 20, 20};
    for (double w : widths) {
        SheetColumn col;
        col.width = w;
        s.columns << col;
    }
    s.columns[0].alignment = Qt::AlignHCenter;
    s.orientation = PageOrientation::Landscape;
    return StringGrid1->exportSheet(s);
}

} // namespace welfare
