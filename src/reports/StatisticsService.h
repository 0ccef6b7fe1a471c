#pragma once
// The central finance division's statistics: claims and sent summaries per
// month and welfare category, the health-right choice count per faculty,
// and the summaries sent by the faculties with their claims.
#include "db/ReportCriteria.h"
#include "reports/CategoryTally.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace welfare {

class Database;

// One grouped row of a category statement.
struct CategoryRow {
    QString month;       // "mm/yyyy"
    QString factCode;    // by month and faculty only
    QString factName;
    QString otherCode;   // Health_Other_Code; empty without a TR_Heal_Type row
    qint64 count = 0;
    double amount = 0;
};

// The claim status choice of the statistics, in the order of its options.
enum class ClaimStatusChoice { All, Normal, Cancelled, Faculty, Hq };

struct ClaimStatsCriteria {
    ClaimStatusChoice status = ClaimStatusChoice::Normal;
    QString year;        // entry year (Buddhist era); empty: every year
};

// Claims per entry month and category, ordered by the "mm/yyyy" text.
QList<CategoryRow> ClaimsByMonth(Database &db, const ClaimStatsCriteria &criteria);
// The same per month and the employee's present faculty, ordered by month, faculty.
QList<CategoryRow> ClaimsByMonthAndFaculty(Database &db, const ClaimStatsCriteria &criteria);
// Their statements and bound values, for the benchmark's query plans.
QString ClaimsByMonthStatement(const Database &db, const ClaimStatsCriteria &criteria, QVariantList &binds);
QString ClaimsByMonthAndFacultyStatement(const Database &db, const ClaimStatsCriteria &criteria, QVariantList &binds);
// Sent summaries per sending month and category: the number of distinct
// summaries and the sum of their claims' payable amounts. Summaries still
// awaiting a voucher ('A') and those already paid ('P') count; withdrawn
// ones do not. `year` empty: every year.
QList<CategoryRow> SentSummariesByMonth(Database &db, const QString &year);

// Grid data rows, twelve cells: number, month, then the five pairs. With
// `grandTotal`, an empty row and the "รวมทั้งสิ้น" row follow.
QList<QStringList> MonthRows(const QList<CategoryRow> &rows, bool grandTotal);
// Grid data rows, fourteen cells: number (from 1 in each month), month,
// faculty code and name, the five pairs; each month closes with its
// subtotal ("รวม " and, for the last month, "รวม"), then an empty row and
// the "รวมทั้งสิ้น" row.
QList<QStringList> MonthFacultyRows(const QList<CategoryRow> &rows);
// Each month's tally in month order, for the charts.
QList<QPair<QString, CategoryTally>> MonthTallies(const QList<CategoryRow> &rows);
// Each faculty's tally over every month, by faculty code, for the faculty chart.
QList<QPair<QString, CategoryTally>> FacultyTallies(const QList<CategoryRow> &rows);

// Per faculty, employee records of health-right type "1", of type "2" and
// of every type: number, code, name, three counts. Every record counts,
// whatever its status.
QList<QStringList> HealthTypeChoiceRows(Database &db);

// The summaries sent on a day, in a month or a year, of all faculties or
// one (the code at characters 14-15 of the number); every family and state.
struct SentSummaryLine {
    QString id;
    QString sentDate;
    QString status;
    double amount = 0;
};
QList<SentSummaryLine> SentSummaries(Database &db, const DateCriterion &sent,
                                     const std::optional<QString> &factCode);

// The claims of one summary: number, claim date, employee ID, name, amount.
struct SentClaimLine {
    QString claimId;
    QString dateBerg;
    QString empId;
    QString name;
    double amount = 0;
};
QList<SentClaimLine> SentSummaryClaims(Database &db, const QString &summaryId);

// "ข้อมูล ณ วันที่ 5 ตุลาคม พ.ศ.2566" for a "dd/mm/yyyy" date.
QString DataAsOfLine(const QString &curDate);

} // namespace welfare
