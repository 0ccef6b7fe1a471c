#pragma once
#include <QString>
#include <memory>

namespace welfare {

class Database;
class WindowRegistry;

// Opens the database named by the URL. An embedded file that does not exist
// yet is created with the schema, the reference rows and the demo data, and
// `note` says where it is. Nothing when the database cannot be reached.
std::unique_ptr<Database> OpenWelfareDatabase(const QString &url, QString *note = nullptr);

// Every window class the program has, by name.
void RegisterAllWindows(WindowRegistry &registry);

} // namespace welfare
