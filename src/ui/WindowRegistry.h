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
};

using WindowFactory = std::function<QWidget *(const WindowContext &)>;

class WindowRegistry {
public:
    void add(const QString &className, WindowFactory factory);
    bool has(const QString &className) const;
    QWidget *create(const QString &className, const WindowContext &context) const;

private:
    std::map<QString, WindowFactory> m_factories;
};

} // namespace welfare
