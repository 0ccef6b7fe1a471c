// Administration of a welfare database: create it, load demo data, generate
// staff for benchmarks, set a user's password, count the statistics' totals,
// back it up and restore it.
#include "db/Backup.h"
#include "db/ClaimTotals.h"
#include "db/ConnectionSettings.h"
#include "db/Database.h"
#include "db/Institution.h"
#include "db/DemoData.h"
#include "db/Schema.h"
#include "db/Transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <string>

using namespace welfare;

namespace {

int usage()
{
    QTextStream(stderr)
        << "usage: welfare-admin [--database URL] COMMAND\n"
           "  create                    create the tables, keys and reference rows (harmless when they exist)\n"
           "  demo                      create, then load the demo faculties, users and staff\n"
           "  generate --employees N    add N generated employees (for benchmarks)\n"
           "  set-password USER [PASS]  store USER's password as a salted argon2id hash;\n"
           "                            without PASS it is read from standard input (asked for on a terminal)\n"
           "  set-institution NAME      the institution name printed on summaries and vouchers\n"
           "  recount-totals            count the statistics' monthly claim totals again from the claims\n"
           "                            (the database keeps them; this repairs rows changed with its triggers off)\n"
           "  backup FILE               a consistent copy of the whole database while clerks work\n"
           "                            (SQLite: online backup; PostgreSQL: pg_dump custom format)\n"
           "  restore FILE [--force]    the backup into the database; refused over a welfare database\n"
           "                            unless --force, and refused from a newer program\n"
           "URL: postgresql://user@host:port/FN_Velmora or an SQLite file path; the server password\n"
           "comes from PGPASSWORD or the password file (~/.pgpass, PGPASSFILE), or user:password@ in the URL;\n"
           "default: WELFARE_DATABASE, then the settings file, then the embedded file.\n";
    return 2;
}

// One line from standard input; on a terminal asked for without echo, so
// that the password stands neither on the screen nor on a command line.
QString readPassword()
{
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        QTextStream(stderr) << "new password: " << Qt::flush;
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        QTextStream(stderr) << '\n';
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    const QString url = ResolveDatabaseUrl(args);
    args.removeFirst();
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--database")) {
            args.remove(i, qMin<qsizetype>(2, args.size() - i));
            break;
        }
        if (args[i].startsWith(QLatin1String("--database="))) {
            args.remove(i);
            break;
        }
    }
    if (args.isEmpty())
        return usage();
    QTextStream out(stdout);
    try {
        const QString cmd = args.takeFirst();
        if (cmd == QLatin1String("restore")) {
            // The target is not opened here: an SQLite file is replaced whole.
            RestoreOptions options;
            options.force = args.removeAll(QStringLiteral("--force")) > 0;
            if (args.size() != 1)
                return usage();
            const RestoreReport r = RestoreDatabase(ConnectionSettings::fromUrl(url), args.at(0), options);
            out << "restored " << args.at(0) << " into " << MaskedUrl(url) << " (schema " << r.backupMigration;
            if (r.upgradedBy > 0)
                out << ", upgraded by " << r.upgradedBy << " migrations";
            out << ")\n";
            for (const QString &check : r.checks)
                out << check << '\n';
            return 0;
        }
        auto db = Database::open(url);
        if (cmd == QLatin1String("create")) {
            CreateSchema(*db);
            out << "schema ready: " << MaskedUrl(url) << '\n';
        } else if (cmd == QLatin1String("demo")) {
            CreateSchema(*db);
            LoadDemoData(*db);
            out << "demo data loaded: " << MaskedUrl(url) << '\n';
        } else if (cmd == QLatin1String("generate")) {
            const qsizetype at = args.indexOf(QStringLiteral("--employees"));
            if (at < 0 || at + 1 >= args.size())
                return usage();
            const int n = args.at(at + 1).toInt();
            CreateSchema(*db);
            QElapsedTimer t;
            t.start();
            GenerateEmployees(*db, n);
            out << "added " << n << " employees in " << t.elapsed() << " ms\n";
        } else if (cmd == QLatin1String("set-institution")) {
            if (args.size() != 1 || args.at(0).trimmed().isEmpty())
                return usage();
            CreateSchema(*db);
            SetInstitutionName(*db, args.at(0));
            out << "institution name set: " << InstitutionName(*db) << '\n';
        } else if (cmd == QLatin1String("recount-totals")) {
            CreateSchema(*db);
            QElapsedTimer t;
            t.start();
            Transaction tx(*db);
            RecountClaimTotals(*db);
            tx.commit();
            out << "claim totals counted again in " << t.elapsed() << " ms\n";
        } else if (cmd == QLatin1String("backup")) {
            if (args.size() != 1)
                return usage();
            QElapsedTimer t;
            t.start();
            BackupDatabase(*db, args.at(0));
            out << "backed up " << MaskedUrl(url) << " to " << args.at(0) << " in " << t.elapsed() << " ms\n";
        } else if (cmd == QLatin1String("set-password")) {
            if (args.size() != 1 && args.size() != 2)
                return usage();
            const QString password = args.size() == 2 ? args.at(1) : readPassword();
            if (password.isEmpty()) {
                QTextStream(stderr) << "welfare-admin: no password given\n";
                return 1;
            }
            if (!SetUserPassword(*db, args.at(0), password)) {
                QTextStream(stderr) << "no such user: " << args.at(0) << '\n';
                return 1;
            }
            out << "password set for " << args.at(0) << '\n';
        } else {
            return usage();
        }
    } catch (const std::exception &e) {
        QTextStream(stderr) << "welfare-admin: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
