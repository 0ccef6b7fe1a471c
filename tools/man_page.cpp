// Writes a manual page from its template, with the options and commands of
// the one table the programs' usage texts come from.
#include "common/CommandLine.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

using namespace welfare;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // app.arguments() includes the program's own name, so four entries mean the program whose
    // table is wanted, the template and the output; any other count exits with status 2.
    if (args.size() != 4) {
        QTextStream(stderr) << "usage: welfare-man-page PROGRAM TEMPLATE OUTPUT\n";
        return 2;
    }
    QFile in(args.at(2));
    if (!in.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "welfare-man-page: cannot read " << args.at(2) << '\n';
        return 1;
    }
    QString page = QString::fromUtf8(in.readAll());
    page.replace(QStringLiteral("@VERSION@"), ProgramVersion());
    // Each placeholder is replaced together with its newline, so the rows take its whole line; a
    // template without the placeholder is left as it was.
    page.replace(QStringLiteral("@OPTIONS@\n"), ManPageRows(args.at(1), CommandLineKind::Option));
    page.replace(QStringLiteral("@COMMANDS@\n"), ManPageRows(args.at(1), CommandLineKind::Command));
    QFile out(args.at(3));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(page.toUtf8()) < 0) {
        QTextStream(stderr) << "welfare-man-page: cannot write " << args.at(3) << '\n';
        return 1;
    }
    return 0;
}
