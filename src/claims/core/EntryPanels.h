#pragma once
// The pieces of the claim entries that take one claim per employee without
// a receipt grid (education, other welfare): the search panel with the claim
// date, the employee's read-only boxes, the save and exit buttons, and the
// confirm-save-tell sequence. Each window lays out its own claim details.
#include <QList>
#include <QString>

#include <functional>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace welfare {

class ChildWindow;
class EmployeeSearchBlock;
class ThaiDateEdit;
struct EmployeeSearchConfig;

// The window's heading, in the enlarged bold face.
QLabel *EntryHeading(const QString &text, QWidget *parent);

// An empty panel named `name` whose layout has no margins.
QWidget *NewEntryPanel(QWidget *parent, const QString &name, QVBoxLayout *&layout);

// "Panel2": the heading, the employee search (its exit closes the window)
// and a row with "วันที่เบิก" (always the workstation's date); the window
// adds its own controls to the row.
struct EntrySearchPanel {
    QWidget *panel = nullptr;
    EmployeeSearchBlock *search = nullptr;
    ThaiDateEdit *claimDate = nullptr; // "cmbDate_Berg1"
    QHBoxLayout *row = nullptr;
};
EntrySearchPanel BuildEntrySearchPanel(ChildWindow *window, const QString &heading,
                                       const EmployeeSearchConfig &config);

// "ประวัติพนักงาน": one read-only box per entry, three to a row.
struct EntryBox {
    const char16_t *caption;
    const char *name;
    QLineEdit **box;
};
QGroupBox *EmployeeHistoryBox(QWidget *parent, const QList<EntryBox> &boxes);

// "บันทึกข้อมูล" (btnSave3) and "ออก" (btnCancel3) at the right of a row.
QHBoxLayout *SaveAndExitRow(QWidget *panel, QPushButton *&save, QPushButton *&exit);

// A refusal is shown and nothing is asked; otherwise "ยืนยันการบันทึกข้อมูล "
// is asked and `save` runs (returning its refusal, empty when saved) under
// the window's error guard; a save says "ทำการบันทึกข้อมูลเรียบร้อยแล้ว".
// True when the claim was saved.
bool ConfirmAndSave(ChildWindow &window, const QString &refusal, const std::function<QString()> &save);

} // namespace welfare
