#include "users/UserService.h"

#include "common/PasswordHash.h"
#include "common/Utility.h"
#include "db/Database.h"

#include <QSqlQuery>

namespace welfare {

const char16_t kHashedPasswordNotice[] = u"รหัสผ่านถูกตั้งโดยผู้ดูแลระบบ กรุณาติดต่อผู้ดูแลระบบ";
const char16_t kUserNumberMessage[] = u"กรุณาใส่ลำดับที่เป็นตัวเลขจำนวนเต็ม";

const QStringList kUserListHeaders = {
    QStringLiteral("No"),         QStringLiteral("ลำดับ"),      QStringLiteral("ชื่อ - นามสกุล"),
    QStringLiteral("ตำแหน่ง"),     QStringLiteral("เบอร์โทรศัพท์"), QStringLiteral("หน่วยงาน"),
    QStringLiteral("ฝ่าย"),
};
// The last column keeps the grid's default width.
const QList<int> kUserListWidths = {40, 40, 150, 100, 100, 200, 64};

namespace {

// The list shows no password. A letter prints the stored text; on a shared
// database nobody reads the password column, and the administrators'
// function gives the plain text or, for a hash, its kind only.
QString selectUsers(const Database &db, bool letters)
{
    const QString password = !letters ? QStringLiteral("NULL")
                             : db.isPostgres()
                                 ? QStringLiteral("coalesce(welfare_letter_password(T_USER.ID), '$argon2id$')")
                                 : QStringLiteral("T_USER.Password");
    return QStringLiteral("SELECT T_USER.ID, T_USER.Username, %1, T_USER.U_F_Name, T_USER.U_L_Name, T_USER.U_Position, "
                          "T_USER.U_Tel_No, T_USER.Fact_Code, T_Fact.Fact_Name, TR_Section.Section_Name "
                          "FROM T_USER LEFT OUTER JOIN TR_Section ON T_USER.section = TR_Section.section "
                          "LEFT OUTER JOIN T_Fact ON T_USER.Fact_Code = T_Fact.Fact_Code "
                          "WHERE T_USER.ID < ? ")
        .arg(password);
}

QList<UserRow> readUsers(QSqlQuery &q)
{
    QList<UserRow> out;
    while (q.next()) {
        UserRow u;
        u.id = q.value(0).toInt();
        u.username = q.value(1).toString();
        u.printedPassword = PrintedPassword(q.value(2).toString());
        u.firstName = q.value(3).toString();
        u.lastName = q.value(4).toString();
        u.position = q.value(5).toString();
        u.telNo = q.value(6).toString();
        u.factCode = q.value(7).toString();
        u.factName = q.value(8).toString();
        u.sectionName = q.value(9).toString();
        out << u;
    }
    return out;
}

} // namespace

QList<UserRow> ListUsers(Database &db, const std::optional<QString> &factCode)
{
    QString sql = selectUsers(db, false);
    QVariantList binds{kFirstHiddenUserId};
    if (factCode) {
        sql += QStringLiteral("AND T_USER.Fact_Code = ? ");
        binds << *factCode;
    }
    QSqlQuery q = db.exec(sql + QStringLiteral("ORDER BY T_USER.ID"), binds);
    return readUsers(q);
}

QList<UserRow> LetterUsers(Database &db, long long from, long long to)
{
    // A letter announces a login; an inactive user cannot log in, so none
    // is printed for one (the list still shows every user).
    QSqlQuery q = db.exec(selectUsers(db, true) + QStringLiteral("AND T_USER.ID >= ? AND T_USER.ID <= ? AND T_USER.U_Status = 'A' "
                                                   "ORDER BY T_USER.ID"),
                          {kFirstHiddenUserId, from, to});
    return readUsers(q);
}

QStringList UserListCells(const UserRow &u)
{
    return {QString::number(u.id),
            u.firstName + QLatin1Char(' ') + u.lastName,
            u.position,
            u.telNo,
            QLatin1Char('(') + u.factCode + QLatin1Char(')') + u.factName,
            u.sectionName};
}

std::optional<long long> UserNumber(const QString &text)
{
    const QString t = text.trimmed();
    // ASCII digits with at most a leading minus: not "1.0", "1e3", "1,000"
    // or Thai digits, which the conversion would otherwise take or misread.
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t.at(i).unicode();
        if (!(c >= u'0' && c <= u'9') && !(i == 0 && c == u'-'))
            return std::nullopt;
    }
    bool ok = false;
    const long long n = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

QString LetterDateText(const QString &thaiDate)
{
    return QString::number(thaiDate.left(2).toInt()) + QLatin1Char(' ') + ThaiMonthName(thaiDate.mid(3, 2).toInt())
           + QLatin1Char(' ') + thaiDate.mid(6, 4);
}

QString PrintedPassword(const QString &stored)
{
    // Exactly what the login takes for a hash; anything else is typed as stored.
    if (IsPasswordHash(stored))
        return QString::fromUtf16(kHashedPasswordNotice);
    return stored;
}

QVariantMap LetterRow(const UserRow &u)
{
    return QVariantMap{
        {QStringLiteral("ID"), u.id},
        {QStringLiteral("Username"), u.username},
        {QStringLiteral("Password"), u.printedPassword},
        {QStringLiteral("U_F_Name"), u.firstName},
        {QStringLiteral("U_L_Name"), u.lastName},
        {QStringLiteral("Fact_Name"), u.factName},
        {QStringLiteral("Section_Name"), u.sectionName},
    };
}

} // namespace welfare
