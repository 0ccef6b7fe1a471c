/*
 * Builds the widgets that each one-claim entry window puts together: the heading, the search panel
 * with its fixed claim date, a grid of read-only employee boxes and the save and exit row. It also
 * runs the refuse, confirm, save and report sequence behind the save button. Widgets are parented
 * to the given panel or group. Builders that make more than one widget hand them back through
 * pointer references or EntryBox pointers.
 */
#include "claims/core/EntryPanels.h"

#include "ui/ChildWindow.h"
#include "ui/Controls.h"
#include "ui/EmployeeSearchBlock.h"
#include "ui/Prompt.h"
#include "ui/ThaiDateEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace welfare {

QLabel *EntryHeading(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    l->setFont(f);
    return l;
}

QWidget *NewEntryPanel(QWidget *parent, const QString &name, QVBoxLayout *&layout)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(name);
    // The layout is handed back through the reference so that the caller can fill the panel.
    layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    return panel;
}

EntrySearchPanel BuildEntrySearchPanel(ChildWindow *window, const QString &heading, const EmployeeSearchConfig &config)
{
    EntrySearchPanel p;
    QVBoxLayout *v = nullptr;
    p.panel = NewEntryPanel(window, QStringLiteral("Panel2"), v);
    v->addWidget(EntryHeading(heading, p.panel));
    p.search = new EmployeeSearchBlock(config, window->session(), window->db(), p.panel);
    QObject::connect(p.search, &EmployeeSearchBlock::exitRequested, window, &ChildWindow::closeToMenu);
    // Stretch factor 1 gives the search block all spare vertical space above the date row.
    v->addWidget(p.search, 1);
    p.row = new QHBoxLayout;
    p.row->addWidget(new QLabel(QStringLiteral("วันที่เบิก"), p.panel));
    p.claimDate = new ThaiDateEdit(QDate::currentDate(), p.panel);
    p.claimDate->setObjectName(QStringLiteral("cmbDate_Berg1"));
    p.claimDate->setEnabled(false); // always the workstation's date
    p.row->addWidget(p.claimDate);
    v->addLayout(p.row);
    return p;
}

QGroupBox *EmployeeHistoryBox(QWidget *parent, const QList<EntryBox> &boxes)
{
    auto *group = new QGroupBox(QStringLiteral("ประวัติพนักงาน"), parent);
    auto *g = new QGridLayout(group);
    for (int i = 0; i < boxes.size(); ++i) {
        *boxes[i].box = MakeReadOnlyBox(group, QString::fromLatin1(boxes[i].name));
        g->addWidget(new QLabel(QString::fromUtf16(boxes[i].caption), group), i / 3, (i % 3) * 2);
        g->addWidget(*boxes[i].box, i / 3, (i % 3) * 2 + 1);
    }
    return group;
}

QHBoxLayout *SaveAndExitRow(QWidget *panel, QPushButton *&save, QPushButton *&exit)
{
    auto *buttons = new QHBoxLayout;
    // The leading stretch pushes both buttons to the right edge.
    buttons->addStretch();
    save = MakeButton(panel, QStringLiteral("btnSave3"), QStringLiteral("บันทึกข้อมูล"));
    exit = MakeButton(panel, QStringLiteral("btnCancel3"), QStringLiteral("ออก"));
    buttons->addWidget(save);
    buttons->addWidget(exit);
    return buttons;
}

bool ConfirmAndSave(ChildWindow &window, const QString &refusal, const std::function<QString()> &save)
{
    if (!refusal.isEmpty()) {
        window.prompt().inform(refusal);
        return false;
    }
    if (!window.prompt().confirm(QStringLiteral("ยืนยันการบันทึกข้อมูล ")))
        return false;
    QString message;
    // A false guard result ends the sequence with no success message; the guard itself handles the
    // failure.
    if (!window.guarded([&] { message = save(); }))
        return false;
    // A non-empty text from `save` is a refusal. It is shown in place of the success message, and
    // the claim counts as not saved.
    if (!message.isEmpty()) {
        window.prompt().inform(message);
        return false;
    }
    window.prompt().inform(QStringLiteral("ทำการบันทึกข้อมูลเรียบร้อยแล้ว"));
    return true;
}

} // namespace welfare
