#pragma once
// A date picker whose text is dd/mm/yyyy with the Buddhist-era year, as the
// clerks write dates; the date behind it is an ordinary date.
#include <QDateEdit>

namespace welfare {

class ThaiDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit ThaiDateEdit(QWidget *parent = nullptr);
    ThaiDateEdit(const QDate &date, QWidget *parent = nullptr);

protected:
    QString textFromDateTime(const QDateTime &dt) const override;
    QDateTime dateTimeFromText(const QString &text) const override;
    QValidator::State validate(QString &input, int &pos) const override;
};

} // namespace welfare
