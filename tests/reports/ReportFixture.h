/*
 * Sets up the database, session and helpers that report tests share. ReportFixture owns a
 * TestDatabase and a Session. Its constructor writes three faculties and one employee. The claim,
 * summary and voucher helpers chain rows together through the document ids they are given.
 * open<W>() builds a window from the fixture's context. Script swaps in a recording preview for
 * its lifetime and puts the previous one back when destroyed. The xlsx helpers unzip one part of a
 * workbook with libzip and scan its XML with QXmlStreamReader, so tests can check cell types,
 * styles, sheet name, orientation and column widths against values from excelWidths.
 */
#pragma once
// A fresh database with three faculties and rows written directly into the
// claim, summary and voucher tables, as the other windows leave them; and
// helpers to drive a report window and to read an exported workbook.
#include "TestDatabase.h"
#include "common/Session.h"
#include "report/Preview.h"
#include "sheet/SheetReader.h"
#include "ui/Prompt.h"
#include "ui/WindowRegistry.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <memory>
#include <zip.h>

namespace welfare::test {

// Turns a u"..." literal into a QString, so Thai text can be written inline in the source.
inline QString th(const char16_t *s) { return QString::fromUtf16(s); }

// The defaults describe one claim by the constructor's employee in faculty SC, dated the fixture's
// current day, with status "FC" and type FAE. Tests set only the fields that differ. id has no
// default, so every claim must set it.
struct ClaimRow {
    QString id;
    QString hqId = QStringLiteral("HQ2566/000001");
    QString fact = QStringLiteral("SC");
    QString dateBerg = QStringLiteral("05/10/2566");
    QString dateEnt = QStringLiteral("05/10/2566");
    double amount = 100;
    QString status = QStringLiteral("FC");
    QString kind = QStringLiteral("0");
    QString type = QStringLiteral("FAE");
    QString timeEnt = QStringLiteral("09:00:00");
};

class ReportFixture {
public:
    // db is bound to the database that t owns. This works only because t is declared before db
    // (see the fields at the end), so t is built first.
    ReportFixture() : db(t.db())
    {
        // The session's date and faculty equal ClaimRow's defaults, and budYear equals the
        // Pay_Year that claim() writes.
        session.curDate = QStringLiteral("05/10/2566");
        session.budYear = QStringLiteral("2567");
        session.userFactCode = QStringLiteral("SC");
        session.loginUserName = QStringLiteral("clerk");
        session.entryMode = QStringLiteral("HQ");
        // The bind list alternates code and name for the three rows of this one statement.
        OwnerOf(db).exec(QStringLiteral("INSERT INTO T_Fact (Fact_Code, Fact_Name) VALUES (?, ?), (?, ?), (?, ?)"),
                {"SC", th(u"คณะวิทยาศาสตร์"), "AG", th(u"คณะเกษตร"), "OP", th(u"สำนักงานอธิการบดี")});
        // This is the employee that ClaimRow::hqId points to by default.
        employee(QStringLiteral("HQ2566/000001"), QStringLiteral("00123"), th(u"นาย"), th(u"สมชาย"), th(u"ใจดี"),
                 QStringLiteral("SC"), th(u"ภาควิชาเคมี"));
    }

    void employee(const QString &hqId, const QString &empId, const QString &title, const QString &first,
                  const QString &last, const QString &fact, const QString &dept)
    {
        // The insert is an upsert on HQ_ID, so calling again with the same hqId replaces the
        // details instead of failing. Emp_Status is set to 'A' only when the row is new; the
        // update leaves any status set earlier.
        OwnerOf(db).exec(QStringLiteral("INSERT INTO T_Emp_Gov_Histry (HQ_ID, EMP_ID, Emp_Surname, Emp_F_Name, Emp_L_Name, "
                               "Fact_code, Emp_Dept_Name, Emp_Status) VALUES (?, ?, ?, ?, ?, ?, ?, 'A') ON CONFLICT (HQ_ID) DO UPDATE SET "
                               "EMP_ID = excluded.EMP_ID, Emp_Surname = excluded.Emp_Surname, Emp_F_Name = "
                               "excluded.Emp_F_Name, Emp_L_Name = excluded.Emp_L_Name, Fact_code = excluded.Fact_code, "
                               "Emp_Dept_Name = excluded.Emp_Dept_Name"),
                {hqId, empId, title, first, last, fact, dept});
    }

    void claim(const ClaimRow &c)
    {
        // These are called for the row's employee and faculty before the claim is inserted.
        EnsureEmployee(db, c.hqId);
        EnsureFaculty(db, c.fact);
        // Pay_Year is fixed at 2567. The single amount fills both T_M_Berg and M_Can_Berg.
        OwnerOf(db).exec(QStringLiteral("INSERT INTO T_PAY_Health (Berg_Doc_ID, HQ_ID, Pay_Year, Date_berg, Date_Ent, Time_Ent, "
                               "T_M_Berg, M_Can_Berg, Berg_Doc_Status, Health_In_Out_t, Fact_Code, Berg_Type_Code) "
                               "VALUES (?, ?, '2567', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {c.id, c.hqId, c.dateBerg, c.dateEnt, c.timeEnt, c.amount, c.amount, c.status, c.kind, c.fact,
                 c.type});
    }

    // A control summary of existing claims.
    void summary(const QString &id, const QStringList &claims, const QString &fact = QStringLiteral("SC"),
                 const QString &status = QStringLiteral("A"), const QString &date = QStringLiteral("05/10/2566"))
    {
        EnsureFaculty(db, fact);
        OwnerOf(db).exec(QStringLiteral("INSERT INTO T_Sent_HQ_Detail (Sent_HQ_Doc_ID, Sent_Date, Sent_Time, Sent_Doc_Status, "
                               "Sent_Doc_Type, Fact_Code, Sent_User) VALUES (?, ?, '08:00:00', ?, 'FAE', ?, 'fc')"),
                {id, date, status, fact});
        // Order_No counts from 1 in list order. An empty list leaves a header with no lines.
        int n = 0;
        for (const QString &c : claims)
            OwnerOf(db).exec(QStringLiteral("INSERT INTO T_Sent_HQ (Berg_Doc_ID, Sent_HQ_Doc_ID, Order_No) VALUES (?, ?, ?)"),
                    {c, id, ++n});
    }

    // A voucher of existing summaries, with its document numbers.
    void voucher(const QString &pvrNo, const QStringList &summaries, const QString &fact = QStringLiteral("SC"),
                 const QString &date = QStringLiteral("05/10/2566"), const QString &status = QStringLiteral("A"))
    {
        EnsureFaculty(db, fact);
        // The document numbers are fixed. FN_Doc_Date and PV_Date both take the voucher's date.
        OwnerOf(db).exec(QStringLiteral("INSERT INTO T_PV (PVR_NO, Sent_Date, Sent_Time, Sent_Doc_Status, Fact_Code, Sent_User, "
                               "Dep_Sub_Doc_No, FN_Doc_No, FN_Doc_Date, PV_Doc_No, PV_Date) "
                               "VALUES (?, ?, '10:00:00', ?, ?, 'hq', ?, ?, ?, ?, ?)"),
                {pvrNo, date, status, fact, QStringLiteral("0012/2566"), QStringLiteral("00345"), date,
                 QStringLiteral("0789"), date});
        int n = 0;
        for (const QString &s : summaries)
            OwnerOf(db).exec(QStringLiteral("INSERT INTO T_PV_Detail (PVR_NO, Sent_HQ_Doc_ID, Order_No) VALUES (?, ?, ?)"),
                    {pvrNo, s, ++n});
    }

    // Built anew on each call from the fixture's session and database.
    WindowContext context() { return WindowContext{session, &db}; }

    template <class W>
    std::unique_ptr<W> open()
    {
        auto w = std::make_unique<W>(context());
        // The unique_ptr owns the window. If closing it also deleted it, the pointer would later
        // delete it a second time.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->resize(1366, 660);   // what a maximised child gets of a 1366x768 screen
        w->show();
        return w;
    }

    // Declaration order matters: db is initialised from t, so t must stay above db.
    TestDatabase t;
    Database &db;
    Session session;
};

// Exports land in a temporary home and are never opened.
struct ExportHome {
    QTemporaryDir dir;
    ExportHome()
    {
        // Both variables point at the temporary folder, so anything written under home or config
        // lands there. QTemporaryDir removes the folder when ExportHome is destroyed.
        qputenv("HOME", dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        qputenv("WELFARE_NO_OPEN", "1");
    }
};

// With REPORT_SHOTS set to a folder, saves a picture of the window there.
inline void shot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("REPORT_SHOTS");
    if (dir.isEmpty())
        return;
    // Pending layout and paint events are handled first, so the picture shows the window's current
    // state.
    QCoreApplication::processEvents();
    w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// Installs a scripted prompt and a recording preview for one test.
struct Script {
    ScriptedPrompt prompt;
    report::RecordingPreview preview;
    // The preview is installed when the Script is built, keeping the one it replaced. The
    // destructor reinstalls that one, so nested Scripts unwind in reverse order.
    report::Preview *previous = report::Preview::install(&preview);
    ~Script() { report::Preview::install(previous); }
    // What the clerk was told, less the notes of where each export went.
    QStringList said() const
    {
        QStringList out;
        for (const QString &m : prompt.messages)
            if (!m.startsWith(QStringLiteral("บันทึกแฟ้มรายงานไว้ที่")))
                out << m;
        return out;
    }
};

template <class T>
T *find(QWidget *w, const char *name)
{
    // A missing name stops the whole run with qFatal, naming the control, instead of handing back
    // a null pointer.
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}
inline void click(QWidget *w, const char *button) { find<QPushButton>(w, button)->click(); }
inline void choose(QWidget *w, const char *option) { find<QRadioButton>(w, option)->setChecked(true); }
inline void type(QWidget *w, const char *box, const QString &text)
{
    QLineEdit *e = find<QLineEdit>(w, box);
    // The box is emptied first so the typed text replaces its contents. keyClicks then sends real
    // keystrokes, which the box's edit handling sees where setText would bypass it.
    e->selectAll();
    e->clear();
    QTest::keyClicks(e, text);
}

// One part of a workbook (an .xlsx is a zip of XML parts).
inline QByteArray xlsxPart(const QString &xlsx, const char *name)
{
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(xlsx).constData(), ZIP_RDONLY, &error);
    // A file that cannot be opened, or a part it lacks, yields an empty array. Callers then parse
    // empty XML and return empty results.
    if (!z)
        return {};
    QByteArray out;
    zip_stat_t st;
    if (zip_stat(z, name, 0, &st) == 0)
        if (zip_file_t *f = zip_fopen(z, name, 0)) {
            // The buffer is sized to the part's uncompressed size taken from zip_stat. zip_discard
            // closes the archive without writing anything.
            out.resize(qsizetype(st.size));
            zip_fread(f, out.data(), st.size);
            zip_fclose(f);
        }
    zip_discard(z);
    return out;
}

// The sheet's cells as reference → (type attribute, style index), e.g.
// "D5" → ("n", "7"): which cells are numbers and which format they carry.
struct CellInfo {
    QString type;
    int style = 0;
};
inline QMap<QString, CellInfo> xlsxCells(const QString &xlsx)
{
    QMap<QString, CellInfo> out;
    // Only the first worksheet is read. A cell with no s attribute gets style 0, and one with no t
    // attribute gets an empty type.
    QXmlStreamReader r(xlsxPart(xlsx, "xl/worksheets/sheet1.xml"));
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"c")
            out.insert(r.attributes().value(QLatin1String("r")).toString(),
                       {r.attributes().value(QLatin1String("t")).toString(), r.attributes().value(QLatin1String("s")).toString().toInt()});
    return out;
}

// Each cell style (xf) of the workbook, in order: its number format code
// ("" for general) and horizontal alignment ("" for general).
struct StyleInfo {
    QString format;
    QString align;
};
// numFmts comes before cellXfs in styles.xml, so every custom code is known before the xf entries
// that use it. A built-in id that is not listed, such as 0, maps to "" through QMap::value.
inline QList<StyleInfo> xlsxStyles(const QString &xlsx)
{
    const QByteArray styles = xlsxPart(xlsx, "xl/styles.xml");
    QMap<int, QString> codes;
    QList<StyleInfo> out;
    QXmlStreamReader r(styles);
    bool inCellXfs = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"numFmt")
            codes.insert(r.attributes().value(QLatin1String("numFmtId")).toInt(), r.attributes().value(QLatin1String("formatCode")).toString());
        // The flag keeps xf entries from cellStyleXfs out of the list, so an entry's position
        // equals the s index that cells carry.
        if (r.isStartElement() && r.name() == u"cellXfs")
            inCellXfs = true;
        if (r.isEndElement() && r.name() == u"cellXfs")
            inCellXfs = false;
        if (inCellXfs && r.isStartElement() && r.name() == u"xf")
            out.append({codes.value(r.attributes().value(QLatin1String("numFmtId")).toInt()), QString()});
        // alignment is a child of xf, so it belongs to the entry appended last.
        if (inCellXfs && r.isStartElement() && r.name() == u"alignment" && !out.isEmpty())
            out.last().align = r.attributes().value(QLatin1String("horizontal")).toString();
    }
    return out;
}

// The style of one cell.
inline StyleInfo xlsxCellStyle(const QString &xlsx, const QString &ref)
{
    // An unknown reference gives style 0, the first xf. An index outside the list gives an empty
    // StyleInfo.
    return xlsxStyles(xlsx).value(xlsxCells(xlsx).value(ref).style);
}

// Returns the name of the first sheet element, or an empty string if there is none.
inline QString xlsxWorkbookSheetName(const QString &xlsx)
{
    QXmlStreamReader r(xlsxPart(xlsx, "xl/workbook.xml"));
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"sheet")
            return r.attributes().value(QLatin1String("name")).toString();
    return {};
}

inline QString xlsxOrientation(const QString &xlsx)
{
    QXmlStreamReader r(xlsxPart(xlsx, "xl/worksheets/sheet1.xml"));
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"pageSetup")
            return r.attributes().value(QLatin1String("orientation")).toString();
    return {};
}

// Column widths as Excel stores them, rounded to one decimal.
inline QList<double> xlsxWidths(const QString &xlsx)
{
    QList<double> out;
    QXmlStreamReader r(xlsxPart(xlsx, "xl/worksheets/sheet1.xml"));
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"col")
            out << qRound(r.attributes().value(QLatin1String("width")).toDouble() * 10) / 10.0;
    return out;
}

// The widths Excel stores for the character widths a report asks for (a
// column of w characters is stored with the cell padding added).
inline QList<double> excelWidths(const QList<double> &widths)
{
    QList<double> out;
    for (double w : widths) {
        // Example: w = 10 gives int(70.5) + 5 = 75 pixels, stored as 75 / 7 = 10.714…. Flooring to
        // 1/256 gives 2742 / 256 = 10.7109375, which rounds to 10.7, matching xlsxWidths. For w =
        // 0.5: int(6.5) = 6 pixels, 6 / 12 = 0.5, and the result stays 0.5.
        const int pixels = w < 1 ? int(w * 12 + 0.5) : int(w * 7 + 0.5) + 5;
        const double stored = w < 1 ? pixels / 12.0 : pixels / 7.0;
        out << qRound(std::floor(stored * 256) / 256 * 10) / 10.0;
    }
    return out;
}

} // namespace welfare::test
