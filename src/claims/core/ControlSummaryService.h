#pragma once
// Control summaries: a faculty gathers open claims of one family into one
// numbered summary and sends it to the central level; the summary can later
// be listed, reprinted and withdrawn. Every claim family sends through here,
// each with its own SummaryFamily (its description, in the family's folder).
#include "common/Session.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace welfare {

class Database;

// Which used-amount column of T_Year_Cur_Health a family's send raises and
// its withdrawal lowers.
enum class CentralCredit { None, Health /* HQ_T_U_H */, Copay /* Hq_U_Copay */ };

struct SummaryFamily {
    QString sentDocType;          // T_Sent_HQ_Detail.Sent_Doc_Type written
    QStringList bergTypeCodes;    // T_PAY_Health.Berg_Type_Code of the claims offered
    bool hrrOnly = true;          // only claims with Ent_From 'HRR'
    bool byPatientKind = true;    // only the chosen Health_In_Out_t
    bool byPayYear = true;        // only claims charged to the chosen year
    CentralCredit credit = CentralCredit::None;
    // The amount listed, selected and (where a credit applies) raised is the
    // claim total T_M_Berg instead of the claimable part M_Can_Berg.
    bool amountIsTotal = false;
    // Order_No is the claim's row in the list (gaps where rows were not
    // marked) instead of counting the marked rows 1, 2, 3.
    bool orderByListRow = false;
};

// A family that sends every open claim of one type from the faculty,
// whatever its year, patient kind or entry source, listed and summed by its
// total, and raises no central line.
SummaryFamily SummaryFamilyOfTotals(const QString &claimType);

// The one claim type whose summaries raise the central health line by the
// claim total (a family description with amountIsTotal and a credit); the
// withdrawal gives the same amount back.
extern const char kClaimTypeChargedAtTotal[];

// The credit column a summary of this type gives back when withdrawn.
CentralCredit CreditOfSummaryType(const QString &sentDocType);
// The text the withdrawal list shows for a summary type.
QString SummaryTypeText(const QString &sentDocType);

// One claim as the selection and claim grids show it.
struct SummaryClaim {
    QString bergDocId;
    QString dateBerg;
    double mCanBerg = 0;
    double tMBerg = 0;
    QString empId;
    QString name;       // Emp_Surname + Emp_F_Name + " " + Emp_L_Name
    QString hqId;
    QString payYear;
};

// The amount a family lists for a claim (and raises its credit line by).
double ListedAmount(const SummaryFamily &family, const SummaryClaim &claim);

// Open claims a faculty may send: status 'FC', of the family, the faculty,
// the charged year and (where the family asks) the patient kind "0" / "1".
QList<SummaryClaim> ListOpenClaims(Database &db, const SummaryFamily &family, const QString &factCode,
                                   const QString &payYear, const QString &patientKind);

// What a send refuses for before it asks; empty when the selection may go.
// `selectedTotal` is the total as shown ("%n" text).
QString SelectionProblem(int markedRows, const QString &selectedTotal);

enum class SendOutcome { Sent, StaleClaims, NoCounter, NumberExhausted, NoCreditLine };

struct SendResult {
    SendOutcome outcome = SendOutcome::Sent;
    QString summaryId;  // when sent
    QString message;    // the message to show (success or refusal)
    bool ok() const { return outcome == SendOutcome::Sent; }
};

// One claim of a summary and its Order_No.
struct SendLine {
    QString claimId;
    int orderNo = 0;
};

// Sends the claims as one summary of `factCode`: takes the number, writes
// the header and the lines, moves every claim from 'FC' to 'HQ' and raises
// the family's central used amount, all in one transaction. A claim no
// longer at 'FC' (cancelled or sent meanwhile) or not of the family, a
// missing counter or credit-line row, or an exhausted run number changes
// nothing.
SendResult SendSummaryLines(Database &db, const SummaryFamily &family, const Session &session,
                            const QString &factCode, const QList<SendLine> &lines);
// The same with Order_No 1, 2, 3 ... in the given order.
SendResult SendSummary(Database &db, const SummaryFamily &family, const Session &session,
                       const QString &factCode, const QStringList &claimIds);

// The summary number: "HQ" + budget year + "/" + six-digit run + faculty.
QString SummaryNumber(const QString &budYear, long long run, const QString &factCode);
constexpr long long kLastSummaryRun = 999999;

// Date criterion of the summary lists: one day, one month "mm/yyyy" or one
// year "yyyy" of Sent_Date.
struct SentDateFilter {
    enum Kind { Day, Month, Year } kind = Day;
    QString text;
};

struct SummaryHeader {
    QString id;
    QString sentDate;
    QString sentTime;
    QString status;
    QString docType;
    QString factCode;
    QString factName;
    double sumM = 0;    // sum of the claims' M_Can_Berg (withdrawal list)
};

// Summaries of the given types (medical: 'FAE' or 'HPE') of one faculty
// sent on the day, month or year, of every status, for reprinting.
QList<SummaryHeader> ListSummariesForReprint(Database &db, const QString &factCode, const SentDateFilter &when,
                                             const QStringList &types = {QStringLiteral("FAE"),
                                                                         QStringLiteral("HPE")});

// Active ('A') summaries with claim lines, of one faculty or (no faculty) of
// all, for withdrawal.
QList<SummaryHeader> ListActiveSummaries(Database &db, const SentDateFilter &when,
                                         const std::optional<QString> &factCode);

// The claims of a summary, ordered by claim number.
QList<SummaryClaim> SummaryClaims(Database &db, const QString &summaryId);

enum class WithdrawOutcome { Withdrawn, NotActive };

struct WithdrawResult {
    WithdrawOutcome outcome = WithdrawOutcome::Withdrawn;
    int claimsReturned = 0;
    QString message;
    bool ok() const { return outcome == WithdrawOutcome::Withdrawn; }
};

// The withdrawal question and its success message.
QString WithdrawQuestion(const QString &summaryId);
QString WithdrawDoneMessage(const QString &summaryId);

// Withdraws a summary still at 'A' (and, when `onlyFactCode` is given, of
// that faculty): the summary becomes 'C', its claims at 'HQ' go back to 'FC'
// and, for the types that carry a credit line, each lowers it once by what
// its send raised (M_Can_Berg, or T_M_Berg for a family that raises by the
// total). A summary withdrawn or put into a voucher meanwhile changes
// nothing.
WithdrawResult WithdrawSummary(Database &db, const QString &summaryId,
                               const std::optional<QString> &onlyFactCode = std::nullopt);

// Messages of the summary windows.
extern const char16_t kMsgNothingMarked[];     // "โปรดเลือกข้อมูลที่จะส่งด้วยครับ"
extern const char16_t kMsgBadSendTotal[];      // "จำนวนเงินที่ส่งไม่ถูกต้อง"
extern const char16_t kMsgConfirmSave[];       // "ยืนยันการบันทึกข้อมูล "
extern const char16_t kMsgStaleClaims[];       // "มีการสรุปส่งข้อมูลไปมหาวิทยาลัย บางส่วนแล้ว ..."
extern const char16_t kMsgNoSummaryCounter[];  // "ระบบเกิดผิดพลาด ไม่พบข้อมูลในตาราง ..."
extern const char16_t kMsgSaved[];             // "ทำการบันทึกข้อมูลเรียบร้อยแล้ว"
QString NoCreditLineMessage();
QString SummaryNumbersExhaustedMessage(const QString &budYear);

} // namespace welfare
