#pragma once
#include <QLineEdit>
#include <optional>

namespace welfare {

// A money box: right-aligned; it takes digits, commas and one decimal point
// with at most two decimals (and a leading minus where negatives are
// allowed), and on Enter its text is rewritten with thousands separators
// and two decimals, as the amount will be stored. A typed or pasted
// character it cannot take is refused with a Thai message, never dropped
// silently: a clerk who types "-100" must not end up with 100.
class AmountEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit AmountEdit(QWidget *parent = nullptr);
    // Negatives refused (the default) say `refusal` when a minus is typed;
    // an empty text keeps the general message.
    void setNegativeAllowed(bool allowed, const QString &refusal = {});
    bool negativeAllowed() const { return m_negative; }
    // Rewrites the text when it is an amount; leaves anything else alone.
    void reformat();
    // The amount as read by ReadAmount (whole satang), or nothing.
    std::optional<double> amount() const;
    // Why the text is no amount (empty when it is one).
    QString problem() const;
    void setAmount(double value);

    static QString negativeMessage();   // "จำนวนเงินต้องไม่ติดลบ"

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void refuse(const QString &typed);
    QString m_refusal;
    bool m_negative = false;
};

} // namespace welfare
