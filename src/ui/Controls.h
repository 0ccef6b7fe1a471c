#pragma once
// The plain controls every window builds, named as the windows name them.
#include <QString>

#include <initializer_list>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace welfare {

QPushButton *MakeButton(QWidget *parent, const QString &name, const QString &caption);
// A text box of at most `maxLength` characters (0: no limit).
QLineEdit *MakeBox(QWidget *parent, const QString &name, int maxLength = 0, bool readOnly = false);

// Makes a text box drop control characters from what is typed or pasted
// and hold at most `maxLength` whole characters (0: no limit), counted and
// cut as LimitCharacters does. Use it instead of QLineEdit::setMaxLength,
// which counts UTF-16 units and cuts an emoji in half.
// Text the clerk types or pastes past the limit is refused with a message
// (LengthLimitText), so a name is never cut mid-word without a word.
void GuardTextBox(QLineEdit *box, int maxLength);
QString LengthLimitText(int maxLength);
// A citizen-ID box: digits, dashes and blanks as on the card, at most
// thirteen digits. Read it through CitizenIdDigits.
void GuardCitizenIdBox(QLineEdit *box);
QLineEdit *MakeReadOnlyBox(QWidget *parent, const QString &name);
// A panel that shows and hides beside others keeps its room while hidden,
// so the controls around it stay where the clerk's hand expects them.
void KeepPlaceWhenHidden(QWidget *panel);
// A panel that appears beside others (a balance or family panel): a group
// box with `title` (none when empty) that keeps its room while hidden.
QGroupBox *MakePanel(QWidget *parent, const QString &name, const QString &title = {});
// The given buttons one under another, kept to the top of their column (a
// report window's list / export / back buttons).
QVBoxLayout *ButtonColumn(std::initializer_list<QWidget *> buttons);

} // namespace welfare
