#pragma once
// The spreadsheet parsers themselves. Only the reader program links them:
// a damaged file may crash the .xls library, and that must not take the
// clerk's windows with it (see readSheet in SheetReader.h).
#include "sheet/SheetReader.h"

#include <QByteArray>

#include <functional>

namespace welfare::sheet::parse {

// Each row of `request` as it is parsed; rows are not padded to the widest.
using RowSink = std::function<void(QStringList&)>;

// readSheet's rows, parsed in this process, handed to `sink` one by one.
// Throws SheetReadError, also after some rows were handed over.
void readSheetFile(const SheetRequest& request, const RowSink& sink);

// The same, every row kept and padded as readSheet pads them.
QList<QStringList> readSheetFile(const QString& path, int firstDataRow, int keyColumn, int columnCount);

// An .xlsx held in memory; `name` is the file name for messages.
QList<QStringList> readXlsxBytes(const QByteArray& bytes, const QString& name, int firstDataRow, int keyColumn,
                                 int columnCount);

} // namespace welfare::sheet::parse
