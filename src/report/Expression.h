#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace welfare::report {

// Formats a number with a Delphi-style float mask such as "#,###.00":
// ',' groups thousands, the count of '0'/'#' after '.' gives the decimals,
// '0's force digits. Zero under "#,###.00" is ".00".
QString formatMask(double value, const QString& mask);

// The mask the documents print money with: the "#,###.00" of the old
// layouts, but with a forced units digit, so a zero reads 0.00, not .00.
inline const QString kMoneyMask = QStringLiteral("#,##0.00");

// True when the value is a number (integer, floating or decimal), the only
// values a mask applies to.
bool isNumeric(const QVariant& value);

// Display text of a column value as the database hands it back.
QString displayText(const QVariant& value);

// Text of a field or expression value: numbers go through the mask when
// there is one; a missing value or one the mask cannot convert prints nothing.
QString formatValue(const std::optional<QVariant>& value, const QString& mask);

// The layouts' small expression language: column references
// ("Adoquery1.Emp_F_Name", dataset and column matched without regard to
// case), quoted literals, '+' joining texts and SUM(column reference).
class Expression {
public:
    struct Term {
        enum Kind { Column, Literal, Sum } kind = Literal;
        QString text;   // column name or literal text
    };

    // Throws LayoutError on anything outside the language.
    static Expression parse(const QString& source, const QString& datasetName);

    const std::vector<Term>& terms() const { return terms_; }
    const QString& source() const { return source_; }

    using ColumnLookup = std::function<std::optional<QVariant>(const QString& column)>;
    using SumLookup = std::function<double(const QString& column)>;

    // A lone column or SUM keeps its value (so a mask can apply); several
    // terms join as text. A missing column contributes nothing.
    std::optional<QVariant> evaluate(const ColumnLookup& column, const SumLookup& sum) const;

private:
    QString source_;
    std::vector<Term> terms_;
};

} // namespace welfare::report
