#pragma once
// Base of every working window: it keeps the login values it was created
// with, the database, and closes itself on "กลับสู่เมนูหลัก".
#include "ui/WindowRegistry.h"

#include <QWidget>

namespace welfare {

class Prompt;

class ChildWindow : public QWidget {
    Q_OBJECT
public:
    explicit ChildWindow(const WindowContext &context, QWidget *parent = nullptr);

    const Session &session() const { return m_session; }
    Database &db() const { return *m_db; }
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

private:
    Session m_session;
    Database *m_db;
};

extern const char16_t kBackToMenu[]; // "กลับสู่เมนูหลัก"

} // namespace welfare
