// Administration of a welfare database: create it, load demo data, generate
// staff for benchmarks, set a user's password, count the statistics' totals,
// back it up and restore it.
#include "db/AuditTrail.h"
#include "db/Backup.h"
#include "db/ClaimTotals.h"
#include "db/ConnectionSettings.h"
#include "db/Database.h"
#include "db/Institution.h"
#include "db/DemoData.h"
#include "db/IntegrityCheck.h"
#include "db/Roles.h"
#include "db/Schema.h"
#include "db/Transaction.h"
#include "common/CommandLine.h"
#include "common/ThaiDate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <string>

using namespace welfare;

namespace {

// The usage from the table of commands: asked for, on standard output;
// after a wrong command line, on standard error with exit status 2.
int usage(bool asked = false)
{
    // Both cases print the same text from the command table; only the stream and the exit status
    // differ.
    QTextStream(asked ? stdout : stderr) << UsageText(QStringLiteral("welfare-admin"));
    return asked ? 0 : 2;
}

// A Thai message meant for a message box (lines apart by '\r') on a terminal.
QString onTerminal(QString message) { return message.replace(u'\r', u'\n'); }

// One line from standard input; on a terminal asked for without echo, so
// that the password stands neither on the screen nor on a command line.
QString readPassword(const char *prompt = "new password: ")
{
    // Off a terminal (a pipe or a file) no prompt is written and echo is left alone: the line is
    // read as it comes.
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        // The prompt goes to standard error, so standard output carries only the command's
        // results.
        QTextStream(stderr) << prompt << Qt::flush;
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        // Only ECHO is cleared; canonical mode stays, so the line still ends on Enter and can be
        // edited.
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        // The saved attributes are put back before anything else happens, so the terminal echoes
        // again after the password.
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        // The user's Enter was not echoed, so this newline moves the cursor off the prompt line.
        QTextStream(stderr) << '\n';
    }
    // This drops the carriage return of a CRLF line; for example "secret\r\n" read from a file
    // gives "secret".
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

int reportVerify(QTextStream &out, const AuditVerifyResult &r)
{
    // Returns 0 when the chain holds and 1 otherwise, which is main's exit status for
    // audit-verify.
    out << r.links << " transactions, " << r.rows << " audit rows";
    if (r.pending > 0)
        out << " (" << r.pending << " not chained yet)";
    out << '\n';
    if (r.ok()) {
        out << "the audit chain holds\n";
        return 0;
    }
    out << "first break: " << r.firstBroken << '\n';
    // Each problem after the first gets its own "also" line; mid(1) of a list with zero or one
    // entries is empty.
    for (const QString &p : r.problems.mid(1))
        out << "also: " << p << '\n';
    out.flush();
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    // --help and --version are checked anywhere on the line and before the database or the command
    // is looked at.
    if (args.contains(QStringLiteral("--help")))
        return usage(true);
    if (args.contains(QStringLiteral("--version"))) {
        QTextStream(stdout) << "welfare-admin (velmora-welfare) " << ProgramVersion() << '\n';
        return 0;
    }
    // UnknownOption checks the line against the command table; an option it does not know is a
    // wrong command line and gives status 2.
    if (const QString unknown = UnknownOption(QStringLiteral("welfare-admin"), args); !unknown.isEmpty()) {
        QTextStream(stderr) << "welfare-admin: unknown option: " << unknown << '\n';
        return usage();
    }
    // A database named anywhere is that database or none: never the
    // embedded file in its place.
    const NamedDatabase named = ResolveDatabase(args);
    ConnectionSettings settings;
    try {
        // Bad database settings are reported as a wrong command line (status 2), and the message's
        // '\r' breaks are turned into newlines.
        settings = SettingsOf(named);
    } catch (const std::invalid_argument &e) {
        QTextStream(stderr) << "welfare-admin: " << onTerminal(QString::fromUtf8(e.what())) << '\n';
        return 2;
    }
    const QString url = named.url;
    // Dropping the program's name leaves the command as the first entry.
    args.removeFirst();
    // ResolveDatabase has already read the database option, so only its first occurrence is
    // removed here, with its value. qMin covers a trailing "--database": for {"create",
    // "--database"} at i = 1 it removes min(2, 1) = 1 entry.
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
        // An option in first place would otherwise be taken as the command name.
        if (!IsCommand(QStringLiteral("welfare-admin"), cmd) || cmd.startsWith(u'-')) {
            QTextStream(stderr) << "welfare-admin: unknown command: " << cmd << '\n';
            return usage();
        }
        if (cmd == QLatin1String("restore")) {
            // The target is not opened here: an SQLite file is replaced whole.
            RestoreOptions options;
            // removeAll takes --force from any place; the one entry left must be the backup file.
            options.force = args.removeAll(QStringLiteral("--force")) > 0;
            if (args.size() != 1)
                return usage();
            const RestoreReport r = RestoreDatabase(settings, args.at(0), options);
            out << "restored " << args.at(0) << " into " << MaskedUrl(url) << " (schema " << r.backupMigration;
            if (r.upgradedBy > 0)
                out << ", upgraded by " << r.upgradedBy << " migrations";
            out << ")\n";
            for (const QString &check : r.checks)
                out << check << '\n';
            return 0;
        }
        if (cmd == QLatin1String("server-setup")) {
            QString prefix;
            // A --prefix without a value, or any other argument left over, is a wrong command
            // line.
            const qsizetype at = args.indexOf(QStringLiteral("--prefix"));
            if (at >= 0) {
                if (at + 1 >= args.size())
                    return usage();
                prefix = args.at(at + 1);
                args.remove(at, 2);
            }
            if (!args.isEmpty())
                return usage();
            const ConnectionSettings &target = settings;
            if (target.engine != Engine::Postgres) {
                QTextStream(stderr) << "welfare-admin: server-setup is for a PostgreSQL server\n";
                return 2;
            }
            // The prefix is accepted only when RolePrefixFor, given the prefix minus one trailing
            // '_', returns the prefix unchanged.
            if (!prefix.isEmpty() && RolePrefixFor(prefix.chopped(prefix.endsWith(u'_') ? 1 : 0)) != prefix) {
                QTextStream(stderr) << "welfare-admin: a prefix holds lower-case letters, digits and '_' and ends with '_'\n";
                return 2;
            }
            // Both passwords are read before any connection is made, so a missing one stops the
            // command before the server is touched.
            const QString ownerPassword = readPassword("owner role's password: ");
            const QString gatePassword = readPassword("gate role's password: ");
            if (ownerPassword.isEmpty() || gatePassword.isEmpty()) {
                QTextStream(stderr) << "welfare-admin: both passwords are needed\n";
                return 1;
            }
            // The server-level step runs on a connection to the "postgres" database, not to the
            // target. That connection is released at the end of the block, before the target is
            // opened.
            ConnectionSettings maintenance = target;
            maintenance.databaseName = QStringLiteral("postgres");
            QStringList did;
            {
                auto server = Database::open(maintenance);
                did = ServerSetup(*server, target, prefix, ownerPassword);
            }
            auto db = Database::open(target);
            // CreateSchema is passed as the callback that builds the schema. The lines it reports
            // are added to those of the server step.
            did += SetUpSchemaAsOwner(*db, prefix, gatePassword, [](Database &d) { CreateSchema(d); });
            for (const QString &line : did)
                out << line << '\n';
            const QString installed = InstalledRolePrefix(*db);
            // The URLs keep the TLS settings given here (without them a copy
            // would drop the check of the server's certificate), and the
            // prefix when it is not the one the database's name gives.
            ConnectionSettings printed = target;
            printed.rolePrefix = installed == RolePrefixFor(target.databaseName) ? QString() : installed;
            out << "workstations: " << printed.urlFor(GateRoleName(installed))
                << " (the gate's password in ~/.pgpass or the settings file)\n"
                << "administration: " << printed.urlFor(OwnerRoleName(installed)) << '\n';
            return 0;
        }
        // Verifying an archive needs no database, so this form is handled before the open. Any
        // other audit-verify line falls through to the branch below.
        if (cmd == QLatin1String("audit-verify") && args.size() == 2 && args.at(0) == QLatin1String("--archive")) {
            const AuditVerifyResult r = VerifyAuditArchive(args.at(1));
            return reportVerify(out, r);
        }
        // Every remaining command opens the database first, including a table command that no
        // branch below handles.
        auto db = Database::open(settings);
        // The trail names who ran the command, as far as the machine knows.
        const QString osUser = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME"));
        // LOGNAME is used only when USER is unset. For example, USER=ops gives the audit user
        // "welfare-admin:ops"; with neither set it is plain "welfare-admin".
        db->setAuditUser(osUser.isEmpty() ? QStringLiteral("welfare-admin") : QStringLiteral("welfare-admin:") + osUser);
        if (cmd == QLatin1String("audit-verify")) {
            QString witness;
            // The only argument form accepted is "--witness FILE"; any other non-empty argument
            // list is a wrong command line.
            if (args.size() == 2 && args.at(0) == QLatin1String("--witness"))
                witness = args.at(1);
            else if (!args.isEmpty())
                return usage();
            QElapsedTimer t;
            // The timing covers the chaining done by ChainAuditNow as well as the verification
            // after it.
            t.start();
            ChainAuditNow(*db);
            AuditVerifyResult r = VerifyAuditTrail(*db);
            if (!witness.isEmpty())
                WitnessAuditHead(*db, r, witness);
            out << "verified in " << t.elapsed() << " ms\n";
            return reportVerify(out, r);
        } else if (cmd == QLatin1String("audit-archive")) {
            const qsizetype at = args.indexOf(QStringLiteral("--before"));
            // Exactly three arguments, "--before DATE" plus the archive path in either order, such
            // as {"a.arc", "--before", "01/10/2568"}; a trailing --before is refused.
            if (at < 0 || at + 1 >= args.size() || args.size() != 3)
                return usage();
            const QDate before = DateFromThaiText(args.at(at + 1));
            // After removing the option, the only argument left is the archive path. The cutoff
            // goes on to ArchiveAuditTrail as an ISO date.
            args.remove(at, 2);
            if (!before.isValid()) {
                QTextStream(stderr) << "welfare-admin: the date is dd/mm/yyyy in the Buddhist era (e.g. 01/10/2568)\n";
                return 2;
            }
            const AuditArchiveResult r = ArchiveAuditTrail(*db, before.toString(Qt::ISODate), args.at(0));
            if (r.links == 0)
                out << "nothing to archive before " << ThaiDateText(before) << '\n';
            else
                out << "archived " << r.links << " transactions (" << r.rows << " rows) up to link " << r.upToChainNo
                    << " to " << args.at(0) << "; last hash " << r.lastHash << '\n';
        } else if (cmd == QLatin1String("create")) {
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
            // toInt gives 0 for a value that is not a number, and that count is passed on as it
            // stands.
            const int n = args.at(at + 1).toInt();
            CreateSchema(*db);
            QElapsedTimer t;
            t.start();
            GenerateEmployees(*db, n);
            out << "added " << n << " employees in " << t.elapsed() << " ms\n";
        } else if (cmd == QLatin1String("set-institution")) {
            // The name must not be blank once trimmed, but it is stored untrimmed; the name
            // printed after it is read back from the database.
            if (args.size() != 1 || args.at(0).trimmed().isEmpty())
                return usage();
            CreateSchema(*db);
            SetInstitutionName(*db, args.at(0));
            out << "institution name set: " << InstitutionName(*db) << '\n';
        } else if (cmd == QLatin1String("check")) {
            if (!args.isEmpty())
                return usage();
            QElapsedTimer t;
            t.start();
            // check never calls CreateSchema. It exits with status 1 when any difference is found,
            // so a script can test the result.
            const QList<IntegrityFinding> found = CheckIntegrity(*db);
            for (const IntegrityFinding &f : found)
                out << f.check << ": " << f.keys << ": " << f.what << '\n';
            out << (found.isEmpty() ? QStringLiteral("no difference found") : QStringLiteral("%1 differences found").arg(found.size()))
                << " in " << t.elapsed() << " ms\n";
            out.flush();
            return found.isEmpty() ? 0 : 1;
        } else if (cmd == QLatin1String("recount-totals")) {
            CreateSchema(*db);
            QElapsedTimer t;
            t.start();
            // tx.commit is reached only if RecountClaimTotals returns without throwing.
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
            // A password given as the second argument is used as it is; otherwise it is read from
            // standard input. An empty result stops with status 1.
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
        } else if (cmd == QLatin1String("add-user")) {
            // The arguments are name, level and faculty code, with first and last name as an
            // optional pair; the password is only ever read from standard input.
            if (args.size() != 3 && args.size() != 5)
                return usage();
            bool numeric = false;
            NewUser user;
            user.username = args.at(0);
            user.level = args.at(1).toInt(&numeric);
            user.factCode = args.at(2);
            if (!numeric || user.username.isEmpty())
                return usage();
            if (args.size() == 5) {
                user.firstName = args.at(3);
                user.lastName = args.at(4);
            }
            user.password = readPassword();
            if (user.password.isEmpty()) {
                QTextStream(stderr) << "welfare-admin: no password given\n";
                return 1;
            }
            AddUser(*db, user);
            out << "user added: " << user.username << " (level " << user.level << ", faculty " << user.factCode << ")\n";
        } else if (cmd == QLatin1String("set-level")) {
            bool numeric = false;
            // numeric stays false unless there are exactly two arguments and the second is an
            // integer, so any other line gives usage; for example "set-level clerk 3" sets level
            // 3.
            const int level = args.size() == 2 ? args.at(1).toInt(&numeric) : 0;
            if (!numeric)
                return usage();
            if (!SetUserLevel(*db, args.at(0), level)) {
                QTextStream(stderr) << "no such active user: " << args.at(0) << '\n';
                return 1;
            }
            out << "level " << level << " set for " << args.at(0) << '\n';
        } else if (cmd == QLatin1String("disable")) {
            if (args.size() != 1)
                return usage();
            if (!DisableUser(*db, args.at(0))) {
                QTextStream(stderr) << "no such active user: " << args.at(0) << '\n';
                return 1;
            }
            out << "disabled: " << args.at(0) << '\n';
        } else if (cmd == QLatin1String("enable")) {
            if (args.size() != 1)
                return usage();
            if (!EnableUser(*db, args.at(0))) {
                QTextStream(stderr) << "no such disabled user: " << args.at(0) << '\n';
                return 1;
            }
            out << "enabled: " << args.at(0) << '\n';
        } else if (cmd == QLatin1String("set-gate-password")) {
            if (!args.isEmpty())
                return usage();
            const QString password = readPassword("gate role's password: ");
            if (password.isEmpty()) {
                QTextStream(stderr) << "welfare-admin: no password given\n";
                return 1;
            }
            SetGatePassword(*db, password);
            out << "gate password set\n";
        } else {
            return usage();
        }
    } catch (const DbError &e) {
        // The user-administration functions refuse in a sentence of their
        // own (no rights, name taken, password not hashed): that alone.
        const bool refusal = QStringList{"42501", "23505", "22023"}.contains(e.code());
        QTextStream(stderr) << "welfare-admin: " << (refusal ? e.serverMessage() : e.text()) << '\n';
        if (!refusal && named.named)
            QTextStream(stderr) << "welfare-admin: the database " << MaskedUrl(url) << " (" << named.origin << ")\n";
        return 1;
    } catch (const std::exception &e) {
        QTextStream(stderr) << "welfare-admin: " << e.what() << '\n';
        return 1;
    }
    // Commands that do not return earlier report success with status 0.
    return 0;
}
