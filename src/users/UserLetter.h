#pragma once
// The letter that hands a user the name and password of the welfare
// system: one A4 page per user, a letterhead in the top third, the letter
// in the lower two thirds.
#include "report/PageModel.h"
#include "report/ReportLayout.h"

#include <QList>

namespace welfare {

struct UserRow;

// The layout ("QuickRep2"); `institution` is printed in the address and
// the first paragraph, which wraps to the page's width.
report::ReportLayout BuildUserLetterLayout(const QString &institution);

// The date at the top of every letter, from the login date ("05/10/2566").
void SetLetterDate(report::ReportLayout &layout, const QString &curDate);

// One page per user, in the order given.
report::PageModel RenderUserLetters(const report::ReportLayout &layout, const QList<UserRow> &users);

// Hands the letters to the installed preview.
void PreviewUserLetters(const report::ReportLayout &layout, const QList<UserRow> &users);

} // namespace welfare
