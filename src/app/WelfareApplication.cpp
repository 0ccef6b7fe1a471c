/*
 * Delivers every event through QApplication::notify and shows any escaping std::exception in an
 * error box, returning false.
 */
#include "app/WelfareApplication.h"
#include "ui/ErrorReport.h"
#include "ui/Prompt.h"

namespace welfare {

bool WelfareApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        CurrentPrompt().error(ReportError(e));
    }
    return false;
}

} // namespace welfare
