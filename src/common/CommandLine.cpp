/*
 * Keeps one table of every option and command of the two programs and derives four things from it:
 * the usage text, the man-page rows, command recognition and the unknown-option check, so a row
 * added to the table shows up in all four. Rows are matched to a program by comparing its name, as
 * UTF-8, with the row's program field. Options are listed before commands, each in table order.
 */
#include "common/CommandLine.h"

#include <QRegularExpression>

#ifndef WELFARE_VERSION
// A build that does not define the version reports "0".
#define WELFARE_VERSION "0"
#endif

namespace welfare {

namespace {

// Short aliases that keep the table rows readable.
constexpr auto Option = CommandLineKind::Option;
constexpr auto Command = CommandLineKind::Command;

// Compared with the program name that callers pass; the usage header differs only for the
// administration tool.
const char kAdmin[] = "welfare-admin";
const char kProgram[] = "velmora-welfare";

// The width of the usage text's first column and of its lines.
constexpr int kNameColumn = 28;
// Summaries in the usage text therefore wrap at 100 − 28 = 72 columns.
constexpr int kLineWidth = 100;

// Greedy word wrap: words are added while the line stays within the width, and a word longer than
// the width gets a line of its own without being broken. For example, with width 10 and "aa bbb
// cccc", "aa bbb" is 6 long and adding "cccc" would make 11, so "cccc" starts a second line. Runs
// of spaces collapse, and empty text gives no lines.
QStringList wrapped(const QString &text, int width)
{
    QStringList lines;
    QString line;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// Text as roff reads it: backslashes and hyphens escaped, no line starting
// with a control character.
QString roff(const QString &text)
{
    QString out = text;
    // Backslashes are escaped before hyphens; the other order would turn the backslash just added
    // before each hyphen into \e.
    out.replace(u'\\', QStringLiteral("\\e"));
    out.replace(u'-', QStringLiteral("\\-"));
    // \& is a zero-width mark, so roff no longer reads the leading dot or quote as a request.
    if (out.startsWith(u'.') || out.startsWith(u'\''))
        out.prepend(QStringLiteral("\\&"));
    return out;
}

// The "--option" words of a row's arguments, and whether each takes the word
// after it as its value ("--prefix P" does, "[--force]" does not).
QList<QPair<QString, bool>> optionsIn(const char *arguments)
{
    // Brackets and bars are stripped so that "[--force]" reads as "--force"; a lone "|" becomes an
    // empty word that stays in the list.
    QStringList words = QString::fromUtf8(arguments).split(u' ', Qt::SkipEmptyParts);
    for (QString &w : words)
        w.remove(QRegularExpression(QStringLiteral("[\\[\\]|]")));
    QList<QPair<QString, bool>> out;
    for (qsizetype i = 0; i < words.size(); ++i)
        if (words.at(i).startsWith(QLatin1String("--"))) {
            const QString next = words.value(i + 1);
            // A value is taken when a next word exists, is not another option, and the option was
            // not closed by its own bracket. For example, in "FILE [--force]" nothing follows
            // --force, so it takes no value; in "[--prefix P]" P follows, so --prefix takes one.
            out.append({words.at(i), !next.isEmpty() && !next.startsWith(u'-')
                                         && !QString::fromUtf8(arguments).contains(words.at(i) + QStringLiteral("]"))});
        }
    return out;
}

} // namespace

const QList<CommandLineRow> &CommandLineTable()
{
    // Built once, on the first call; the order here is the order of the usage text and the man
    // page within each kind. Whether an Option row's arguments are empty tells UnknownOption if it
    // takes a value; options written in a Command row's arguments are read from that text.
    static const QList<CommandLineRow> rows{
        // The program.
        {kProgram, Option, "--database", "URL",
         "The database: an SQLite file path, or postgresql://USER@HOST:5432/FN_Velmora for the shared server. "
         "Several servers (a primary and its standbys) are listed as "
         "postgresql://USER@HOST1:5432,HOST2:5432/FN_Velmora?target_session_attrs=read-write; the program follows "
         "the primary when a standby is promoted. Without it: WELFARE_DATABASE, then url in the settings file, then "
         "the embedded file. A database named anywhere that cannot be read or reached stops the program with a "
         "message naming the setting; no other database is opened in its place."},
        {kProgram, Option, "--read-database", "URL",
         "Where enquiries, registers, statistics and exports read: a standby when one is up "
         "(target_session_attrs=prefer-standby unless the URL says otherwise). Such a report's window shows, in "
         "this workstation's time, up to when the standby has replayed the primary's changes. Without it: "
         "WELFARE_READ_DATABASE, then read_url in the settings file, else the reports read from --database."},
        {kProgram, Option, "--help", "", "Print this usage and exit."},
        {kProgram, Option, "--version", "", "Print the program's version and exit."},

        // The administration tool.
        {kAdmin, Option, "--database", "URL",
         "The database: an SQLite file path or postgresql://USER@HOST:5432/FN_Velmora (several hosts allowed, "
         "sslmode and sslrootcert as the site requires). The server password comes from PGPASSWORD or the "
         "password file (~/.pgpass, PGPASSFILE). Without it: WELFARE_DATABASE, then url in the settings file, "
         "then the embedded file; a database named anywhere that cannot be read stops the command."},
        {kAdmin, Option, "--help", "", "Print this usage and exit."},
        {kAdmin, Option, "--version", "", "Print the program's version and exit."},
        {kAdmin, Command, "server-setup", "[--prefix P]",
         "On an empty PostgreSQL server, as a login that may create roles and databases: the owner role, the "
         "database, the schema, the gate and group roles. Reads the owner's and then the gate's password from "
         "standard input, and prints the URLs of the workstations and of the administration, with the TLS "
         "settings it was given."},
        {kAdmin, Command, "create", "",
         "Create the tables, keys, indexes and reference rows; brings an older database up to this program's "
         "schema. Harmless when they exist."},
        {kAdmin, Command, "demo", "", "create, then load the demo faculties, users and staff."},
        {kAdmin, Command, "generate", "--employees N", "Add N generated employees (for benchmarks)."},
        {kAdmin, Command, "set-institution", "NAME",
         "The institution name printed on summaries, vouchers and user letters."},
        {kAdmin, Command, "add-user", "USER LEVEL FACULTY [FIRST LAST]",
         "A new active user; the password is read from standard input. Refused when a user of that name exists, "
         "active or disabled (enable brings a disabled one back)."},
        {kAdmin, Command, "set-password", "USER [PASS]",
         "Store USER's password as a salted argon2id hash (and, on PostgreSQL, as the SCRAM verifier of the "
         "user's login role); without PASS it is read from standard input (asked for on a terminal)."},
        {kAdmin, Command, "set-level", "USER LEVEL",
         "The user's role level (on PostgreSQL it moves the login between groups). A user logged in at the time "
         "is told at their next window to log in again."},
        {kAdmin, Command, "disable", "USER",
         "The user can no longer log in (on PostgreSQL the login role is closed and its sessions ended); a user "
         "logged in at the time is told so at their next action."},
        {kAdmin, Command, "enable", "USER",
         "A disabled user may log in again, with the password and level they had."},
        {kAdmin, Command, "set-gate-password", "",
         "The gate role's password, read from standard input (run as the owner). The gate reads only the version, "
         "the notices and the server's date, before a user logs in."},
        {kAdmin, Command, "check", "",
         "Read-only: what the rows must agree on (running totals, number counters, summaries, vouchers against "
         "their claims, claims against their credit lines, limits against the health right, users' logins and "
         "groups, foreign keys, definer functions, PUBLIC rights, missing or disabled audit and invariant "
         "triggers); each difference with its keys. Exit status 1 when there is one."},
        {kAdmin, Command, "audit-verify", "[--witness FILE | --archive FILE]",
         "Recompute every audit row's hash and the chain of transactions; names the first place it is broken. "
         "Exit status 1 when it is. With --witness: also a chain shorter than, or other than, a head FILE saw "
         "before; the verified head is appended to FILE (readable by its owner only). With --archive: an archive "
         "file made by audit-archive, on its own."},
        {kAdmin, Command, "audit-archive", "--before DATE FILE",
         "Move the audit rows of transactions begun before DATE (dd/mm/yyyy, Buddhist era) to FILE (gzip, JSON "
         "lines, readable by its owner only); the chain left behind starts from the last archived hash and still "
         "verifies."},
        {kAdmin, Command, "recount-totals", "",
         "Count the statistics' monthly claim totals again from the claims (the database keeps them; this "
         "repairs rows changed with its triggers off)."},
        {kAdmin, Command, "backup", "FILE",
         "A consistent copy of the whole database while clerks work (SQLite: online backup; PostgreSQL: pg_dump "
         "custom format). The file is readable by its owner only."},
        {kAdmin, Command, "restore", "FILE [--force]",
         "The backup into the database; refused over a welfare database unless --force, and refused from a newer "
         "program; ends with the integrity check. A restore that fails says that nothing was changed; the "
         "server's notices go to the error log."},
    };
    return rows;
}

QString ProgramVersion() { return QStringLiteral(WELFARE_VERSION); }

QString UsageText(const QString &program)
{
    const QByteArray name = program.toUtf8();
    QString out;
    // Only the administration tool's header mentions COMMAND; any other name gets the workstation
    // header with --read-database.
    if (program == QLatin1String(kAdmin))
        out = QStringLiteral("usage: %1 [--database URL] COMMAND [ARGUMENTS]\n").arg(program);
    else
        out = QStringLiteral("usage: %1 [--database URL] [--read-database URL]\n").arg(program);
    out += QStringLiteral("       %1 --help | --version\n").arg(program);
    // Two passes, options first and then commands; a kind's heading is written only if the program
    // has a row of that kind.
    for (const CommandLineKind kind : {Option, Command}) {
        bool first = true;
        for (const CommandLineRow &row : CommandLineTable()) {
            if (row.kind != kind || name != row.program)
                continue;
            if (first)
                out += kind == Option ? QStringLiteral("options:\n") : QStringLiteral("commands:\n");
            first = false;
            QString head = QStringLiteral("  ") + QLatin1String(row.name);
            // An empty arguments field adds nothing, so "--help" stands alone.
            if (*row.arguments)
                head += u' ' + QString::fromUtf8(row.arguments);
            const QStringList lines = wrapped(QString::fromUtf8(row.summary), kLineWidth - kNameColumn);
            const QString indent(kNameColumn, u' ');
            // A head shorter than 27 characters is padded to column 28 and shares its line with
            // the first summary line; a longer head stands alone, and the summary starts on the
            // next line, indented 28. For example, "  --database URL" is 16 characters and fits,
            // but "  audit-verify [--witness FILE | --archive FILE]" does not.
            if (head.size() + 1 < kNameColumn)
                out += head.leftJustified(kNameColumn) + lines.value(0) + u'\n';
            else
                out += head + u'\n' + indent + lines.value(0) + u'\n';
            for (const QString &l : lines.mid(1))
                out += indent + l + u'\n';
        }
    }
    return out;
}

// Each row of the given program and kind becomes a .TP paragraph: the name in bold, the arguments
// in italic and the summary wrapped at 78 columns.
QString ManPageRows(const QString &program, CommandLineKind kind)
{
    const QByteArray name = program.toUtf8();
    QString out;
    for (const CommandLineRow &row : CommandLineTable()) {
        if (row.kind != kind || name != row.program)
            continue;
        out += QStringLiteral(".TP\n\\fB") + roff(QLatin1String(row.name)) + QStringLiteral("\\fR");
        if (*row.arguments)
            out += QStringLiteral(" \\fI") + roff(QString::fromUtf8(row.arguments)) + QStringLiteral("\\fR");
        out += u'\n';
        // Each wrapped line is escaped on its own, so a line that begins with a dot after wrapping
        // is still guarded.
        for (const QString &l : wrapped(QString::fromUtf8(row.summary), 78))
            out += roff(l) + u'\n';
    }
    return out;
}

// Any row of the program matches, options included, so an option name such as "--help" also
// returns true.
bool IsCommand(const QString &program, const QString &name)
{
    const QByteArray p = program.toUtf8();
    for (const CommandLineRow &row : CommandLineTable())
        if (p == row.program && name == QLatin1String(row.name))
            return true;
    return false;
}

QString UnknownOption(const QString &program, const QStringList &arguments)
{
    const QByteArray p = program.toUtf8();
    QHash<QString, bool> known;   // option → takes a value
    for (const CommandLineRow &row : CommandLineTable()) {
        if (p != row.program)
            continue;
        // An Option row takes a value when its arguments are not empty. Options inside a Command
        // row's arguments are added too, so "--force" is accepted wherever it appears, whatever
        // the command.
        if (row.kind == Option)
            known.insert(QLatin1String(row.name), *row.arguments != 0);
        for (const auto &[option, value] : optionsIn(row.arguments))
            known.insert(option, value);
    }
    // Index 0 is the program itself and is skipped; words not starting with '-', and a lone "-",
    // are positional.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (!a.startsWith(u'-') || a == QLatin1String("-"))
            continue;
        // In "--database=x.db" only the part before '=' is looked up, since the value is already
        // inside the word.
        const QString option = a.section(u'=', 0, 0);
        // The whole unknown argument is returned, "=value" included.
        if (!known.contains(option))
            return a;
        // For example, in "--database x.db restore f", --database takes a value, so x.db is
        // skipped, while "restore" and "f" are positional.
        if (known.value(option) && !a.contains(u'='))
            ++i;   // its value
    }
    // Empty when every option is known.
    return {};
}

} // namespace welfare
