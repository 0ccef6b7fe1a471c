/*
 * GeneratedSummaryRows is a forward cursor over claims × patients virtual rows. first() rewinds it
 * and next() advances it; each returns whether the cursor still points at a row. value() computes
 * the requested column from the cursor position alone, using the same formulas as
 * controlSummaryRows, so both sources give the same data.
 */
#pragma once
// Rows shaped like a control summary's (one per patient of each claim),
// made as the report asks for them so that a document of any length costs
// no memory for its data. Thai names with stacked marks.
#include "report/RowSource.h"

#include <QHash>
#include <QStringList>

namespace bench {

class GeneratedSummaryRows : public welfare::report::RowSource {
public:
    explicit GeneratedSummaryRows(int claims, int patients = 2) : claims_(claims), patients_(patients) {}

    bool first() override
    {
        at_ = 0;
        // With zero claims or zero patients there are no rows, and first() returns false at once.
        return at_ < claims_ * patients_;
    }
    bool next() override { return ++at_ < claims_ * patients_; }

    std::optional<QVariant> value(const QString& column) const override
    {
        static const QStringList first{"บุหรี่", "ที่นั้น", "ทั้งหนี้", "สมชาย", "กัญญา", "พิมพ์ใจ"};
        static const QStringList folk{"ตนเอง", "บิดา", "มารดา", "คู่สมรส", "บุตรคนที่ 1"};
        // Keys are lower case and lookup lowers the requested name, so "Berg_Doc_ID" and
        // "berg_doc_id" both match.
        static const QHash<QString, int> columns{
            {"order_no", 0},   {"berg_doc_id", 1}, {"date_berg", 2},  {"emp_id", 3},     {"emp_surname", 4},
            {"emp_f_name", 5}, {"emp_l_name", 6},  {"m_can_berg", 7}, {"folk_name", 8},  {"ef_surname", 9},
            {"ef_f_name", 10}, {"ef_l_name", 11},  {"hm_can_berg", 12}};
        // The cursor splits into claim and patient; patients_ must be above zero. For example,
        // with 2 patients, at_ = 5 gives c = 3, p = 1.
        const int c = at_ / patients_ + 1;
        const int p = at_ % patients_;
        const double amount = 150.25 * ((c + p) % 17 + 1);
        // An unknown column yields -1, matches no case, and ends in std::nullopt.
        switch (columns.value(column.toLower(), -1)) {
        case 0: return c;
        case 1: return QStringLiteral("122567/%1").arg(c, 7, 10, QChar(u'0'));
        case 2: return QStringLiteral("15/01/2567");
        case 3: return QStringLiteral("1266%1").arg(c % 10000, 4, 10, QChar(u'0'));
        case 4: return QStringLiteral("นาย");
        case 5: return first[c % first.size()];
        case 6: return QStringLiteral("ใจดี");
        case 7: return amount * patients_;
        case 8: return folk[p % folk.size()];
        case 9: return p == 0 ? QStringLiteral("นาย") : QStringLiteral("นาง");
        case 10: return first[(c + p) % first.size()];
        case 11: return QStringLiteral("ใจดี");
        case 12: return amount;
        }
        return std::nullopt;
    }

private:
    int claims_;
    int patients_;
    int at_ = 0;
};

} // namespace bench
