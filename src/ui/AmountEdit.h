#pragma once
#include <QLineEdit>
#include <optional>

namespace welfare {

// A money box: right-aligned; it takes only digits, commas and one decimal
// point with at most two decimals, and on Enter its text is rewritten with
// thousands separators and two decimals, as the amount will be stored.
class AmountEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit AmountEdit(QWidget *parent = nullptr);
    // Rewrites the text when it is an amount; leaves anything else alone.
    void reformat();
    // The amount as read by ReadAmount (whole satang), or nothing.
    std::optional<double> amount() const;
    // Why the text is no amount (empty when it is one).
    QString problem() const;
    void setAmount(double value);
};

} // namespace welfare
