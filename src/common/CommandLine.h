#pragma once
// The commands and options of the two programs, in one table: the usage text
// each prints and their manual pages are made from it, so none of them can
// name a command another lacks. A new command or option is one new row.
#include <QString>
#include <QStringList>

namespace welfare {

enum class CommandLineKind { Option, Command };

struct CommandLineRow {
    const char *program;     // "welfare-admin" or "velmora-welfare"
    CommandLineKind kind;
    const char *name;        // "--database", "add-user"
    const char *arguments;   // "URL", "USER LEVEL FACULTY [FIRST LAST]", or ""
    const char *summary;     // what it does, in sentences (wrapped when printed)
};

const QList<CommandLineRow> &CommandLineTable();

// The program's version, as the package names it.
QString ProgramVersion();

// "usage: PROGRAM …" with every option and command of the program.
QString UsageText(const QString &program);

// The rows of one kind of one program, as the lines of a manual page's
// section (roff: ".TP", the name in bold, its arguments in italics).
QString ManPageRows(const QString &program, CommandLineKind kind);

// True when the program's table has this command (or option).
bool IsCommand(const QString &program, const QString &name);

// The first argument (after the program) that is an option the program does
// not know, or "" (arguments that follow a known option taking a value are
// its value, not options). Qt's own options are taken away before.
QString UnknownOption(const QString &program, const QStringList &arguments);

} // namespace welfare
