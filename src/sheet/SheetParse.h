#pragma once
// The spreadsheet parsers themselves. Only the reader program links them:
// a damaged file may crash the .xls library, and that must not take the
// clerk's windows with it (see readSheet in SheetReader.h).
#include "sheet/SheetReader.h"

#include <QByteArray>

namespace welfare::sheet::parse {

// readSheet's rows, parsed in this process. Throws SheetReadError.
QList<QStringList> readSheetFile(const QString& path, int firstDataRow, int keyColumn, int columnCount);

// An .xlsx held in memory; `name` is the file name for messages.
QList<QStringList> readXlsxBytes(const QByteArray& bytes, const QString& name, int firstDataRow, int keyColumn,
                                 int columnCount);

} // namespace welfare::sheet::parse
