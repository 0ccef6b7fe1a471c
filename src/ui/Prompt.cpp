#include "ui/Prompt.h"

#include <QApplication>
#include <QMessageBox>

namespace welfare {

namespace {
MessageBoxPrompt g_messageBoxes;
Prompt *g_current = &g_messageBoxes;

QWidget *dialogParent() { return QApplication::activeWindow(); }
} // namespace

QString MessageBoxText(const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

Prompt &CurrentPrompt() { return *g_current; }

Prompt *InstallPrompt(Prompt *prompt)
{
    Prompt *old = g_current;
    g_current = prompt ? prompt : &g_messageBoxes;
    return old;
}

void MessageBoxPrompt::inform(const QString &text)
{
    QMessageBox::information(dialogParent(), QApplication::applicationDisplayName(), MessageBoxText(text));
}

bool MessageBoxPrompt::confirm(const QString &text)
{
    return QMessageBox::question(dialogParent(), QApplication::applicationDisplayName(), MessageBoxText(text),
                                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
           == QMessageBox::Ok;
}

void MessageBoxPrompt::error(const QString &text)
{
    QMessageBox::critical(dialogParent(), QApplication::applicationDisplayName(), MessageBoxText(text));
}

ScriptedPrompt::ScriptedPrompt() : m_previous(InstallPrompt(this)) {}
ScriptedPrompt::~ScriptedPrompt() { InstallPrompt(m_previous); }

} // namespace welfare
