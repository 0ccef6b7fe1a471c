/*
 * Hashes passwords with libsodium's argon2id at its interactive limits and checks typed passwords
 * against such a hash or against a plain stored password. Both paths call ensureSodium first,
 * which runs sodium_init once through a function-local static and, if that failed, throws on every
 * later call.
 */
#include "common/PasswordHash.h"

#include <sodium.h>
#include <stdexcept>

namespace welfare {

namespace {
void ensureSodium()
{
    static const int rc = sodium_init();
    if (rc < 0)
        throw std::runtime_error("libsodium could not be initialised");
}
} // namespace

QString HashPassword(const QString &password)
{
    ensureSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    // crypto_pwhash_str_alg writes a NUL-terminated ASCII string, so the Latin-1 conversion keeps
    // all of it.
    return QString::fromLatin1(out);
}

bool IsPasswordHash(const QString &stored) { return stored.startsWith(QLatin1String("$argon2id$")); }

bool PasswordMatches(const QString &stored, const QString &typed)
{
    // An empty password opens nothing, and a row without one (empty or NULL)
    // stays closed until an administrator sets one.
    if (typed.isEmpty() || stored.isEmpty())
        return false;
    if (IsPasswordHash(stored)) {
        ensureSodium();
        const QByteArray hash = stored.toLatin1();
        const QByteArray utf8 = typed.toUtf8();
        return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                        static_cast<unsigned long long>(utf8.size())) == 0;
    }
    // Stored text without the argon2id prefix is compared as the password itself, exactly and
    // case-sensitively.
    return stored == typed;
}

} // namespace welfare
