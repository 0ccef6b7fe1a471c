// The pieces every report window shares: the date condition and the indexes
// behind it, the faculty and date choices, and the grid that exports exactly
// what it shows.
#include "ReportFixture.h"
#include "db/Database.h"
#include "db/Migrations.h"
#include "db/ReportCriteria.h"
#include "ui/DateChoice.h"
#include "ui/FacultyChoice.h"
#include "reports/GridSheet.h"
#include "ui/ExportProgress.h"
#include "ui/ExportPlace.h"
#include "ui/ReportGrid.h"

#include <QApplication>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>

using namespace welfare;
using namespace welfare::test;

// Registering these enums lets the QTest data columns and QFETCH carry them as QVariant values.
Q_DECLARE_METATYPE(welfare::DatePart)
Q_DECLARE_METATYPE(welfare::FacultyChoice::Source)
Q_DECLARE_METATYPE(welfare::DateChoice::Boxes)

class TestReportKit : public QObject {
    Q_OBJECT
private slots:
    void dateCondition_data();
    void dateCondition();
    void dateConditionIsServedByIndex();
    void facultyChoice_data();
    void facultyChoice();
    void dateChoice_data();
    void dateChoice();
    void gridExportsWhatItShows();
    void longExportShowsProgressAndCancels_data();
    void longExportShowsProgressAndCancels();
};

// Each row gives a date part, the text in its box, and the claim ids expected in order.
// dateCondition files claims A to D dated 05/03/2552, 17/03/2552, 05/04/2552 and 05/03/2553, so
// the month "03/2552" must find A and B but not C (April) or D (another year).
void TestReportKit::dateCondition_data()
{
    QTest::addColumn<DatePart>("part");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("day") << DatePart::Day << "05/03/2552" << QStringList{"A"};
    QTest::newRow("month matches every day of it") << DatePart::Month << "03/2552" << QStringList{"A", "B"};
    QTest::newRow("year") << DatePart::Year << "2552" << QStringList{"A", "B", "C"};
    // With All the box text is empty and the condition must not narrow anything, so all four
    // claims come back.
    QTest::newRow("all") << DatePart::All << "" << QStringList{"A", "B", "C", "D"};
    // A day box holding only "05/03/25" must match nothing, rather than acting as a prefix of a
    // longer date.
    QTest::newRow("partly typed box finds nothing") << DatePart::Day << "05/03/25" << QStringList{};
    QTest::newRow("day of another year") << DatePart::Day << "05/03/2553" << QStringList{"D"};
}

// Builds the condition with AddDateCondition, runs it against the fixture's claims and compares
// the ids found with the row's list.
void TestReportKit::dateCondition()
{
    QFETCH(DatePart, part);
    QFETCH(QString, box);
    QFETCH(QStringList, found);
    ReportFixture f;
    const QStringList dates{"05/03/2552", "17/03/2552", "05/04/2552", "05/03/2553"};
    for (int i = 0; i < dates.size(); ++i) {
        ClaimRow c;
        // Ids are 'A' plus the index, so the claim dated dates[i] gets the i-th letter, matching
        // the letters in the data rows.
        c.id = QString(QChar('A' + i));
        c.dateBerg = dates[i];
        f.claim(c);
    }
    // The leading " WHERE 1 = 1" gives AddDateCondition a clause it can extend with AND. Its text
    // goes into where and its values into binds, so the two must reach exec together.
    QString where = QStringLiteral(" WHERE 1 = 1");
    QVariantList binds;
    AddDateCondition(where, binds, QStringLiteral("p.Date_berg"), {part, box});
    // ORDER BY keeps the ids in a fixed order, which the comparison with the ordered expected list
    // depends on.
    QSqlQuery q = f.db.exec(QStringLiteral("SELECT Berg_Doc_ID FROM T_PAY_Health p") + where
                                + QStringLiteral(" ORDER BY Berg_Doc_ID"),
                            binds);
    QStringList got;
    while (q.next())
        got << q.value(0).toString();
    QCOMPARE(got, found);
}

// The register's day and month conditions are answered from their indexes,
// which a database with claims receives by migration.
void TestReportKit::dateConditionIsServedByIndex()
{
    ReportFixture f;
    for (int i = 0; i < 40; ++i) {
        ClaimRow c;
        // Ids are numbered with seven zero-padded digits, e.g. "SC2567/0000013" for i = 13.
        c.id = QStringLiteral("SC2567/%1").arg(i, 7, 10, QChar('0'));
        // Odd i goes to SC and even i to AG, so the SC filter in the queries below covers half of
        // the forty claims.
        c.fact = i % 2 ? QStringLiteral("SC") : QStringLiteral("AG");
        // The day cycles 01 to 28 and the month 01 to 12, so i = 13 gives 14/02/2566 and the
        // claims spread over many days and months.
        c.dateBerg = QStringLiteral("%1/%2/2566").arg(i % 28 + 1, 2, 10, QChar('0')).arg(i % 12 + 1, 2, 10, QChar('0'));
        // Date_Ent copies Date_berg so both columns hold the same spread of values for their own
        // indexes.
        c.dateEnt = c.dateBerg;
        f.claim(c);
    }
    // Three indexes are dropped and the migration records 701 to 704 are deleted, so
    // ApplyMigrations must run again and rebuild them. The test expects it to report 3.
    for (const char *index : {"ix_t_pay_health_fact_berg_month", "ix_t_pay_health_fact_ent_day",
                              "ix_t_pay_health_fact_berg_day"})
        OwnerOf(f.db).exec(QStringLiteral("DROP INDEX %1").arg(QLatin1String(index)));
    OwnerOf(f.db).exec(QStringLiteral("DELETE FROM T_Schema_Migration WHERE Migration_No BETWEEN 701 AND 704"));
    QCOMPARE(ApplyMigrations(OwnerOf(f.db)), 3);
    // The claims must still all be there after the migrations run a second time.
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_PAY_Health")).toInt(), 40);

    // Each case names a date column, the part compared, a quoted literal that replaces the
    // placeholder, and the index the plan must name.
    struct Case {
        const char *column;
        DatePart part;
        const char *box;
        const char *index;
    };
    // The Date_Ent month case expects "sx_pay_health_fact_month", which is not among the dropped
    // indexes and so must already exist.
    for (const Case &c : {Case{"p.Date_berg", DatePart::Month, "'03/2566'", "ix_t_pay_health_fact_berg_month"},
                          Case{"p.Date_Ent", DatePart::Month, "'03/2566'", "sx_pay_health_fact_month"},
                          Case{"p.Date_Ent", DatePart::Day, "'05/03/2566'", "ix_t_pay_health_fact_ent_day"},
                          Case{"p.Date_berg", DatePart::Day, "'05/03/2566'", "ix_t_pay_health_fact_berg_day"}}) {
        const QString index = QLatin1String(c.index);
        // DateCondition returns the condition with '?' placeholders. Swapping in the literal lets
        // EXPLAIN run without bound values.
        const QString sql = QStringLiteral("SELECT p.Berg_Doc_ID, p.T_M_Berg FROM T_PAY_Health p WHERE p.Fact_Code = 'SC' AND ")
                            + DateCondition(QLatin1String(c.column), c.part).replace(u'?', QLatin1String(c.box));
        QString plan;
        // The two engines report plans differently. PostgreSQL's EXPLAIN gives one text line per
        // row in column 0, while SQLite's EXPLAIN QUERY PLAN puts the detail text in column 3.
        if (f.db.isPostgres()) {
            // A small table: let the planner know its rows, and keep it off
            // the plain scan it would rightly prefer here.
            OwnerOf(f.db).exec(QStringLiteral("ANALYZE T_PAY_Health"));   // only the owner may
            // The setting is made on f.db's own connection and stays in force for the later cases
            // of the loop.
            f.db.exec(QStringLiteral("SET enable_seqscan = off"));
            QSqlQuery q = f.db.exec(QStringLiteral("EXPLAIN ") + sql);
            while (q.next())
                plan += q.value(0).toString() + '\n';
        } else {
            QSqlQuery q = f.db.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
            while (q.next())
                plan += q.value(3).toString() + '\n';
        }
        // On failure the whole plan is printed, so the chosen access path can be seen.
        QVERIFY2(plan.contains(index, Qt::CaseInsensitive), qPrintable(plan));
    }
}

// Each row sets the source, the session's entry mode and faculty code, the items expected in a
// visible list, whether the choice is shown and enabled, and the faculty code chosen at start.
void TestReportKit::facultyChoice_data()
{
    QTest::addColumn<FacultyChoice::Source>("source");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("userFact");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("code");   // "*" for every faculty
    using S = FacultyChoice::Source;
    const QString ag = th(u"AG คณะเกษตร"), op = th(u"OP สำนักงานอธิการบดี"), sc = th(u"SC คณะวิทยาศาสตร์");
    QTest::newRow("central level: every faculty, the first by code") << S::Faculties << "HQ" << "SC"
                                                                      << QStringList{ag, op, sc} << true << "AG";
    QTest::newRow("faculty level: own faculty, no choice") << S::Faculties << "FC" << "SC" << QStringList{ag, op, sc}
                                                            << false << "SC";
    // The users inserted in facultyChoice are SC, op and SC (active), AG (status 'C') and ZZ
    // (active). Only OP and SC are expected, so the lower-case "op" must still match OP, while ZZ,
    // which has no faculty item, is left out along with the inactive AG.
    QTest::newRow("faculties of active users only") << S::ActiveUserFaculties << "HQ" << "SC" << QStringList{op, sc}
                                                     << true << "OP";
    // In FC mode the user's own AG must still be offered, although no active user belongs to AG.
    QTest::newRow("faculty level without an active user still sees its own")
        << S::ActiveUserFaculties << "FC" << "AG" << QStringList{ag, op, sc} << false << "AG";
    // TypedCode has no list and starts with every faculty, so factCode is empty and is shown here
    // as "*".
    QTest::newRow("typed code starts with every faculty, whatever the mode")
        << S::TypedCode << "FC" << "SC" << QStringList{} << true << "*";
}

void TestReportKit::facultyChoice()
{
    QFETCH(FacultyChoice::Source, source);
    QFETCH(QString, mode);
    QFETCH(QString, userFact);
    QFETCH(QStringList, items);
    QFETCH(bool, visible);
    QFETCH(QString, code);
    ReportFixture f;
    OwnerOf(f.db).exec(QStringLiteral("INSERT INTO T_USER (ID, Username, U_Status, Fact_Code) VALUES "
                             "(1, 'a', 'A', 'SC'), (2, 'b', 'A', 'op'), (3, 'c', 'C', 'AG'), (4, 'd', 'A', 'ZZ'), "
                             "(5, 'e', 'A', 'SC')"));
    f.session.entryMode = mode;
    f.session.userFactCode = userFact;
    // TypedCode is the only source that starts on every faculty; the others start on one.
    const auto start = source == FacultyChoice::Source::TypedCode ? FacultyChoice::Start::AllFaculties
                                                                  : FacultyChoice::Start::OneFaculty;
    QWidget window;
    // The choice is created on the heap with window as its parent, so the window deletes it.
    FacultyChoice &choice = *new FacultyChoice(f.db, f.session, source, start, true, &window);
    // combo() can be null, as with TypedCode, and then the list checks are skipped.
    if (QComboBox *combo = choice.combo()) {
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
        if (!visible)   // the user's own faculty is offered even when the list lacks it
            QVERIFY(shown.contains(combo->currentText()));
        else
            QCOMPARE(shown, items);
        // The first two characters of an item's text are its faculty code.
        QCOMPARE(combo->currentText().left(2), code);
    }
    QCOMPARE(!choice.isHidden(), visible);
    QCOMPARE(choice.isEnabled(), visible);
    // An empty factCode means every faculty; value_or turns that into "*" to compare with the row.
    QCOMPARE(choice.factCode().value_or(QStringLiteral("*")), code);

    if (visible) {
        // Choosing one faculty, then every faculty.
        choice.oneOption()->setChecked(true);
        if (QLineEdit *box = choice.box()) {
            QVERIFY(box->isEnabled());
            // Typing "agx" must yield "ag": the box keeps only two characters and leaves their
            // case unchanged.
            QTest::keyClicks(box, QStringLiteral("agx"));
            QCOMPARE(choice.factCode().value_or(QString()), QStringLiteral("ag"));
        } else {
            // In every visible row that has a list, its last item is SC.
            choice.combo()->setCurrentIndex(choice.combo()->count() - 1);
            QCOMPARE(choice.factCode().value_or(QString()), QStringLiteral("SC"));
        }
        choice.allOption()->setChecked(true);
        QVERIFY(!choice.factCode());
        // Once every faculty is chosen, whichever editor exists, list or box, must be disabled.
        QVERIFY(!(choice.combo() ? static_cast<QWidget *>(choice.combo()) : choice.box())->isEnabled());
    } else {
        // Nothing the faculty-level user can reach widens the report.
        choice.allOption()->setChecked(true);
        // The code must stay the user's own, just as it was before "every faculty" was chosen.
        QCOMPARE(choice.factCode().value_or(QStringLiteral("*")), code);
    }
}

void TestReportKit::dateChoice_data()
{
    QTest::addColumn<DateChoice::Boxes>("boxes");
    QTest::addColumn<DatePart>("part");
    // Each character gives a box's state, '1' for enabled and '0' for disabled.
    QTest::addColumn<QString>("enabled");   // day, month, year box
    using B = DateChoice::Boxes;
    QTest::newRow("day") << B::OwnBoxAllDisables << DatePart::Day << "100";
    QTest::newRow("month") << B::OwnBoxAllDisables << DatePart::Month << "010";
    QTest::newRow("year") << B::OwnBoxAllKeeps << DatePart::Year << "001";
    QTest::newRow("all disables") << B::OwnBoxAllDisables << DatePart::All << "000";
    // Because dateChoice chooses Month before the row's part, OwnBoxAllKeeps leaves the month box
    // enabled when All follows.
    QTest::newRow("all keeps the last choice") << B::OwnBoxAllKeeps << DatePart::All << "010";
    QTest::newRow("all enables the year") << B::OwnBoxAllYear << DatePart::All << "001";
    QTest::newRow("always enabled") << B::AlwaysEnabled << DatePart::Month << "111";
}

void TestReportKit::dateChoice()
{
    QFETCH(DateChoice::Boxes, boxes);
    QFETCH(DatePart, part);
    QFETCH(QString, enabled);
    DateChoice d({"t", "o1", "day", "b1", "o2", "month", "b2", "o3", "year", "b3", "o4", "all"}, "05/10/2566", boxes);
    QCOMPARE(d.box(DatePart::Day)->text(), QStringLiteral("05/10/2566"));
    QCOMPARE(d.box(DatePart::Month)->text(), QStringLiteral("10/2566"));
    QCOMPARE(d.box(DatePart::Year)->text(), QStringLiteral("2566"));
    // Choosing Month first means the All rows show what happens to an earlier choice.
    d.choose(DatePart::Month);
    d.choose(part);
    QString got;
    for (DatePart p : {DatePart::Day, DatePart::Month, DatePart::Year})
        got += d.box(p)->isEnabled() ? '1' : '0';
    QCOMPARE(got, enabled);
    const DateCriterion c = d.criterion();
    QCOMPARE(c.part, part);
    // The criterion carries the chosen part and that box's text, or empty text for All.
    QCOMPARE(c.text, part == DatePart::All ? QString() : d.box(part)->text());

    // Only the digits of the mask can be typed.
    QLineEdit *month = d.box(DatePart::Month);
    month->setEnabled(true);
    month->selectAll();
    // The letters and the last extra character are refused over the selected text, leaving
    // "03/2552".
    QTest::keyClicks(month, QStringLiteral("0a3/2552x"));
    QCOMPARE(month->text(), QStringLiteral("03/2552"));

    if (boxes == DateChoice::Boxes::OwnBoxAllYear) {
        // A click on the group's frame starts afresh by year.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), d.mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&d, &press);
        QCOMPARE(d.box(DatePart::Day)->text(), QStringLiteral("//"));
        QVERIFY(!d.box(DatePart::Day)->isEnabled() && d.box(DatePart::Year)->isEnabled());
    }
}

void TestReportKit::gridExportsWhatItShows()
{
    ExportHome home;
    ScriptedPrompt prompt;
    ReportGrid grid;
    // Four columns by four rows; row 0 is the header, row 3 the total.
    grid.reshape(4, 4);
    grid.setRowTexts(0, {"No", th(u"รหัส"), th(u"วันที่"), th(u"จำนวนเงิน")});
    // A leading apostrophe marks a cell to export as text. "'00123" arrives as "00123" and keeps
    // its zeros, and the date stays text.
    grid.setRowTexts(1, {"1", "'00123", "'05/10/2566", "1,234.50"});
    grid.setRowTexts(2, {"2", "00777", "x", "'1,000"});
    grid.setRowTexts(3, {"", "", th(u"รวม"), "1,234.50"});
    grid.show();

    // The clerk types over a cell; the sheet gets the typed value.
    grid.setCurrentCell(2, 3);
    grid.editItem(grid.item(2, 3));
    QLineEdit *editor = grid.findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("2,000.25"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();   // the grid takes the typed text on its next turn
    QCOMPARE(grid.cell(3, 2), QStringLiteral("2,000.25"));
    // The header row cannot be typed over.
    QVERIFY(!(grid.item(0, 1)->flags() & Qt::ItemIsEditable));

    sheet::SheetSpec layout;
    layout.title = th(u"รายงาน");
    layout.sheetName = th(u"ทดสอบ");
    // Only the fourth column gets a spec: Amount, width 12, right aligned. The first three use the
    // defaults.
    layout.columns = {{}, {}, {}, {{}, sheet::ColumnKind::Amount, 12, Qt::AlignRight}};
    // Each note is row, column and text. Readback shows them on sheet rows 2 and 3, in columns A,
    // C and D. The title is on row 1, and the grid starts on row 4.
    layout.notes = {{2, 0, th(u"วันที่ : ทั้งหมด")}, {2, 2, th(u"สถานะ : ปกติ")}, {3, 3, th(u"ชนิด")}};
    const QString path = grid.exportSheet(layout, sheet::OpenAfterExport::DoNotOpen);
    QCOMPARE(path, grid.lastExport());
    QVERIFY(path.startsWith(home.dir.path()));
    // The prompt records exactly one message, the export notice for this path.
    QCOMPARE(prompt.messages, QStringList{ExportedMessage(path)});

    QCOMPARE(sheet::readSheet(path, 1, 1, 4),
             (QList<QStringList>{{th(u"รายงาน"), "", "", ""}, {th(u"วันที่ : ทั้งหมด"), "", th(u"สถานะ : ปกติ"), ""}}));
    // Amounts come back as numbers without separators ("1,234.50" becomes "1234.5"), and the
    // apostrophes are gone.
    QCOMPARE(sheet::readSheet(path, 3, 4, 4),
             (QList<QStringList>{{"", "", "", th(u"ชนิด")},
                                 {"No", th(u"รหัส"), th(u"วันที่"), th(u"จำนวนเงิน")},
                                 {"1", "00123", "05/10/2566", "1234.5"},
                                 {"2", "00777", "x", "2000.25"},
                                 {"", "", th(u"รวม"), "1234.5"}}));
    const auto cells = xlsxCells(path);
    // In the xlsx an empty cell type marks a number, so the amounts D5 and D6 are numeric, while
    // B5 and C5 carry a type and stay text.
    QCOMPARE(cells.value("D5").type, QString());          // a number
    QCOMPARE(cells.value("D6").type, QString());
    QVERIFY(!cells.value("B5").type.isEmpty());           // "00123" stays text
    QVERIFY(!cells.value("C5").type.isEmpty());           // the date stays text
    // Amount columns get an accounting format with two decimals and right alignment.
    QCOMPARE(xlsxCellStyle(path, "D5").format, QStringLiteral("#,##0.00_);(#,##0.00)"));
    QCOMPARE(xlsxCellStyle(path, "D5").align, QStringLiteral("right"));
}

// A long export shows its progress; "ยกเลิก" stops it and leaves neither
// the workbook, nor its partial file, nor a temporary file behind.
void TestReportKit::longExportShowsProgressAndCancels_data()
{
    // One header row goes through grid->exportSheet; two go through ExportGrid with a header count
    // of 2.
    QTest::addColumn<int>("headerRows");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("report grid, cancelled") << 1 << true;
    QTest::newRow("report grid, finished") << 1 << false;
    QTest::newRow("two header rows, cancelled") << 2 << true;
    QTest::newRow("two header rows, finished") << 2 << false;
}

void TestReportKit::longExportShowsProgressAndCancels()
{
    QFETCH(int, headerRows);
    QFETCH(bool, cancel);
    ExportHome home;
    ScriptedPrompt prompt;
    QTemporaryDir tmp;
    // TMPDIR points at a private directory, so any temporary file the export leaves behind can be
    // found. The old value is restored after the export.
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", tmp.path().toUtf8());
    // The grid gets 500 more data rows than ExportProgress::kShownFrom, so the export is long
    // enough to show its progress.
    const int rows = int(ExportProgress::kShownFrom) + 500;
    QWidget window;
    auto *grid = new ReportGrid(&window);
    // reshape takes columns, then rows: three columns, and the data rows plus the header rows.
    grid->reshape(3, rows + headerRows);
    // Only row 0 gets header text; with two header rows, row 1 stays empty.
    grid->setRowTexts(0, {"No", th(u"รหัส"), th(u"จำนวนเงิน")});
    for (int r = headerRows; r < rows + headerRows; ++r)
        grid->setRowTexts(r, {QString::number(r), QStringLiteral("'%1").arg(r, 5, 10, QLatin1Char('0')), "1,000.50"});
    window.show();

    // The clerk presses "ยกเลิก" as soon as the dialog is up.
    int shownMaximum = -1;
    // A zero-interval timer fires whenever events are processed, including inside the export's
    // dialog. It records the dialog's maximum and cancels the export when the row asks.
    QTimer press;
    connect(&press, &QTimer::timeout, &window, [&] {
        if (auto *dialog = window.findChild<QProgressDialog *>(QStringLiteral("ExportProgress"))) {
            shownMaximum = dialog->maximum();
            if (cancel)
                dialog->cancel();
        }
    });
    press.start(0);
    sheet::SheetSpec layout;
    layout.title = th(u"รายงาน");
    layout.sheetName = th(u"ทดสอบ");
    layout.columns = {{}, {}, {{}, sheet::ColumnKind::Amount, 12, Qt::AlignRight}};
    const QString path = headerRows == 1 ? grid->exportSheet(layout, sheet::OpenAfterExport::DoNotOpen)
                                         : ExportGrid(*grid, layout, 2, &window, sheet::OpenAfterExport::DoNotOpen);
    // The timer is stopped and TMPDIR restored before any comparison can return early.
    press.stop();
    qputenv("TMPDIR", oldTmp);
    // The dialog's maximum counts only the data rows, not the header rows.
    QCOMPARE(shownMaximum, rows);
    // Both the export directory and the temporary directory are listed, so a cancelled export must
    // leave both empty.
    const QStringList left = QDir(home.dir.path()).entryList(QDir::Files) + QDir(tmp.path()).entryList(QDir::Files);
    if (cancel) {
        QCOMPARE(path, QString());
        QCOMPARE(left, QStringList());
        return;
    }
    // A finished export leaves nothing but its workbook.
    QCOMPARE(left, QStringList{QFileInfo(path).fileName()});
    // Reads the last data row. With one header row, the header is on sheet row 4 and the data runs
    // from row 5 to rows + 4. The row must show its number, the padded digits without the
    // apostrophe, and the amount as 1000.5.
    QCOMPARE(sheet::readSheet(path, 3 + headerRows + rows, 1, 3),
             (QList<QStringList>{{QString::number(rows + headerRows - 1),
                                  QStringLiteral("%1").arg(rows + headerRows - 1, 5, 10, QLatin1Char('0')), "1000.5"}}));
}

WELFARE_DB_TEST_MAIN(TestReportKit)
#include "tst_report_kit.moc"
