/*
 * Checks and saves children's education allowance claims without any window code. The entry window
 * calls EducationRefusal and EducationRightText when an employee is picked. It calls
 * FindEducationChild and PrepareTuitionLine as each tuition line is added, and the three sum
 * helpers to show the running totals. SaveEducationClaim runs CheckEducationClaim again, then
 * writes the header, the per-child detail rows and the receipt rows under one claim number inside
 * a single write transaction. The last three functions describe the education family to the shared
 * cancel and summary code.
 */
#include "claims/education/EducationClaimService.h"

#include "claims/core/ClaimNumbering.h"
#include "common/Money.h"
#include "common/ThaiDate.h"
#include "db/Database.h"
#include "db/LockOrder.h"
#include "db/Transaction.h"

#include <QSqlQuery>

namespace welfare {

QString EducationRefusal(const QString &healthType)
{
    // The type is trimmed before the compare, so " 2 " is refused too; the message still ends with
    // the type exactly as passed in. "\r" splits the message into two lines.
    if (healthType.trimmed() != QLatin1String("2"))
        return {};
    return QStringLiteral("พนักงานคนนี้ ไม่มีสิทธิในการเบิกค่าเล่าเรียนบุตร\rเนื่องจากเลือกสิทธิประเภท : ") + healthType;
}

QString EducationRightText(const QString &healthType)
{
    const QString t = healthType.trimmed();
    // Any type other than "1" or "3", including empty, gives an empty text, so the panel shows
    // nothing.
    if (t == QLatin1String("1"))
        return QStringLiteral("200,000");
    if (t == QLatin1String("3"))
        return QStringLiteral("0");
    return {};
}

QString ClaimBudgetYear(const QDate &claimDate)
{
    // A month before kFirstBudgetMonth keeps the claim in the Buddhist year of the date. From that
    // month on, one more is added, so late-year claims fall in the next budget year.
    const int year = claimDate.year() + kBuddhistOffset + (claimDate.month() >= kFirstBudgetMonth ? 1 : 0);
    return QString::number(year);
}

QString MissingChildMessage(int order)
{
    // The order is zero-based, so order 0 is shown as child "1".
    return QStringLiteral("ไม่พบข้อมูลบุตรลำดับที่ : ") + QString::number(order + 1)
        + QStringLiteral("\rให้แจ้งฝ่ายการเจ้าหน้าที่คณะ บันทึกข้อมูลเพิ่มเติม");
}

std::optional<EducationChild> FindEducationChild(Database &db, const QString &hqId, int order, const QString &curDate)
{
    // Child orders 0, 1, 2 map to Emp_Folk 4, 5, 6. The detail and receipt rows written at save
    // time use the same numbers.
    const int folk = order + 4;
    QSqlQuery q = db.exec(QStringLiteral("SELECT EF_Surname, EF_F_Name, EF_L_Name, EF_Birthday FROM T_Emp_Folk "
                                         "WHERE HQ_ID = ? AND Emp_Folk = ?"),
                          {hqId, QString::number(folk)});
    // Only the first matching row is read; no row gives nullopt, which callers turn into
    // MissingChildMessage.
    if (!q.next())
        return std::nullopt;
    EducationChild c;
    c.folk = folk;
    c.title = q.value(0).toString();
    c.firstName = q.value(1).toString();
    c.lastName = q.value(2).toString();
    c.birthday = q.value(3).toString();
    c.displayName = c.title + c.firstName + QStringLiteral("  ") + c.lastName;
    // Whole years between the two Buddhist years, whatever the day and month.
    bool okNow = false, okBorn = false;
    // Both texts must carry a four-digit year at characters 6 to 9. If either fails to parse, age
    // stays empty instead of showing a wrong number. The result counts years only, so a child
    // whose birthday is still to come this year is counted one year older.
    const int now = curDate.mid(6, 4).toInt(&okNow);
    const int born = c.birthday.mid(6, 4).toInt(&okBorn);
    if (okNow && okBorn)
        c.age = QString::number(now - born);
    return c;
}

PreparedTuition PrepareTuitionLine(Database &db, const QString &hqId, const QString &curDate, const TuitionInput &in)
{
    PreparedTuition out;
    // Only the first failing check sets the message, in the order term, year, level, school,
    // amount. The database is queried only after every text check passes.
    if (in.term.trimmed().isEmpty())
        out.message = QStringLiteral("กรุณาใส่ข้อมูลภาคเรียนด้วย");
    else if (in.eduYear.trimmed().isEmpty())
        out.message = QStringLiteral("กรุณาใส่ข้อมูลปีการศึกษาด้วย");
    else if (in.level.trimmed().isEmpty())
        out.message = QStringLiteral("กรุณาใส่ข้อมูลชั้นที่ศึกษาด้วย");
    else if (in.school.trimmed().isEmpty())
        out.message = QStringLiteral("กรุณาใส่ข้อมูลสถานที่ศึกษาด้วย");
    else if (in.amountText == QLatin1String("0.00"))
        out.message = QStringLiteral("กรุณาใส่จำนวนเงินที่เบิกด้วย");
    if (!out.message.isEmpty())
        return out;
    const auto amount = ParseAmount(in.amountText);
    // Text that is no amount is refused like a negative one.
    if (!amount || AmountBelow(*amount, 0)) {
        out.message = QStringLiteral("กรุณาใส่จำนวนเงินที่เบิกให้ถูกต้องด้วย");
        return out;
    }
    // The child is looked up only after the amount is accepted, so a bad amount is reported before
    // a missing child.
    const auto child = FindEducationChild(db, hqId, in.order, curDate);
    if (!child) {
        out.message = MissingChildMessage(in.order);
        return out;
    }
    // The line keeps both the typed text and the parsed amount; only the parsed amount is summed
    // or saved.
    out.line = TuitionLine{*child, in.amountText, *amount, in.term, in.eduYear, in.level, in.school};
    return out;
}

double ChildTotal(const QList<TuitionLine> &lines, int folk)
{
    double sum = 0;
    for (const TuitionLine &l : lines)
        if (l.child.folk == folk)
            sum += l.amount;
    return sum;
}

// Presence is checked apart from the sum, so a child whose lines add up to 0 still gets a detail
// row and a ticked box.
bool HasChild(const QList<TuitionLine> &lines, int folk)
{
    for (const TuitionLine &l : lines)
        if (l.child.folk == folk)
            return true;
    return false;
}

double TuitionTotal(const QList<TuitionLine> &lines)
{
    double sum = 0;
    for (const TuitionLine &l : lines)
        sum += l.amount;
    return sum;
}

QString CheckEducationClaim(const EducationClaimDraft &draft)
{
    if (draft.hqId.trimmed().isEmpty())
        return QStringLiteral("กรุณาเลือกชื่อพนักงานด้วย");
    // The total is compared in satang, so an empty list (total 0) or a total below one satang is
    // refused.
    if (ToSatang(TuitionTotal(draft.lines)) < 1)
        return QStringLiteral("กรุณาใส่จำนวนเงินด้วย");
    return {};
}

SavedEducationClaim SaveEducationClaim(Database &db, const Session &session, const EducationClaimDraft &draft)
{
    SavedEducationClaim out;
    // The same check the window runs before asking for confirmation is repeated here, so a draft
    // that reaches this function without that step is still refused.
    out.message = CheckEducationClaim(draft);
    if (!out.message.isEmpty())
        return out;
    // The total is worked out once and written to both T_M_Berg and M_Can_Berg of the header.
    const double total = TuitionTotal(draft.lines);

    return InWriteTransaction(db, [&](Transaction &tx) {
        // The number is taken inside the transaction, so a save that does not commit does not keep
        // a number for a claim that was never written. An empty claimNo returns the numbering
        // message and skips commit.
        const TakenClaimNumber number = TakeClaimNumber(db, session.userFactCode, session.budYear);
        if (number.claimNo.isEmpty()) {
            out.message = number.message;
            return out;
        }
        const QString no = number.claimNo;
        // Date_berg and Pay_Year come from the claim date, while Date_Ent is the session's current
        // date and Time_Ent is the server's time.
        db.exec(QStringLiteral("INSERT INTO T_PAY_Health (Berg_Doc_ID, HQ_ID, Date_berg, T_M_Berg, M_Can_Berg, Date_Ent, "
                               "Time_Ent, Berg_Doc_Status, Pay_Year, Health_In_Out_t, Fact_Code, Berg_Type_Code, Ent_User) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, 'FC', ?, 'E', ?, 'EDU', ?)"),
                {no, draft.hqId, ThaiDateText(draft.claimDate), total, total, session.curDate,
                 TimeText(db.serverNow().time()), ClaimBudgetYear(draft.claimDate), session.userFactCode,
                 session.loginUserName});
        // The children are visited in the order 4, 5, 6, whatever order the lines were added in.
        // For example, lines for child 2, child 1 and child 2 give two detail rows: child 1 first,
        // then child 2 with the sum of its two lines.
        for (int folk = 4; folk <= 6; ++folk) {
            if (!HasChild(draft.lines, folk))
                continue;
            const double sum = ChildTotal(draft.lines, folk);
            db.exec(QStringLiteral("INSERT INTO T_Pay_Health_Detail (Berg_Doc_ID, Emp_Folk, HQ_ID, Health_In_Out_t, M_Berg, "
                                   "HM_Can_Berg) VALUES (?, ?, ?, 'E', ?, ?)"),
                    {no, QString::number(folk), draft.hqId, sum, sum});
        }
        // The statement is prepared once and run for each line. Date_Doc and Edu_Type are written
        // as empty text.
        QSqlQuery receipt = db.prepare(QStringLiteral(
            "INSERT INTO T_Reciept (Berg_Doc_ID, Order_Doc, Emp_Folk, Date_Doc, P_money, EF_Surname, EF_F_Name, EF_L_Name, "
            "EF_Birthday, Edu_Type, Edu_Level, Edu_Term, Edu_Year, School_Name) "
            "VALUES (?, ?, ?, '', ?, ?, ?, ?, ?, '', ?, ?, ?, ?)"));
        int order = 0;
        // Order_Doc counts from 1 in the draft's line order, so it matches the No column of the
        // entry grid.
        for (const TuitionLine &l : draft.lines)
            Database::run(receipt, {no, ++order, QString::number(l.child.folk), l.amount, l.child.title, l.child.firstName,
                                    l.child.lastName, l.child.birthday, l.level, l.term, l.eduYear, l.school});
        // claimNo is set only after commit, so a returned number always belongs to a committed
        // claim.
        tx.commit();
        out.claimNo = no;
        return out;
    });
}

const CancelFamily &EducationCancelFamily()
{
    // One static instance is built on first call; callers get a reference to it, never a copy.
    static const CancelFamily f{{QStringLiteral("EDU")}, CreditColumn::None, {}, false};
    return f;
}

SummaryFamily EducationSummaryFamily() { return SummaryFamilyOfTotals(QStringLiteral("EDU")); }

SummaryDocumentStyle EducationSummaryDocument()
{
    return TotalsSummaryDocument(QStringLiteral("สรุปใบเบิกสวัสดิการการศึกษาบุตรพนักงานมหาวิทยาลัย(ส่วนงาน)"),
                                 QStringLiteral("ข้าพเจ้าได้ตรวจสอบใบเบิกเงินสวัสดิการค่าศึกษาบุตร ข้างต้นแล้ว ขอรับรองว่า"));
}

} // namespace welfare
