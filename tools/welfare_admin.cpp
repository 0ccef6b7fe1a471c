// Administration of a welfare database: create it, load demo data, generate
// staff for benchmarks, set a user's password.
#include "db/ConnectionSettings.h"
#include "db/Database.h"
#include "db/Institution.h"
#include "db/DemoData.h"
#include "db/Schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

using namespace welfare;

namespace {

int usage()
{
    QTextStream(stderr)
        << "usage: welfare-admin [--database URL] COMMAND\n"
           "  create                    create the tables, keys and reference rows (harmless when they exist)\n"
           "  demo                      create, then load the demo faculties, users and staff\n"
           "  generate --employees N    add N generated employees (for benchmarks)\n"
           "  set-password USER PASS    store USER's password as a salted argon2id hash\n"
           "  set-institution NAME      the institution name printed on summaries and vouchers\n"
           "URL: postgresql://user:password@host:port/FN_Velmora or an SQLite file path;\n"
           "default: WELFARE_DATABASE, then the settings file, then the embedded file.\n";
    return 2;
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
        auto db = Database::open(url);
        const QString cmd = args.takeFirst();
        if (cmd == QLatin1String("create")) {
            CreateSchema(*db);
            out << "schema ready: " << url << '\n';
        } else if (cmd == QLatin1String("demo")) {
            CreateSchema(*db);
            LoadDemoData(*db);
            out << "demo data loaded: " << url << '\n';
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
        } else if (cmd == QLatin1String("set-password")) {
            if (args.size() != 2)
                return usage();
            if (!SetUserPassword(*db, args.at(0), args.at(1))) {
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
