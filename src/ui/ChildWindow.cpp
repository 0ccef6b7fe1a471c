#include "ui/ChildWindow.h"
#include "ui/ErrorReport.h"
#include "ui/EnterAsTab.h"
#include "ui/Prompt.h"

#include <QMdiSubWindow>

namespace welfare {

const char16_t kBackToMenu[] = u"กลับสู่เมนูหลัก";

ChildWindow::ChildWindow(const WindowContext &context, QWidget *parent)
    : QWidget(parent), m_session(context.session), m_db(context.db)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

Prompt &ChildWindow::prompt() const { return CurrentPrompt(); }

bool ChildWindow::guarded(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const std::exception &e) {
        prompt().error(ReportError(e));
    }
    return false;
}

void ChildWindow::closeToMenu()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void ChildWindow::finishSetup() { EnableEnterAsTab(this); }

} // namespace welfare
