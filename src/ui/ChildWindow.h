#pragma once
// Base of every working window: it keeps the login values it was created
// with, the database, and closes itself on "กลับสู่เมนูหลัก".
#include "ui/WindowRegistry.h"

#include <QDateTime>
#include <QWidget>
#include <optional>

class QLabel;

namespace welfare {

class Prompt;

class ChildWindow : public QWidget {
    Q_OBJECT
public:
    explicit ChildWindow(const WindowContext &context, QWidget *parent = nullptr);

    const Session &session() const { return m_session; }
    Database &db() const { return *m_db; }
    // The connection a report reads through: the reading connection when
    // there is one, else db(); never written to. Read from a standby, the
    // window's foot says up to when the standby has replayed the primary's
    // changes (asked at each call, so each report shows its own).
    Database &readingDb();
    Prompt &prompt() const;

    // Runs an action; a database or file failure is shown in one error box
    // (the action's transaction has already rolled back).
    bool guarded(const std::function<void()> &action);

public slots:
    // Leaves the frame and closes this window only.
    void closeToMenu();

protected:
    // Call at the end of construction, once every control exists.
    void finishSetup();
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeReplayTime();

    Session m_session;
    Database *m_db;
    Database *m_readingDb;
    QLabel *m_replayTime = nullptr; // "L_Replay_Time", made when first needed
};

// The foot line of a report read from a standby: up to when the standby has
// replayed the primary's changes, in this workstation's time (the server
// may keep another zone); empty when not read from a standby.
QString StandbyReplayText(const std::optional<QDateTime> &replayed);

extern const char16_t kBackToMenu[]; // "กลับสู่เมนูหลัก"

} // namespace welfare
