/*
 * Checks finished pages for text whose ink would misprint. For each text item it measures, in
 * millimetres, the tight glyph box of the whole text and of each word, using font metrics at a
 * fixed 1200 dpi. It compares these boxes with the paper, the item's band, the other texts and
 * every line or box edge on the page. findInkProblems collects the results page by page, and
 * describe turns them into one readable line each.
 */
#include "report/InkCheck.h"

#include "report/PagePainter.h"

#include <QFontMetricsF>
#include <QImage>

namespace welfare::report {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr int kDpi = 1200;

const QImage& device()
{
    // A 1x1 image at 1200 dpi gives a metrics device that depends on no screen; it is built once,
    // on first use.
    static const QImage image = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(qRound(kDpi / 0.0254));
        img.setDotsPerMeterY(qRound(kDpi / 0.0254));
        return img;
    }();
    return image;
}

// Example: 120 px at 1200 dpi is 0.1 inch, or 2.54 mm.
double mm(double px) { return px / kDpi * kMmPerInch; }

struct Rule {
    QPointF from, to;
};

// Lines and the edges of boxes, as segments.
std::vector<Rule> rules(const Page& page)
{
    std::vector<Rule> out;
    for (const PageItem& item : page.items) {
        if (const auto* l = std::get_if<LineItem>(&item)) {
            out.push_back({l->from, l->to});
        } else if (const auto* r = std::get_if<RectItem>(&item)) {
            const QRectF b = r->box;
            out.push_back({b.topLeft(), b.topRight()});
            out.push_back({b.bottomLeft(), b.bottomRight()});
            out.push_back({b.topLeft(), b.bottomLeft()});
            out.push_back({b.topRight(), b.bottomRight()});
        }
    }
    return out;
}

// The ink box is first shrunk by tol on every side, so a rule that only grazes the edge within tol
// does not count; ink no larger than 2*tol never crosses.
bool crosses(const Rule& rule, const QRectF& ink, double tol)
{
    const QRectF inner = ink.adjusted(tol, tol, -tol, -tol);
    if (inner.isEmpty())
        return false;
    // Adding 1 lets qFuzzyCompare handle coordinates near zero; diagonal rules are never reported.
    if (qFuzzyCompare(rule.from.y() + 1, rule.to.y() + 1)) {   // horizontal
        const double y = rule.from.y();
        const double x1 = std::min(rule.from.x(), rule.to.x()), x2 = std::max(rule.from.x(), rule.to.x());
        // The rule must pass strictly inside the shrunk box and overlap it along its length.
        return y > inner.top() && y < inner.bottom() && x2 > inner.left() && x1 < inner.right();
    }
    if (qFuzzyCompare(rule.from.x() + 1, rule.to.x() + 1)) {   // vertical
        const double x = rule.from.x();
        const double y1 = std::min(rule.from.y(), rule.to.y()), y2 = std::max(rule.from.y(), rule.to.y());
        return x > inner.left() && x < inner.right() && y2 > inner.top() && y1 < inner.bottom();
    }
    return false;
}

bool inside(const QRectF& ink, const QRectF& area, double tol)
{
    return ink.left() >= area.left() - tol && ink.right() <= area.right() + tol && ink.top() >= area.top() - tol
           && ink.bottom() <= area.bottom() + tol;
}

} // namespace

namespace {

// Ink of text.mid(from, length) as drawn within the whole text.
QRectF runInk(const TextItem& t, const QFontMetricsF& metrics, int from, int length)
{
    // The start of the whole text comes from its alignment, then the advance of the text before
    // the run is added, so a word is placed where it lands within the line.
    const double advance = mm(metrics.horizontalAdvance(t.text));
    double x = t.box.left();
    if (t.alignment & Qt::AlignRight)
        x = t.box.right() - advance;
    else if (t.alignment & Qt::AlignHCenter)
        x = t.box.center().x() - advance / 2;
    x += mm(metrics.horizontalAdvance(t.text.left(from)));
    // The painter draws from the box's top: the baseline lies one ascent down.
    const double baseline = t.box.top() + mm(metrics.ascent());
    // tightBoundingRect is relative to the baseline, so its top is negative for glyphs above it; a
    // run with no ink gives an empty rect.
    const QRectF glyphs = metrics.tightBoundingRect(t.text.mid(from, length));
    if (glyphs.isEmpty())
        return {};
    return QRectF(x + mm(glyphs.left()), baseline + mm(glyphs.top()), mm(glyphs.width()), mm(glyphs.height()));
}

} // namespace

QRectF inkRect(const TextItem& t)
{
    // Blank text has no ink and is left out of every check.
    if (t.text.trimmed().isEmpty())
        return {};
    const QFontMetricsF metrics(toQFont(t.font), &device());
    return runInk(t, metrics, 0, int(t.text.size()));
}

std::vector<QRectF> wordInkRects(const TextItem& t)
{
    std::vector<QRectF> out;
    const QFontMetricsF metrics(toQFont(t.font), &device());
    int i = 0;
    const int n = int(t.text.size());
    // Words are runs of non-space characters, each measured in place within the whole text.
    while (i < n) {
        while (i < n && t.text.at(i).isSpace())
            ++i;
        int j = i;
        while (j < n && !t.text.at(j).isSpace())
            ++j;
        if (j > i)
            if (const QRectF r = runInk(t, metrics, i, j - i); !r.isEmpty())
                out.push_back(r);
        i = j;
    }
    return out;
}

std::vector<InkProblem> findInkProblems(const PageModel& pages, double tol)
{
    std::vector<InkProblem> out;
    for (int p = 0; p < int(pages.size()); ++p) {
        const Page& page = pages[size_t(p)];
        struct Placed {
            const TextItem* item;
            QRectF ink;
            std::vector<QRectF> words;
        };
        std::vector<Placed> texts;
        for (const PageItem& item : page.items)
            if (const auto* t = std::get_if<TextItem>(&item)) {
                const QRectF ink = inkRect(*t);
                // Texts without ink take part in no check.
                if (!ink.isEmpty())
                    texts.push_back({t, ink, wordInkRects(*t)});
            }
        const QRectF paper(QPointF(0, 0), page.sizeMm);
        const std::vector<Rule> lines = rules(page);
        // The whole-ink test is a cheap filter; the word test then ignores boxes that overlap only
        // in the gaps between words.
        const auto touch = [&](const Placed& a, const Placed& b) {
            if (!a.ink.adjusted(-tol, -tol, tol, tol).intersects(b.ink))
                return false;
            for (const QRectF& wa : a.words)
                for (const QRectF& wb : b.words)
                    if (wa.adjusted(-tol, -tol, tol, tol).intersects(wb))
                        return true;
            return false;
        };
        for (size_t i = 0; i < texts.size(); ++i) {
            const Placed& t = texts[i];
            // Paper bounds allow no tolerance. The band test runs only for ink that is on the
            // paper and for items that recorded a band.
            if (!inside(t.ink, paper, 0))
                out.push_back({InkProblem::Kind::OutsidePage, p, t.item->text, {}, t.ink, {}});
            else if (!t.item->band.isEmpty() && !inside(t.ink, t.item->band, tol))
                out.push_back({InkProblem::Kind::OutsideBand, p, t.item->text, {}, t.ink, {}});
            // Each pair is compared once and reported under the earlier text.
            for (size_t j = i + 1; j < texts.size(); ++j)
                if (touch(t, texts[j]))
                    out.push_back({InkProblem::Kind::Overlap, p, t.item->text, texts[j].item->text, t.ink, {}});
            // Only the first rule that any word crosses is reported for a text.
            const auto crossed = [&]() -> const Rule* {
                for (const Rule& rule : lines)
                    for (const QRectF& word : t.words)
                        if (crosses(rule, word, tol))
                            return &rule;
                return nullptr;
            }();
            if (crossed)
                out.push_back({InkProblem::Kind::CrossesRule, p, t.item->text, {}, t.ink,
                               QLineF(crossed->from, crossed->to)});
        }
    }
    return out;
}

QString describe(const std::vector<InkProblem>& problems)
{
    QStringList lines;
    for (const InkProblem& p : problems) {
        // Pages are numbered from 1, and coordinates are given in millimetres to one decimal.
        const QString where = QStringLiteral("page %1, ink (%2, %3)-(%4, %5) mm")
                                  .arg(p.page + 1)
                                  .arg(p.ink.left(), 0, 'f', 1)
                                  .arg(p.ink.top(), 0, 'f', 1)
                                  .arg(p.ink.right(), 0, 'f', 1)
                                  .arg(p.ink.bottom(), 0, 'f', 1);
        switch (p.kind) {
        case InkProblem::Kind::Overlap:
            lines << QStringLiteral("\"%1\" overprints \"%2\", %3").arg(p.text, p.other, where);
            break;
        case InkProblem::Kind::CrossesRule:
            lines << QStringLiteral("\"%1\" is drawn across the rule (%2, %3)-(%4, %5), %6")
                         .arg(p.text)
                         .arg(p.rule.x1(), 0, 'f', 1)
                         .arg(p.rule.y1(), 0, 'f', 1)
                         .arg(p.rule.x2(), 0, 'f', 1)
                         .arg(p.rule.y2(), 0, 'f', 1)
                         .arg(where);
            break;
        case InkProblem::Kind::OutsideBand:
            lines << QStringLiteral("\"%1\" runs out of its band, %2").arg(p.text, where);
            break;
        case InkProblem::Kind::OutsidePage:
            lines << QStringLiteral("\"%1\" runs off the paper, %2").arg(p.text, where);
            break;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace welfare::report
