#pragma once
// Finds printed texts that would spoil a page: two texts whose ink
// touches, a text drawn across a rule or box edge, a text whose ink runs
// out of its band or off the paper. Ink is measured with the font the
// page will really be drawn in (the substitute of a missing face), so a
// layout that fits on paper passes and one that overprints fails.
#include "report/PageModel.h"

#include <QLineF>
#include <QRectF>
#include <QString>

#include <vector>

namespace welfare::report {

struct InkProblem {
    enum class Kind { Overlap, CrossesRule, OutsideBand, OutsidePage };
    Kind kind = Kind::Overlap;
    int page = 0;          // 0-based
    QString text;
    QString other;         // the other text (Overlap)
    QRectF ink;            // mm
    QLineF rule;           // the rule crossed (CrossesRule), mm
};

// The rectangle (mm on the page) that the text's glyphs cover.
QRectF inkRect(const TextItem& text);
// The same, word by word (blank-separated runs): a code printed one digit
// per box has rules between its digits, not through them.
std::vector<QRectF> wordInkRects(const TextItem& text);

// Ink closer than `toleranceMm` counts as touching (a quarter millimetre
// reads as one smudge on paper).
std::vector<InkProblem> findInkProblems(const PageModel& pages, double toleranceMm = 0.25);

// One line per problem, for a test's failure message.
QString describe(const std::vector<InkProblem>& problems);

} // namespace welfare::report
