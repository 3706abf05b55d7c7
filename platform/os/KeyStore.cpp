/*
 * Keeps registry-like keys as sections of one profile file per root, working out the file's path
 * afresh on each call. Reads and deletions stop early when that file is missing, while a write
 * first makes sure of the folder. Each access turns the key into a section name in the same way,
 * so different spellings of the separators meet in one section. A write also stores a marker
 * value, and the existence test looks for that.
 */
#include "platform/os/KeyStore.h"

#include <cstdlib>

#include "platform/os/Files.h"
#include "platform/os/Profile.h"
#include "platform/os/Text.h"

namespace plat::keystore {

namespace {

std::string& TestFolder()
{
    static std::string folder;
    return folder;
}

std::string ConfigFolder()
{
    // A test folder is used as it stands, without the "/palisor" that the other bases get.
    if (!TestFolder().empty())
        return TestFolder();
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.config";
    else
        base = TempFolder();
    return base + "/palisor";
}

// Keys compare without regard to case, as the registry's do; forward and
// back slashes are the same separator.
std::u16string KeySectionOf(std::u16string_view key)
{
    std::u16string s(key);
    for (char16_t& c : s) {
        if (c == u'/')
            c = u'\\';
    }
    // "SOFTWARE/Maker/" and "SOFTWARE\Maker" both give the section "SOFTWARE\Maker"; a key of
    // separators alone becomes empty.
    while (!s.empty() && s.back() == u'\\')
        s.pop_back();
    return s;
}

// A text no stored value can hold: tells a missing value from an empty one.
constexpr std::u16string_view kMissing = u"\x01\x02missing\x02\x01";

// The value every key holds, so that a key without values of its own exists.
constexpr std::u16string_view kKeyMarker = u"(key)";

} // namespace

std::string StorePath(Root root)
{
    return ConfigFolder() + (root == Root::LocalMachine ? "/machine.keys" : "/user.keys");
}

void SetLocationForTesting(const std::string& folder) { TestFolder() = folder; }

std::optional<std::u16string> ReadString(Root root, std::u16string_view key, std::u16string_view name,
                                         size_t maxBytes)
{
    std::string path = StorePath(root);
    if (!FileExists(path))
        return std::nullopt;
    std::u16string v = GetPrivateProfileString(KeySectionOf(key), name, kMissing, 0, path);
    if (v == kMissing)
        return std::nullopt;
    // The limit counts UTF-8 bytes, not UTF-16 units: with maxBytes 10, a text of 9 bytes passes
    // whole and one of 12 is cut.
    if (maxBytes > 0) {
        std::string utf8 = Utf16ToUtf8(v);
        if (utf8.size() > maxBytes - 1) {
            utf8.resize(maxBytes - 1);
            // Never cut inside a character.
            while (!utf8.empty() && (static_cast<unsigned char>(utf8.back()) & 0xC0) == 0x80)
                utf8.pop_back();
            if (!utf8.empty() && (static_cast<unsigned char>(utf8.back()) & 0x80))
                utf8.pop_back();
            v = Utf8ToUtf16(utf8);
        }
    }
    return v;
}

bool KeyExists(Root root, std::u16string_view key)
{
    // Every key written holds the marker value.
    return ReadString(root, key, kKeyMarker).has_value();
}

bool WriteString(Root root, std::u16string_view key, std::u16string_view name, std::u16string_view value)
{
    std::string folder = ConfigFolder();
    // Only the last folder level is created, so the write fails when its parent does not exist.
    if (!FileExists(folder) && !CreateFolder(folder))
        return false;
    std::u16string section = KeySectionOf(key);
    std::u16string n(name), v(value);
    std::string path = StorePath(root);
    // The marker goes in first: if the second write fails, the key exists without the new value,
    // but no value lands under a key that KeyExists misses.
    if (!WritePrivateProfileString(section.c_str(), kKeyMarker.data(), u"1", path))
        return false;
    return WritePrivateProfileString(section.c_str(), n.c_str(), v.c_str(), path);
}

bool DeleteValue(Root root, std::u16string_view key, std::u16string_view name)
{
    std::string path = StorePath(root);
    if (!FileExists(path))
        return false;
    std::u16string section = KeySectionOf(key), n(name);
    // The marker stays behind, so KeyExists still answers true after the key's last ordinary value
    // is gone.
    return WritePrivateProfileString(section.c_str(), n.c_str(), nullptr, path);
}

bool DeleteKey(Root root, std::u16string_view key)
{
    std::string path = StorePath(root);
    if (!FileExists(path))
        return false;
    std::u16string section = KeySectionOf(key);
    // The null name stands for the whole section, marker included. Deeper keys are sections of
    // their own and are not named here.
    return WritePrivateProfileString(section.c_str(), nullptr, nullptr, path);
}

} // namespace plat::keystore
