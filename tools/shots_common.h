#pragma once
// What the screenshot tools share: the program's frame started as main()
// starts it, on a demo database, and the grabbing of the whole screen.
#include "app/Main_Velmora.h"
#include "report/Preview.h"
#include "ui/WindowRegistry.h"

#include <QDir>

class QApplication;
class QWidget;

namespace welfare::shots {

// The folder the pictures and the database go to.
extern QDir out;

void settle(int ms = 400);
// Grabs the screen into <out>/<name>.png and prints the path.
void shoot(const QString &name);
// Clicks the first visible, enabled button of that name in `w`.
void click(QWidget *w, const char *name);
// Closes every window in the frame.
void closeAll(TfrmMain_Velmora &frame);

namespace detail {
// The program's Thai texts and look, and every window registered, before
// the frame is made.
struct Prepared {
    Prepared(QApplication &app, int argc, char **argv);
    WindowRegistry registry;
};
} // namespace detail

// The frame with the program's Thai texts, look and preview, shown on the
// whole screen. `out` becomes the first argument's folder (else the working
// folder).
class ShotsFrame : private detail::Prepared {
public:
    ShotsFrame(QApplication &app, int argc, char **argv);
    // Starts on the database <out>/<fileName>, made afresh with the demo
    // data when `fresh`, or the one an earlier run left behind.
    bool start(const QString &fileName, bool fresh);
    // Logs in as a demo user.
    void login(const QString &user);
    QString databasePath() const { return m_url; }

    TfrmMain_Velmora frame;

private:
    report::WindowPreview m_preview;
    QString m_url;
};

} // namespace welfare::shots
