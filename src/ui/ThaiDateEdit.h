#pragma once
// A date picker whose text is dd/mm/yyyy with the Buddhist-era year, as the
// clerks write dates; the date behind it is an ordinary date.
//
// Typing overwrites digits in place and steps over the slashes, so a date
// typed over the whole text (selected or not) takes as typed. A typed text
// that is not a date, or a date outside the allowed range, is never
// replaced behind the clerk's back: leaving the box says so and keeps the
// text for correction. Enter and Tab leave the box in one press and judge
// the text as leaving it any other way does.
#include <QDateEdit>

namespace welfare {

class ThaiDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit ThaiDateEdit(QWidget *parent = nullptr);
    ThaiDateEdit(const QDate &date, QWidget *parent = nullptr);

    // True when the text is a date inside the range (the date then holds
    // it); otherwise tells the clerk why and returns false.
    bool acceptTyped();
    // The message for the current text; empty when the text is acceptable.
    QString typedProblem() const;

protected:
    QString textFromDateTime(const QDateTime &dt) const override;
    QDateTime dateTimeFromText(const QString &text) const override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void overwriteDigit(QChar digit);
    void blankDigit(bool before);
    void showTyped(const QString &text, int cursor);
    bool m_informing = false;
    bool m_refused = false; // left with a refused text: it stays on the way back
};

} // namespace welfare
