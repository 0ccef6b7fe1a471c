// The user list, the user letters and the user form, driven through their
// controls on a database with users around the hidden numbers (980 on).
#include "MenuFrame.h"
#include "TestDatabase.h"
#include "app/Main_Velmora.h"
#include "app/Startup.h"
#include "common/PasswordHash.h"
#include "db/DemoData.h"
#include "report/PagePainter.h"
#include "report/Preview.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"
#include "ui/WindowRegistry.h"
#include "users/New_User.h"
#include "users/Print_User.h"
#include "users/UserLetter.h"
#include "users/UserService.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

using namespace welfare;
using namespace welfare::test;

namespace {

QString th(const char16_t *s) { return QString::fromUtf16(s); }

struct Script {
    ScriptedPrompt prompt;
    report::RecordingPreview preview;
    report::Preview *previous = report::Preview::install(&preview);
    ~Script() { report::Preview::install(previous); }
};

template <class T>
T *find(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}
void click(QWidget *w, const char *button) { find<QPushButton>(w, button)->click(); }
void type(QWidget *w, const char *box, const QString &text)
{
    QLineEdit *e = find<QLineEdit>(w, box);
    e->selectAll();
    e->clear();
    // Key clicks carry Latin-1 only; other text arrives as typed by an input method.
    bool latin1 = true;
    for (QChar c : text)
        latin1 = latin1 && c.unicode() < 0x100;
    if (latin1)
        QTest::keyClicks(e, text);
    else
        e->insert(text);
}

// Each letter's "ลำดับ  N", in page order.
QStringList letterNumbers(const report::PageModel &pages)
{
    QStringList out;
    for (const report::Page &p : pages)
        if (const report::TextItem *t = report::findText(p, th(u"ลำดับ  "), true))
            out << t->text.mid(7);
    return out;
}

QString joinAll(const report::PageModel &pages)
{
    QStringList all;
    for (const report::Page &p : pages)
        all << report::pageTexts(p);
    return all.join(QLatin1Char('\n'));
}

// Users 1 to 3 and 975 to 981: plain and hashed passwords, one user of a
// faculty without a T_Fact row and without a section.
class Users {
public:
    Users() : db(t.db())
    {
        session.curDate = QStringLiteral("05/10/2566");
        session.budYear = QStringLiteral("2567");
        session.userFactCode = QStringLiteral("HQ");
        OwnerOf(db).exec(QStringLiteral("INSERT INTO T_Fact (Fact_Code, Fact_Name) VALUES (?, ?), (?, ?)"),
                {"SC", th(u"คณะวิทยาศาสตร์"), "HQ", th(u"กองคลัง")});
        hash = HashPassword(QStringLiteral("secret1"));
        add(1, "somchai", hash, 3, "SC", th(u"สมชาย"), th(u"ใจดี"));
        add(2, "malee", "plain2", 9, "HQ", th(u"มาลี"), th(u"ทองคำ"));
        add(3, "ghost", "plain3", 6, "ZZ", th(u"วิชัย"), th(u"ศรีสุข"));   // no T_Fact row, no section 6
        for (int id = 975; id <= 981; ++id)
            add(id, QStringLiteral("u%1").arg(id), id % 2 ? hash : QStringLiteral("pw%1").arg(id), 3, "SC",
                QStringLiteral("ผู้ใช้%1").arg(id), th(u"ทดสอบ"));
    }

    void add(int id, const QString &name, const QString &password, int section, const QString &fact,
             const QString &first, const QString &last)
    {
        OwnerOf(db).exec(QStringLiteral("INSERT INTO T_USER (ID, Username, Password, U_Status, section, Fact_Code, User_Type, "
                               "U_Surname, U_F_Name, U_L_Name, U_Position, U_Tel_No) "
                               "VALUES (?, ?, ?, 'A', ?, ?, '1', ?, ?, ?, ?, ?)"),
                {id, name, password, section, fact, th(u"นาย"), first, last, th(u"นักวิชาการเงินและบัญชี"),
                 QStringLiteral("0-2101-%1").arg(id)});
    }

    template <class W>
    std::unique_ptr<W> open()
    {
        auto w = std::make_unique<W>(WindowContext{session, &db});
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->resize(1366, 660);
        w->show();
        return w;
    }

    TestDatabase t;
    Database &db;
    Session session;
    QString hash;
};

} // namespace

class TestUsers : public QObject {
    Q_OBJECT
private slots:
    void letterRange_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("letters");   // user numbers, one page each
        QTest::addColumn<bool>("refused");          // the range message, no preview
        QTest::newRow("past the hidden users") << "975" << "985" << QStringList{"975", "976", "977", "978", "979"}
                                               << false;
        QTest::newRow("start values") << "1" << "5" << QStringList{"1", "2", "3"} << false;
        QTest::newRow("blanks around") << " 2 " << "2" << QStringList{"2"} << false;
        QTest::newRow("first above last") << "5" << "1" << QStringList{} << false;
        QTest::newRow("hidden only") << "980" << "999" << QStringList{} << false;
        QTest::newRow("letters") << "a" << "5" << QStringList{} << true;
        QTest::newRow("decimal") << "1" << "5.0" << QStringList{} << true;
        QTest::newRow("empty") << "" << "5" << QStringList{} << true;
        QTest::newRow("grouped") << "1" << "1,000" << QStringList{} << true;
        QTest::newRow("Thai digits") << th(u"๑") << "5" << QStringList{} << true;
    }
    void letterRange()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, letters);
        QFETCH(bool, refused);
        Users u;
        Script s;
        auto w = u.open<TfrmPrint_User>();
        QCOMPARE(find<QLineEdit>(w.get(), "edtU_ID1")->text(), QStringLiteral("1"));
        QCOMPARE(find<QLineEdit>(w.get(), "edtU_ID2")->text(), QStringLiteral("5"));
        type(w.get(), "edtU_ID1", from);
        type(w.get(), "edtU_ID2", to);
        // The faculty filter does not narrow the letters.
        find<QCheckBox>(w.get(), "CheckBox1")->setChecked(true);
        type(w.get(), "edtFact_Code1", QStringLiteral("HQ"));
        click(w.get(), "btnPrint_Preview");
        QVERIFY(s.prompt.errors.isEmpty());
        if (refused) {
            QCOMPARE(s.prompt.messages, QStringList{QString::fromUtf16(kUserNumberMessage)});
            QVERIFY(s.preview.shown().empty());
            return;
        }
        QVERIFY(s.prompt.messages.isEmpty());
        QCOMPARE(s.preview.shown().size(), size_t(1));
        QCOMPARE(letterNumbers(s.preview.lastPages()), letters);
        if (!letters.isEmpty())
            QCOMPARE(int(s.preview.lastPages().size()), int(letters.size()));
    }

    // An inactive user cannot log in: no letter announces a login for one,
    // whatever case the status is written in; the list still shows the user.
    void noLetterForAnInactiveUser()
    {
        Users u;
        OwnerOf(u.db).exec(QStringLiteral("UPDATE T_USER SET U_Status = 'C' WHERE ID = 2"));
        OwnerOf(u.db).exec(QStringLiteral("UPDATE T_USER SET U_Status = 'a' WHERE ID = 3"));
        Script s;
        auto w = u.open<TfrmPrint_User>();
        click(w.get(), "btnPrint_Preview");
        QCOMPARE(letterNumbers(s.preview.lastPages()), (QStringList{"1", "3"}));
        click(w.get(), "btnShow_data");
        QCOMPARE(find<StringGrid>(w.get(), "StringGrid1")->cell(1, 2), QStringLiteral("2"));
    }

    // What each letter says: date, name, faculty and section, the user name,
    // and the password only where the table holds the password itself.
    void letterContents()
    {
        Users u;
        Script s;
        auto w = u.open<TfrmPrint_User>();
        type(w.get(), "edtU_ID2", QStringLiteral("978"));
        click(w.get(), "btnPrint_Preview");
        const report::PageModel &pages = s.preview.lastPages();
        QCOMPARE(letterNumbers(pages), (QStringList{"1", "2", "3", "975", "976", "977", "978"}));
        const QString notice = QString::fromUtf16(kHashedPasswordNotice);
        const auto texts = [&](int page) { return report::pageTexts(pages.at(page)); };
        for (int p = 0; p < int(pages.size()); ++p)
            QVERIFY(texts(p).contains(QStringLiteral("5 ตุลาคม 2566")));
        QVERIFY(texts(0).contains(QStringLiteral("somchai")));
        QVERIFY(texts(0).contains(notice));
        QVERIFY(texts(0).contains(th(u"คุณสมชาย  ใจดี")));
        QVERIFY(texts(0).contains(th(u"เรียน  คุณสมชาย  ใจดี")));
        QVERIFY(texts(0).contains(th(u"คณะวิทยาศาสตร์")));
        QVERIFY(texts(0).contains(th(u"เจ้าหน้าที่การเงินส่วนงาน")));
        QVERIFY(texts(1).contains(QStringLiteral("plain2")));
        QVERIFY(!texts(1).contains(notice));
        QVERIFY(texts(1).contains(th(u"ผู้ดูแลระบบ")));
        // No faculty or section row: the letter still prints, those parts empty.
        QVERIFY(texts(2).contains(QStringLiteral("plain3")));
        QVERIFY(texts(2).contains(th(u"คุณวิชัย  ศรีสุข")));
        QVERIFY(texts(3).contains(notice));   // 975: hashed
        QVERIFY(texts(4).contains(QStringLiteral("pw976")));
        // No hash, nor any part of one, on any page.
        const QString all = joinAll(pages);
        QVERIFY(!all.contains(u.hash));
        QVERIFY(!all.contains(QStringLiteral("$argon2")));
        QVERIFY(!all.contains(u.hash.section(QLatin1Char('$'), -1)));
    }

    // The longest names, faculty, section and password keep to their boxes
    // on the page: names on more lines in their own size, the others in a
    // smaller size; a short one prints at its own size.
    void longTextsKeepToTheirBoxes()
    {
        UserRow u;
        u.id = 7;
        u.username = QStringLiteral("a.very.long.user.name.of.the.finance.division.staff");
        u.printedPassword = QString::fromUtf16(kHashedPasswordNotice);
        u.firstName = th(u"ประภาพรรณวรรณวิไลลักษณ์ศรีสวัสดิ์เจริญยิ่ง");
        u.lastName = th(u"ณ อยุธยาวงศ์สกุลไพบูลย์วัฒนาพงศ์ประเสริฐศักดิ์");
        u.factName = th(u"คณะเทคโนโลยีสารสนเทศและการสื่อสารเพื่อการพัฒนาท้องถิ่นอย่างยั่งยืน");
        u.sectionName = th(u"เจ้าหน้าที่การเงินส่วนงานและผู้ตรวจสอบบัญชีภายในของหน่วยงาน");
        UserRow shortOne = u;
        shortOne.id = 8;
        shortOne.firstName = th(u"สม");
        shortOne.lastName = th(u"ดี");
        const report::ReportLayout layout = BuildUserLetterLayout(th(u"มหาวิทยาลัยธาราวดี"));
        const report::PageModel pages = RenderUserLetters(layout, {u, shortOne});
        QCOMPARE(pages.size(), size_t(2));
        for (const report::Page &page : pages) {
            for (const report::PageItem &item : page.items) {
                const auto *text = std::get_if<report::TextItem>(&item);
                if (!text)
                    continue;
                QVERIFY2(text->box.right() <= page.sizeMm.width() - 5, qPrintable(text->text));
                QVERIFY2(report::textWidthMm(text->font, text->text) <= text->box.width() + 0.01, qPrintable(text->text));
            }
        }
        const auto fontOf = [&](const report::Page &page, const QString &text) {
            for (const report::PageItem &item : page.items)
                if (const auto *t = std::get_if<report::TextItem>(&item); t && t->text == text)
                    return t->font.pointSize;
            return 0.0;
        };
        // The long name is not shrunk out of reading: it wraps onto lines of
        // its own size in the address, which together give the whole name.
        const auto compact = [](QString text) { return text.remove(QLatin1Char(' ')); };
        const QString longName = compact(th(u"คุณ") + u.firstName + u.lastName);
        QStringList lines;
        for (const report::PageItem &item : pages[0].items) {
            const auto *t = std::get_if<report::TextItem>(&item);
            if (!t)
                continue;
            const QString sofar = compact(lines.join(QString()) + t->text);
            if ((lines.isEmpty() && t->text.startsWith(th(u"คุณ") + u.firstName.left(4)))
                || (!lines.isEmpty() && sofar.size() <= longName.size() && longName.startsWith(sofar))) {
                QCOMPARE(t->font.pointSize, 16.0);
                lines << t->text;
                if (sofar == longName)
                    break;
            } else if (!lines.isEmpty()) {
                break;
            }
        }
        QCOMPARE(compact(lines.join(QString())), longName);
        QVERIFY2(lines.size() >= 2, qPrintable(lines.join(u'|')));
        QCOMPARE(fontOf(pages[1], th(u"คุณสม  ดี")), 16.0);
        if (const QString out = qEnvironmentVariable("WELFARE_LETTER_PDF"); !out.isEmpty())
            report::savePdf(pages, out); // for looking at by eye
    }

    void letterDate_data()
    {
        QTest::addColumn<QString>("curDate");
        QTest::addColumn<QString>("printed");
        QTest::newRow("leading zero dropped") << "05/10/2566" << th(u"5 ตุลาคม 2566");
        QTest::newRow("two-digit day") << "31/12/2567" << th(u"31 ธันวาคม 2567");
        QTest::newRow("January") << "01/01/2568" << th(u"1 มกราคม 2568");
    }
    void letterDate()
    {
        QFETCH(QString, curDate);
        QFETCH(QString, printed);
        QCOMPARE(LetterDateText(curDate), printed);
    }

    // Only what the login takes for a hash is withheld; a hand-written
    // password prints as stored, even one that looks unusual.
    void printedPassword_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("withheld");
        QTest::newRow("argon2id hash") << HashPassword(QStringLiteral("x")) << true;
        QTest::newRow("plain") << "1234" << false;
        QTest::newRow("plain with a dollar") << "$ecret" << false;
        QTest::newRow("empty") << "" << false;
    }
    void printedPassword()
    {
        QFETCH(QString, stored);
        QFETCH(bool, withheld);
        QCOMPARE(PrintedPassword(stored), withheld ? QString::fromUtf16(kHashedPasswordNotice) : stored);
        QCOMPARE(IsPasswordHash(stored), withheld);
        // The login agrees: a withheld value is never the password itself,
        // and an empty one lets no one in.
        QCOMPARE(PasswordMatches(stored, stored), !withheld && !stored.isEmpty());
    }

    void list_data()
    {
        QTest::addColumn<QString>("fact");   // empty: the box stays unticked
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("everyone below 980") << ""
                                            << QStringList{"1", "2", "3", "975", "976", "977", "978", "979"};
        QTest::newRow("one faculty") << "HQ" << QStringList{"2"};
        QTest::newRow("faculty without a name") << "ZZ" << QStringList{"3"};
        QTest::newRow("nobody") << "XX" << QStringList{};
    }
    void list()
    {
        QFETCH(QString, fact);
        QFETCH(QStringList, ids);
        Users u;
        Script s;
        auto w = u.open<TfrmPrint_User>();
        auto *grid = find<StringGrid>(w.get(), "StringGrid1");
        auto *box = find<QLineEdit>(w.get(), "edtFact_Code1");
        QVERIFY(!box->isEnabled());
        QVERIFY(box->text().isEmpty());
        // A list first, so that an empty one has something to clear.
        click(w.get(), "btnShow_data");
        QCOMPARE(grid->cell(1, 1), QStringLiteral("1"));
        if (!fact.isEmpty()) {
            find<QCheckBox>(w.get(), "CheckBox1")->setChecked(true);
            QVERIFY(box->isEnabled());
            type(w.get(), "edtFact_Code1", fact);
        }
        // The range boxes do not narrow the list.
        type(w.get(), "edtU_ID1", QStringLiteral("2"));
        type(w.get(), "edtU_ID2", QStringLiteral("2"));
        click(w.get(), "btnShow_data");
        QVERIFY(s.prompt.errors.isEmpty());
        QCOMPARE(grid->rowTexts(0), kUserListHeaders);
        QStringList shown;
        for (int r = 1; r <= grid->dataRowCount(); ++r)
            if (!grid->cell(1, r).isEmpty())
                shown << grid->cell(1, r);
        QCOMPARE(shown, ids);
        if (ids.isEmpty()) {
            // No stale user is left looking like a result.
            QCOMPARE(grid->rowCount(), 2);
            QCOMPARE(grid->rowTexts(1).join(QString()), QString());
            QCOMPARE(s.prompt.messages, QStringList{th(u"ไม่พบข้อมูลที่ต้องการ")});
        }
        if (ids.contains(QStringLiteral("1")))
            QCOMPARE(grid->rowTexts(1), (QStringList{"1", "1", th(u"สมชาย ใจดี"), th(u"นักวิชาการเงินและบัญชี"),
                                                     "0-2101-1", th(u"(SC)คณะวิทยาศาสตร์"),
                                                     th(u"เจ้าหน้าที่การเงินส่วนงาน")}));
        if (fact == QLatin1String("ZZ"))
            QCOMPARE(grid->rowTexts(1).mid(5), (QStringList{"(ZZ)", ""}));
        // Unticking disables the box and keeps its text.
        find<QCheckBox>(w.get(), "CheckBox1")->setChecked(false);
        QVERIFY(!box->isEnabled());
        QCOMPARE(box->text(), fact);
    }

    // Both windows from their menu items, as the administrator opens them.
    void fromTheMenu()
    {
        TestDatabase t;
        LoadDemoData(t.owner());
        Script s;
        MenuFrame m;
        QVERIFY(m.logIn(t.connect()));
        TfrmMain_Velmora &frame = m.frame;

        QWidget *print = m.open("N36");
        QVERIFY(print);
        QVERIFY(qobject_cast<TfrmPrint_User *>(print));
        click(print, "btnShow_data");
        QVERIFY(find<StringGrid>(print, "StringGrid1")->dataRowCount() >= 5);
        click(print, "btnPrint_Preview");
        QVERIFY2(s.prompt.errors.isEmpty(), qPrintable(s.prompt.errors.join('\n')));
        const report::PageModel &pages = s.preview.lastPages();
        QCOMPARE(letterNumbers(pages), (QStringList{"1", "2", "3", "4", "5"}));
        // The demo users' passwords are hashes: none is printed.
        QCOMPARE(joinAll(pages).count(QString::fromUtf16(kHashedPasswordNotice)), 5);
        QVERIFY(!joinAll(pages).contains(QStringLiteral("$argon2")));
        click(print, "btnExit");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(frame.mdiArea()->subWindowList().isEmpty());

        QWidget *form = m.open("N35");
        QVERIFY(form);
        QVERIFY(qobject_cast<TfrmNew_User *>(form));
        QWidget *panel2 = find<QWidget>(form, "Panel2");
        QWidget *panel3 = find<QWidget>(form, "Panel3");
        QVERIFY(!panel2->isHidden());
        QVERIFY(panel3->isHidden());
        // The form keeps no users: its working buttons change nothing.
        const int users = t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_USER")).toInt();
        for (const char *b : {"btnAdd_data", "btnEdit_Data", "btnSelect", "btnOk2", "btnSave3"})
            click(form, b);
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_USER")).toInt(), users);
        QVERIFY(s.prompt.messages.isEmpty() && s.prompt.errors.isEmpty());
        click(form, "btnCancel2");
        QVERIFY(panel2->isHidden());
        click(form, "btnExit");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(frame.mdiArea()->subWindowList().isEmpty());
    }
};

WELFARE_DB_TEST_MAIN(TestUsers)
#include "tst_users.moc"
