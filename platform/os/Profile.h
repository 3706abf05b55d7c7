#pragma once
// Private-profile (INI) files: "[section]" lines, then "key=value" lines.
// Section and key names compare without regard to case. Files are UTF-8;
// a file that begins with a UTF-16LE byte-order mark is read as UTF-16LE and
// written back the same way. Lines starting with ';' or '#', blank lines and
// anything a write does not touch are kept.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

// The key's integer (leading blanks, an optional sign, then decimal digits);
// def when the file, section or key is absent or the value is not a number.
int GetPrivateProfileInt(std::u16string_view section, std::u16string_view key, int def,
                         const std::string& path);

// The key's text, trimmed of blanks (and one pair of enclosing quotes), cut
// to bufferSize - 1 characters when bufferSize > 0; def (cut the same way)
// when the file, section or key is absent.
std::u16string GetPrivateProfileString(std::u16string_view section, std::u16string_view key,
                                       std::u16string_view def, int bufferSize,
                                       const std::string& path);

// Writes key=value into the section, creating the file and the section when
// they are missing. A null value deletes the key; a null key deletes the
// whole section. Answers whether the file was written.
bool WritePrivateProfileString(const char16_t* section, const char16_t* key, const char16_t* value,
                               const std::string& path);

// The largest profile file that is read: far above what the program writes
// (a few kilobytes: some hundred keys, a section for each unit). A larger
// file is no profile; it is refused unread (CheckProfile answers TooLarge,
// the reads answer their defaults and no write replaces it).
inline constexpr uint64_t kMaxProfileBytes = uint64_t{4} << 20;

// What a profile file is: missing (or a folder), usable, damaged, or far
// too large to be a profile (refused before a byte of it is read). A usable
// profile reads whole: every line a "[section]", a "key=value", a comment
// or blank, all of it text (no control character but the tab, nothing that
// is not UTF-8, or UTF-16 after its byte-order mark), at least one section
// when it holds anything, and its last line ended as every profile the
// program writes ends. An empty file is usable. A file cut short (it stops
// inside a line), a good profile followed by other bytes, binary or foreign
// contents are damaged.
enum class ProfileState { Missing, Usable, Damaged, TooLarge };
ProfileState CheckProfile(const std::string& path);
// CheckProfile(path) == ProfileState::Usable.
bool IsUsableProfile(const std::string& path);

// The sections of a profile's bytes in their order, each with its keys and
// their values (trimmed) in theirs; lines that are neither are passed over.
struct ProfileSection {
    std::u16string name;
    std::vector<std::pair<std::u16string, std::u16string>> keys;
};
std::vector<ProfileSection> ProfileSections(const std::string& bytes);

// What of a damaged profile reads whole: every line that is a section, a key
// with its value inside a section, a comment or blank, and is text
// throughout; the last line only when it is ended (a line cut short may hold
// half a value). The bytes keep the file's encoding; dropped holds the
// numbers (from 1) of the lines left out.
struct SalvagedProfile {
    std::string bytes;
    std::vector<size_t> dropped;
};
SalvagedProfile SalvageProfile(const std::string& bytes);

// The comment line the program keeps last in its own profile. A file cut
// at a line end reads whole line by line; without this line it is known
// to be cut. A write keeps the line last in a file that has it (a section
// added goes before it); files without it are written as they were.
inline constexpr std::string_view kProfileEndMark = "; end of profile";
// Whether the profile's bytes end with the end mark, the line ended.
bool EndsWithEndMark(const std::string& bytes);
// The bytes with the end mark as their last line (and nowhere else), in
// the file's encoding and line ends.
std::string WithEndMark(const std::string& bytes);

// How many times a profile file has been taken apart so far. A file is read
// once and then answered from memory for as long as it stays unchanged on
// the disk (its size, times and identity; a file changed within the last
// seconds is compared byte for byte), so this counts the reads of a file
// that was new or had changed.
uint64_t ProfileFilesParsed();
// How many times the bytes of a profile file have been read so far. The
// judging of a file (CheckProfile) and the reads of its keys share what they
// read: a file judged and then read, unchanged, is read once.
uint64_t ProfileFilesRead();

} // namespace plat
