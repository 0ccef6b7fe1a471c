/*
 * Lays out a banded report onto pages. Run compiles the layout once: it parses every expression
 * item and group expression and notes each column they read. It then walks the row source, turns
 * each row into a lower-cased snapshot, and prints group footers, group headers and the detail
 * band from it. Running SUM totals, the page being built, the page count and the vertical cursor
 * y_ are state shared by produce, printBody, startPage, finishPage and place. Each finished page
 * goes to the sink when the next page starts, and the last one goes after the summary and page
 * footer.
 */
#include "report/BandSequencer.h"

#include "report/Expression.h"
#include "report/PagePainter.h"
#include "report/ReportLayout.h"
#include "report/RowSource.h"

#include <QHash>

#include <algorithm>
#include <cmath>

#include <optional>

namespace welfare::report {

QString systemDateTimeText(const QDateTime& when)
{
    // As a Thai workstation shows them, whatever this machine's locale:
    // dd/mm/yyyy in the Buddhist era, then hh:mm:ss unless it is midnight.
    const QDate d = when.date();
    // For 5 March 2024 at 14:30:05 this gives "05/03/2567 14:30:05": day and month are padded to
    // two digits, and the year has 543 added.
    QString text = QStringLiteral("%1/%2/%3")
                       .arg(d.day(), 2, 10, QLatin1Char('0'))
                       .arg(d.month(), 2, 10, QLatin1Char('0'))
                       .arg(d.year() + 543);
    // Only an exact 00:00:00.000 drops the time, so a value that carries just a date prints as the
    // date alone.
    if (when.time() != QTime(0, 0))
        text += u' ' + when.time().toString(QStringLiteral("HH:mm:ss"));
    return text;
}

namespace {

constexpr double kEpsilon = 1e-6;   // mm; heights are sums of decimals

// No fill gives an invalid QColor, which place reads as no background; an item with empty text and
// no background is skipped.
QColor fillColor(Fill fill)
{
    switch (fill) {
    case Fill::White: return QColor(Qt::white);
    case Fill::Silver: return QColor(0xC0, 0xC0, 0xC0);
    case Fill::None: break;
    }
    return {};
}

using Row = QHash<QString, std::optional<QVariant>>;   // lower-case column -> value

// Pairs a layout item with the expression parsed once in compile, so evaluating it for each row
// never parses again; only Expression items carry one.
struct CompiledItem {
    const ReportItem* item;
    std::optional<Expression> expression;
};

// A band ready to print. needed is the height printBody checks against the space left, group holds
// the parsed group expression of a group header, and footer points at the band its footerBand
// names, or is null.
struct CompiledBand {
    const Band* band = nullptr;
    std::vector<CompiledItem> items;
    double needed = 0;                     // own height plus linked bands
    std::optional<Expression> group;
    const CompiledBand* footer = nullptr;
};

// One report run; everything past the constructor arguments is per-run state, so runReport builds
// a fresh Run for each call and totals and page count start from zero.
class Run {
public:
    Run(const ReportLayout& layout, RowSource& source, const RunOptions& options, const PageSink& sink)
        : layout_(layout), source_(source), options_(options), sink_(sink)
    {
        compile();
    }

    int produce()
    {
        // With no rows and printIfEmpty off, nothing is produced and the sink is never called;
        // with it on, one page prints with headers, summary and footer over no row.
        bool haveRow = source_.first();
        if (!haveRow && !layout_.printIfEmpty())
            return 0;
        // The page header, title and column header see the row the data set
        // stands on, as data fields there print it: the first row on page 1.
        const std::optional<Row> firstRow = haveRow ? std::optional<Row>(snapshot()) : std::nullopt;
        startPage(true, firstRow ? &*firstRow : nullptr);
        std::optional<Row> previous;
        std::vector<QString> previousKeys;
        while (haveRow) {
            const Row row = snapshot();
            std::vector<QString> keys;
            for (const CompiledBand* g : groups_)
                keys.push_back(groupKey(*g, row));
            // changed is the index of the outermost group whose key differs from the previous row,
            // and groups_.size() means none did. Example with groups A (outer) and B (inner): keys
            // going from (x,1) to (x,2) give 1, so B's footer and header print; going to (y,1)
            // gives 0, so B's then A's footers print, then A's and B's headers.
            size_t changed = groups_.size();
            // On the first row every group header prints.
            if (!previous) {
                changed = 0;
            } else {
                for (size_t i = 0; i < groups_.size(); ++i)
                    if (keys[i] != previousKeys[i]) {
                        changed = i;
                        break;
                    }
            }
            // Footers print innermost first and with the previous row, since they close the group
            // that row belonged to.
            if (previous)
                for (size_t i = groups_.size(); i-- > changed;)
                    if (groups_[i]->footer)
                        printBody(*groups_[i]->footer, &*previous);
            for (size_t i = changed; i < groups_.size(); ++i)
                printBody(*groups_[i], &row);
            // Totals grow before the detail band prints, so a SUM on the detail includes its own
            // row. They are never reset, so a group footer sees the running total up to the
            // previous row.
            for (const QString& column : sumColumns_)
                sums_[column] += number(row.value(column));
            if (detail_)
                printBody(*detail_, &row);
            previous = row;
            previousKeys = std::move(keys);
            haveRow = source_.next();
        }
        const Row* last = previous ? &*previous : nullptr;
        // Every open group closes after the last row, innermost first; with no rows there is no
        // last row and no footer prints.
        for (size_t i = groups_.size(); i-- > 0;)
            if (last && groups_[i]->footer)
                printBody(*groups_[i]->footer, last);
        // The summary and page footer get the last row, or null when there were none, in which
        // case their fields print empty.
        if (summary_)
            printBody(*summary_, last);
        finishPage(last);
        // The last page is handed over here because startPage only hands over a page when the next
        // one begins.
        sink_(std::move(page_));
        return pageCount_;
    }

private:
    // Throws before any page exists when validate or an expression parse fails.
    void compile()
    {
        layout_.validate();
        const QString dataset = layout_.datasetName();
        compiled_.reserve(layout_.bands().size());
        for (const Band& band : layout_.bands()) {
            CompiledBand& cb = compiled_.emplace_back();
            cb.band = &band;
            for (const ReportItem& item : band.items) {
                CompiledItem ci{&item, std::nullopt};
                if (item.kind == ItemKind::Expression) {
                    ci.expression = Expression::parse(item.expression, dataset);
                    noteColumns(*ci.expression);
                } else if (item.kind == ItemKind::Field) {
                    columns_.append(item.column.toLower());
                }
                cb.items.push_back(std::move(ci));
            }
            if (band.kind == BandKind::GroupHeader) {
                cb.group = Expression::parse(band.groupExpression, dataset);
                noteColumns(*cb.group);
            }
            // needed follows the linkBand chain by name and adds each band's height: a 10 mm band
            // linked to an 8 mm one needs 18 mm, so the break test keeps room for both.
            for (const Band* b = &band; b; b = b->linkBand.isEmpty() ? nullptr : layout_.band(b->linkBand))
                cb.needed += b->height;
        }
        // Repeated references collapse, so snapshot reads each column once and produce adds each
        // SUM column once per row, however many items total it.
        columns_.removeDuplicates();
        sumColumns_.removeDuplicates();
        // Band names match regardless of case, and the first band with the name wins.
        const auto byName = [&](const QString& name) -> const CompiledBand* {
            for (const CompiledBand& cb : compiled_)
                if (cb.band->name.compare(name, Qt::CaseInsensitive) == 0)
                    return &cb;
            return nullptr;
        };
        for (CompiledBand& cb : compiled_) {
            // Only the first band of each kind is used; further bands of that kind stay compiled
            // but never print.
            const auto firstOf = [&](const CompiledBand*& slot) {
                if (!slot)
                    slot = &cb;
            };
            switch (cb.band->kind) {
            case BandKind::PageHeader: firstOf(pageHeader_); break;
            case BandKind::Title: firstOf(title_); break;
            case BandKind::ColumnHeader: firstOf(columnHeader_); break;
            case BandKind::Detail: firstOf(detail_); break;
            case BandKind::Summary: firstOf(summary_); break;
            case BandKind::PageFooter: firstOf(pageFooter_); break;
            case BandKind::GroupHeader:
                if (!cb.band->footerBand.isEmpty())
                    cb.footer = byName(cb.band->footerBand);
                // Group headers keep layout order, which makes the first one the outermost group
                // in produce's change test.
                groups_.push_back(&cb);
                break;
            case BandKind::GroupFooter: break;   // printed through its group header
            }
        }
        const QRectF printable = layout_.printableMm();
        // Body bands must end at or above this line; the page footer is always placed on it, at
        // the bottom of the printable area.
        footerTop_ = printable.bottom() - (pageFooter_ ? pageFooter_->band->height : 0);
    }

    // A SUM column goes into both lists: the column list so snapshot reads its value, the sum list
    // so produce totals it.
    void noteColumns(const Expression& e)
    {
        for (const Expression::Term& t : e.terms()) {
            if (t.kind == Expression::Term::Column)
                columns_.append(t.text.toLower());
            else if (t.kind == Expression::Term::Sum) {
                columns_.append(t.text.toLower());
                sumColumns_.append(t.text.toLower());
            }
        }
    }

    // Copies only the columns the layout refers to, keyed in lower case, so a row outlives the
    // source moving on and group footers can print from the previous one.
    Row snapshot() const
    {
        Row row;
        for (const QString& column : columns_)
            row.insert(column, source_.value(column));
        return row;
    }

    // Missing, null or non-numeric values count as 0 in totals, so a text such as "abc" adds
    // nothing.
    static double number(const std::optional<QVariant>& v)
    {
        if (!v || v->isNull())
            return 0;
        bool ok = false;
        const double d = v->toDouble(&ok);
        return ok ? d : 0;
    }

    // No row (an empty report) or a column not in the snapshot yields no value, which formats as
    // empty text.
    static std::optional<QVariant> lookup(const Row* row, const QString& column)
    {
        if (!row)
            return std::nullopt;
        const auto it = row->constFind(column.toLower());
        return it == row->constEnd() ? std::nullopt : *it;
    }

    // A missing group value gives an empty key, so consecutive rows without it form one group.
    QString groupKey(const CompiledBand& g, const Row& row) const
    {
        const auto v = evaluate(*g.group, &row);
        return v ? displayText(*v) : QString();
    }

    std::optional<QVariant> evaluate(const Expression& e, const Row* row) const
    {
        // Sum lookups read the running totals; a column not yet totalled reads 0.
        return e.evaluate([&](const QString& c) { return lookup(row, c); },
                          [&](const QString& c) { return sums_.value(c.toLower(), 0.0); });
    }

    // first is true only for the first page, the only one that gets the title band.
    void startPage(bool first, const Row* row)
    {
        // The finished page goes to the sink before it is replaced; on the first call there is
        // nothing to hand over.
        if (pageCount_ > 0)
            sink_(std::move(page_));
        page_ = Page{};
        ++pageCount_;
        page_.sizeMm = layout_.paperMm();
        y_ = layout_.printableMm().top();
        if (pageHeader_)
            place(*pageHeader_, row);
        if (first && title_)
            place(*title_, row);
        if (columnHeader_)
            place(*columnHeader_, row);
        // fresh_ lets the first body band on a page print even when it does not fit, which stops a
        // band taller than the page from breaking pages forever.
        fresh_ = true;
    }

    void finishPage(const Row* row)
    {
        if (pageFooter_) {
            // The footer is drawn at footerTop_ whatever y_ is, so it sits at the same height on
            // every page.
            y_ = footerTop_;
            place(*pageFooter_, row);
        }
    }

    // Bands of the body break the page when they and their linked bands do
    // not fit; a band taller than a whole page prints once on a fresh page
    // rather than breaking forever.
    void printBody(const CompiledBand& band, const Row* row)
    {
        // Example: footerTop_ 270 mm, y_ 260 mm and needed 12 mm give 272 > 270, so the page
        // breaks. The closing footer and the new page's headers print with the row of the band
        // that caused the break.
        if (!fresh_ && y_ + band.needed > footerTop_ + kEpsilon) {
            finishPage(row);
            startPage(false, row);
        }
        place(band, row);
        fresh_ = false;
    }

    QString itemText(const CompiledItem& ci, const Row* row) const
    {
        const ReportItem& item = *ci.item;
        switch (item.kind) {
        case ItemKind::Label:
            return item.caption;
        case ItemKind::Field:
            return formatValue(lookup(row, item.column), item.mask);
        case ItemKind::Expression:
            return formatValue(evaluate(*ci.expression, row), item.mask);
        case ItemKind::SysData:
            // pageCount_ is the number of the page being built, counting from 1; every system-data
            // kind other than the page number prints the run's date and time.
            return item.prefix + (item.sysData == SysDataKind::PageNumber
                                      ? QString::number(pageCount_)
                                      : systemDateTimeText(options_.now));
        case ItemKind::Shape:
            break;
        }
        return {};
    }

    void place(const CompiledBand& cb, const Row* row)
    {
        Page& page = page_;
        const Band& band = *cb.band;
        const QRectF printable = layout_.printableMm();
        const QPointF origin(printable.left(), y_);
        // frameTop draws a rule across the whole printable width at the band's top edge.
        if (band.frameTop)
            page.items.emplace_back(LineItem{origin, QPointF(printable.right(), y_)});
        for (const CompiledItem& ci : cb.items) {
            const ReportItem& item = *ci.item;
            // Item rects are relative to the band's top-left corner on the printable area.
            QRectF r = item.rect.translated(origin);
            if (item.kind == ItemKind::Shape) {
                const QColor fill = fillColor(item.fill);
                switch (item.shape) {
                case ShapeKind::Rectangle:
                    page.items.emplace_back(RectItem{r, item.pen, 0.2, fill});
                    break;
                case ShapeKind::HorizontalLine:
                    // Horizontal and vertical lines run through the middle of the item's box.
                    page.items.emplace_back(LineItem{QPointF(r.left(), r.center().y()),
                                                     QPointF(r.right(), r.center().y()), item.pen});
                    break;
                case ShapeKind::VerticalLine:
                    page.items.emplace_back(LineItem{QPointF(r.center().x(), r.top()),
                                                     QPointF(r.center().x(), r.bottom()), item.pen});
                    break;
                }
                continue;
            }
            const QString text = itemText(ci, row);
            const QColor background = fillColor(item.background);
            // An empty text still emits an item when it has a background, so the fill gets
            // painted.
            if (text.isEmpty() && !background.isValid())
                continue;
            TextFont font = item.font;
            if (item.shrinkToFit && r.width() > 0) {
                // Half a point at a time, from the size that would fit if
                // widths scaled exactly.
                const double full = textWidthMm(font, text);
                if (full > r.width()) {
                    // Example: 10 pt text measuring 50 mm in a 40 mm box gives 10*40/50*2 = 16,
                    // floored and halved to 8 pt. The loop then steps down 0.5 pt while the text
                    // still overflows, never going below kSmallestShrunkPoints.
                    const double target = std::floor(font.pointSize * r.width() / full * 2) / 2;
                    font.pointSize = std::max(kSmallestShrunkPoints, std::min(font.pointSize, target));
                    while (font.pointSize > kSmallestShrunkPoints && textWidthMm(font, text) > r.width())
                        font.pointSize = std::max(kSmallestShrunkPoints, font.pointSize - 0.5);
                }
            }
            if (item.wrap && r.width() > 0 && textWidthMm(font, text) > r.width()) {
                // Each wrapped line takes one lineHeight, or the box's height when none is set,
                // and the lines stack downward from the box's top.
                const double step = item.lineHeight > 0 ? item.lineHeight : r.height();
                const QStringList lines = wrapTextMm(font, text, r.width());
                // Every text item also records its band's area across the printable width, which
                // findInkProblems uses to report ink that runs out of the band.
                const QRectF bandRect(printable.left(), origin.y(), printable.width(), band.height);
                for (qsizetype i = 0; i < lines.size(); ++i)
                    page.items.emplace_back(TextItem{QRectF(r.left(), r.top() + i * step, r.width(), step), lines[i],
                                                     font, item.alignment, background, bandRect});
                continue;
            }
            if (item.autoSize) {
                // The box keeps its anchored edge and takes the text's width.
                const double width = textWidthMm(font, text);
                // Right alignment keeps the right edge, centring keeps the centre, and anything
                // else keeps the left edge; the box may shrink as well as grow.
                if (item.alignment & Qt::AlignRight)
                    r.setLeft(r.right() - width);
                else if (item.alignment & Qt::AlignHCenter)
                    r = QRectF(r.center().x() - width / 2, r.top(), width, r.height());
                else
                    r.setWidth(width);
            }
            page.items.emplace_back(TextItem{r, text, font, item.alignment, background,
                                             QRectF(printable.left(), origin.y(), printable.width(), band.height)});
        }
        // The cursor moves by the band's own height only; needed serves solely the page-break
        // test.
        y_ += band.height;
        if (band.frameBottom)
            page.items.emplace_back(LineItem{QPointF(printable.left(), y_), QPointF(printable.right(), y_)});
    }

    const ReportLayout& layout_;
    RowSource& source_;
    // Held by value, so the date and time stay the same for the whole run.
    RunOptions options_;
    std::vector<CompiledBand> compiled_;
    const CompiledBand* pageHeader_ = nullptr;
    const CompiledBand* title_ = nullptr;
    const CompiledBand* columnHeader_ = nullptr;
    const CompiledBand* detail_ = nullptr;
    const CompiledBand* summary_ = nullptr;
    const CompiledBand* pageFooter_ = nullptr;
    std::vector<const CompiledBand*> groups_;
    QStringList columns_;
    QStringList sumColumns_;
    // Running totals by lower-case column name, never reset during a run.
    QHash<QString, double> sums_;
    const PageSink& sink_;
    Page page_;
    int pageCount_ = 0;
    // Top of the next band on the current page, in millimetres.
    double y_ = 0;
    double footerTop_ = 0;
    // True until a body band has been placed on the current page.
    bool fresh_ = true;
};

} // namespace

// Collects every page the sink would receive into one model, in order.
PageModel runReport(const ReportLayout& layout, RowSource& rows, const RunOptions& options)
{
    PageModel pages;
    runReport(layout, rows, [&pages](Page&& page) { pages.push_back(std::move(page)); }, options);
    return pages;
}

int runReport(const ReportLayout& layout, RowSource& rows, const PageSink& sink, const RunOptions& options)
{
    // The Run lives only for this call, so the sink reference it keeps never outlives the caller's
    // sink.
    return Run(layout, rows, options, sink).produce();
}

} // namespace welfare::report
