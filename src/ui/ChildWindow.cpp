/*
 * Base for working windows: it keeps the session and two database connections, and writing goes
 * through db(). readingDb returns the reading connection and, when that differs from db, shows or
 * refreshes a footer label giving the standby's replay time; resizeEvent keeps that label pinned
 * to the bottom. guarded turns a std::exception into an error box, and closeToMenu closes the MDI
 * frame when there is one.
 */
#include "ui/ChildWindow.h"
#include "common/ThaiDate.h"
#include "db/Database.h"
#include "ui/ErrorReport.h"
#include "ui/EnterAsTab.h"
#include "ui/Prompt.h"

#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>

namespace welfare {

const char16_t kBackToMenu[] = u"กลับสู่เมนูหลัก";

ChildWindow::ChildWindow(const WindowContext &context, QWidget *parent)
    : QWidget(parent), m_session(context.session), m_db(context.db),
      m_readingDb(context.readingDb ? context.readingDb : context.db)
{
    // Closing deletes the window, so a window is built fresh each time it is opened.
    setAttribute(Qt::WA_DeleteOnClose);
}

QString StandbyReplayText(const std::optional<QDateTime> &replayed)
{
    // Three cases: no value gives empty text, an invalid time gives the "time unknown" text, and a
    // valid time gives its date and time.
    if (!replayed)
        return {};
    if (!replayed->isValid())
        return QStringLiteral("ข้อมูลจากเครื่องสำรอง (ยังไม่ทราบเวลาที่ปรับปรุงล่าสุด)");
    return QStringLiteral("ข้อมูลจากเครื่องสำรอง ปรับปรุงถึงวันที่ ") + ThaiDateText(replayed->date())
           + QStringLiteral(" เวลา ") + TimeText(replayed->time()) + QStringLiteral(" น. (เวลาของเครื่องนี้)");
}

Database &ChildWindow::readingDb()
{
    // Same connection, no standby, so no footer label.
    if (m_readingDb == m_db)
        return *m_readingDb;
    const QString text = StandbyReplayText(m_readingDb->standbyReplayTime());
    // Made once the window has its layout (a window may read while it is
    // still being built), with room under the window's own controls.
    if (!m_replayTime && !text.isEmpty() && layout()) {
        m_replayTime = new QLabel(this);
        m_replayTime->setObjectName(QStringLiteral("L_Replay_Time"));
        m_replayTime->setStyleSheet(QStringLiteral("color: #8a4b00"));
        QMargins m = layout()->contentsMargins();
        m.setBottom(m.bottom() + m_replayTime->sizeHint().height() + 2);
        layout()->setContentsMargins(m);
    }
    if (m_replayTime) {
        m_replayTime->setText(text);
        m_replayTime->setVisible(!text.isEmpty());
        placeReplayTime();
    }
    return *m_readingDb;
}

void ChildWindow::placeReplayTime()
{
    if (!m_replayTime)
        return;
    m_replayTime->adjustSize();
    // 8 px from the left and 2 px above the bottom, raised so sibling widgets do not cover it.
    m_replayTime->move(8, height() - m_replayTime->height() - 2);
    m_replayTime->raise();
}

void ChildWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeReplayTime();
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
    // Inside an MDI sub-window the frame must close; closing only the widget would leave an empty
    // frame.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void ChildWindow::finishSetup() { EnableEnterAsTab(this); }

} // namespace welfare
