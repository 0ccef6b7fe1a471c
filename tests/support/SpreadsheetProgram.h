#pragma once
// Whether a spreadsheet program opens an exported workbook: LibreOffice
// converts its first sheet to CSV, which must hold the expected text. Where
// LibreOffice is not installed the check does nothing (the XML checks of
// each export still run).
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace welfare::test {

inline void CheckOpensInSpreadsheetProgram(const QString &path, const QString &expected)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        return;
    QTemporaryDir out;
    QVERIFY(out.isValid());
    QProcess p;
    // A profile of its own, so that a desktop session's LibreOffice is not disturbed.
    p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + out.filePath(QStringLiteral("profile")),
                      QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                      QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), QStringLiteral("--outdir"),
                      out.path(), path});
    QVERIFY(p.waitForFinished(120000));
    QFile csv(out.filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".csv")));
    QVERIFY2(csv.open(QIODevice::ReadOnly), qPrintable(QString::fromUtf8(p.readAllStandardError())));
    const QString text = QString::fromUtf8(csv.readAll());
    QVERIFY2(text.contains(expected), qPrintable(text.left(400)));
}

} // namespace welfare::test
