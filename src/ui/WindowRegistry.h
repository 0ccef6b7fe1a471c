#pragma once
// Window classes by name, so that the menu table can say which window an
// item opens. Each feature folder registers its windows at start-up.
#include "common/Session.h"

#include <QString>
#include <functional>
#include <map>

class QWidget;

namespace welfare {

class Database;

// What a window receives when it is created.
struct WindowContext {
    Session session;   // a copy: later menu choices do not change it
    Database *db = nullptr;
    // Where enquiries, registers, statistics and exports read (a standby,
    // when the settings name one); null: they read through db.
    Database *readingDb = nullptr;
};

using WindowFactory = std::function<QWidget *(const WindowContext &)>;

// Whether the session's user may open the window class.
using WindowAccess = std::function<bool(const QString &className, const Session &session)>;

class WindowRegistry {
public:
    void add(const QString &className, WindowFactory factory);
    bool has(const QString &className) const;
    // Every window opens through here, from the menu or from anywhere else:
    // when the access rule refuses the session's user, the user is told so
    // and nothing opens (nullptr).
    QWidget *create(const QString &className, const WindowContext &context) const;
    void setAccess(WindowAccess access) { m_access = std::move(access); }

private:
    std::map<QString, WindowFactory> m_factories;
    WindowAccess m_access;
};

extern const char16_t kWindowNotAllowedMessage[]; // "ท่านไม่มีสิทธิ์ใช้งานหน้าจอนี้" 

} // namespace welfare
