#include "calculator/substance/FluidCatalogue.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <fstream>
#include <vector>

#include "calculator/shell/AsciiCase.h"
#include "calculator/shell/CalcFile.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/State.h"
#include "calculator/substance/FluidCatalogueCache.h"
#include "calculator/substance/PropertyCode.h"
#include "platform/os/Files.h"
#include "platform/os/Text.h"

namespace praxol::GeneralCode {

namespace {

namespace fs = std::filesystem;

std::string Upper(const std::string& s) { return Ascii::Upper(s); }

std::string CatalogueStartFolder() { return StartDir.empty() ? std::string(".") : StartDir; }

// Whether a file name's extension (after its last dot) is `extension`
// (".fld") without regard to case.
bool HasExtension(std::string_view name, std::string_view extension)
{
    const size_t dot = name.rfind('.');
    return dot != std::string_view::npos && Ascii::EqualsNoCase(name.substr(dot), extension);
}

// File names of a folder with one of the extensions, matched without regard
// to case: per extension, in name order. One reading of the folder.
std::vector<std::vector<std::string>> FilesWithExtensions(const std::string& folder,
                                                          const std::vector<std::string_view>& extensions)
{
    std::vector<std::vector<std::string>> names(extensions.size());
    for (std::string& name : plat::ListFolder(folder.empty() ? std::string(".") : folder))
        for (size_t k = 0; k < extensions.size(); ++k)
            if (HasExtension(name, extensions[k])) {
                names[k].push_back(std::move(name));
                break;
            }
    for (auto& list : names)
        std::sort(list.begin(), list.end());
    return names;
}

std::vector<std::string> FilesWithExtension(const std::string& folder, std::string_view extension)
{
    return std::move(FilesWithExtensions(folder, {extension}).front());
}

// A list in the order AddSorted gives it entry by entry: by text without
// regard to case, entries of equal texts in the order given. The keys are
// made once each instead of at every comparison.
SortedList SortedByText(std::vector<ListEntry> entries)
{
    std::vector<std::pair<std::string, size_t>> keys;
    keys.reserve(entries.size());
    for (size_t k = 0; k < entries.size(); ++k)
        keys.emplace_back(Ascii::Lower(entries[k].text), k);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    SortedList list;
    list.reserve(entries.size());
    for (const auto& key : keys)
        list.push_back(std::move(entries[key.second]));
    return list;
}

std::string DisplayName(const std::string& shortName, const std::string& fullName)
{
    if (shortName != fullName && shortName != "butane")
        return shortName + "   (" + fullName + ")";
    return shortName;
}

void ReadFluidSet(int16_t ignoreSet)
{
    FluidSetCount = 0;
    std::vector<std::string> lines;
    if (!ReadFluidSetFile(lines) || lines.empty())
        return;
    const int n = ignoreSet == 1 ? 0 : FluidSetIndex;
    if (n <= 0)
        return;
    size_t k = 1;  // line 1 holds a number, ignored
    bool found = false;
    for (int c = 1; c <= n; ++c) {
        found = false;
        while (k < lines.size()) {
            const std::string& line = lines[k++];
            if (!line.empty() && line[0] != ' ' && line[0] != '\t') {
                found = true;
                break;
            }
        }
        if (!found)
            return;
    }
    int count = 0;
    while (k < lines.size() && count < MaxFluids) {
        const std::string& line = lines[k++];
        if (line.empty() || (line[0] != ' ' && line[0] != '\t'))
            break;
        std::string member = line;
        member.erase(0, member.find_first_not_of(" \t"));
        member.erase(member.find_last_not_of(" \t") + 1);
        if (member.empty())
            continue;
        if (member.find('.') == std::string::npos)
            member += ".FLD";
        FluidSetMembers[++count] = Upper(member);
    }
    FluidSetCount = static_cast<int16_t>(count);
}

std::string EntryText(int j)
{
    switch (FluidListKey) {
    case 1:
        return FluidFullName[j];
    case 2:
        return FluidCasNumber[j].size() >= 3 ? FluidCasNumber[j] + "      " + FluidDisplayName[j] : FluidDisplayName[j];
    case 3:
        return FluidSortFormula[j] + "  [" + FluidShortName[j] + "]";
    case 4:
        return FluidFormula[j] + "  [" + FluidShortName[j] + "]";
    case 5:
        return FluidSynonym[j] + "  [" + FluidShortName[j] + "]";
    case 6:
        return FluidUnNumber[j].empty() ? "[" + FluidShortName[j] + "]"
                                        : FluidUnNumber[j] + "  [" + FluidShortName[j] + "]";
    default:
        return FluidDisplayName[j];
    }
}

} // namespace

// The lines of a text file in the code page; nothing when the file is not a
// regular file, is too large or holds bytes that are not text.
bool ReadDataFileLines(const std::string& path, std::vector<std::string>& lines)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) > kMaxFluidFileBytes || ec)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (unsigned char c : bytes)
        if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != 0x1A) || c == 0x7F)
            return false;
    const std::string text = FileTextToUtf8(bytes);
    lines.clear();
    std::string line;
    for (size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n')
                ++k;
        } else if (line.size() < kMaxDataLineLength) {
            line += c;  // the rest of an overlong line is dropped
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return true;
}

std::string FluidSetFilePath() { return plat::ResolvePathNoCase(CatalogueStartFolder() + "/fluidset.lst"); }

bool ReadFluidSetFile(std::vector<std::string>& lines)
{
    lines.clear();
    const std::string path = FluidSetFilePath();
    std::error_code ec;
    if (!fs::exists(path, ec))
        return false;
    if (ReadDataFileLines(path, lines))
        return true;
    lines.clear();
    static std::set<std::string> reported;
    if (reported.insert(path).second)
        ShowNote(Format(Message(kFluidSetDamagedText), path));
    return false;
}

namespace {

// The header texts of a fluid file: its first five lines and the "UN
// Number" line of the block they open; not a fluid when the file is no text.
FluidHeader ReadFluidHeader(const std::string& path)
{
    FluidHeader h;
    std::vector<std::string> lines;
    if (!ReadDataFileLines(path, lines))
        return h;  // not a fluid file: left out
    h.fluid = true;
    lines.resize(std::max<size_t>(lines.size(), 5));
    h.shortName = StripComment(lines[0]);
    h.casNumber = StripComment(lines[1]);
    h.fullName = StripComment(lines[2]);
    h.formula = StripComment(lines[3]);
    h.sortFormula = h.formula;
    if (auto brace = lines[3].find('{'); brace != std::string::npos) {
        std::string braced = lines[3].substr(brace + 1);
        if (!braced.empty())
            braced.pop_back();
        h.sortFormula = braced;
    }
    h.synonym = StripComment(lines[4]);
    for (size_t k = 5; k < lines.size() && !lines[k].empty(); ++k)
        if (lines[k].find("UN Number") != std::string::npos)
            h.unNumber = StripComment(lines[k]);
    return h;
}

// The headers of the fluid files of a folder (fluid files, then pseudo-pure
// files, each in name order): from the catalogue's cache where a file's size
// and time are those the cache holds, else from the file, the cache then
// written anew.
std::vector<CachedFluid> FluidHeaders(const std::string& folder)
{
    std::vector<CachedFluid> files;
    for (const std::vector<std::string>& names : FilesWithExtensions(folder, {".fld", ".ppf"}))
        for (const std::string& name : names) {
            CachedFluid f;
            f.name = name;
            if (const auto found = plat::SizeAndLastWriteTimeNs(folder + name)) {
                f.size = found->size;
                f.timeNs = found->timeNs;
            }
            files.push_back(std::move(f));
        }
    const std::string cachePath = FluidCatalogueCachePath();
    std::map<std::string, CachedFluid> cached;
    bool changed = cachePath.empty() || !ReadFluidCatalogueCache(cachePath, folder, cached);
    for (CachedFluid& f : files) {
        const auto it = cached.find(f.name);
        if (it != cached.end() && it->second.size == f.size && it->second.timeNs == f.timeNs && f.timeNs != 0) {
            f.header = it->second.header;
        } else {
            f.header = ReadFluidHeader(folder + f.name);
            changed = true;
        }
    }
    if (cached.size() != files.size())
        changed = true;  // files were removed
    if (changed && !cachePath.empty())
        WriteFluidCatalogueCache(cachePath, folder, files);
    return files;
}

} // namespace

void BuildFluidCatalogue(int16_t ignoreSet)
{
    ReadFluidSet(ignoreSet);
    std::vector<ListEntry> pseudoPure;
    const std::string folder = PropertyCode::FluidsFolder();
    int i = 0;
    for (const CachedFluid& file : FluidHeaders(folder)) {
        if (i >= MaxFluids)
            break;
        const FluidHeader& h = file.header;
        if (!h.fluid)
            continue;
        const bool isPseudoPure = HasExtension(file.name, ".ppf");
        ++i;
        FluidFileName[i] = file.name;
        FluidShortName[i] = h.shortName;
        FluidCasNumber[i] = h.casNumber;
        FluidFullName[i] = h.fullName;
        const std::string display = DisplayName(FluidShortName[i], FluidFullName[i]);
        FluidFormula[i] = h.formula;
        FluidSortFormula[i] = h.sortFormula;
        FluidSynonym[i] = h.synonym;
        FluidUnNumber[i] = h.unNumber;
        if (!isPseudoPure) {
            FluidDisplayName[i] = display;
            FluidFileKey[i] = Upper(file.name);
        } else {
            FluidDisplayName[i].clear();
            FluidFileKey[i].clear();
            pseudoPure.push_back({display, static_cast<int16_t>(i)});
        }
    }
    PseudoPureList = SortedByText(std::move(pseudoPure));
    FluidCount = static_cast<int16_t>(i);
    FillFluidLists();
}

void FillFluidLists()
{
    SelectedFluidsList.clear();
    std::vector<ListEntry> entries;
    for (int j = 1; j <= FluidCount; ++j) {
        if (FluidDisplayName[j].empty())
            continue;
        if (FluidSetCount != 0) {
            bool member = false;
            for (int m = 1; m <= FluidSetCount && !member; ++m)
                member = FluidFileKey[j] == FluidSetMembers[m];
            if (!member)
                continue;
        }
        entries.push_back({EntryText(j), static_cast<int16_t>(j)});
    }
    PureFluidsList = SortedByText(std::move(entries));
    MixturePureFluidsList = PureFluidsList;
}

void ListPredefinedMixtures()
{
    PredefinedMixtureCount = 0;
    PredefinedMixtureList.clear();
    const std::string start = CatalogueStartFolder();
    const auto mixtures = plat::FindNameNoCase(start, "Mixtures");
    if (!mixtures)
        return;
    const std::string folder = start + "/" + *mixtures + "/";
    // Every mixture file is listed under its name, the first line; one
    // that has none to read (larger than any mixture file, or no text) under
    // its file name, so that choosing it says why it is not read.
    std::vector<std::pair<std::string, std::string>> found;  // name, file name
    for (const std::string& name : FilesWithExtension(folder, ".mix")) {
        if (found.size() >= static_cast<size_t>(MaxFluids))
            break;
        std::error_code ec;
        const std::uintmax_t bytes = fs::file_size(folder + name, ec);
        if (ec)
            continue;
        std::vector<std::string> lines;
        std::string shown;
        if (bytes <= CalcFileReader::kMaxMixtureBytes && ReadDataFileLines(folder + name, lines) && !lines.empty())
            shown = StripComment(lines[0]);
        if (shown.find_first_not_of(" \t") == std::string::npos)
            shown = name;
        found.emplace_back(shown, name);
    }
    // Entries that share a name show their files' names too.
    std::map<std::string, int> uses;
    for (const auto& [shown, name] : found)
        ++uses[Ascii::Lower(shown)];
    int i = 0;
    for (const auto& [shown, name] : found) {
        ++i;
        PredefinedMixtureFile[i] = folder + name;
        AddSorted(PredefinedMixtureList, uses[Ascii::Lower(shown)] > 1 && shown != name ? shown + " (" + name + ")" : shown,
                  static_cast<int16_t>(i));
    }
    PredefinedMixtureCount = static_cast<int16_t>(i);
}

} // namespace praxol::GeneralCode
