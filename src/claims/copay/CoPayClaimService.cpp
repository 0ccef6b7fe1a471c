#include "claims/copay/CoPayClaimService.h"

#include "common/Money.h"
#include "db/Database.h"

#include <QSqlQuery>

namespace welfare {

const char16_t kCoPayType1Message[] =
    u"ไม่สามารถเบิกค่ารักษาแบบ Co-Pay ได้ \rเนื่องจากพนักงานเลือกสิทธิแบบ 1(วงเงิน 200,000 บาท)";
const char16_t kCoPayHealthFirstMessage[] = u"ต้องเบิกค่ารักษาพบาบาลก่อนให้เต็มวงเงินก่อน\r จึงจะสามารถเบิก Co-Pay ได้";
const char16_t kCoPayNoLineMessage[] = u"ก่อนใช้ Co-Pay ต้องเบิกเงินในส่วนสวัสดิการก่อน";
const char16_t kCoPayUsedUpMessage[] = u"วงเงิน Co-Pay มีค่าเป็น 0 บาทแล้ว ไม่สามารถเบิกได้อีก";

namespace {

// Both credits of one employee's year.
struct YearLines {
    CreditLineRow health;
    double copayGranted = 0; // Fact_T_Copay
    double copayUsed = 0;    // Fact_U_Copay
    double copayLeft() const { return copayGranted - copayUsed; }
};

std::optional<YearLines> readLines(Database &db, const QString &hqId, const QString &payYear, bool lock)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT COALESCE(Fact_T_H_Money, 0), COALESCE(Fact_T_U_H, 0), "
                                         "COALESCE(M_Flexben, 0), COALESCE(Fact_T_Copay, 0), COALESCE(Fact_U_Copay, 0) "
                                         "FROM T_Year_Cur_Health WHERE HQ_ID = ? AND Pay_Year = ?")
                              + (lock ? db.forUpdate() : QString()),
                          {hqId, payYear});
    if (!q.next())
        return std::nullopt;
    YearLines l;
    l.health.hqId = hqId;
    l.health.payYear = payYear;
    l.health.limit = q.value(0).toDouble();
    l.health.used = q.value(1).toDouble();
    l.health.flexben = q.value(2).toDouble();
    l.copayGranted = q.value(3).toDouble();
    l.copayUsed = q.value(4).toDouble();
    return l;
}

double toSatangAmount(double a) { return static_cast<double>(ToSatang(a)) / 100.0; }

} // namespace

// Co-pay ----------------------------------------------------------------

QString StartCoPayClaim(Database &db, const ClaimEmployee &employee, const QString &payYear)
{
    if (employee.healthType.trimmed() == QLatin1String("1"))
        return QString::fromUtf16(kCoPayType1Message);
    const auto lines = readLines(db, employee.hqId, payYear, false);
    // Flexible-benefit money counts as used: the medical line is used up
    // when used plus flexible benefit reaches it.
    if (!lines || !lines->health.exhausted())
        return QString::fromUtf16(kCoPayHealthFirstMessage);
    // Nothing left, to the satang (also when more than granted was used).
    if (ToSatang(lines->copayLeft()) <= 0)
        return QString::fromUtf16(kExhaustedMessage);
    return {};
}

BalanceView CoPayBalance(Database &db, const ClaimEmployee &employee, const QString &payYear)
{
    BalanceView v;
    if (const auto lines = readLines(db, employee.hqId, payYear, false)) {
        v.limit = FormatAmount(lines->copayGranted);
        v.used = FormatAmount(lines->copayUsed);
        v.remaining = FormatAmount(lines->copayLeft());
    } else {
        v.limit = FormatAmount(25000);
        v.used = FormatAmount(0);
        v.remaining = FormatAmount(25000);
    }
    return v;
}

CreditOutcome ChargeCoPayLine(Database &db, const ClaimDraft &draft, double total)
{
    CreditOutcome out;
    const auto lines = readLines(db, draft.employee.hqId, draft.payYear, true);
    if (!lines) {
        out.refusal = QString::fromUtf16(kCoPayNoLineMessage);
        return out;
    }
    // Another workstation may have changed either line since the start.
    if (!lines->health.exhausted()) {
        out.refusal = QString::fromUtf16(kCoPayHealthFirstMessage);
        return out;
    }
    if (ToSatang(lines->copayLeft()) <= 0) {
        out.refusal = QString::fromUtf16(kCoPayUsedUpMessage);
        return out;
    }
    const double left = toSatangAmount(lines->copayLeft());
    out.remainingBefore = lines->copayLeft();
    double newUsed;
    if (ToSatang(total) > ToSatang(left)) {
        out.claimable = left;
        out.excess = total - left;
        newUsed = lines->copayGranted; // used up exactly
    } else {
        out.claimable = total;
        newUsed = lines->copayUsed + total;
    }
    const int n = db.change(QStringLiteral("UPDATE T_Year_Cur_Health SET Fact_U_Copay = ? WHERE HQ_ID = ? AND Pay_Year = ?"),
                            {newUsed, draft.employee.hqId, draft.payYear});
    if (n != 1)
        throw DbError(QStringLiteral("co-pay line %1/%2 not updated").arg(draft.employee.hqId, draft.payYear));
    return out;
}

const ClaimVariant &CoPayVariant()
{
    static const ClaimVariant v{QStringLiteral("COP"), ChargeCoPayLine, false};
    return v;
}

// Over-limit --------------------------------------------------------------

QString StartOverLimitClaim(Database &db, const ClaimEmployee &employee, const QString &payYear)
{
    const auto lines = readLines(db, employee.hqId, payYear, false);
    if (!lines)
        return QStringLiteral("ต้องเบิค่ารักษาเต็มวงเงินก่อน จึงจะสามารถเบิกเกินวงเงินได้\rError 1 (Not Have A Record Data)");
    const QChar cr(QLatin1Char('\r'));
    // The flexible benefit plays no part: a line is full when used equals granted.
    if (!SameAmount(lines->health.used, lines->health.limit))
        return QStringLiteral("ต้องเบิกใช้วงเงินเต็มจำนวนก่อน จึงจะสามารถเบิกเกินวงเงินได้") + cr + QStringLiteral("ปี ")
            + payYear + cr + QStringLiteral("วงเงินค่ารักษา ") + FormatAmount(lines->health.limit) + cr
            + QStringLiteral("วงเงินที่ใช้ไป ") + FormatAmount(lines->health.used);
    if (!SameAmount(lines->copayUsed, lines->copayGranted))
        return QStringLiteral("ต้องเบิกใช้วงเงิน CO-PAY เต็มจำนวนก่อน จึงจะสามารถเบิกเกินวงเงินได้") + cr
            + QStringLiteral("ปี ") + payYear + cr + QStringLiteral("วงเงิน CO-PAY ") + FormatAmount(lines->copayGranted)
            + cr + QStringLiteral("วงเงิน CO-PAY ที่ใช้ไป ") + FormatAmount(lines->copayUsed);
    return {};
}

BalanceView OverLimitBalance(Database &db, const ClaimEmployee &employee, const QString &payYear,
                             const QString &creditText)
{
    BalanceView v;
    if (employee.healthType.trimmed() == QLatin1String("3")) {
        v.unlimited = true;
        return v;
    }
    if (const auto lines = readLines(db, employee.hqId, payYear, false)) {
        v.limit = FormatAmount(lines->health.limit);
        v.used = FormatAmount(lines->health.used);
        v.remaining = FormatAmount(lines->health.limit - lines->health.used);
    } else {
        v.limit = creditText;
        v.used = FormatAmount(0);
        v.remaining = FormatAmount(ParseAmount(creditText).value_or(0));
    }
    return v;
}

const ClaimVariant &OverLimitVariant()
{
    // Never read or written: the claim is paid outside the credit line.
    static const ClaimVariant v{QStringLiteral("OVM"), ChargeNothing, true};
    return v;
}

// In-patient by the hospital ---------------------------------------------

const ClaimVariant &HospitalVariant()
{
    // Charged exactly as a medical claim (a first line of the year gets the
    // employee's own right); numbered from the hospital's own counter, which
    // login seeds, so a missing row is a fault to report, not to paper over.
    static const ClaimVariant v{QStringLiteral("HPE"), ChargeHealthLine, false};
    return v;
}

} // namespace welfare
