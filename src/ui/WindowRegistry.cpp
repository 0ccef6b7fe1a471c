/*
 * Keeps one factory per window class name and builds windows through it. When an access rule is
 * set it is checked first; a refused user is told so and gets no window.
 */
#include "ui/WindowRegistry.h"
#include "ui/Prompt.h"

namespace welfare {

void WindowRegistry::add(const QString &className, WindowFactory factory)
{
    // Adding a name that is already registered replaces its factory.
    m_factories[className] = std::move(factory);
}

bool WindowRegistry::has(const QString &className) const { return m_factories.count(className) > 0; }

const char16_t kWindowNotAllowedMessage[] = u"ท่านไม่มีสิทธิ์ใช้งานหน้าจอนี้";

QWidget *WindowRegistry::create(const QString &className, const WindowContext &context) const
{
    const auto it = m_factories.find(className);
    if (it == m_factories.end())
        return nullptr;
    if (m_access && !m_access(className, context.session)) {
        CurrentPrompt().inform(QString::fromUtf16(kWindowNotAllowedMessage));
        return nullptr;
    }
    return it->second(context);
}

} // namespace welfare
