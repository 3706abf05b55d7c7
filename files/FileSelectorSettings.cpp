/*
 * Supplies the settings of each file-selector kind and the list of named status bits. The constant
 * rows are turned into FileSelectorSettings on the first request, which also fills the status
 * list. Each request then copies one entry and adjusts the copy to the user account options, so
 * callers may change what they get. The tables are process-wide and have no lock.
 */
#include "files/FileSelectorSettings.h"

#include "services/CAccountInfo.h"
#include "services/COptionKeyNotify.h"

namespace {
// The flags are positional: their order must match the pointer list in SettingsFromRow.
struct SelectorRow {
    int32_t kind, formTemplateId, titleId, okLabelId;
    const char16_t* destinationPath;
    const char16_t* fileMask;
    uint8_t flags[11];
};

// The settings table; two rows of kind 7, of which lookups take the first.
constexpr SelectorRow kSelectorRows[16] = {
    {1, 0, 0, 2421, u"*.RPT", u"*.*", {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
    {2, 0, 0, 2422, u"*.RPT", u"*.*", {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
    {3, 1195, 1613, 2421, u"*.RPT", u"*.SMP", {0, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0}},
    {4, 1225, 2662, 2421, u"*.RPT", u"*.STB", {0, 1, 1, 0, 1, 0, 1, 0, 0, 0, 0}},
    {5, 1076, 1618, 2421, u"*.RPT", u"*.SMP", {1, 1, 0, 1, 1, 0, 1, 1, 0, 0, 0}},
    {6, 1077, 2663, 2425, u"*.RPT", u"*.RPT", {1, 1, 0, 0, 1, 0, 1, 1, 0, 0, 0}},
    {7, 1076, 1603, 2425, u"*.RPT", u"*.SMP", {1, 1, 0, 1, 1, 0, 1, 1, 0, 0, 0}},
    {8, 1077, 2663, 2425, u"*.RPT", u"*.RPT", {1, 1, 0, 0, 1, 0, 1, 1, 0, 0, 0}},
    {9, 1083, 1602, 2427, u"*.RPT", u"*.SMP", {1, 1, 0, 1, 1, 1, 1, 1, 0, 0, 0}},
    {10, 1079, 1601, 2430, u"*.MGD", u"*.SMP", {0, 1, 0, 0, 1, 1, 1, 1, 0, 0, 0}},
    {7, 1090, 1603, 2425, u"*.RPT", u"*.SMP", {0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0}},
    {11, 1090, 1603, 2425, u"*.RPT", u"*.SMP", {0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0}},
    {12, 1090, 1603, 2425, u"*.RPT", u"*.SMP", {0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0}},
    {13, 0, 3098, 1716, u"*.RPT", u"*.*", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {15, 1195, 2664, 2661, u"*.RPT", u"*.SMP", {0, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0}},
    {16, 1225, 2665, 2661, u"*.RPT", u"*.STB", {0, 1, 1, 0, 1, 0, 0, 0, 1, 0, 0}},
};

// The end mark is -1 because 0 is a real entry, the one for no restriction.
constexpr SStatusFilterEntry kBuiltInStatusTable[] = {{1505, 0},  {1506, 1},  {1514, 16}, {1507, 2}, {1508, 4},
                                                      {1510, 32}, {1511, 64}, {1509, 8},  {0, -1}};

std::vector<FileSelectorSettings>& SelectorTable()
{
    static std::vector<FileSelectorSettings> table;
    return table;
}

std::vector<SStatusFilter>& StatusList()
{
    static std::vector<SStatusFilter> list;
    return list;
}

FileSelectorSettings SettingsFromRow(const SelectorRow& row)
{
    FileSelectorSettings s;
    s.kind = row.kind;
    s.formTemplateId = row.formTemplateId;
    // Id 0 means no title and leaves the text empty, as for kinds 1 and 2.
    if (row.titleId)
        s.title = CStr(row.titleId);
    s.okLabel = CStr(row.okLabelId);
    s.destinationPath = CStr(row.destinationPath);
    s.fileMask = CStr(row.fileMask);
    // Flag i of the row goes to field i here. The row of kind 5, {1,1,0,1,1,0,1,1,0,0,0}, turns on
    // the destination dialog, name, status filter, folder, multiple selection and mustExist.
    uint8_t* flags[11] = {&s.showDestinationDialog, &s.showNameField,   &s.showDescriptionField, &s.showStatusFilter,
                          &s.showFolderField,       &s.showExtraChoice, &s.multiSelect,          &s.mustExist,
                          &s.allowOverwrite,        &s.showExtraColumn1, &s.showExtraColumn2};
    for (int i = 0; i < 11; ++i)
        *flags[i] = row.flags[i];
    return s;
}
} // namespace

FileSelectorSettings GetFileSelectorSettings(int kind)
{
    auto& table = SelectorTable();
    if (table.empty()) {
        for (const SelectorRow& row : kSelectorRows)
            table.push_back(SettingsFromRow(row));
        LoadStatusList();
    }
    // A kind without a row, such as 14, keeps this first entry, and its kind field then says 1.
    FileSelectorSettings result = table.front();
    for (const FileSelectorSettings& s : table)
        if (s.kind == kind) {
            // Stopping at the first match gives kind 7 template 1076, not the 1090 of its later
            // row.
            result = s;
            break;
        }
    // With user accounts on, kinds 3, 4, 15 and 16 lose overwriting, and for 4 and 16 the account
    // level alone decides mustExist. Just the copy changes, so a new login level counts at the
    // next call.
    if (COptionKeyNotify::IsOptionSet(COptionKeyNotify::SwitchUserAccounts)) {
        if (result.kind == 3 || result.kind == 15) {
            result.allowOverwrite = 0;
        } else if (result.kind == 4 || result.kind == 16) {
            result.mustExist = CAccountInfo::Get().GetLevel() == CAccountInfo::LevelAnalyst ? 1 : 0;
            result.allowOverwrite = 0;
        }
    }
    return result;
}

size_t LoadStatusList()
{
    // A list already set through ReplaceStatusList is kept.
    if (StatusList().empty())
        ReplaceStatusList(kBuiltInStatusTable);
    return StatusList().size();
}

void ReplaceStatusList(const SStatusFilterEntry* table)
{
    StatusList().clear();
    // A null table leaves the list empty.
    for (const SStatusFilterEntry* e = table; e && e->statusBit != -1; ++e)
        StatusList().push_back({CStr(e->textId), e->statusBit, e->textId});
}

const std::vector<SStatusFilter>& GetStatusFilters() { return StatusList(); }

const CStr& GetStatusText(int32_t value)
{
    // Static because a reference is returned. A reference to a found text lasts until the list is
    // replaced.
    static const CStr empty;
    for (const SStatusFilter& s : StatusList())
        if (s.statusBit == value)
            return s.text;
    return empty;
}

int32_t MapStatusValue(int32_t value)
{
    if (value == 256)
        return 16;
    if (value == 512)
        return 32;
    return value;
}
