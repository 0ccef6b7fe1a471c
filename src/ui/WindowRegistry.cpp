#include "ui/WindowRegistry.h"

namespace welfare {

void WindowRegistry::add(const QString &className, WindowFactory factory)
{
    m_factories[className] = std::move(factory);
}

bool WindowRegistry::has(const QString &className) const { return m_factories.count(className) > 0; }

QWidget *WindowRegistry::create(const QString &className, const WindowContext &context) const
{
    const auto it = m_factories.find(className);
    return it == m_factories.end() ? nullptr : it->second(context);
}

} // namespace welfare
