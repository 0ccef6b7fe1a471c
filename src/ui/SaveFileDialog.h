#pragma once
// The save dialog of every export, PDF and picture. It is the toolkit's own
// dialog rather than the desktop's, whose language the program does not
// choose, and it shows sizes, dates and file types in Thai: the toolkit
// takes those from the system's locale and the shared MIME database, which
// give "KiB", "14 Dec 2026 02:35:15" and "PDF document" whatever the
// program's language.
#include <QFileDialog>

namespace welfare {

class SaveFileDialog : public QFileDialog {
public:
    // `offered`: the file name proposed, with its folder.
    SaveFileDialog(QWidget *parent, const QString &caption, const QString &offered, const QString &filter);

    // The file chosen, or an empty text when the clerk cancelled.
    static QString ask(QWidget *parent, const QString &caption, const QString &offered, const QString &filter);
};

} // namespace welfare
