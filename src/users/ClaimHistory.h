#pragma once
// The "ประวัติการแก้ไข" button every enquiry window that lists claims shows
// beside its list: for an administrator, it opens the audit trail on the
// claim of the current row.
#include <QString>

class QPushButton;
class QWidget;

namespace welfare {

class ChildWindow;
class StringGrid;
class TfrmAudit_Trail;

// The button (named "btnAudit_History"), for the caller to place. It shows
// only for administrators (level 9) and is enabled while the current row of
// `grid` holds a claim number in `claimColumn`.
QPushButton *MakeClaimHistoryButton(ChildWindow &window, StringGrid &grid, int claimColumn, QWidget *parent);

// Opens the claim's history in the frame `from` works in (on its own when
// it has none) and returns the window.
TfrmAudit_Trail *OpenClaimHistory(ChildWindow &from, const QString &claimNo);

} // namespace welfare
