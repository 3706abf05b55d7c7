#pragma once
// Version blocks: what a program file says of its version. Linux files
// carry none, so the program's own block is made from the build (file and
// product version, product and company names); blocks of other files may be
// registered by path. A block answers the usual queries by sub-block path:
//   "\"                              the fixed record (13 32-bit words)
//   "\VarFileInfo\Translation"       the (language, code page) pairs
//   "\StringFileInfo\LLLLCCCC\Key"   a named text of one translation

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plat {

struct FixedFileVersion {
    static constexpr uint32_t Signature = 0xFEEF04BD;
    // signature, structure version, file version high and low, product
    // version high and low, flags mask, flags, OS, type, subtype, date
    // high and low.
    std::array<uint32_t, 13> words{};

    uint32_t FileVersionMS() const { return words[2]; }
    uint32_t FileVersionLS() const { return words[3]; }
    void SetFileVersion(int major, int minor, int build, int revision);
    void SetProductVersion(int major, int minor, int build, int revision);
};

class VersionBlock {
public:
    FixedFileVersion fixed;
    std::vector<std::pair<uint16_t, uint16_t>> translations; // (language, code page)
    // Texts by their full sub-block path ("\StringFileInfo\040904B0\ProductName").
    std::map<std::u16string, std::u16string> strings;

    // Adds a text under the translation (language, code page).
    void SetString(uint16_t language, uint16_t codePage, const std::u16string& key, const std::u16string& value);

    // The queries; false when the block has no such entry.
    bool QueryFixed(FixedFileVersion* out) const;
    bool QueryTranslations(std::vector<std::pair<uint16_t, uint16_t>>* out) const;
    bool QueryString(const std::u16string& subBlock, std::u16string* out) const;
};

// The build's version numbers ("1.0.0.0" style) and the block of the
// running program made from them: translation (0x0409, 0x04B0) with
// "CompanyName", "FileDescription", "FileVersion", "InternalName",
// "LegalCopyright", "OriginalFilename", "ProductName" and "ProductVersion".
std::string BuildVersionText();
std::array<int, 4> ParseVersionText(const std::string& text); // missing parts are 0
VersionBlock ProgramVersionBlock();
// The product name the program block carries ("Palisor" unless the program
// sets its own before the block is read).
void SetProgramProductName(const std::u16string& name);

// The block of a file: the program file answers the program's block, a
// registered path its registered block, anything else none.
std::optional<VersionBlock> VersionBlockOfFile(const std::string& path);
void RegisterVersionBlock(const std::string& path, VersionBlock block);
void UnregisterVersionBlock(const std::string& path);

} // namespace plat
