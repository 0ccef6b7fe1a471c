/*
 * Reads the audit trail and turns its rows into what the audit window shows. Every search goes
 * through `run`, which sends the shared SELECT with a caller's WHERE text and binds, caps the rows
 * and expands each audit row into per-field lines via `appendLines`. Criteria dates are checked by
 * `AuditCriteriaProblem` and turned into UTC day bounds before they are bound. The lines become
 * table cells through `AuditTrailRows` and `AuditTrailTips`, which must keep the same eleven
 * columns as `kAuditTrailHeaders` and `kAuditTrailWidths`. A PostgreSQL permission error on
 * reading becomes a refused result, not an exception.
 */
#include "users/AuditTrailService.h"
#include "users/AuditWords.h"
#include "common/Money.h"
#include "common/ThaiDate.h"
#include "db/AuditTrail.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Schema.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSqlQuery>

#include <cmath>

namespace welfare {

const char16_t kAuditRefusedMessage[] =
    u"ประวัติการแก้ไขข้อมูลดูได้เฉพาะผู้ดูแลระบบ (ระดับ 9) เท่านั้น\rกรุณาติดต่อผู้ดูแลระบบ";

const QStringList kAuditTrailHeaders{
    QStringLiteral("ลำดับ"),      QStringLiteral("วันที่"),     QStringLiteral("เวลา"),
    QStringLiteral("ผู้ใช้งาน"),    QStringLiteral("เครื่อง"),    QStringLiteral("ข้อมูล"),
    QStringLiteral("รหัสข้อมูล"),  QStringLiteral("การกระทำ"), QStringLiteral("รายการ"),
    QStringLiteral("ค่าเดิม"),     QStringLiteral("ค่าใหม่")};
// One width per header, in the same order; both lists have eleven entries and must stay aligned
// with the cells built by `AuditTrailRows` and `AuditTrailTips`.
const QList<int> kAuditTrailWidths{40, 70, 55, 70, 80, 90, 120, 45, 100, 110, 110};

namespace {

// The tables in the order the choice offers them: claims and their parts,
// summaries, vouchers, credit lines, people, users.
const char *const kTableOrder[] = {"T_PAY_Health", "T_Pay_Health_Detail", "T_Reciept", "T_Sent_HQ",
                                   "T_Sent_HQ_Detail", "T_PV", "T_PV_Detail", "T_Year_Cur_Health",
                                   "T_Emp_Gov_Histry", "T_Emp_Folk", "T_USER"};

// Pairs each audit row with the login, program user and workstation of its transaction. The text
// ends in WHERE, so every caller must append a condition; `appendLines` reads the result columns
// by position, 0 to 10 in this order.
const QString kSelect = QStringLiteral(
    "SELECT a.Audit_No, a.Audit_Time, a.Table_Name, a.Row_Key, a.Action, a.Old_Values, a.New_Values, "
    "x.App_User, x.Db_User, x.Workstation, x.Client_Addr "
    "FROM T_Audit a JOIN (SELECT Txn_Key, Txn_Start, App_User, Db_User, Workstation, Client_Addr FROM T_Audit_Txn "
    // Committed in the last moment, not chained yet.
    "UNION ALL SELECT Txn_Key, Txn_Start, App_User, Db_User, Workstation, Client_Addr FROM T_Audit_Pending) x "
    "ON x.Txn_Key = a.Txn_Key WHERE ");
// The LIMIT is bound by `run` as cap + 1, so one row beyond the cap shows that more rows matched.
const QString kNewestFirst = QStringLiteral(" ORDER BY a.Audit_No DESC LIMIT ?");

// Keys that begin with `prefix` are those from it up to (not including) the
// text with its last character raised by one: a range both engines answer
// from the key's index, where LIKE would not on a "C"-collated column.
QString prefixEnd(QString prefix)
{
    // The text must not be empty; callers pass only a trimmed non-empty key or a claim number
    // ending in '|'. Example: "12|" becomes "12}", because '|' is U+007C and is raised to U+007D.
    const qsizetype last = prefix.size() - 1;
    prefix[last] = QChar(char16_t(prefix[last].unicode() + 1));
    return prefix;
}

// Only "I" and "D" are tested; any other code, "U" included, reads as an update.
QString actionText(const QString &code)
{
    if (code == QLatin1String("I"))
        return QStringLiteral("เพิ่ม");
    if (code == QLatin1String("D"))
        return QStringLiteral("ลบ");
    return QStringLiteral("แก้ไข");
}

// Booleans, strings and numbers are shown; null, arrays and objects give empty text. Money columns
// use `FormatAmount`. Other whole numbers print without a decimal part, for example 1500.0 as
// "1500". Fractions print with up to 15 significant digits, for example 12.5 as "12.5".
QString valueText(const std::optional<SchemaColumn> &column, const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("ใช่") : QStringLiteral("ไม่ใช่");
    case QJsonValue::String: return v.toString();
    case QJsonValue::Double: {
        const double d = v.toDouble();
        if (column && column->money)
            return FormatAmount(d);
        return d == std::floor(d) && std::abs(d) < 1e15 ? QString::number(qint64(d)) : QString::number(d, 'g', 15);
    }
    default: return {};
    }
}

QJsonObject objectOf(const QVariant &text)
{
    // A null value gives an empty object. So does text that does not parse to a JSON object,
    // because `QJsonDocument::object()` returns an empty object then.
    return text.isNull() ? QJsonObject() : QJsonDocument::fromJson(text.toString().toUtf8()).object();
}

// One audit row → one line per field: an insert's values, a delete's, or
// an update's changed fields with the value before and after.
void appendLines(QList<AuditLine> &out, const QSqlQuery &q)
{
    AuditLine base;
    base.auditNo = q.value(0).toLongLong();
    const QString stamp = q.value(1).toString();
    // The stamp is read as "yyyy-MM-dd HH:mm:ss" in UTC: characters 0–9 are the date and 11–18 the
    // time. It is converted to the workstation's local time before being shown in the Buddhist-era
    // form.
    const QDateTime at = QDateTime(QDate::fromString(stamp.left(10), QStringLiteral("yyyy-MM-dd")),
                                   QTime::fromString(stamp.mid(11, 8), QStringLiteral("HH:mm:ss")), Qt::UTC)
                             .toLocalTime();
    base.date = ThaiDateText(at.date());
    base.time = TimeText(at.time());
    base.table = q.value(2).toString();
    base.tableWords = AuditTableWords(base.table);
    base.key = q.value(3).toString();
    const QString action = q.value(4).toString();
    base.action = actionText(action);
    const QString appUser = q.value(7).toString(), dbUser = q.value(8).toString();
    // The program's user is preferred; rows written outside the program have none and show the
    // database login instead.
    base.user = appUser.isEmpty() ? dbUser : appUser;
    base.workstation = q.value(9).toString();
    base.station = AuditStationWords(base.workstation);
    const QString address = q.value(10).toString();
    if (!address.isEmpty() && address != QLatin1String("local"))
        base.workstation += QStringLiteral(" (%1)").arg(address);

    const QJsonObject before = objectOf(q.value(5)), after = objectOf(q.value(6));
    // Inserts and updates list the new values' keys, deletes the old values' keys. For an update,
    // keys present only before are added too, so a field that was removed still gets a line.
    QStringList fields = (action == QLatin1String("D") ? before : after).keys();
    if (action == QLatin1String("U"))
        for (const QString &k : before.keys())
            if (!after.contains(k))
                fields << k;
    const qsizetype first = out.size();
    for (const QString &field : fields) {
        const QJsonValue o = before.value(field), n = after.value(field);
        // An update skips a field whose value did not change. An insert or a delete skips a field
        // whose value is null or absent.
        if (action == QLatin1String("U") ? o == n : (action == QLatin1String("D") ? o : n).isNull())
            continue;
        AuditLine line = base;
        if (field == QLatin1String("password_changed")) {
            // The password itself never reaches the trail, only that it changed.
            line.field = QStringLiteral("Password");
            line.newValue = line.newWords = QStringLiteral("เปลี่ยนใหม่");
        } else {
            const auto column = FindSchemaColumn(base.table, field);
            line.field = column ? column->name : field;
            line.oldValue = valueText(column, o);
            line.newValue = valueText(column, n);
            // A code's meaning for this table and column wins; otherwise the value itself is
            // shown, or nothing when it is only a masked date or time.
            const auto words = [&](const QString &value) {
                const QString meaning = AuditCodeMeaning(base.table, line.field, value);
                return meaning.isEmpty() ? AuditValueWords(value) : meaning;
            };
            line.oldWords = words(line.oldValue);
            line.newWords = words(line.newValue);
        }
        line.fieldWords = AuditColumnWords(base.table, line.field);
        out << line;
    }
    // When no field yields a line, the row still appears once with its bare details, so every
    // counted audit row has at least one line.
    if (out.size() == first)
        out << base;
}

// Reads at most `cap` audit rows. Example with cap 5000: rows 1 to 5000 are expanded, and a 5001st
// row only sets `capped`. `rows` counts audit rows, while `lines` can hold more, one per changed
// field.
AuditSearchResult run(Database &db, const QString &where, QVariantList binds, int cap)
{
    AuditSearchResult r;
    binds << cap + 1;
    try {
        QSqlQuery q = db.exec(kSelect + where + kNewestFirst, binds);
        while (q.next()) {
            if (r.rows == cap) {
                r.capped = true;
                break;
            }
            ++r.rows;
            appendLines(r.lines, q);
        }
    } catch (const DbError &e) {
        // PostgreSQL keeps the trail from every login but the administrators'.
        if (e.code() != QLatin1String("42501"))
            throw;
        // Clears any lines already read, so a refused result never carries a partial list.
        r = {};
        r.refused = true;
    }
    return r;
}

QString utcText(const QDate &localDay)
{
    // Takes local midnight of the day and formats it in UTC, the same form the trail stores, so
    // the bounds compare as text against `Txn_Start`.
    return QDateTime(localDay, QTime(0, 0), Qt::LocalTime).toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

QString AuditDayStart(const QString &thaiDate) { return utcText(DateFromThaiText(thaiDate)); }
// The end bound is the next day's first moment, used with "<" by the search, so the whole last day
// is included.
QString AuditDayEnd(const QString &thaiDate) { return utcText(DateFromThaiText(thaiDate).addDays(1)); }

// Each non-empty date is checked first; only when both dates are valid and given is their order
// checked. Empty dates pass.
QString AuditCriteriaProblem(const AuditCriteria &c)
{
    for (const QString &d : {c.fromDate, c.toDate})
        if (!d.trimmed().isEmpty())
            if (const QString problem = ThaiDateProblem(d); !problem.isEmpty())
                return problem;
    if (!c.fromDate.trimmed().isEmpty() && !c.toDate.trimmed().isEmpty()
        && DateFromThaiText(c.fromDate) > DateFromThaiText(c.toDate))
        return QStringLiteral("วันที่เริ่มต้นต้องไม่เกินวันที่สิ้นสุด");
    return {};
}

// Each given criterion adds one condition and its binds, in the order of its placeholders; the
// conditions are joined with AND. With no criterion, "1 = 1" fills the WHERE that `kSelect` ends
// with.
AuditSearchResult SearchAuditTrail(Database &db, const AuditCriteria &c, int cap)
{
    QStringList where;
    QVariantList binds;
    if (!c.fromDate.trimmed().isEmpty()) {
        where << QStringLiteral("x.Txn_Start >= ?");
        binds << AuditDayStart(c.fromDate);
    }
    if (!c.toDate.trimmed().isEmpty()) {
        where << QStringLiteral("x.Txn_Start < ?");
        binds << AuditDayEnd(c.toDate);
    }
    if (const QString user = c.user.trimmed(); !user.isEmpty()) {
        where << QStringLiteral("(lower(x.App_User) = lower(?) OR lower(x.Db_User) = lower(?))");
        binds << user << user;
    }
    if (!c.table.isEmpty()) {
        where << QStringLiteral("a.Table_Name = ?");
        binds << c.table;
    }
    if (const QString key = c.key.trimmed(); !key.isEmpty()) {
        where << QStringLiteral("a.Row_Key >= ? AND a.Row_Key < ?");
        binds << key << prefixEnd(key);
    }
    if (where.isEmpty())
        where << QStringLiteral("1 = 1");
    return run(db, where.join(QStringLiteral(" AND ")), binds, cap);
}

// First finds the claimant's credit-line key from the claim's own audit rows. It then reads the
// claim's rows, together with that credit line's rows written in the same transactions as any of
// the claim's rows.
AuditSearchResult ClaimAuditHistory(Database &db, const QString &claimNo, int cap)
{
    const QString claim = claimNo.trimmed();
    const QString own = QStringLiteral("(%1.Row_Key = ? OR (%1.Row_Key >= ? AND %1.Row_Key < ?))");
    const QString sub = claim + QLatin1Char('|');
    // The claim's own key, then the range of keys that begin with "claim|".
    const QVariantList ownBinds{claim, sub, prefixEnd(sub)};
    // The claimant's credit line, as the claim's own rows name it.
    QString creditKey;
    try {
        QSqlQuery q = db.exec(QStringLiteral("SELECT New_Values, Old_Values FROM T_Audit "
                                             "WHERE Row_Key = ? AND Table_Name = 'T_PAY_Health' ORDER BY Audit_No"),
                              {claim});
        // Stops at the first row that names `hq_id`. A delete has no new values, so its old values
        // are read instead. The key is "hq_id|pay_year".
        while (creditKey.isEmpty() && q.next()) {
            const QJsonObject row = objectOf(q.value(0).isNull() ? q.value(1) : q.value(0));
            if (row.contains(QLatin1String("hq_id")))
                creditKey = row.value(QLatin1String("hq_id")).toString() + QLatin1Char('|')
                            + row.value(QLatin1String("pay_year")).toString();
        }
    } catch (const DbError &e) {
        if (e.code() != QLatin1String("42501"))
            throw;
        AuditSearchResult refused;
        refused.refused = true;
        return refused;
    }
    // With no credit key found, only the claim's own rows are read.
    if (creditKey.isEmpty())
        return run(db, own.arg(QLatin1String("a")), ownBinds, cap);
    return run(db,
               own.arg(QLatin1String("a"))
                   + QStringLiteral(" OR (a.Row_Key = ? AND a.Table_Name = 'T_Year_Cur_Health' AND a.Txn_Key IN "
                                    "(SELECT c.Txn_Key FROM T_Audit c WHERE %1))")
                         .arg(own.arg(QLatin1String("c"))),
               ownBinds + QVariantList{creditKey} + ownBinds, cap);
}

QStringList AuditTableChoices()
{
    // The first choice is empty, meaning every table. The fixed order follows, and any other
    // watched table is added once at the end.
    QStringList out{QString()};
    for (const char *t : kTableOrder)
        out << QLatin1String(t);
    // A table the trail watches that is not in the order yet is still offered.
    for (const QString &t : AuditedTableNames())
        if (!out.contains(t))
            out << t;
    return out;
}

QString AuditTableCaption(const QString &table)
{
    return table.isEmpty() ? QStringLiteral("ทั้งหมด") : AuditTableWords(table);
}

// Only the first line of each audit row is numbered. Example: lines from audit rows 7, 7, 5 are
// numbered "1", "", "2". This relies on each row's lines being adjacent, as `appendLines` adds
// them.
QList<QStringList> AuditTrailRows(const AuditSearchResult &result)
{
    QList<QStringList> rows;
    qint64 previous = -1;
    int n = 0;
    for (const AuditLine &l : result.lines) {
        // The number counts audit rows; a row's further fields carry none.
        const QString no = l.auditNo == previous ? QString() : QString::number(++n);
        previous = l.auditNo;
        rows << QStringList{no,    l.date,   l.time,       l.user,     l.station, l.tableWords,
                            l.key, l.action, l.fieldWords, l.oldWords, l.newWords};
    }
    return rows;
}

// Gives one tip row per line, in the same eleven columns as `AuditTrailRows`. The stored
// workstation and values appear only where they differ from the words shown; the stored table and
// column always appear.
QList<QStringList> AuditTrailTips(const AuditSearchResult &result)
{
    QList<QStringList> tips;
    const auto unless = [](const QString &stored, const QString &shown) {
        return stored == shown ? QString() : stored;
    };
    for (const AuditLine &l : result.lines)
        tips << QStringList{{},
                            {},
                            {},
                            {},
                            unless(l.workstation, l.station),
                            l.table,
                            {},
                            {},
                            l.field,
                            unless(l.oldValue, l.oldWords),
                            unless(l.newValue, l.newWords)};
    return tips;
}

QString AuditCappedMessage(int cap)
{
    // The cap is grouped in the English style, for example 5000 as "5,000", whatever the
    // workstation's locale.
    return QStringLiteral("พบข้อมูลมากกว่า %1 รายการ แสดงเฉพาะ %1 รายการล่าสุด\rกรุณาระบุเงื่อนไขให้แคบลง")
        .arg(QLocale(QLocale::English).toString(cap));
}

} // namespace welfare
