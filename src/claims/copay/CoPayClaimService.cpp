/*
 * Decides whether an employee may start a co-pay claim, shows the co-pay balance and, at save,
 * charges the co-pay credit line. It also supplies the descriptors (variant, cancel family,
 * summary family, summary document) that the generic entry, cancel and summary windows use. The
 * start test and the save-time charge read the same credit-line row. The charge repeats the start
 * checks because the row may have changed in between.
 */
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

// Rounds an amount to whole satang through ToSatang and divides by 100 to get baht back, so later
// comparisons and stored values carry no float noise below the satang.
double toSatangAmount(double a) { return static_cast<double>(ToSatang(a)) / 100.0; }

} // namespace

// Returns an empty string when the claim may start, otherwise the refusal text to show. The type
// test uses the trimmed health type, so " 1" counts as type 1, and it refuses before any database
// read.
QString StartCoPayClaim(Database &db, const ClaimEmployee &employee, const QString &payYear)
{
    if (employee.healthType.trimmed() == QLatin1String("1"))
        return QString::fromUtf16(kCoPayType1Message);
    const auto lines = CreditLine::readYear(db, employee.hqId, payYear);
    // Flexible-benefit money counts as used: the medical line is used up
    // when used plus flexible benefit reaches it.
    if (!lines || !lines->health.exhausted())
        return QString::fromUtf16(kCoPayHealthFirstMessage);
    // Nothing left, to the satang (also when more than granted was used).
    if (ToSatang(lines->copayLeft()) <= 0)
        return QString::fromUtf16(kExhaustedMessage);
    return {};
}

// Without a credit-line row for the year, the balance shows a limit of 25,000 with nothing used.
BalanceView CoPayBalance(Database &db, const ClaimEmployee &employee, const QString &payYear)
{
    BalanceView v;
    if (const auto lines = CreditLine::readYear(db, employee.hqId, payYear)) {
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

// Example: granted 25,000 and used 20,000 leave 5,000. A total of 8,000 gives claimable 5,000,
// excess 3,000 and used set to 25,000. A total of 3,000 gives claimable 3,000 and used 23,000. The
// refusal cases return before the row is written.
CreditOutcome ChargeCoPayLine(Database &db, const ClaimDraft &draft, double total)
{
    CreditOutcome out;
    const auto lines = CreditLine::readYear(db, draft.employee.hqId, draft.payYear, true);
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
    // remainingBefore keeps the unrounded figure for the form's summary block, while the split
    // below uses the satang-rounded one.
    const double left = toSatangAmount(lines->copayLeft());
    out.remainingBefore = lines->copayLeft();
    double newUsed;
    // The comparison is in satang so a total equal to the rest up to float noise is not split into
    // a tiny excess.
    if (ToSatang(total) > ToSatang(left)) {
        out.claimable = left;
        out.excess = total - left;
        // Setting used to the granted amount, rather than used plus left, leaves exactly nothing
        // even when left was rounded.
        newUsed = lines->copayGranted; // used up exactly
    } else {
        out.claimable = total;
        newUsed = lines->copayUsed + total;
    }
    const int n = db.change(QStringLiteral("UPDATE T_Year_Cur_Health SET Fact_U_Copay = ? WHERE HQ_ID = ? AND Pay_Year = ?"),
                            {newUsed, draft.employee.hqId, draft.payYear});
    // Exactly one row must change; any other count throws, so no claim is saved against an
    // unwritten or doubled line.
    if (n != 1)
        throw DbError(QStringLiteral("co-pay line %1/%2 not updated").arg(draft.employee.hqId, draft.payYear));
    return out;
}

const ClaimVariant &CoPayVariant()
{
    // Built once on first call and shared. It pairs the 'COP' type code with ChargeCoPayLine as
    // the save-time charge.
    static const ClaimVariant v{QStringLiteral("COP"), ChargeCoPayLine, false};
    return v;
}

const CancelFamily &CoPayCancelFamily()
{
    static const CancelFamily f{{QStringLiteral("COP")}, CreditColumn::CoPay, QStringLiteral("HRR"), false};
    return f;
}

// Summaries are sent as 'COP' documents, gather 'COP' claims, raise the central co-pay credit and
// order lines by list row.
SummaryFamily CoPaySummaryFamily()
{
    SummaryFamily f;
    f.sentDocType = QStringLiteral("COP");
    f.bergTypeCodes = {QStringLiteral("COP")};
    f.credit = CentralCredit::Copay;
    f.orderByListRow = true;
    return f;
}

SummaryDocumentStyle CoPaySummaryDocument()
{
    // Only the four titles change from the standard summary document. The reprint titles differ
    // from the first-print ones only by a space before the dash.
    SummaryDocumentStyle s = StandardSummaryDocument();
    s.titleOut = QStringLiteral("สรุปใบเบิกสวัสดิการค่ารักษาพยาบาล(CO-PAY)-คนไข้นอก");
    s.titleIn = QStringLiteral("สรุปใบเบิกสวัสดิการค่ารักษาพยาบาล(CO-PAY)-คนไข้ใน");
    s.reprintTitleOut = QStringLiteral("สรุปใบเบิกสวัสดิการค่ารักษาพยาบาล(CO-PAY) -คนไข้นอก");
    s.reprintTitleIn = QStringLiteral("สรุปใบเบิกสวัสดิการค่ารักษาพยาบาล(CO-PAY) -คนไข้ใน");
    return s;
}

} // namespace welfare
