/*
 * Enters an other-welfare claim through two panels that take turns in one window. The search panel
 * picks an employee, a claim date and a welfare kind. Posting copies these into the entry panel,
 * which collects the amount, the beneficiary and the document details. Saving builds an
 * OtherWelfareDraft from the remembered faculty and date plus the boxes. Only a save that
 * ConfirmAndSave accepts, or the back button, returns to the search. The kind and beneficiary
 * combos are filled once, when the window is built.
 */
#include "claims/otherwelfare/Entry_Other_Health.h"

#include "claims/core/EntryPanels.h"
#include "common/ThaiDate.h"
#include "ui/AmountEdit.h"
#include "ui/Controls.h"
#include "ui/EmployeeSearchBlock.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"
#include "ui/ThaiDateEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace welfare {

namespace {

// The mask takes digits only and shows '_' for unfilled places. An untouched box still reads back
// its slashes, which is why its text is read through dateText.
QLineEdit *dateBox(QWidget *parent, const char *name)
{
    QLineEdit *e = MakeBox(parent, name);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setMaximumWidth(110);
    return e;
}

// A masked date box left untouched reads as empty text.
QString dateText(const QLineEdit *e)
{
    const QString t = e->text();
    // Partly filled text still has digits left after stripping, so it is passed on as typed for
    // CheckOtherWelfareClaim to judge.
    return QString(t).remove(QLatin1Char('/')).trimmed().isEmpty() ? QString() : t;
}

} // namespace

TfrmEntry_Other_Health::TfrmEntry_Other_Health(const WindowContext &context, QWidget *parent)
    : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("frmEntry_Other_Health"));
    setWindowTitle(QStringLiteral("บันทึกการเบิกสวัสดิการอื่น ๆ"));
    // Both panels get equal stretch. The entry panel starts hidden, so only the search shows until
    // an employee is posted.
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(Panel2 = buildSearchPanel(), 1);
    outer->addWidget(Panel3 = buildEntryPanel(), 1);
    Panel3->hide();
    // The combos must already exist here, so both panels are built first. Each kind item stores
    // {code, name} as its data, which btnPost_HealClick reads by index 0 and 1.
    guarded([&] {
        for (const WelfareKind &k : WelfareKinds(db()))
            cmbHealth_In_Out_t->addItem(k.itemText(), QVariant::fromValue(QStringList{k.code, k.name}));
        for (const Beneficiary &b : Beneficiaries(db()))
            cmbEmp_Folk->addItem(b.itemText(), b.code);
    });
    // An empty list leaves index -1. The kind code and the beneficiary then come out empty, and
    // CheckOtherWelfareClaim refuses them.
    cmbHealth_In_Out_t->setCurrentIndex(cmbHealth_In_Out_t->count() ? 0 : -1);
    cmbEmp_Folk->setCurrentIndex(cmbEmp_Folk->count() ? 0 : -1);
    finishSetup();
}

// Reuses the shared entry search panel with an always-editable faculty box. It keeps the panel's
// search block and claim date, then adds the welfare-kind combo and the post button to its row.
QWidget *TfrmEntry_Other_Health::buildSearchPanel()
{
    EmployeeSearchConfig config;
    config.faculty = EmployeeSearchConfig::Faculty::AlwaysEditable;
    config.searchCaption = QStringLiteral("การค้นหา");
    config.facultyCaption = QStringLiteral("รหัสคณะ");
    const EntrySearchPanel p = BuildEntrySearchPanel(this, QStringLiteral("บันทึกการเบิกสวัสดิการอื่น ๆ"), config);
    m_search = p.search;
    cmbDate_Berg1 = p.claimDate;
    p.row->addWidget(new QLabel(QStringLiteral("ชนิดสวัสดิการ"), p.panel));
    cmbHealth_In_Out_t = new QComboBox(p.panel);
    cmbHealth_In_Out_t->setObjectName(QStringLiteral("cmbHealth_In_Out_t"));
    p.row->addWidget(cmbHealth_In_Out_t, 1);
    auto *post = MakeButton(p.panel, "btnPost_Heal", QStringLiteral("บันทึกค่าสวัสดิการ"));
    connect(post, &QPushButton::clicked, this, &TfrmEntry_Other_Health::btnPost_HealClick);
    p.row->addWidget(post);
    return p.panel;
}

// Builds the entry panel. It holds read-only employee boxes filled on posting, the kind code and
// name, the amount, beneficiary and document fields, and the save and back buttons.
QWidget *TfrmEntry_Other_Health::buildEntryPanel()
{
    QVBoxLayout *v = nullptr;
    QWidget *panel = NewEntryPanel(this, QStringLiteral("Panel3"), v);
    m_entryTitle = EntryHeading(QString(), panel);
    m_entryTitle->setObjectName(QStringLiteral("L_Title"));
    v->addWidget(m_entryTitle);
    // Each entry passes the address of the member pointer to fill. The header leaves these
    // pointers uninitialised, so they are usable only after this call.
    v->addWidget(EmployeeHistoryBox(panel, {{u"รหัสประจำตัวพนักงาน", "edtEMP_ID3", &edtEMP_ID3},
                                            {u"รหัสประจำตัวประชาชน", "edtEmp_SSN3", &edtEmp_SSN3},
                                            {u"ชื่อ - นามสกุล", "edtEmp_F_Name3", &edtEmp_F_Name3},
                                            {u"เลือกค่ารักษาพยาบาลประเภท", "edtEmp_H_Type3", &edtEmp_H_Type3},
                                            {u"สิทธิ", "edtM_Pay3", &edtM_Pay3},
                                            {u"HQ ID", "edtHQ_ID3", &edtHQ_ID3},
                                            {u"ตำแหน่ง", "edtEmp_Position3", &edtEmp_Position3},
                                            {u"วันที่เบิก", "edtDate_Berg", &edtDate_Berg},
                                            {u"ปีงบประมาณเบิก", "edtBud_Year_Berg", &edtBud_Year_Berg}}));

    auto *kind = new QHBoxLayout;
    kind->addWidget(new QLabel(QStringLiteral("รหัสชนิดสวัสดิการ"), panel));
    kind->addWidget(edtHealth_In_Out_t = MakeReadOnlyBox(panel, "edtHealth_In_Out_t"));
    edtHealth_In_Out_t->setMaximumWidth(60);
    kind->addWidget(new QLabel(QStringLiteral("ชื่อสวัสดิการ"), panel));
    kind->addWidget(edtHealth_Desc = MakeReadOnlyBox(panel, "edtHealth_Desc"), 1);
    v->addLayout(kind);

    auto *detail = new QGroupBox(QStringLiteral("รายละเอียดค่ารักษา"), panel);
    auto *dg = new QGridLayout(detail);
    dg->addWidget(new QLabel(QStringLiteral("จำนวนเงินที่เบิก"), detail), 0, 0);
    auto *amount = new QHBoxLayout;
    edtM_Berg = new AmountEdit(detail);
    // Negatives are turned off in the box. A zero amount still gets through and is refused later,
    // because the check needs at least one satang.
    edtM_Berg->setNegativeAllowed(false, QStringLiteral("กรุณาใส่จำนวนเงินด้วย"));
    edtM_Berg->setObjectName(QStringLiteral("edtM_Berg"));
    edtM_Berg->setMaximumWidth(160);
    amount->addWidget(edtM_Berg);
    amount->addWidget(new QLabel(QStringLiteral("บาท"), detail));
    amount->addStretch();
    dg->addLayout(amount, 0, 1);
    dg->addWidget(new QLabel(QStringLiteral("เบิกให้กับ"), detail), 0, 2);
    cmbEmp_Folk = new QComboBox(detail);
    cmbEmp_Folk->setObjectName(QStringLiteral("cmbEmp_Folk"));
    dg->addWidget(cmbEmp_Folk, 0, 3);
    dg->addWidget(new QLabel(QStringLiteral("เลขที่เอกสารสิทธิ"), detail), 1, 0);
    dg->addWidget(edtDoc_No = MakeBox(detail, "edtDoc_No", 50), 1, 1);
    dg->addWidget(new QLabel(QStringLiteral("ลงวันที่"), detail), 1, 2);
    // Both document dates use the masked dateBox, so btnSave3Click reads them through dateText.
    dg->addWidget(edtDoc_Date = dateBox(detail, "edtDoc_Date"), 1, 3);
    dg->addWidget(new QLabel(QStringLiteral("มติที่ประชุมกองทุนสวัสดิการ (ครั้งที่/ปี)"), detail), 2, 0);
    dg->addWidget(edtMati_No = MakeBox(detail, "edtMati_No", 50), 2, 1);
    dg->addWidget(new QLabel(QStringLiteral("วันที่อนุมัติ"), detail), 2, 2);
    dg->addWidget(edtMati_date = dateBox(detail, "edtMati_date"), 2, 3);
    dg->addWidget(new QLabel(QStringLiteral("รายละเอียด"), detail), 3, 0);
    dg->addWidget(edtDoc_Detail = MakeBox(detail, "edtDoc_Detail", 200), 3, 1, 1, 3);
    dg->setColumnStretch(1, 1);
    dg->setColumnStretch(3, 1);
    v->addWidget(detail);
    v->addStretch();

    QPushButton *save = nullptr, *cancel = nullptr;
    // SaveAndExitRow fills save and cancel through the references, so the connections must come
    // after it.
    v->addLayout(SaveAndExitRow(panel, save, cancel));
    connect(save, &QPushButton::clicked, this, &TfrmEntry_Other_Health::btnSave3Click);
    connect(cancel, &QPushButton::clicked, this, &TfrmEntry_Other_Health::btnCancel3Click);
    return panel;
}

// Copies the selected search row into the entry panel. Columns 1 to 8 go to the SSN, ID, name,
// health-type, HQ and position boxes.
void TfrmEntry_Other_Health::btnPost_HealClick()
{
    const QStringList row = m_search->selectedRow();
    // QStringList::value returns an empty string past the end. A missing selection therefore fails
    // here too: a non-blank column 7 is what proves an employee was picked.
    if (row.value(7).trimmed().isEmpty()) {
        prompt().inform(QStringLiteral("กรุณาเลือกชื่อพนักงานด้วย"));
        return;
    }
    // An empty kind combo gives an empty list, so both the kind code and the name come out empty.
    const QStringList kind = cmbHealth_In_Out_t->currentData().toStringList();
    // Faculty and date are kept in members now, so changing the search panel later does not alter
    // the claim being entered.
    m_factCode = m_search->facultyCode();
    m_claimDate = cmbDate_Berg1->date();
    m_entryTitle->setText(QStringLiteral("บันทึกการเบิก") + kind.value(1));
    edtDate_Berg->setText(ThaiDateText(m_claimDate));
    edtEmp_SSN3->setText(row.value(1));
    edtEMP_ID3->setText(row.value(2));
    // The first two name parts are joined directly, and the third follows after two blanks.
    edtEmp_F_Name3->setText(row.value(3) + row.value(4) + QStringLiteral("  ") + row.value(5));
    edtEmp_H_Type3->setText(row.value(6));
    edtHQ_ID3->setText(row.value(7));
    edtEmp_Position3->setText(row.value(8));
    // The budget year comes from the session, not from the claim date.
    edtBud_Year_Berg->setText(session().budYear);
    // The right text depends only on the health-type column; a type it does not list shows empty.
    edtM_Pay3->setText(OtherWelfareRightText(row.value(6)));
    edtHealth_In_Out_t->setText(kind.value(0));
    edtHealth_Desc->setText(kind.value(1));
    // Each posting resets the amount and the document fields, so nothing from an earlier claim
    // carries over. The beneficiary combo keeps its last choice.
    edtM_Berg->setText(QStringLiteral("0.00"));
    for (QLineEdit *e : {edtDoc_No, edtDoc_Date, edtMati_No, edtMati_date, edtDoc_Detail})
        e->clear();
    Panel2->hide();
    Panel3->show();
}

void TfrmEntry_Other_Health::btnSave3Click()
{
    OtherWelfareDraft draft;
    draft.factCode = m_factCode;
    // The HQ ID is read back from the box filled when posting, not from the search grid, which may
    // have moved since.
    draft.hqId = edtHQ_ID3->text();
    draft.claimDate = m_claimDate;
    draft.kindCode = edtHealth_In_Out_t->text();
    draft.beneficiary = cmbEmp_Folk->currentData().toString();
    draft.amountText = edtM_Berg->text();
    draft.docNo = edtDoc_No->text();
    // An untouched mask becomes empty text here, and the service stores it as the bare mask.
    draft.docDate = dateText(edtDoc_Date);
    draft.matiNo = edtMati_No->text();
    draft.matiDate = dateText(edtMati_date);
    draft.docDetail = edtDoc_Detail->text();
    // The check's message goes to ConfirmAndSave first. The lambda saves only when called, and
    // returns the save's refusal text, which is empty on success.
    if (!ConfirmAndSave(*this, CheckOtherWelfareClaim(draft),
                        [&] { return SaveOtherWelfareClaim(db(), session(), draft).message; }))
        return;
    // When ConfirmAndSave returns false, the entry panel stays open with its values for
    // correction.
    Panel3->hide();
    Panel2->show();
}

void TfrmEntry_Other_Health::btnCancel3Click()
{
    // Going back clears nothing; the boxes are overwritten by the next posting.
    Panel3->hide();
    Panel2->show();
}

} // namespace welfare
