/*
 * Answers version queries about files from an in-memory table instead of reading the files
 * themselves. A lookup turns the path into a normalized key and tries the registered blocks first;
 * failing that, the running program's own path gets a block built on the spot from the build's
 * version text, and any other path gets nothing. The table and the product name are shared state
 * under one mutex, while the blocks handed out are copies that a caller can use without it.
 */
#include "platform/app/VersionInfo.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <sstream>

#include "platform/os/Process.h"

#ifndef PALISOR_VERSION
#define PALISOR_VERSION "1.0.0.0"
#endif

namespace plat {

namespace {

// Guards both the table and the product name. It is not recursive, so code holding it must not
// call ProgramVersionBlock, which locks it too.
std::mutex g_lock;
// A function-local static is made at first use, so a static initializer elsewhere can already
// register a block.
std::map<std::string, VersionBlock>& Registered()
{
    static std::map<std::string, VersionBlock> blocks;
    return blocks;
}
std::u16string& ProductName()
{
    static std::u16string name = u"Palisor";
    return name;
}

std::u16string Widen(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// Resolves links and dots in the part of the path that exists, so a file that does not exist can
// still have a key. If that fails, the path as given is the key.
std::string Normal(const std::string& path)
{
    std::error_code ec;
    auto p = std::filesystem::weakly_canonical(std::filesystem::path(path), ec);
    return ec ? path : p.string();
}

} // namespace

void FixedFileVersion::SetFileVersion(int major, int minor, int build, int revision)
{
    words[2] = (static_cast<uint32_t>(major) << 16) | static_cast<uint16_t>(minor);
    words[3] = (static_cast<uint32_t>(build) << 16) | static_cast<uint16_t>(revision);
}

void FixedFileVersion::SetProductVersion(int major, int minor, int build, int revision)
{
    words[4] = (static_cast<uint32_t>(major) << 16) | static_cast<uint16_t>(minor);
    words[5] = (static_cast<uint32_t>(build) << 16) | static_cast<uint16_t>(revision);
}

void VersionBlock::SetString(uint16_t language, uint16_t codePage, const std::u16string& key,
                             const std::u16string& value)
{
    char block[16];
    std::snprintf(block, sizeof block, "%04X%04X", language, codePage);
    // With 0x0409 and 0x04B0, the key "ProductName" is stored as
    // "\StringFileInfo\040904B0\ProductName"; QueryString expects that whole path.
    strings[u"\\StringFileInfo\\" + Widen(block) + u"\\" + key] = value;
}

bool VersionBlock::QueryFixed(FixedFileVersion* out) const
{
    if (out)
        *out = fixed;
    return true;
}

bool VersionBlock::QueryTranslations(std::vector<std::pair<uint16_t, uint16_t>>* out) const
{
    if (translations.empty())
        return false;
    if (out)
        *out = translations;
    return true;
}

bool VersionBlock::QueryString(const std::u16string& subBlock, std::u16string* out) const
{
    auto it = strings.find(subBlock);
    if (it == strings.end())
        return false;
    if (out)
        *out = it->second;
    return true;
}

std::string BuildVersionText() { return PALISOR_VERSION; }

std::array<int, 4> ParseVersionText(const std::string& text)
{
    std::array<int, 4> parts{};
    std::istringstream in(text);
    std::string piece;
    // Missing parts stay 0 and a fifth is ignored: "1.2" gives 1, 2, 0, 0.
    for (size_t i = 0; i < parts.size() && std::getline(in, piece, '.'); ++i) {
        try {
            // stoi stops at the first non-digit, so "3b" counts as 3; an empty, non-numeric or
            // out-of-range piece throws and counts as 0.
            parts[i] = std::stoi(piece);
        } catch (...) {
            parts[i] = 0;
        }
    }
    return parts;
}

VersionBlock ProgramVersionBlock()
{
    const std::string text = BuildVersionText();
    const auto v = ParseVersionText(text);
    VersionBlock b;
    b.fixed.words[0] = FixedFileVersion::Signature;
    b.fixed.words[1] = 0x00010000;
    b.fixed.SetFileVersion(v[0], v[1], v[2], v[3]);
    b.fixed.SetProductVersion(v[0], v[1], v[2], v[3]);
    b.fixed.words[6] = 0x3F;
    b.fixed.words[8] = 0x00040004; // the usual 32-bit windows value
    b.fixed.words[9] = 1;          // application
    // Must name the same pair as the SetString calls below, or a reader that builds its string
    // path from the translation finds nothing.
    b.translations = {{0x0409, 0x04B0}};
    const std::string file = std::filesystem::path(ProgramPath()).filename().string();
    std::u16string product;
    {
        std::lock_guard<std::mutex> g(g_lock);
        product = ProductName();
    }
    const std::u16string version = Widen(text);
    b.SetString(0x0409, 0x04B0, u"CompanyName", u"Torvane Corporation");
    b.SetString(0x0409, 0x04B0, u"FileDescription", product);
    b.SetString(0x0409, 0x04B0, u"FileVersion", version);
    b.SetString(0x0409, 0x04B0, u"InternalName", product);
    b.SetString(0x0409, 0x04B0, u"LegalCopyright", u"Copyright \u00A9 Torvane Corporation");
    b.SetString(0x0409, 0x04B0, u"OriginalFilename", Widen(file));
    b.SetString(0x0409, 0x04B0, u"ProductName", product);
    b.SetString(0x0409, 0x04B0, u"ProductVersion", version);
    return b;
}

// Affects blocks built from now on; copies already handed out keep the old name.
void SetProgramProductName(const std::u16string& name)
{
    std::lock_guard<std::mutex> g(g_lock);
    ProductName() = name;
}

std::optional<VersionBlock> VersionBlockOfFile(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    const std::string key = Normal(path);
    {
        // The lock ends with this scope because ProgramVersionBlock below takes it again. Looking
        // here first lets a registered block override the built one for the program's own path.
        std::lock_guard<std::mutex> g(g_lock);
        auto it = Registered().find(key);
        if (it != Registered().end())
            return it->second;
    }
    if (key == Normal(ProgramPath()))
        return ProgramVersionBlock();
    return std::nullopt;
}

void RegisterVersionBlock(const std::string& path, VersionBlock block)
{
    std::lock_guard<std::mutex> g(g_lock);
    // Replaces an earlier block whose path has the same normalized form.
    Registered()[Normal(path)] = std::move(block);
}

void UnregisterVersionBlock(const std::string& path)
{
    std::lock_guard<std::mutex> g(g_lock);
    // An unknown path is ignored.
    Registered().erase(Normal(path));
}

} // namespace plat
