/*
 * Gives enquiry windows a claim-history button. MakeClaimHistoryButton keeps the button's enabled
 * state in step with the grid's current row, and OpenClaimHistory opens a TfrmAudit_Trail in the
 * caller's frame and runs its claim search.
 */
#include "users/ClaimHistory.h"
#include "ui/Controls.h"
#include "ui/StringGrid.h"
#include "users/Audit_Trail.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace welfare {

namespace {

// This is compared for equality, so only this exact role level sees the button.
constexpr int kAdministratorLevel = 9;

// Total and blank lines carry no claim number; a number has no spaces.
QString claimOfCurrentRow(const StringGrid &grid, int claimColumn)
{
    const QString text = grid.currentCell(claimColumn).trimmed();
    // A total line such as "Total 3" yields an empty string, as does a blank cell, while a bare
    // number passes as it is.
    return text.contains(QLatin1Char(' ')) ? QString() : text;
}

} // namespace

QPushButton *MakeClaimHistoryButton(ChildWindow &window, StringGrid &grid, int claimColumn, QWidget *parent)
{
    QPushButton *button = MakeButton(parent, QStringLiteral("btnAudit_History"), QStringLiteral("ประวัติการแก้ไข"));
    button->setVisible(window.session().roleLevel == kAdministratorLevel);
    button->setEnabled(false);
    const auto follow = [button, &grid, claimColumn] {
        button->setEnabled(!claimOfCurrentRow(grid, claimColumn).isEmpty());
    };
    // The state is rechecked when the current cell moves, a cell's data changes or rows are
    // removed, since each can change what the current row holds.
    QObject::connect(&grid, &QTableWidget::currentCellChanged, button, follow);
    QObject::connect(grid.model(), &QAbstractItemModel::dataChanged, button, follow);
    QObject::connect(grid.model(), &QAbstractItemModel::rowsRemoved, button, follow);
    QObject::connect(button, &QPushButton::clicked, &window, [&window, &grid, claimColumn] {
        const QString claim = claimOfCurrentRow(grid, claimColumn);
        if (!claim.isEmpty())
            window.guarded([&] { OpenClaimHistory(window, claim); });
    });
    return button;
}

TfrmAudit_Trail *OpenClaimHistory(ChildWindow &from, const QString &claimNo)
{
    auto *trail = new TfrmAudit_Trail(WindowContext{from.session(), &from.db()});
    // Inside an MDI frame the trail gets its own maximized subwindow that is deleted on close;
    // otherwise it opens as a top-level window the size of the caller.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(from.parentWidget()); sub && sub->mdiArea()) {
        QMdiSubWindow *own = sub->mdiArea()->addSubWindow(trail);
        own->setAttribute(Qt::WA_DeleteOnClose);
        own->showMaximized();
    } else {
        trail->resize(from.size());
        trail->show();
    }
    trail->showClaim(claimNo);
    return trail;
}

} // namespace welfare
