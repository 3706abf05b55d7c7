#pragma once
// A small key store in place of the system registry: keys are paths such as
// "SOFTWARE\Maker\Product" under a root, each holding named text values.
// Each root is one private-profile file (the key path is the section, the
// value name the key) in the user's configuration folder, or under the
// folder a test sets.

#include <optional>
#include <string>
#include <string_view>

namespace plat::keystore {

enum class Root { LocalMachine, CurrentUser };

// The file that holds a root.
std::string StorePath(Root root);
// Tests: keeps every root in files below this folder ("" restores the
// user's configuration folder).
void SetLocationForTesting(const std::string& folder);

// The value, or nothing when the key or the value is missing. At most
// maxBytes - 1 bytes of UTF-8 text are answered (0: no limit).
std::optional<std::u16string> ReadString(Root root, std::u16string_view key, std::u16string_view name,
                                         size_t maxBytes = 0);
bool KeyExists(Root root, std::u16string_view key);
bool WriteString(Root root, std::u16string_view key, std::u16string_view name, std::u16string_view value);
bool DeleteValue(Root root, std::u16string_view key, std::u16string_view name);
bool DeleteKey(Root root, std::u16string_view key);

} // namespace plat::keystore
