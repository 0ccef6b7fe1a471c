#pragma once
#include <QString>

namespace welfare {

// Salted argon2id hash in libsodium's text form ("$argon2id$...").
QString HashPassword(const QString &password);

// True when the stored text is a hash made by HashPassword, not a password.
bool IsPasswordHash(const QString &stored);

// A stored argon2id hash is verified; any other stored text is the
// password itself, as written into the table by hand, and must match exactly.
// An empty typed or stored password never matches.
bool PasswordMatches(const QString &stored, const QString &typed);

} // namespace welfare
