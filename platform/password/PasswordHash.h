#pragma once
// Salted password hashes (a memory-hard hash, stored as one self-describing
// text) and random texts from the system's secure random source.

#include <cstddef>
#include <string>

namespace plat {

// The stored form of a password: empty when hashing failed.
std::string HashPassword(const std::string& password);
// True when the text matches the stored hash.
bool VerifyPassword(const std::string& storedHash, const std::string& password);
// True when the text has the form of a stored hash (not a clear password).
bool IsPasswordHash(const std::string& text);
// A random text of letters and digits.
std::string RandomText(size_t length);

} // namespace plat
