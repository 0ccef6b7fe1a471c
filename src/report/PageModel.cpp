/*
 * Reads text back out of a laid-out page: pageTexts lists every text item in placement order, and
 * findText returns the first match; lines and rectangles are skipped by both.
 */
#include "report/PageModel.h"

namespace welfare::report {

QStringList pageTexts(const Page& page)
{
    QStringList out;
    for (const PageItem& item : page.items)
        if (const auto* t = std::get_if<TextItem>(&item))
            out.append(t->text);
    return out;
}

const TextItem* findText(const Page& page, const QString& text, bool prefix)
{
    for (const PageItem& item : page.items)
        if (const auto* t = std::get_if<TextItem>(&item))
            if (prefix ? t->text.startsWith(text) : t->text == text)
                return t;
    return nullptr;
}

} // namespace welfare::report
