#pragma once
// A report's faculty choice, group "หน่วยงาน": every faculty, or one, picked
// from a combo of "code name" entries or typed as a two-character code. A
// faculty-level user (Entry_Mode "FC") gets no choice: the group shows the
// user's own faculty, locked and hidden.
#include "db/ReportCriteria.h"

#include <QGroupBox>
#include <optional>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace welfare {

class Database;
struct Session;

class FacultyChoice : public QGroupBox {
    Q_OBJECT
public:
    enum class Source {
        Faculties,          // combo of every T_Fact row
        ActiveUserFaculties,// combo of the faculties of active users
        TypedCode,          // box edtFact_Code, at most two characters
        // Box edtFact_Code1 holding the user's faculty code; "ทุกคณะ"
        // disables it and keeps its text. With `lockForFacultyUser`, only a
        // central-level user ("HQ") may change the choice.
        OwnCode,
    };
    enum class Start { OneFaculty, AllFaculties };

    // Controls: RadioButton4 "ทั้งหมด", RadioButton5 "เฉพาะคณะ", cmbFact_Code
    // or edtFact_Code. `lockForFacultyUser` applies the "FC" rule.
    FacultyChoice(Database &db, const Session &session, Source source, Start start, bool lockForFacultyUser,
                  QWidget *parent = nullptr);

    bool allChosen() const;
    // The chosen faculty's code (the first two characters of the choice), or
    // nothing when every faculty is chosen.
    std::optional<QString> factCode() const;
    // The combo's or box's text as shown.
    QString choiceText() const;
    bool locked() const { return m_locked; }

    QRadioButton *allOption() const { return m_all; }
    QRadioButton *oneOption() const { return m_one; }
    QComboBox *combo() const { return m_combo; }   // nullptr for TypedCode
    QLineEdit *box() const { return m_box; }       // nullptr unless TypedCode

private:
    void follow();

    QRadioButton *m_all;
    QRadioButton *m_one;
    QComboBox *m_combo = nullptr;
    QLineEdit *m_box = nullptr;
    bool m_locked = false;
    bool m_clearWhenAll = true;
};

} // namespace welfare
