#pragma once
// The program's frame with every window registered and a user logged in,
// for tests that open windows from their menu items as a clerk does.
// Header only: the tests that use it link the app and window catalog.
#include "app/Main_Velmora.h"
#include "app/Startup.h"
#include "db/DemoData.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <memory>

namespace welfare::test {

class MenuFrame {
public:
    // Starts the frame on `db` and logs in; false when either fails.
    bool logIn(std::unique_ptr<Database> db, const QString &user = QStringLiteral("admin"),
               const QString &password = QLatin1String(kDemoPassword))
    {
        if (!frame.start(std::move(db)))
            return false;
        auto *name = frame.findChild<QLineEdit *>(QStringLiteral("edtUser_Name"));
        auto *pass = frame.findChild<QLineEdit *>(QStringLiteral("edtPassword"));
        auto *ok = frame.findChild<QPushButton *>(QStringLiteral("btnOK"));
        if (!name || !pass || !ok)
            return false;
        name->setText(user);
        pass->setText(password);
        ok->click();
        return true;
    }

    // Triggers the menu item and returns the one child window it opened;
    // null when the item is missing or disabled or opened no single window.
    QWidget *open(const QString &item)
    {
        QAction *action = frame.menuAction(item);
        if (!action || !action->isEnabled())
            return nullptr;
        action->trigger();
        const auto subs = frame.mdiArea()->subWindowList();
        return subs.size() == 1 ? subs.first()->widget() : nullptr;
    }

private:
    static WindowRegistry everyWindow()
    {
        WindowRegistry registry;
        RegisterAllWindows(registry);
        return registry;
    }
    WindowRegistry m_registry = everyWindow();   // filled before the frame reads it

public:
    TfrmMain_Velmora frame{m_registry};
};

} // namespace welfare::test
