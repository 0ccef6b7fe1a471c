#include "ui/Prompt.h"

#include <QApplication>
#include <QGridLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTimer>

namespace welfare {

const char16_t kSystemTitle[] = u"ระบบสวัสดิการพนักงานส่วนงาน";

namespace {
MessageBoxPrompt g_messageBoxes;
Prompt *g_current = &g_messageBoxes;

QWidget *dialogParent() { return QApplication::activeWindow(); }

QMdiSubWindow *subWindowOf(QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w))
            return sub;
    return nullptr;
}

// One box at a time, titled with the system's name; the clerk comes back to
// where they were working when it closes.
int showBox(QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons,
            QMessageBox::StandardButton byDefault)
{
    const WorkPlace place;
    QMessageBox box(icon, QString::fromUtf16(kSystemTitle), MessageBoxText(text), buttons, dialogParent());
    box.setDefaultButton(byDefault);
    // Wide enough for the window frame to show the whole title beside its
    // buttons, however short the message.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        const int title = box.fontMetrics().horizontalAdvance(box.windowTitle()) * 6 / 5 + 120;
        grid->addItem(new QSpacerItem(title, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    const int answer = box.exec();
    place.restore();
    return answer;
}
} // namespace

QString MessageBoxText(const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

Prompt &CurrentPrompt() { return *g_current; }

Prompt *InstallPrompt(Prompt *prompt)
{
    Prompt *old = g_current;
    g_current = prompt ? prompt : &g_messageBoxes;
    return old;
}

WorkPlace::WorkPlace() : m_focus(QApplication::focusWidget()), m_window(QApplication::activeWindow())
{
    m_sub = subWindowOf(m_focus);
    if (!m_sub && m_window) {
        // Focus on no control (a button that disabled itself): the work
        // area's active window is where the clerk was.
        if (auto *area = m_window->findChild<QMdiArea *>())
            m_sub = area->activeSubWindow();
    }
}

void WorkPlace::apply(bool activate) const
{
    if (activate) {
        if (m_window && m_window->isVisible() && QApplication::activeWindow() != m_window)
            m_window->activateWindow();
    } else if (!m_window || QApplication::activeWindow() != m_window) {
        return; // another window (a preview the action opened) is in front now
    }
    if (m_sub && m_sub->mdiArea() && m_sub->isVisible() && m_sub->mdiArea()->activeSubWindow() != m_sub)
        m_sub->mdiArea()->setActiveSubWindow(m_sub);
    if (m_focus && m_focus->isVisible() && m_focus->isEnabled() && QApplication::focusWidget() != m_focus)
        m_focus->setFocus(Qt::ActiveWindowFocusReason);
}

void WorkPlace::restore() const
{
    apply(true);
    // The window system hands the activation back after the box has gone
    // and the work area then picks a window of its own: once more after it.
    const WorkPlace again = *this;
    for (int ms : {0, 150})
        QTimer::singleShot(ms, [again] {
            if (!QApplication::activeModalWidget())
                again.apply(false);
        });
}

void MessageBoxPrompt::inform(const QString &text)
{
    showBox(QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool MessageBoxPrompt::confirm(const QString &text)
{
    return showBox(QMessageBox::Question, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
           == QMessageBox::Ok;
}

void MessageBoxPrompt::error(const QString &text)
{
    showBox(QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

ScriptedPrompt::ScriptedPrompt() : m_previous(InstallPrompt(this)) {}
ScriptedPrompt::~ScriptedPrompt() { InstallPrompt(m_previous); }

} // namespace welfare
