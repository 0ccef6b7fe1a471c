#pragma once
// The lower panel of the summary reprint and withdrawal windows: the chosen
// summary's number and date, its claims, their total, the window's action
// and "ออก" (which only hides the panel).
#include <QWidget>

class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace welfare {

class Database;
class Prompt;
class StringGrid;

struct SummaryClaimsPanelTexts {
    QString numberCaption; // caption before the summary number
    QString dateName;      // objectName of the date box
    QString actionCaption; // caption of btnPrin_Doc_Con
    QString sumName = QStringLiteral("edtSum_M"); // objectName of the total box
};

class SummaryClaimsPanel : public QWidget {
    Q_OBJECT
public:
    SummaryClaimsPanel(const SummaryClaimsPanelTexts &texts, QWidget *parent);

    // The header row, for fields a window adds after the number and date.
    QHBoxLayout *head() const { return m_head; }
    QPushButton *action() const { return m_action; }
    QString number() const;

    // Shows the claims of one summary with its total; an empty summary says
    // so and leaves the panel hidden.
    void showSummary(Database &db, const QString &number, const QString &date, const QList<int> &widths,
                     Prompt &prompt);

private:
    QHBoxLayout *m_head;
    QLineEdit *m_number;
    QLineEdit *m_date;
    StringGrid *m_grid;
    QLineEdit *m_sum;
    QPushButton *m_action;
};

} // namespace welfare
