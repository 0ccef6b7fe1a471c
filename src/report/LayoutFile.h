#pragma once

#include "report/ReportLayout.h"

#include <QByteArray>

namespace welfare::report {

// Layouts kept as data: a JSON document of page set-up and bands.
//
// {"name": "QuickRep2", "dataset": "ADOQuery1", "printIfEmpty": true,
//  "paper": [210, 297], "margins": [10, 10, 10, 10],
//  "bands": [{"kind": "pageHeader|title|columnHeader|groupHeader|detail|groupFooter|summary|pageFooter",
//             "name": "...", "height": 8, "frameTop": false, "frameBottom": false,
//             "link": "Detail", "expression": "Adoquery1.Berg_Doc_ID", "footer": "GroupFooter1",
//             "items": [{"type": "label|field|expression|sysdata|shape",
//                        "name": "QRLabel1", "rect": [x, y, w, h],
//                        "font": {"face": "AngsanaUPC", "size": 14, "bold": true, "underline": false},
//                        "align": "left|right|center", "autoSize": true, "shrinkToFit": false,
//                        "wrap": false, "lineHeight": 0,
//                        "background": "white|silver",
//                        "caption": "...", "column": "...", "expression": "...", "mask": "#,###.00",
//                        "data": "dateTime|pageNumber", "prefix": "...",
//                        "shape": "rectangle|horizontalLine|verticalLine", "pen": "solid|dot",
//                        "fill": "white|silver|none"}]}]}
//
// Throws LayoutError naming the file and what is wrong.
ReportLayout layoutFromJson(const QByteArray& json, const QString& origin = QStringLiteral("layout"));
ReportLayout loadLayout(const QString& path);

} // namespace welfare::report
