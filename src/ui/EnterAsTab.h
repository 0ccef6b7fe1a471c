#pragma once
class QWidget;

namespace welfare {

// Enter in an input box moves the focus on as Tab does (amount boxes
// reformat first); Enter on a focused button presses it.
void EnableEnterAsTab(QWidget *root);
void EnableEnterAsTabOn(QWidget *widget);

} // namespace welfare
