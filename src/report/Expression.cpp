/*
 * Turns report values into printed text and implements the layouts' expression language.
 * formatMask applies a numeric mask, and formatValue decides between masked and plain display
 * text. parse turns source text into a flat list of column, SUM and literal terms separated by
 * '+'. evaluate resolves those terms through caller-supplied lookups for columns and running sums.
 * Parse errors throw LayoutError quoting the source.
 */
#include "report/Expression.h"

#include "report/ReportLayout.h"

#include <cmath>

namespace welfare::report {

QString formatMask(double value, const QString& mask)
{
    const qsizetype point = mask.indexOf(u'.');
    const QString intPart = point < 0 ? mask : mask.left(point);
    const QString decPart = point < 0 ? QString() : mask.mid(point + 1);
    const bool grouping = intPart.contains(u',');
    // Example: 1234.5 under "#,##0.00" gives minInt 1, minDec 2 and maxDec 2, so the digits
    // "1234.50" are grouped to "1,234.50".
    const int minInt = int(intPart.count(u'0'));
    const int minDec = int(decPart.count(u'0'));
    const int maxDec = int(decPart.count(u'0') + decPart.count(u'#'));

    // Round half away from zero, as money is rounded on paper.
    const double scale = std::pow(10.0, maxDec);
    // The absolute value is rounded so the sign can be added afterwards; a negative that rounds to
    // zero, such as -0.001 under "0.00", prints without a minus.
    const double rounded = std::round(std::fabs(value) * scale) / scale;
    QString digits = QString::number(rounded, 'f', maxDec);
    QString whole = digits;
    QString fraction;
    if (maxDec > 0) {
        const qsizetype p = digits.indexOf(u'.');
        whole = digits.left(p);
        fraction = digits.mid(p + 1);
        // Trailing zeros beyond the forced '0' decimals are dropped: 2.5 under "0.##" prints
        // "2.5", and 3 prints "3" with no point.
        while (fraction.size() > minDec && fraction.endsWith(u'0'))
            fraction.chop(1);
    }
    if (whole == u"0" && minInt == 0)
        whole.clear();
    while (whole.size() < minInt)
        whole.prepend(u'0');
    if (grouping) {
        // Commas go in from the right every three digits: "1234567" becomes "1234,567", then
        // "1,234,567".
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, u',');
    }
    QString out = whole;
    if (!fraction.isEmpty())
        out += u'.' + fraction;
    if (value < 0 && rounded != 0)
        out.prepend(u'-');
    return out;
}

bool isNumeric(const QVariant& value)
{
    // Only these integer and floating metatypes count; a string holding digits is not numeric, so
    // no mask applies to it.
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString displayText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    const int id = value.metaType().id();
    if (id == QMetaType::Double || id == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

QString formatValue(const std::optional<QVariant>& value, const QString& mask)
{
    if (!value || value->isNull())
        return {};
    if (!mask.isEmpty() && isNumeric(*value)) {
        bool ok = false;
        const double d = value->toDouble(&ok);
        // Infinite or NaN values print nothing.
        return ok && std::isfinite(d) ? formatMask(d, mask) : QString();
    }
    return displayText(*value);
}

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

Expression Expression::parse(const QString& source, const QString& datasetName)
{
    Expression e;
    e.source_ = source;
    const auto fail = [&](const QString& why) {
        throw LayoutError(QStringLiteral("expression \"%1\": %2").arg(source, why).toStdString());
    };
    qsizetype i = 0;
    const qsizetype n = source.size();
    const auto skipBlanks = [&] {
        while (i < n && source[i].isSpace())
            ++i;
    };
    const auto readName = [&]() -> QString {
        const qsizetype start = i;
        while (i < n && isNameChar(source[i]))
            ++i;
        return source.mid(start, i - start);
    };
    // A reference is "Dataset.Column" or a bare column name.
    const auto readReference = [&](const QString& first) -> QString {
        // A qualified name must name the layout's data set, and only the column part is kept.
        if (i < n && source[i] == u'.') {
            ++i;
            const QString column = readName();
            if (column.isEmpty())
                fail(QStringLiteral("column name missing after '.'"));
            if (first.compare(datasetName, Qt::CaseInsensitive) != 0)
                fail(QStringLiteral("unknown data set \"%1\"").arg(first));
            return column;
        }
        return first;
    };

    // expectTerm alternates between a term and a '+', so "A B" fails at B and "A +" fails at the
    // end.
    bool expectTerm = true;
    for (skipBlanks(); i < n; skipBlanks()) {
        const QChar c = source[i];
        if (!expectTerm) {
            if (c != u'+')
                fail(QStringLiteral("'+' expected at position %1").arg(i + 1));
            ++i;
            expectTerm = true;
            continue;
        }
        if (c == u'\'') {
            QString text;
            ++i;
            bool closed = false;
            while (i < n) {
                if (source[i] == u'\'') {
                    // A doubled quote inside a literal stands for one quote: 'it''s' reads it's.
                    if (i + 1 < n && source[i + 1] == u'\'') {
                        text += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                text += source[i++];
            }
            if (!closed)
                fail(QStringLiteral("unclosed quote"));
            e.terms_.push_back({Term::Literal, text});
        } else if (isNameChar(c)) {
            const QString first = readName();
            skipBlanks();
            // SUM is a function only when '(' follows; otherwise it is read as a column named SUM.
            if (first.compare(u"SUM", Qt::CaseInsensitive) == 0 && i < n && source[i] == u'(') {
                ++i;
                skipBlanks();
                const QString name = readName();
                if (name.isEmpty())
                    fail(QStringLiteral("column expected in SUM"));
                const QString column = readReference(name);
                skipBlanks();
                if (i >= n || source[i] != u')')
                    fail(QStringLiteral("')' expected"));
                ++i;
                e.terms_.push_back({Term::Sum, column});
            } else {
                e.terms_.push_back({Term::Column, readReference(first)});
            }
        } else {
            fail(QStringLiteral("unexpected '%1'").arg(c));
        }
        expectTerm = false;
    }
    if (expectTerm)
        fail(e.terms_.empty() ? QStringLiteral("empty") : QStringLiteral("ends with '+'"));
    return e;
}

std::optional<QVariant> Expression::evaluate(const ColumnLookup& column, const SumLookup& sum) const
{
    const auto value = [&](const Term& t) -> std::optional<QVariant> {
        switch (t.kind) {
        case Term::Column:
            return column(t.text);
        case Term::Sum:
            return QVariant(sum(t.text));
        case Term::Literal:
            break;
        }
        return QVariant(t.text);
    };
    // A single term keeps its type, so a lone column or SUM can still be formatted by a mask.
    if (terms_.size() == 1)
        return value(terms_.front());
    QString joined;
    for (const Term& t : terms_) {
        const auto v = value(t);
        // Missing columns are skipped. A SUM joined with other terms appears as the display text
        // of its double, with no mask.
        if (v)
            joined += displayText(*v);
    }
    return QVariant(joined);
}

} // namespace welfare::report
