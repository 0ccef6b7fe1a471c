#pragma once
// Windows never open message boxes themselves: they ask the installed
// Prompt. The program installs message boxes; tests install a script.
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class QMdiSubWindow;
class QWidget;

namespace welfare {

class Prompt {
public:
    virtual ~Prompt() = default;
    virtual void inform(const QString &text) = 0;
    // OK / Cancel question; true for OK.
    virtual bool confirm(const QString &text) = 0;
    // A failure the user cannot mend here (database or file error).
    virtual void error(const QString &text) { inform(text); }
};

Prompt &CurrentPrompt();
// Installs `prompt` (not owned) and returns the one it replaces.
Prompt *InstallPrompt(Prompt *prompt);

// The text as a message box shows it. The messages break their lines with a
// carriage return, as the old boxes did; a Qt label breaks only on a line
// feed, so each CR (alone or before an LF) becomes one line break.
QString MessageBoxText(const QString &text);

// The system's name, the title of every message box.
extern const char16_t kSystemTitle[]; // "ระบบสวัสดิการพนักงานส่วนงาน"

// Where the clerk is working: the focused control and the work area's
// window that holds it. A message box takes the activation away; when it
// closes, the work area would hand it to whichever window it last
// activated on its own, so the window that raised the message can drop
// behind an earlier one. restore() brings that window to the front and the
// focus back to the control (again once the activation has settled).
class WorkPlace {
public:
    WorkPlace(); // where the clerk is now
    void restore() const;

private:
    void apply(bool activate) const;
    QPointer<QWidget> m_focus;
    QPointer<QMdiSubWindow> m_sub;
    QPointer<QWidget> m_window;
};

class MessageBoxPrompt : public Prompt {
public:
    void inform(const QString &text) override;
    bool confirm(const QString &text) override;
    void error(const QString &text) override;
};

// Records every text; confirmations take the queued answers (true when the
// queue is empty).
class ScriptedPrompt : public Prompt {
public:
    ScriptedPrompt();
    ~ScriptedPrompt() override;
    void inform(const QString &text) override { messages << text; }
    bool confirm(const QString &text) override
    {
        questions << text;
        return answers.isEmpty() ? true : answers.takeFirst();
    }
    void error(const QString &text) override { errors << text; }
    void clear() { messages.clear(); questions.clear(); errors.clear(); answers.clear(); }

    QStringList messages;
    QStringList questions;
    QStringList errors;
    QList<bool> answers;

private:
    Prompt *m_previous;
};

} // namespace welfare
