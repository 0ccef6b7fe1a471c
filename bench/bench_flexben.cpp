// Loading a large flexible-benefit sheet: reading it, testing every
// applicant and saving the load, on SQLite and (when PGHOST is set) on
// PostgreSQL, among many other employees. Half the applicants are employees
// with a credit line of the year, a quarter employees without one, a
// quarter new. Prints each step's time, the total against the goal of ten
// seconds, and how often the progress moved.
//
//   bench_flexben [applicants] [other-employees]     defaults 20000 and 50000
#include "BenchArgs.h"
#include "TestDatabase.h"
#include "AuditSwitch.h"

#include "db/Transaction.h"
#include "flexben/FlexbenLoadService.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <xlsxwriter.h>

using namespace welfare;

namespace {

int g_applicants = 20000;
int g_others = 50000;

QString ssn(int n) { return QString::number(3100000000000LL + n); }
QString hqId(int n) { return QStringLiteral("HQ2560/%1").arg(n, 6, 10, QChar('0')); }

// Rows 2.. of the sheet: applicant n is employee n for n < 3/4 of them.
void writeSheet(const QString &path)
{
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *ws = workbook_add_worksheet(book, nullptr);
    const char *headings[] = {"เลขบัตรประชาชน", "คำนำหน้า", "ชื่อ", "นามสกุล", "ตำแหน่ง", "รหัสส่วนงาน", "ภาควิชา",
                              "วันที่บรรจุ", "รูปแบบที่เลือก", "ประเภทบุคคลากร"};
    for (int c = 0; c < 10; ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), headings[c], nullptr);
    for (int i = 0; i < g_applicants; ++i) {
        const lxw_row_t r = lxw_row_t(i + 1);
        worksheet_write_number(ws, r, 0, ssn(i).toDouble(), nullptr);
        const QStringList texts{"นาย", QStringLiteral("ผู้สมัคร%1").arg(i), "ใจดี", "อาจารย์", "12", "ภาควิชาเคมี",
                                "01/10/2565", QString::number(i % 3 + 1), "พนักงานส่วนงาน"};
        for (int c = 0; c < texts.size(); ++c)
            worksheet_write_string(ws, r, lxw_col_t(c + 1), texts[c].toUtf8().constData(), nullptr);
    }
    workbook_close(book);
}

void loadRows(Database &db)
{
    Transaction tx(db);
    QList<QVariantList> emp, line;
    const int known = g_applicants * 3 / 4;
    for (int e = 0; e < known + g_others; ++e) {
        const bool applicant = e < known;
        // The other staff have names of their own: a new applicant whose
        // name and faculty match an employee's blocks the save.
        emp << QVariantList{hqId(e), QString::number(600000 + e), applicant ? ssn(e) : ssn(900000 + e), "นาย",
                            (applicant ? QStringLiteral("ผู้สมัคร%1") : QStringLiteral("พนักงาน%1")).arg(e), "ใจดี",
                            "2", "12", "A"};
        if (e % 3 != 1 && (!applicant || e < g_applicants / 2))
            line << QVariantList{hqId(e), "2567", 20000.0, 15000.0, 20000.0, 0.0, 25000.0, 0.0, 25000.0, 0.0, 0.0};
    }
    db.bulkInsert("T_Emp_Gov_Histry", {"HQ_ID", "EMP_ID", "Emp_SSN", "Emp_Surname", "Emp_F_Name", "Emp_L_Name",
                                       "Emp_H_Type", "Fact_code", "Emp_Status"}, emp);
    db.bulkInsert("T_Year_Cur_Health", {"HQ_ID", "Pay_Year", "Fact_T_H_Money", "Fact_T_U_H", "HQ_T_H_Money",
                                        "HQ_T_U_H", "Fact_T_Copay", "Fact_U_Copay", "Hq_T_Copay", "Hq_U_Copay",
                                        "M_Flexben"}, line);
    tx.commit();
}

// The save's and the whole load's time of the last run, for the comparison
// with the audit trail and without.
double g_lastSave = 0, g_lastLoad = 0;

int runOnce(const QString &path, bool audit = true)
{
    test::TestDatabase t;
    Database &db = t.db();
    loadRows(t.owner());   // the staff already there: the owner's load; the applicants go in as the user
    if (!audit)
        bench::SetAuditTrail(t.owner(), false);
    QElapsedTimer clock;
    clock.start();
    const QList<QStringList> rows = ReadFlexbenSheet(path);
    const qint64 read = clock.restart();
    int moves = 0;
    const FlexbenTestResult tested = TestApplicants(db, rows, "2567", [&](int, int) { ++moves; });
    const qint64 test = clock.restart();
    const FlexbenSaveResult saved = SaveApplicants(db, rows, "2567", [&](int, int) { ++moves; });
    const qint64 save = clock.restart();
    const FlexbenSaveResult again = SaveApplicants(db, rows, "2567");
    const qint64 second = clock.restart();
    const double total = (read + test + save) / 1000.0;
    std::printf("%-8s rows %lld (blocked %d) read %.2f s, test %.2f s, save %.2f s (added %d employees, %d lines, "
                "%d changed), total %.2f s = %.0f%% of the 10 s goal; progress moved %d times; "
                "second save %.2f s (%d changes)\n",
                qPrintable(test::EngineName()), static_cast<long long>(rows.size()), tested.blocked ? 1 : 0,
                read / 1000.0, test / 1000.0, save / 1000.0, saved.employeesAdded, saved.linesAdded,
                saved.linesChanged, total, total * 10, moves, second / 1000.0,
                again.employeesAdded + again.linesAdded + again.linesChanged);
    if (!saved.done)
        std::printf("         the save was refused: %s\n", qPrintable(saved.message));
    g_lastSave = save / 1000.0;
    g_lastLoad = total;
    return saved.done && rows.size() == g_applicants ? 0 : 1;
}

} // namespace

namespace {
const char kUsage[] =
    "usage: bench_flexben [applicants] [other-employees]\n"
    "  The flexible-benefit load (read the sheet, test every applicant, save) with\n"
    "  the audit trail and without, taking turns.\n"
    "  applicants       rows of the sheet (default 20000)\n"
    "  other-employees  employees not in the sheet (default 50000)\n"
    "  SQLite always; PostgreSQL too when PGHOST is set.\n";
} // namespace

int main(int argc, char **argv)
{
    if (const int help = welfare::bench::HandleHelp(argc, argv, kUsage); help >= 0)
        return help;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1)
        g_applicants = std::atoi(argv[1]);
    if (argc > 2)
        g_others = std::atoi(argv[2]);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("flexben.xlsx"));
    writeSheet(path);
    char *none[] = {argv[0], nullptr};
    return test::RunForEachEngine(1, none, [&](int, char **) {
        int failed = runOnce(path);
        // The audit trail's cost: the save with it and without, taking turns
        // (with, without, without, with, ...), three of each: one run swings
        // by half with what else the machine does.
        QList<double> on, off, onLoad, offLoad;
        for (int run = 0; run < (bench::Smoke() ? 2 : 6); ++run) {
            const bool audit = run % 2 == (run / 2) % 2;
            failed |= runOnce(path, audit);
            (audit ? on : off) << g_lastSave;
            (audit ? onLoad : offLoad) << g_lastLoad;
        }
        const auto median = [](QList<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        std::printf("%-8s the load (read, test, save) with the audit trail / without, medians of three: %.2f / %.2f s "
                    "= %.2f x (goal at most 1.2); the save alone %.2f / %.2f s = %.2f x\n",
                    qPrintable(test::EngineName()), median(onLoad), median(offLoad),
                    median(onLoad) / median(offLoad), median(on), median(off), median(on) / median(off));
        return failed;
    });
}
