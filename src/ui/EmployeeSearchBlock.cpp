/*
 * Lays out the employee search and its result grid, as set by EmployeeSearchConfig. The search
 * group holds three criterion options with their boxes, an optional last-name box, and a faculty
 * box or group. search() turns the inputs into an EmployeeSearchQuery, counts the matches, reads
 * the first page of kPageRows rows and sizes the grid to the whole count. Scrolling then calls
 * fillVisibleRows(), which reads only the pages not yet shown, using the m_query, m_found and
 * m_filledPages that the last successful search stored. Grid row 0 is never a result: data rows
 * start at 1, and column 0 holds the running number.
 */
#include "ui/EmployeeSearchBlock.h"
#include "ui/ErrorReport.h"
#include "ui/ChildWindow.h"
#include "ui/Controls.h"
#include "ui/EnterAsTab.h"
#include "ui/FacultyChoice.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace welfare {

namespace {

using Config = EmployeeSearchConfig;

// Rows read at a time; more than a maximised grid shows.
constexpr int kPageRows = 100;

QStringList standardHeaders()
{
    return {QStringLiteral("No"), QStringLiteral("รหัสประจำตัวประชาชน"), QStringLiteral("รหัสประจำตัวพนักงาน"),
            QStringLiteral("คำนำหน้า"), QStringLiteral("ชื่อ"), QStringLiteral("นามสกุล"),
            QStringLiteral("ปรเภท"), QStringLiteral("HQ_ID"), QStringLiteral("ตำแหน่ง")};
}

// In every layout, the number of widths matches the number of headers. gridRows() must produce one
// cell fewer than that, since the number column is added separately. For example, Standard has 7
// base cells plus position, 8 in all, plus the number, which makes 9. The key always stays at
// column 7.
GridFill gridFillFor(Config::Columns columns)
{
    GridFill f;
    f.headers = standardHeaders();
    switch (columns) {
    case Config::Columns::Standard:
        f.widths = {50, 90, 90, 70, 80, 80, 40, 40, 140};
        break;
    case Config::Columns::CoPay:
    case Config::Columns::Education:
        // Inserting at index 8 puts the right-to-claim column just before the position and leaves
        // the key at column 7.
        f.headers.insert(8, columns == Config::Columns::CoPay ? QStringLiteral("สิทธิการเบิก CO-PAY")
                                                              : QStringLiteral("สิทธิค่าเล่าเรียนบุตร"));
        f.widths = {30, 0, 90, 70, 80, 80, 40, 0, 110, 140};
        f.clearColumnsWhenEmpty = 9;
        break;
    case Config::Columns::Query:
        f.widths = {50, 90, 90, 70, 80, 80, 80, 80, 80};
        f.headerBeforeRows = true;
        f.messageWhenEmpty = false;
        break;
    case Config::Columns::Hospital:
        // Hospital replaces the position header with the faculty code and keeps nine columns.
        f.headers[8] = QStringLiteral("Fact");
        f.widths = {50, 0, 90, 70, 80, 80, 80, 0, 0};
        f.headerBeforeRows = true;
        f.clearColumnsWhenEmpty = 8;
        break;
    case Config::Columns::EmployeeEdit:
        // EmployeeEdit drops the position header, which leaves eight columns.
        f.headers.removeLast();
        f.widths = {50, 90, 90, 70, 80, 80, 40, 0};
        break;
    }
    return f;
}

} // namespace

EmployeeSearchBlock::EmployeeSearchBlock(const EmployeeSearchConfig &config, const Session &session, Database &db,
                                         QWidget *parent)
    : QWidget(parent), m_config(config), m_session(session), m_db(db)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto *searchBox = new QGroupBox(config.searchCaption, this);
    auto *g = new QGridLayout(searchBox);
    m_byName = new QRadioButton(QStringLiteral("ชื่อ"), searchBox);
    m_byName->setObjectName(QStringLiteral("RadioButton1"));
    m_byId = new QRadioButton(QStringLiteral("รหัสประจำตัวพนักงาน"), searchBox);
    m_byId->setObjectName(QStringLiteral("RadioButton2"));
    m_bySsn = new QRadioButton(QStringLiteral("รหัสประจำตัวประชาชน"), searchBox);
    m_bySsn->setObjectName(QStringLiteral("RadioButton3"));
    m_firstName = new QLineEdit(searchBox);
    m_firstName->setObjectName(QStringLiteral("edtEmp_F_Name"));
    GuardTextBox(m_firstName, 40);
    m_empId = new QLineEdit(searchBox);
    m_empId->setObjectName(QStringLiteral("edtEMP_ID"));
    m_ssn = new QLineEdit(searchBox);
    m_ssn->setObjectName(QStringLiteral("edtEmp_SSN"));
    GuardCitizenIdBox(m_ssn);

    g->addWidget(m_byName, 0, 0);
    g->addWidget(m_firstName, 0, 1);
    if (config.lastNameCriterion) {
        m_lastName = new QLineEdit(searchBox);
        m_lastName->setObjectName(QStringLiteral("edtEmp_L_Name"));
        GuardTextBox(m_lastName, 40);
        g->addWidget(new QLabel(QStringLiteral("นามสกุล"), searchBox), 0, 2);
        g->addWidget(m_lastName, 0, 3);
    }
    g->addWidget(m_byId, 1, 0);
    g->addWidget(m_empId, 1, 1);
    g->addWidget(m_bySsn, 2, 0);
    g->addWidget(m_ssn, 2, 1);

    using F = Config::Faculty;
    // The Optional case is handled by the first branch. hasBox also covers Own, which gets a
    // disabled box showing the user's faculty through the default branch.
    const bool hasBox = config.faculty != F::None && config.faculty != F::OwnWhenFc;
    if (config.faculty == F::Optional) {
        // The report kit's faculty group: every faculty, or the one typed.
        auto *choice = new FacultyChoice(db, session, FacultyChoice::Source::OwnCode,
                                         FacultyChoice::Start::OneFaculty, true, searchBox);
        m_onlyFaculty = choice->oneOption();
        m_fact = choice->box();
        g->addWidget(choice, 0, 5, 4, 1);
    } else if (hasBox) {
        m_fact = new QLineEdit(searchBox);
        m_fact->setObjectName(QStringLiteral("edtFact_Code"));
        m_fact->setText(session.userFactCode);
        g->addWidget(new QLabel(config.facultyCaption, searchBox), 3, 0);
        g->addWidget(m_fact, 3, 1);
        switch (config.faculty) {
        case F::EditableInHq: m_fact->setEnabled(session.isHq()); break;
        case F::EditableUnlessFc: m_fact->setEnabled(!session.isFc()); break;
        case F::AlwaysEditable: m_fact->setMaxLength(2); break;
        // This is reached only for Own, because Optional, None and OwnWhenFc never enter this
        // branch.
        default: m_fact->setEnabled(false); break;
        }
        // Only these two modes upper-case the code. AlwaysEditable keeps it exactly as typed.
        if (config.faculty == F::EditableInHq || config.faculty == F::EditableUnlessFc)
            connect(m_fact, &QLineEdit::editingFinished, this, [this] { m_fact->setText(m_fact->text().toUpper()); });
    }

    m_btnSelect = new QPushButton(config.selectCaption, searchBox);
    m_btnSelect->setObjectName(QStringLiteral("btnSelect"));
    m_btnExit = new QPushButton(config.exitCaption.isEmpty() ? QString::fromUtf16(kBackToMenu) : config.exitCaption,
                                searchBox);
    m_btnExit->setObjectName(QStringLiteral("btnExit"));
    g->addWidget(m_btnSelect, 0, 4);
    g->addWidget(m_btnExit, 1, 4);
    outer->addWidget(searchBox);

    auto *gridBox = new QGroupBox(config.gridCaption, this);
    auto *gl = new QVBoxLayout(gridBox);
    m_grid = new StringGrid(gridBox);
    m_grid->setObjectName(config.gridName);
    gl->addWidget(m_grid);
    outer->addWidget(gridBox, 1);
    const GridFill fill = gridFillFor(config.columns);
    m_grid->reshape(static_cast<int>(fill.headers.size()), 2);
    m_grid->setColumnWidths(fill.widths);

    // Checking the name option and then calling chooseCriterion() starts the block with only the
    // name boxes enabled. The criterion options are wired to clicked rather than toggled, so
    // checks made in code do not re-run chooseCriterion().
    m_byName->setChecked(true);
    chooseCriterion();
    for (QRadioButton *r : {m_byName, m_byId, m_bySsn})
        connect(r, &QRadioButton::clicked, this, &EmployeeSearchBlock::chooseCriterion);
    connect(m_btnSelect, &QPushButton::clicked, this, &EmployeeSearchBlock::search);
    connect(m_btnExit, &QPushButton::clicked, this, &EmployeeSearchBlock::exitRequested);
    // Every scroll tries to fill the pages that have come into view.
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, &EmployeeSearchBlock::fillVisibleRows);
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) {
        // Clicks on row 0 are ignored, because data rows start at 1.
        if (row >= 1)
            emit employeeClicked(row);
    });
    // m_lastName is null when the config has no last-name criterion, so it is skipped.
    for (QLineEdit *e : {m_firstName, m_lastName, m_empId, m_ssn})
        if (e)
            EnableEnterAsTabOn(e);
}

void EmployeeSearchBlock::chooseCriterion()
{
    // Texts already typed stay; only the boxes in use are enabled.
    m_firstName->setEnabled(m_byName->isChecked());
    if (m_lastName)
        m_lastName->setEnabled(m_byName->isChecked());
    m_empId->setEnabled(m_byId->isChecked());
    m_ssn->setEnabled(m_bySsn->isChecked());
}

// Without a faculty box, as in None and OwnWhenFc, this returns the session's faculty.
QString EmployeeSearchBlock::facultyCode() const { return m_fact ? m_fact->text() : m_session.userFactCode; }

void EmployeeSearchBlock::search()
{
    // The empty-name check applies only to a search by name.
    if (m_byName->isChecked() && m_config.emptyNameCheck && m_firstName->text().isEmpty()) {
        CurrentPrompt().inform(QStringLiteral("กรุณาใส่ชื่อที่ต้องการค้นหาด้วย"));
        return;
    }
    EmployeeSearchQuery q;
    q.by = m_byName->isChecked() ? SearchBy::Name : m_byId->isChecked() ? SearchBy::EmployeeId : SearchBy::CitizenId;
    q.firstName = m_firstName->text();
    // The last name takes part only when its box exists. Otherwise the search matches the first
    // name alone.
    q.withLastName = m_lastName != nullptr;
    q.lastName = m_lastName ? m_lastName->text() : QString();
    q.employeeId = m_empId->text();
    q.citizenId = m_ssn->text();
    q.activeOnly = m_config.activeOnly;
    q.order = m_config.order;
    using F = Config::Faculty;
    // m_fact is non-null in the three editable modes, and m_onlyFaculty is non-null in Optional,
    // because the constructor creates them for exactly those modes.
    switch (m_config.faculty) {
    case F::EditableInHq:
    case F::EditableUnlessFc:
    case F::AlwaysEditable: q.factCode = m_fact->text(); break;
    case F::Own: q.factCode = m_session.userFactCode; break;
    case F::OwnWhenFc:
        if (m_session.isFc())
            q.factCode = m_session.userFactCode;
        break;
    case F::None: break;
    case F::Optional:
        if (m_onlyFaculty->isChecked())
            q.factCode = m_fact->text();
        break;
    }
    // A large result is counted at once and read a page at a time as the
    // clerk scrolls, so the first rows show without waiting for the rest.
    QList<EmployeeRow> rows;
    int found = 0;
    // If the count or the first page fails, the error is shown and the previous search's state and
    // grid stay as they were.
    try {
        found = CountEmployees(m_db, q);
        if (found > 0)
            rows = SearchEmployees(m_db, q, 0, kPageRows);
    } catch (const std::exception &e) {
        CurrentPrompt().error(ReportError(e));
        return;
    }
    // The state is replaced only after both reads succeed. Page 0 is marked filled even when
    // nothing was found, so scrolling never reads it again.
    m_query = q;
    m_found = found;
    m_filledPages = {0};
    FillGrid(*m_grid, gridFillFor(m_config.columns), gridRows(rows), CurrentPrompt());
    // The grid grows to found + 1 rows so the scrollbar covers the whole result. For example, with
    // 250 found there are 251 rows, rows 1 to 100 are filled now, and rows 101 to 250 stay blank
    // until they scroll into view.
    if (found > rows.size())
        m_grid->setRowCount(found + 1);
    emit searched(found);
}

void EmployeeSearchBlock::fillVisibleRows()
{
    // When the whole result fits on the first page, the first read already got every row.
    if (m_found <= kPageRows)
        return;
    // rowAt() gives 0 for the top row or -1 when nothing is there, so the value is raised to 1,
    // the first data row.
    const int top = std::max(1, m_grid->rowAt(0));
    // Here -1 means the viewport reaches past the last row, so the last row is used instead.
    int bottom = m_grid->rowAt(m_grid->viewport()->height() - 1);
    if (bottom < 0)
        bottom = m_grid->rowCount() - 1;
    // Row r belongs to page (r - 1) / 100. For example, visible rows 95 to 130 give pages 0 and 1.
    for (int page = (top - 1) / kPageRows; page <= (bottom - 1) / kPageRows; ++page) {
        if (m_filledPages.contains(page))
            continue;
        QList<EmployeeRow> rows;
        try {
            rows = SearchEmployees(m_db, m_query, page * kPageRows, kPageRows);
        } catch (const std::exception &e) {
            CurrentPrompt().error(ReportError(e));
            // A page whose read failed stays unmarked, so the next scroll tries it again.
            return;
        }
        m_filledPages.insert(page);
        const QList<QStringList> texts = gridRows(rows);
        for (int i = 0; i < texts.size(); ++i) {
            const int row = page * kPageRows + i + 1;
            // Rows past m_found are not written, even if the database now returns more.
            if (row > m_found)
                break;
            m_grid->setRowTexts(row, QStringList{QString::number(row)} + texts.at(i));
        }
    }
}

QList<QStringList> EmployeeSearchBlock::gridRows(const QList<EmployeeRow> &rows) const
{
    using C = Config::Columns;
    QList<QStringList> out;
    for (const EmployeeRow &e : rows) {
        QStringList r{e.citizenId, e.employeeId, e.title, e.firstName, e.lastName, e.healthType, e.hqId};
        switch (m_config.columns) {
        case C::Standard:
        case C::Query: r << e.position; break;
        case C::CoPay:
            // Health type "1" shows "none"; any other value shows "has".
            r << (e.healthType == QLatin1String("1") ? QStringLiteral("ไม่มี") : QStringLiteral("มี")) << e.position;
            break;
        case C::Education: {
            // Types "1" and "3" may claim tuition, "2" may not; any other type shows nothing.
            const QString t = e.healthType.trimmed();
            r << (t == QLatin1String("2") ? QStringLiteral("ไม่มี")
                  : t == QLatin1String("1") || t == QLatin1String("3") ? QStringLiteral("มี")
                                                                       : QString())
              << e.position;
            break;
        }
        case C::Hospital: r << e.factCode; break;
        case C::EmployeeEdit: break;
        }
        out << r;
    }
    return out;
}

QString EmployeeSearchBlock::selectedHqId() const
{
    // A zero row means nothing is chosen, which gives an empty result.
    const int row = m_grid->currentDataRow();
    return row ? m_grid->cell(7, row) : QString();
}

QStringList EmployeeSearchBlock::selectedRow() const
{
    const int row = m_grid->currentDataRow();
    return row ? m_grid->rowTexts(row) : QStringList();
}

} // namespace welfare
