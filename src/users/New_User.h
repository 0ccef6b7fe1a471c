#pragma once
// The user form: an employee search and the user's details. Users are kept
// in the database by its administrator, so the form's working buttons
// change nothing; only its panels close.
#include "ui/ChildWindow.h"

namespace welfare {

class TfrmNew_User : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmNew_User(const WindowContext &context, QWidget *parent = nullptr);

private:
    QWidget *Panel2, *Panel3;
};

} // namespace welfare
