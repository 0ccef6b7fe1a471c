#pragma once
#include <QLineEdit>
#include <optional>

namespace welfare {

// A money box: right-aligned, and on Enter its text is rewritten with
// thousands separators and two decimals.
class AmountEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit AmountEdit(QWidget *parent = nullptr);
    // Rewrites the text when it is a number; leaves anything else alone.
    void reformat();
    std::optional<double> amount() const;
    void setAmount(double value);
};

} // namespace welfare
