#pragma once
#include <QApplication>

namespace welfare {

// Catches what a window's action lets through (a database or file failure)
// and shows it in one error box; the action's transaction has rolled back.
class WelfareApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace welfare
