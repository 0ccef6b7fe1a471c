/*
 * Draws read-only text widgets on the window colour through an application-wide event filter, and
 * loads Qt's Thai texts. On each Polish or ReadOnlyChange of a line edit, spin box or text area,
 * follow() sets the palette's Base to the style's Window colour when the widget is read-only and
 * to Base otherwise. LooksReadOnly makes the same comparison.
 */
#include "ui/HouseLook.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTranslator>

namespace welfare {

namespace {

bool isReadOnly(const QWidget *w)
{
    if (const auto *e = qobject_cast<const QLineEdit *>(w))
        return e->isReadOnly();
    if (const auto *s = qobject_cast<const QAbstractSpinBox *>(w))
        return s->isReadOnly();
    if (const auto *t = qobject_cast<const QTextEdit *>(w))
        return t->isReadOnly();
    if (const auto *p = qobject_cast<const QPlainTextEdit *>(w))
        return p->isReadOnly();
    return false;
}

bool isBox(const QObject *o)
{
    return qobject_cast<const QLineEdit *>(o) || qobject_cast<const QAbstractSpinBox *>(o)
           || qobject_cast<const QTextEdit *>(o) || qobject_cast<const QPlainTextEdit *>(o);
}

void follow(QWidget *w)
{
    // A spin box's line edit follows its spin box.
    if (qobject_cast<QLineEdit *>(w) && qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
        return;
    QPalette p = w->palette();
    const QPalette plain = QApplication::palette(w);
    const QColor want = isReadOnly(w) ? plain.color(QPalette::Window) : plain.color(QPalette::Base);
    // Returning when the colour already matches avoids writing a palette on every polish.
    if (p.color(QPalette::Active, QPalette::Base) == want)
        return;
    p.setColor(QPalette::Base, want);
    w->setPalette(p);
    // The filter skips a spin box's inner edit, so the inner edit is given the same palette here.
    if (auto *s = qobject_cast<QAbstractSpinBox *>(w))
        if (auto *inner = s->findChild<QLineEdit *>())
            inner->setPalette(p);
}

class ReadOnlyLook : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() == QEvent::Polish || event->type() == QEvent::ReadOnlyChange) && isBox(watched))
            follow(static_cast<QWidget *>(watched));
        // Always false, so every event goes on to its widget.
        return false;
    }
};

} // namespace

void InstallReadOnlyLook(QApplication &app)
{
    // The static pointer makes any later call install nothing.
    static ReadOnlyLook *look = nullptr;
    if (!look) {
        look = new ReadOnlyLook(&app);
        app.installEventFilter(look);
    }
}

bool LooksReadOnly(const QWidget *box)
{
    return box->palette().color(QPalette::Active, QPalette::Base)
           == QApplication::palette(box).color(QPalette::Window);
}

bool InstallThaiQtTexts(QApplication &app)
{
    static QTranslator *thai = nullptr;
    if (thai)
        return true;
    auto *t = new QTranslator(&app);
    // On a failed load the translator is deleted and the locale is left alone, so a later call
    // tries again.
    if (!t->load(QStringLiteral(":/i18n/qt_th.qm"))) {
        delete t;
        return false;
    }
    app.installTranslator(t);
    thai = t;
    // The toolkit's own dialogs (file types, sizes, dates, calendars) speak
    // the program's language.
    QLocale::setDefault(QLocale(QLocale::Thai, QLocale::Thailand));
    return true;
}

} // namespace welfare
