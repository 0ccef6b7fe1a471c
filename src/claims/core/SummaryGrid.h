#pragma once
// The claim grid every family's summary windows share.
#include "claims/core/ControlSummaryService.h"

#include <QList>

class QWidget;

namespace welfare {

class Prompt;
class StringGrid;
// Fills the claim grid of a summary ("StringGrid2"); returns the number of
// rows shown (an empty summary clears row 1 and says so).
int FillSummaryClaimGrid(StringGrid &grid, const QList<SummaryClaim> &claims, const QList<int> &widths,
                         Prompt &prompt);
double SumOfClaims(const QList<SummaryClaim> &claims);

// Grid widths are given for the old 8-point screen font; Thai text in the
// desktop font is wider, so they grow with it (0 stays hidden).
QList<int> ScaledWidths(const QWidget *grid, const QList<int> &widths);

} // namespace welfare
