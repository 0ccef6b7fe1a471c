/*
 * Builds the faculty group and keeps its radio buttons, combo or code box consistent. The
 * constructor picks a combo or a box by Source, fills it, may lock it for the user, then checks
 * the start option. follow() enables the combo or box only while one faculty is chosen, and
 * factCode() reads the code from whichever control exists.
 */
#include "ui/FacultyChoice.h"
#include "common/Session.h"
#include "db/Reference.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace welfare {

FacultyChoice::FacultyChoice(Database &db, const Session &session, Source source, Start start,
                             bool lockForFacultyUser, QWidget *parent)
    : QGroupBox(QStringLiteral("หน่วยงาน"), parent)
{
    setObjectName(QStringLiteral("GroupBox2"));
    auto *grid = new QGridLayout(this);
    grid->setVerticalSpacing(2);
    m_all = new QRadioButton(QStringLiteral("ทั้งหมด"), this);
    m_all->setObjectName(QStringLiteral("RadioButton4"));
    m_one = new QRadioButton(QStringLiteral("เฉพาะคณะ"), this);
    m_one->setObjectName(QStringLiteral("RadioButton5"));
    grid->addWidget(m_all, 0, 0);
    grid->addWidget(m_one, 1, 0);

    if (source == Source::TypedCode || source == Source::OwnCode) {
        m_box = new QLineEdit(this);
        m_box->setObjectName(source == Source::OwnCode ? QStringLiteral("edtFact_Code1") : QStringLiteral("edtFact_Code"));
        m_box->setMaxLength(2);
        m_box->setMaximumWidth(50);
        grid->addWidget(m_box, 2, 0);
        if (source == Source::OwnCode) {
            m_all->setText(QStringLiteral("ทุกคณะ"));
            m_box->setText(session.userFactCode);
            // Choosing every faculty leaves the user's code in the box instead of clearing it.
            m_clearWhenAll = false;
            // The group locks only when the caller asks for the rule and the user is not HQ.
            m_locked = lockForFacultyUser && !session.isHq();
        }
    } else {
        m_combo = new QComboBox(this);
        m_combo->setObjectName(QStringLiteral("cmbFact_Code"));
        m_combo->setMinimumWidth(200);
        m_combo->setMaximumWidth(280);
        const QList<FacultyEntry> entries =
            source == Source::Faculties ? FacultyEntries(db) : ActiveUserFacultyEntries(db);
        for (const FacultyEntry &e : entries)
            m_combo->addItem(e.text(), e.code);
        grid->addWidget(m_combo, 2, 0);
        if (lockForFacultyUser && session.isFc()) {
            // The user's own faculty, whether or not the list offers it.
            const FacultyEntry own{session.userFactCode, FacultyName(db, session.userFactCode)};
            // MatchFixedString compares the code without regard to case. An own faculty missing
            // from the list is put first and chosen.
            int at = m_combo->findData(own.code, Qt::UserRole, Qt::MatchFixedString);
            if (at < 0) {
                m_combo->insertItem(0, own.text(), own.code);
                at = 0;
            }
            m_combo->setCurrentIndex(at);
            m_locked = true;
        }
    }
    grid->setRowStretch(3, 1);
    // Criteria groups keep their natural width; the window's stretch takes the rest.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);

    (start == Start::AllFaculties && !m_locked ? m_all : m_one)->setChecked(true);
    connect(m_all, &QRadioButton::toggled, this, [this] { follow(); });
    // This is run once by hand because the start option was checked before the connect. A locked
    // group always starts on one faculty, whatever start says.
    follow();
    // A locked combo group is hidden, while a locked box stays shown but disabled.
    if (m_locked) {
        setEnabled(false);
        // The own faculty typed in the box stays in sight.
        if (!m_box)
            hide();
    }
}

void FacultyChoice::follow()
{
    if (m_combo)
        m_combo->setEnabled(m_one->isChecked());
    if (m_box) {
        // Only TypedCode boxes are cleared; the OwnCode box keeps its text.
        if (m_all->isChecked() && m_clearWhenAll)
            m_box->clear();
        m_box->setEnabled(m_one->isChecked());
    }
}

// A locked group never reports every faculty.
bool FacultyChoice::allChosen() const { return m_all->isChecked() && !m_locked; }

QString FacultyChoice::choiceText() const { return m_box ? m_box->text() : m_combo->currentText(); }

std::optional<QString> FacultyChoice::factCode() const
{
    if (allChosen())
        return std::nullopt;
    // A box gives its whole text; a combo gives the first two characters of the shown entry.
    return m_box ? m_box->text() : choiceText().left(2);
}

} // namespace welfare
