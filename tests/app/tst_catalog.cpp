#include "TestDatabase.h"
#include "app/Main_Velmora.h"
#include "app/MenuTree.h"
#include "app/Startup.h"
#include "db/DemoData.h"
#include "report/Preview.h"
#include "ui/Prompt.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

using namespace welfare;
using welfare::test::TestDatabase;

class TestCatalog : public QObject {
    Q_OBJECT
private slots:
    // Every enabled window item of the menu opens its window, in the mode the
    // item sets, and the window closes again through "กลับสู่เมนูหลัก".
    void everyRegisteredWindowOpens()
    {
        TestDatabase t;
        LoadDemoData(t.db());
        ScriptedPrompt prompt;
        report::RecordingPreview preview;
        report::Preview *old = report::Preview::install(&preview);
        WindowRegistry registry;
        RegisterAllWindows(registry);
        TfrmMain_Velmora frame(registry);
        QVERIFY(frame.start(t.connect()));
        frame.findChild<QLineEdit *>("edtUser_Name")->setText("admin");
        frame.findChild<QLineEdit *>("edtPassword")->setText(kDemoPassword);
        frame.findChild<QPushButton *>("btnOK")->click();

        int opened = 0;
        for (const MenuItemDef &m : MenuTree()) {
            if (m.kind != MenuKind::Window)
                continue;
            QAction *action = frame.menuAction(m.name);
            QCOMPARE(action->isEnabled(), registry.has(m.window));
            if (!action->isEnabled())
                continue;
            action->trigger();
            const auto subs = frame.mdiArea()->subWindowList();
            QVERIFY2(subs.size() == 1, m.name);
            QWidget *w = subs.first()->widget();
            QCOMPARE(QString(w->metaObject()->className()).section("::", -1), QString(m.window));
            if (m.entryMode)
                QCOMPARE(frame.session().entryMode, QString(m.entryMode));
            // The exit button that is showing (some windows keep one per step).
            QPushButton *exit = nullptr;
            for (QPushButton *b : w->findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("กลับสู่เมนูหลัก") && b->isVisibleTo(w) && b->isEnabled()) {
                    exit = b;
                    break;
                }
            QVERIFY2(exit, m.name);
            exit->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY2(frame.mdiArea()->subWindowList().isEmpty(), m.name);
            ++opened;
        }
        qInfo() << "windows opened from the menu:" << opened;
        QVERIFY(prompt.errors.isEmpty());
        report::Preview::install(old);
    }
};

WELFARE_DB_TEST_MAIN(TestCatalog)
#include "tst_catalog.moc"
