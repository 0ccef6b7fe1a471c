#include "app/WelfareApplication.h"
#include "db/DbError.h"
#include "ui/Prompt.h"

namespace welfare {

bool WelfareApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError &e) {
        CurrentPrompt().error(e.text());
    } catch (const std::exception &e) {
        CurrentPrompt().error(QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace welfare
