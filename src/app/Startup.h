#pragma once
#include "db/ConnectionSettings.h"

#include <QString>
#include <functional>
#include <memory>

namespace welfare {

class Database;
class WindowRegistry;

// Opens the database named by the URL. An embedded file that does not exist
// yet is created with the schema, the reference rows and the demo data, and
// `note` says where it is. An existing database is brought up to the
// program's schema first; `upgrading` is called just before, only when there
// is something to apply (counting a large database's claim totals takes
// seconds, and the clerk should see why). Nothing when the database cannot
// be reached.
std::unique_ptr<Database> OpenWelfareDatabase(const QString &url, QString *note = nullptr,
                                              const std::function<void()> &upgrading = {});
std::unique_ptr<Database> OpenWelfareDatabase(const ConnectionSettings &settings, QString *note = nullptr,
                                              const std::function<void()> &upgrading = {});

// Every window class the program has, by name.
void RegisterAllWindows(WindowRegistry &registry);

} // namespace welfare
