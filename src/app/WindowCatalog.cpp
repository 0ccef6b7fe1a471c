#include "app/Startup.h"
#include "ui/WindowRegistry.h"

namespace welfare {

void RegisterAllWindows(WindowRegistry &registry)
{
    Q_UNUSED(registry);
}

} // namespace welfare
