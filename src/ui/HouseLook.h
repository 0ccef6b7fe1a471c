#pragma once
// How the program's widgets look and speak beyond what each window sets:
// boxes the clerk cannot change look read-only, and Qt's own texts (dialog
// buttons, file and print dialogs) are Thai.
class QApplication;
class QWidget;

namespace welfare {

// From now on every text box, spin box and text area that is read-only is
// drawn on the window colour, as the platform draws read-only fields, and
// looks editable again when it becomes editable.
void InstallReadOnlyLook(QApplication &app);
// True when `box` is drawn the read-only way.
bool LooksReadOnly(const QWidget *box);

// Loads the program's Thai translation of Qt's texts; false when the
// translation is missing from the program.
bool InstallThaiQtTexts(QApplication &app);

} // namespace welfare
