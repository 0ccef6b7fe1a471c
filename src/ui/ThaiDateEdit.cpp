#include "ui/ThaiDateEdit.h"
#include "common/ThaiDate.h"
#include "ui/Prompt.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QSignalBlocker>
#include <QTimer>

namespace welfare {

namespace {

constexpr int kLength = 10; // dd/mm/yyyy

bool isSlashAt(int pos) { return pos == 2 || pos == 5; }

// A full dd/mm/yyyy text of digits, whatever date it names.
bool wellFormed(const QString &text)
{
    if (text.size() != kLength)
        return false;
    for (int i = 0; i < kLength; ++i)
        if (isSlashAt(i) ? text.at(i) != QLatin1Char('/') : !text.at(i).isDigit() || text.at(i).unicode() > '9')
            return false;
    return true;
}

// The picker's calendar in Thai: Thai month and day names, weeks from
// Sunday, and the year of the Buddhist era in the heading. The toolkit has
// no Buddhist calendar, so the heading's year button is rewritten after
// every page change and offers Buddhist-era years itself.
class ThaiCalendar : public QCalendarWidget {
public:
    explicit ThaiCalendar(QWidget *parent) : QCalendarWidget(parent)
    {
        setObjectName(QStringLiteral("ThaiCalendar"));
        setLocale(QLocale(QLocale::Thai, QLocale::Thailand));
        setFirstDayOfWeek(Qt::Sunday);
        setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        m_year = findChild<QToolButton *>(QStringLiteral("qt_calendar_yearbutton"));
        if (m_year) {
            // Its own year box would show and take Christian-era years.
            m_year->disconnect();
            connect(m_year, &QToolButton::clicked, this, &ThaiCalendar::chooseYear);
        }
        connect(this, &QCalendarWidget::currentPageChanged, this, [this] { showBuddhistYear(); });
        showBuddhistYear();
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QCalendarWidget::showEvent(event);
        showBuddhistYear();
    }

private:
    void showBuddhistYear()
    {
        if (!m_year)
            return;
        const QString text = QString::number(yearShown() + kBuddhistOffset);
        if (m_year->text() != text)
            m_year->setText(text);
        // The toolkit sets its own text after the signal; once more after it.
        QTimer::singleShot(0, this, [this, text] {
            if (m_year && m_year->text() != text)
                m_year->setText(text);
        });
    }

    void chooseYear()
    {
        QMenu menu(this);
        const int shown = yearShown();
        for (int y = shown - 5; y <= shown + 5; ++y) {
            if (y < minimumDate().year() || y > maximumDate().year())
                continue;
            QAction *a = menu.addAction(QString::number(y + kBuddhistOffset));
            a->setCheckable(true);
            a->setChecked(y == shown);
            a->setData(y);
        }
        if (QAction *chosen = menu.exec(m_year->mapToGlobal(QPoint(0, m_year->height()))))
            setCurrentPage(chosen->data().toInt(), monthShown());
    }

    QToolButton *m_year = nullptr;
};

} // namespace

ThaiDateEdit::ThaiDateEdit(QWidget *parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    setCalendarWidget(new ThaiCalendar(this));
    // The years a clerk can mean; the picker's own limit (AD 9999) would
    // read as the year 10542 in a message.
    setDateRange(QDate(kFirstThaiYear - kBuddhistOffset, 1, 1), QDate(kLastThaiYear - kBuddhistOffset, 12, 31));
}

ThaiDateEdit::ThaiDateEdit(const QDate &date, QWidget *parent) : ThaiDateEdit(parent) { setDate(date); }

QString ThaiDateEdit::textFromDateTime(const QDateTime &dt) const { return ThaiDateText(dt.date()); }

QDateTime ThaiDateEdit::dateTimeFromText(const QString &text) const
{
    return QDateTime(DateFromThaiText(text), QTime(0, 0));
}

QValidator::State ThaiDateEdit::validate(QString &input, int &) const
{
    if (wellFormed(input)) {
        const QDate d = DateFromThaiText(input);
        if (d.isValid() && d >= minimumDate() && d <= maximumDate())
            return QValidator::Acceptable;
    }
    // Anything of the right length stays as typed until the clerk leaves
    // the box; only then is it judged.
    return input.size() <= kLength ? QValidator::Intermediate : QValidator::Invalid;
}

// The picker would put its last good date back when the box loses focus
// with a wrong one; the text stays as typed and acceptTyped() says why.
void ThaiDateEdit::fixup(QString &) const {}

QString ThaiDateEdit::typedProblem() const
{
    const QString text = lineEdit()->text();
    const QDate d = wellFormed(text) ? DateFromThaiText(text) : QDate();
    if (!d.isValid() || !ThaiDateProblem(text).isEmpty())
        return ThaiDateProblem(text);
    if (d < minimumDate() || d > maximumDate())
        return QStringLiteral("วันที่ต้องอยู่ระหว่าง ") + ThaiDateText(minimumDate()) + QStringLiteral(" ถึง ")
               + ThaiDateText(maximumDate());
    return {};
}

bool ThaiDateEdit::acceptTyped()
{
    const QString problem = typedProblem();
    if (problem.isEmpty()) {
        setDate(DateFromThaiText(lineEdit()->text()));
        return true;
    }
    if (!m_informing) {
        m_informing = true;
        CurrentPrompt().inform(problem);
        m_informing = false;
    }
    return false;
}

void ThaiDateEdit::overwriteDigit(QChar digit)
{
    QLineEdit *edit = lineEdit();

    QString text = edit->text();
    if (text.size() != kLength)
        text = ThaiDateText(date());
    int pos = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    if (isSlashAt(pos))
        ++pos;
    if (pos >= kLength)
        return;
    text[pos] = digit;
    ++pos;
    if (isSlashAt(pos))
        ++pos;
    showTyped(text, pos);
}

// The picker's own section logic judges (and reverts) a text whenever the
// cursor moves between parts of the date; a text being typed is judged only
// when the clerk leaves the box or presses Enter, so the line edit changes
// quietly here and the date takes the text then.
void ThaiDateEdit::showTyped(const QString &text, int cursor)
{
    QLineEdit *edit = lineEdit();
    const QSignalBlocker quiet(edit);
    edit->setText(text);
    edit->setCursorPosition(cursor);
}

void ThaiDateEdit::blankDigit(bool before)
{
    QLineEdit *edit = lineEdit();
    QString text = edit->text();
    if (text.size() != kLength)
        return;
    int pos = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    if (before && !edit->hasSelectedText()) {
        --pos;
        if (isSlashAt(pos))
            --pos;
    } else if (isSlashAt(pos)) {
        ++pos;
    }
    if (pos < 0 || pos >= kLength)
        return;
    text[pos] = QLatin1Char(' ');
    showTyped(text, pos);
}

void ThaiDateEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && typed.size() == 1 && typed.at(0) >= QLatin1Char('0') && typed.at(0) <= QLatin1Char('9')) {
        overwriteDigit(typed.at(0));
        event->accept();
        return;
    }
    if (plain && typed == QLatin1String("/")) {
        // A slash moves to the start of the next part of the date.
        // Right after a slash (stepped over already) it is the slash typed.
        QLineEdit *edit = lineEdit();
        const int pos = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        const int to = (pos == 3 || pos == 6) ? pos : pos <= 2 ? 3 : pos <= 5 ? 6 : pos;
        const QSignalBlocker quiet(edit);
        edit->setCursorPosition(to);
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
        blankDigit(true);
        event->accept();
        return;
    case Qt::Key_Delete:
        blankDigit(false);
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!acceptTyped()) {
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    // Other printable text (letters, Thai) has no place in a date.
    if (plain && !typed.isEmpty() && typed.at(0).isPrint()) {
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

// The picker's own Tab steps day → month → year and fixes a wrong day up
// to the month's last (31/02 → 28/02) on the way; Enter arrives here as a
// Tab too. Both leave the box at once, and only with a date that holds.
bool ThaiDateEdit::focusNextPrevChild(bool next)
{
    if (!acceptTyped())
        return true;
    return QWidget::focusNextPrevChild(next);
}

void ThaiDateEdit::focusInEvent(QFocusEvent *event)
{
    // Coming back to a refused text, the picker would show its last good
    // date again; the clerk is brought back to correct what they typed.
    const QString typed = lineEdit()->text();
    QDateEdit::focusInEvent(event);
    if (m_refused && lineEdit()->text() != typed)
        showTyped(typed, 0);
    m_refused = false;
}

void ThaiDateEdit::focusOutEvent(QFocusEvent *event)
{
    if (m_informing)
        return; // the message box took the focus; the text stays as typed
    if (typedProblem().isEmpty()) {
        setDate(DateFromThaiText(lineEdit()->text()));
        QDateEdit::focusOutEvent(event);
        return;
    }
    // Keep the text as typed and bring the clerk back to it.
    m_refused = true;
    acceptTyped();
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && isEnabled())
            setFocus(Qt::OtherFocusReason);
    });
}

} // namespace welfare
