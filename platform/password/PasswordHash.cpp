#include "platform/password/PasswordHash.h"

#include <sodium.h>

namespace plat {

namespace {
bool SodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}
} // namespace

std::string HashPassword(const std::string& password)
{
    if (!SodiumReady())
        return {};
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return std::string(out);
}

bool VerifyPassword(const std::string& storedHash, const std::string& password)
{
    if (!SodiumReady() || !IsPasswordHash(storedHash))
        return false;
    return crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size()) == 0;
}

bool IsPasswordHash(const std::string& text)
{
    return text.size() < crypto_pwhash_STRBYTES && text.rfind("$argon2", 0) == 0;
}

std::string RandomText(size_t length)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string text;
    if (!SodiumReady())
        return text;
    text.reserve(length);
    for (size_t i = 0; i < length; ++i)
        text.push_back(alphabet[randombytes_uniform(sizeof alphabet - 1)]);
    return text;
}

} // namespace plat
