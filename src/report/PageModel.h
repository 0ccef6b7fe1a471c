#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace welfare::report {

// Everything on a page is placed in millimetres from the paper's top-left
// corner, so the same page draws identically on screen, printer and PDF.

enum class PenStyle { Solid, Dot };

struct TextFont {
    QString family = QStringLiteral("AngsanaUPC");
    double pointSize = 14;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const TextFont&) const = default;
};

struct TextItem {
    QRectF box;               // mm
    QString text;
    TextFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    QColor background;        // invalid: transparent
    QRectF band;              // mm: the band that placed it (empty: none)
};

struct LineItem {
    QPointF from;             // mm
    QPointF to;
    PenStyle pen = PenStyle::Solid;
    double widthMm = 0.2;
};

struct RectItem {
    QRectF box;               // mm
    PenStyle pen = PenStyle::Solid;
    double penWidthMm = 0.2;
    QColor fill;              // invalid: not filled
};

using PageItem = std::variant<TextItem, LineItem, RectItem>;

struct Page {
    QSizeF sizeMm{210, 297};
    std::vector<PageItem> items;
};

using PageModel = std::vector<Page>;

// The texts of a page in the order they were placed (top to bottom as the
// bands came out); the natural thing to assert on.
QStringList pageTexts(const Page& page);

// The first text item whose text equals or (with prefix) starts with `text`.
const TextItem* findText(const Page& page, const QString& text, bool prefix = false);

} // namespace welfare::report
