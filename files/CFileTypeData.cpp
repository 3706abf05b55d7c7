/*
 * Answers lookups by code, document kind, path extension or position from one constant table of
 * file types. The rows become entries once, at the first lookup. The searches walk them from the
 * front, so the first match wins and a later duplicate stays hidden from them. A search without a
 * match falls back to the first entry, and the references handed out point into the shared table.
 */
#include "files/CFileTypeData.h"

#include <vector>

#include "foundation/FilePath.h"

namespace {
// Holds only numbers and literals so that the rows can be constexpr; FileTypeTable() makes the
// CStr masks from them.
struct FileTypeRow {
    int32_t code;
    const char16_t* mask;
    int32_t nameTextId;
    int32_t docKind;
};

// The order decides every lookup.
constexpr FileTypeRow kFileTypeRows[CFileTypeData::EntryCount] = {
    {0, u"", -1, 9},           {1, u"*.SMP", 1331, 5},     {2, u"*.MTH", 1349, 3},     {3, u"*.DMT", 1348, 9},
    {5, u"*.ADP", 1332, 0},    {4, u"*.ANC", 1333, 1},     {6, u"*.RPO", 1334, 4},     {7, u"*.STB", 1335, 8},
    {8, u"*.DEG", 1336, 2},    {41, u"*.PEN", 1364, 6},    {11, u"*.MTP", 1339, 7},    {9, u"*.ALS", 1337, 9},
    {10, u"*.THK", 1338, 9},   {12, u"*.FPI", 1340, 9},    {13, u"*.RPT", 1341, 9},    {14, u"LIST.LST", 1342, 9},
    {15, u"*.SVT", 1343, 9},   {16, u"*.SAC", 1344, 9},    {17, u"*.SRO", 1347, 9},    {18, u"*.SP", 1359, 9},
    {20, u"*.SVT-093", 1343, 9}, {21, u"*.SAC-093", 1344, 9}, {22, u"*.SRO-093", 1347, 9}, {23, u"*.HTM", 1345, 9},
    {24, u"*.PDF", 1346, 9},   {25, u"*.TXT", 1350, 9},    {26, u"*.REP", 1341, 9},    {27, u"*.XLS", 1351, 9},
    {28, u"*.XML", 3335, 9},   {29, u"*.EMF", 1352, 9},    {30, u"*.BMP", 1353, 9},    {31, u"*.PY", 1354, 9},
    {32, u"*.PYW", 1355, 9},   {33, u"*.PYRPT", 1384, 9},  {34, u"*.zip", 1356, 9},    {35, u"*.DB3", 1357, 9},
    {36, u"*.CAL", 1361, 9},   {37, u"*.VCL", 1385, 9},    {38, u"*.TPL", 1360, 9},    {39, u"*.DTA", 1362, 9},
    {40, u"*.HOA", 1363, 9},   {42, u"*.QNT", 1365, 9},    {43, u"*.MGD", 1366, 9},    {44, u"*.DAT", 1382, 9},
    {45, u"*.HIsh", 1381, 9},  {46, u"*.SEQ", 1367, 9},    {47, u"*.REF", 1368, 9},    {48, u"*.DF2", 1369, 9},
    {49, u"*.DF3", 1370, 9},   {50, u"*.LOG", 1371, 9},    {51, u"*.CSV", 1372, 9},    {52, u"*.TXT", 1373, 9},
    {53, u"*.ASC", 1374, 9},   {54, u"*.MDC", 1375, 9},    {55, u"*.XLS", 1376, 9},    {56, u"*.PKE", 1377, 9},
    {57, u"*.*", 1378, 9},     {58, u"", -1, 9},           {0, u"", 0, 0},
};

const std::vector<SFileTypeEntry>& FileTypeTable()
{
    static const std::vector<SFileTypeEntry> table = [] {
        std::vector<SFileTypeEntry> entries;
        for (const FileTypeRow& row : kFileTypeRows)
            entries.push_back(SFileTypeEntry{row.code, CStr(row.mask), row.nameTextId, row.docKind});
        return entries;
    }();
    return table;
}

// The extension of a mask or path, upper case, without the dot.
std::u16string FileTypeExtensionOf(const CStr& path)
{
    const std::u16string& text = path.Text();
    const size_t slash = text.find_last_of(u"/\\");
    const size_t start = slash == std::u16string::npos ? 0 : slash + 1;
    // The last dot may belong to a folder: in C:\a.b\file it is at 4, before start 7, so there is
    // no extension.
    const size_t dot = text.find_last_of(u'.');
    if (dot == std::u16string::npos || dot < start)
        return {};
    std::u16string ext = text.substr(dot + 1);
    // Only a to z are folded, so the mask *.HIsh becomes HISH and matches x.hish.
    for (char16_t& c : ext)
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
    return ext;
}
} // namespace

const SFileTypeEntry& CFileTypeData::FindByCode(int32_t code)
{
    for (const SFileTypeEntry& e : FileTypeTable())
        if (e.code == code)
            return e;
    return FileTypeTable().front();
}

// Kind 0 gives the *.ADP entry, code 5, because the closing row, also of kind 0, comes later. Kind
// 9 gives the first entry.
const SFileTypeEntry& CFileTypeData::FindByDocKind(int32_t docKind)
{
    for (const SFileTypeEntry& e : FileTypeTable())
        if (e.docKind == docKind)
            return e;
    return FileTypeTable().front();
}

const SFileTypeEntry& CFileTypeData::FindByFile(const CStr& path)
{
    // Only the extension counts, so any .lst file gives code 14. Where two masks share one, order
    // decides: a.txt gives code 25, not 52.
    const std::u16string ext = FileTypeExtensionOf(path);
    for (const SFileTypeEntry& e : FileTypeTable())
        if (FileTypeExtensionOf(e.mask) == ext)
            return e;
    return FileTypeTable().front();
}

const SFileTypeEntry& CFileTypeData::EntryAt(int index)
{
    return index >= 0 && index < EntryCount ? FileTypeTable()[size_t(index)] : FileTypeTable().front();
}

int CFileTypeData::IndexOf(const SFileTypeEntry& entry)
{
    // The position comes from the address, not the contents, so pass the reference a lookup
    // returned; a copy gives -1.
    const auto& table = FileTypeTable();
    return &entry >= table.data() && &entry < table.data() + table.size() ? int(&entry - table.data()) : -1;
}
