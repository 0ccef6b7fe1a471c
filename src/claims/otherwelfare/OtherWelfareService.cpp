/*
 * Provides the data side of other-welfare claims: the lists for the kind and beneficiary combos,
 * the right text, the draft check and the save. SaveOtherWelfareClaim repeats the check, then
 * writes in one transaction. It takes a claim number for the session's faculty and budget year,
 * and inserts the claim header, one beneficiary detail row and one receipt row under that number.
 * The cancel, summary and document descriptions reuse the shared 'OTH' totals setup.
 */
#include "claims/otherwelfare/OtherWelfareService.h"

#include "claims/core/ClaimNumbering.h"
#include "common/Money.h"
#include "common/ThaiDate.h"
#include "db/Database.h"
#include "db/LockOrder.h"
#include "db/Transaction.h"

#include <QSqlQuery>

namespace welfare {

namespace {

// A document date is either left empty or a whole, real date.
// A date left empty, or as the bare mask of its box.
bool blankDate(const QString &text) { return QString(text).remove(QLatin1Char('/')).trimmed().isEmpty(); }

// Blankness ignores slashes and spaces, so the bare mask counts as empty. Anything with a digit
// left must parse to a valid date through DateFromThaiText.
bool acceptableDate(const QString &text)
{
    return blankDate(text) || DateFromThaiText(text).isValid();
}

// Other workstations and reports read an unfilled document date as the
// bare mask and an unfilled text as '', never as NULL.
QString storedDate(const QString &text) { return blankDate(text) ? QStringLiteral("  /  /    ") : text; }
// A null string becomes the non-null literal "", so the column gets empty text instead of NULL. An
// empty but non-null string passes through unchanged.
QString storedText(const QString &text) { return text.isNull() ? QStringLiteral("") : text; }

} // namespace

// Codes are trimmed so the combo's item data, and thus the saved kind, carries no trailing blanks.
// Names keep their stored form.
QList<WelfareKind> WelfareKinds(Database &db)
{
    QList<WelfareKind> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT Health_In_Out_t, Health_Desc FROM TR_Heal_Type "
                                         "WHERE Health_Other_Code = 'O' ORDER BY Health_In_Out_t"));
    while (q.next())
        out << WelfareKind{q.value(0).toString().trimmed(), q.value(1).toString()};
    return out;
}

// Codes are trimmed in the same way, because the saved beneficiary is joined on this code.
QList<Beneficiary> Beneficiaries(Database &db)
{
    QList<Beneficiary> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT Emp_Folk, Folk_name FROM Tr_Folk ORDER BY Emp_Folk"));
    while (q.next())
        out << Beneficiary{q.value(0).toString().trimmed(), q.value(1).toString()};
    return out;
}

// The type is trimmed, then '1', '2' and '3' each map to a fixed text. Any other value gives an
// empty string.
QString OtherWelfareRightText(const QString &healthType)
{
    const QString t = healthType.trimmed();
    if (t == QLatin1String("1"))
        return QStringLiteral("200,000");
    if (t == QLatin1String("2"))
        return QStringLiteral("20,000");
    if (t == QLatin1String("3"))
        return QStringLiteral("ไม่จำกัดวงเงิน");
    return {};
}

// The checks run in a fixed order and return the first failing message: employee, amount, kind,
// beneficiary, dates. The amount must parse and come to at least one satang, so text that does not
// parse, or "0.00", is refused.
QString CheckOtherWelfareClaim(const OtherWelfareDraft &draft)
{
    if (draft.hqId.trimmed().isEmpty())
        return QStringLiteral("กรุณาเลือกชื่อพนักงานด้วย");
    const auto amount = ParseAmount(draft.amountText);
    if (!amount || ToSatang(*amount) < 1)
        return QStringLiteral("กรุณาใส่จำนวนเงินด้วย");
    if (draft.kindCode.trimmed().isEmpty())
        return QStringLiteral("กรุณาเลือกชนิดสวัสดิการด้วย");
    if (draft.beneficiary.trimmed().isEmpty())
        return QStringLiteral("กรุณาเลือกผู้ที่เบิกให้ด้วย");
    if (!acceptableDate(draft.docDate) || !acceptableDate(draft.matiDate))
        return QStringLiteral("กรุณาใส่วันที่ให้ถูกต้อง (วว/ดด/ปปปป) หรือเว้นว่างไว้");
    return {};
}

// The check is repeated here so a caller that skips it still cannot save a bad draft. Once it
// passes, ParseAmount has a value, so the dereference below holds.
SavedOtherWelfareClaim SaveOtherWelfareClaim(Database &db, const Session &session, const OtherWelfareDraft &draft)
{
    SavedOtherWelfareClaim out;
    out.message = CheckOtherWelfareClaim(draft);
    if (!out.message.isEmpty())
        return out;
    const double amount = *ParseAmount(draft.amountText);
    const QString kind = draft.kindCode.trimmed();
    // The code alone: a trailing blank would break every join on it.
    const QString folk = draft.beneficiary.trimmed();

    // When no number is given, out carries the numbering message and the lambda returns without
    // reaching commit.
    return InWriteTransaction(db, [&](Transaction &tx) {
        // The number comes from the logged-in user's faculty. The row stores draft.factCode, the
        // faculty the employee was found in, and the two can differ.
        const TakenClaimNumber number = TakeClaimNumber(db, session.userFactCode, session.budYear);
        if (number.claimNo.isEmpty()) {
            out.message = number.message;
            return out;
        }
        const QString no = number.claimNo;
        // Status 'FC' and type 'OTH' are fixed. The full amount goes into both money columns, the
        // entry time comes from the server clock, and document dates and texts pass through
        // storedDate and storedText.
        db.exec(QStringLiteral("INSERT INTO T_PAY_Health (Berg_Doc_ID, HQ_ID, Date_berg, T_M_Berg, M_Can_Berg, Date_Ent, "
                               "Time_Ent, Berg_Doc_Status, Pay_Year, Health_In_Out_t, Fact_Code, Berg_Type_Code, Ent_User, "
                               "Doc_No, Doc_Date, Mati_No, Mati_date, Doc_Detail) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, 'FC', ?, ?, ?, 'OTH', ?, ?, ?, ?, ?, ?)"),
                {no, draft.hqId, ThaiDateText(draft.claimDate), amount, amount, session.curDate,
                 TimeText(db.serverNow().time()), session.budYear, kind, draft.factCode, session.loginUserName,
                 storedText(draft.docNo), storedDate(draft.docDate), storedText(draft.matiNo),
                 storedDate(draft.matiDate), storedText(draft.docDetail)});
        // One detail row ties the trimmed beneficiary and the kind to the claim, with the same
        // amount in both money columns.
        db.exec(QStringLiteral("INSERT INTO T_Pay_Health_Detail (Berg_Doc_ID, Emp_Folk, HQ_ID, Health_In_Out_t, M_Berg, "
                               "HM_Can_Berg) VALUES (?, ?, ?, ?, ?, ?)"),
                {no, folk, draft.hqId, kind, amount, amount});
        // One receipt row, with order 1, carries the amount. Every other text column is written as
        // '' rather than NULL.
        db.exec(QStringLiteral("INSERT INTO T_Reciept (Berg_Doc_ID, Order_Doc, Emp_Folk, Date_Doc, P_money, EF_Surname, "
                               "EF_F_Name, EF_L_Name, EF_Birthday, Edu_Type, Edu_Level, Edu_Term, Edu_Year, School_Name) "
                               "VALUES (?, 1, ?, '', ?, '', '', '', '', '', '', '', '', '')"),
                {no, folk, amount});
        tx.commit();
        // claimNo is set only after commit is reached, so a filled claimNo goes with an empty
        // message.
        out.claimNo = no;
        return out;
    });
}

const CancelFamily &OtherWelfareCancelFamily()
{
    // Built once and returned by reference, with only 'OTH' claims and CreditColumn::None.
    static const CancelFamily f{{QStringLiteral("OTH")}, CreditColumn::None, {}, true};
    return f;
}

SummaryFamily OtherWelfareSummaryFamily() { return SummaryFamilyOfTotals(QStringLiteral("OTH")); }

SummaryDocumentStyle OtherWelfareSummaryDocument()
{
    // Starts from the shared totals document with this family's title and certification line, then
    // sets kindFirst on that copy.
    SummaryDocumentStyle s = TotalsSummaryDocument(QStringLiteral("สรุปใบเบิกสวัสดิการอื่น ๆ พนักงานมหาวิทยาลัย"),
                                                   QStringLiteral("ข้าพเจ้าได้ตรวจสอบใบเบิกเงินสวัสดิการ ข้างต้นแล้ว ขอรับรองว่า"));
    s.kindFirst = true;
    return s;
}

} // namespace welfare
