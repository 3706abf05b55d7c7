/*
 * Turns stored kind numbers into report items, reads and writes an item as its kind followed by
 * its record, and holds the histogram's record. A read goes from the kind through
 * MakeScriptReportItem to the item's own Read; a write puts the same two parts in the same order.
 * The histogram is built in, while the lower kinds need a registered maker before they can be
 * read. The base item's methods give neutral answers, and the row sources let items walk recorded
 * rows the same way from a table or from memory.
 */
#include "scripts/CScrRptItem.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "foundation/BinaryIO.h"
#include "scripts/CScrCollectedData.h"
#include "scripts/CScrRecordingSets.h"

namespace NScrReportItems {
std::map<uint16_t, ScrReportItemMaker>& Makers()
{
    // Built on the first call, so a maker can be registered even while other static objects are
    // still being set up.
    static std::map<uint16_t, ScrReportItemMaker> makers;
    return makers;
}
} // namespace NScrReportItems

// --- rows ---------------------------------------------------------------------------------------

uint32_t CScrTableRows::GetRowCount() { return m_table.GetTotalRows(); }
uint16_t CScrTableRows::GetValuesPerRow() { return m_table.GetValuesPerRow(); }
const uint8_t* CScrTableRows::GetRow(uint32_t index) { return m_table.GetRow(index); }

void CScrMemoryRows::AddRow(uint32_t time, const std::vector<float>& values)
{
    // With two values a row takes 12 bytes, so the third row starts at byte 24. Growing the buffer
    // may move it, which ends the life of pointers from an earlier GetRow.
    const size_t at = m_bytes.size();
    m_bytes.resize(at + RowBytes(), 0);
    uint8_t* row = m_bytes.data() + at;
    // Low byte first, as RowTime reads it: 1000 is stored as E8 03 00 00.
    for (int i = 0; i < 4; ++i)
        row[i] = uint8_t(time >> (8 * i));
    // Surplus values are dropped; missing ones keep the zero bytes from the resize and read back
    // as 0.0.
    for (size_t c = 0; c < values.size() && c < m_values; ++c)
        std::memcpy(row + 4 + 4 * c, &values[c], 4);
    ++m_rows;
}

// --- the item base -------------------------------------------------------------------------------

CReportDataItemBase* CScrRptItem::Generate(CReportTypeData*, CReportModel&, CReportDataItemBase* previous,
                                           const CScrRecordingSet*, CScrRowSource&, std::shared_ptr<CSampleLog>,
                                           const CStr&)
{
    return previous;
}

plat::Window* CScrRptItem::CreateView(plat::Window*, plat::Window*, const plat::Rect&, const CScrRecordingSet*,
                                      CScrCollTableData*, std::shared_ptr<CSampleLog>)
{
    return nullptr;
}

void CScrRptItem::EvaluateOutcome(NamedFlagSet& out, const CScrRecordingSet*, CScrRowSource&) const
{
    out = NamedFlagSet();
}

CReportDataItemBase* CScrRptItem::AddSettingsToReport(CReportTypeData*, CReportModel&, CReportDataItemBase* previous)
{
    return previous;
}

void SetScriptReportItemMaker(uint16_t kind, ScrReportItemMaker maker)
{
    // Kinds from Histogram upward are ignored, so the built-in histogram cannot be replaced.
    if (kind < CScrRptItem::Histogram)
        NScrReportItems::Makers()[kind] = std::move(maker);
}

bool HasScriptReportItemMaker(uint16_t kind)
{
    auto it = NScrReportItems::Makers().find(kind);
    // An empty function counts as no maker. The histogram answers false here although
    // MakeScriptReportItem can make it.
    return it != NScrReportItems::Makers().end() && it->second;
}

std::unique_ptr<CScrRptItem> MakeScriptReportItem(uint16_t kind, uint32_t family)
{
    if (kind == CScrRptItem::Histogram)
        return std::make_unique<CScrRptHistogram>(family);
    auto it = NScrReportItems::Makers().find(kind);
    if (it == NScrReportItems::Makers().end() || !it->second)
        return nullptr;
    return it->second(family);
}

bool ReadScriptReportItem(uint32_t family, std::istream& in, std::unique_ptr<CScrRptItem>& out)
{
    const uint16_t kind = NBinary::Get<uint16_t>(in);
    if (!in)
        return false;
    std::unique_ptr<CScrRptItem> item = MakeScriptReportItem(kind, family);
    if (!item)
        return false;
    // Handed over before the record is read, so after a failed read out holds a partly filled
    // item. With an unknown kind it keeps what it held before.
    out = std::move(item);
    return in && out->Read(in) && in;
}

bool WriteScriptReportItem(std::ostream& out, const CScrRptItem* item)
{
    if (!item)
        return false;
    NBinary::Put<uint16_t>(out, item->GetItemKind());
    return item->Write(out) && bool(out);
}

ScrConditionResults ScriptConditionResults(const CScrCollectedData* data, size_t conditions)
{
    ScrConditionResults results;
    if (data)
        for (size_t i = 0; i < conditions; ++i)
            results[uint32_t(i)] = int32_t(data->GetConditionResult(uint32_t(i)));
    return results;
}

bool IsScriptItemShown(const CScrShowIfBase& item, const CScrCollectedData* data)
{
    if (!data)
        return item.IsShown(nullptr);
    // The pattern's own length decides how many results are fetched, so each of its conditions
    // finds one.
    const ScrConditionResults results =
        ScriptConditionResults(data, item.GetShowIf().GetConditionValues().size());
    return item.IsShown(&results);
}

void ApplyLegacyShowIfNumber(CScrShowIfData& showIf, int32_t n)
{
    showIf.SetDefaults();
    std::vector<int32_t>& values = showIf.GetConditionValues();
    // The number counts from 1: n = 3 sets values[2]. Zero and negative numbers leave the
    // defaults.
    if (n >= 1 && size_t(n) <= values.size()) {
        showIf.GetAlwaysFlag() = 0;
        values[size_t(n) - 1] = CScrShowIfData::MustBeTrue;
    }
}

// The two extra bytes are the 16-bit kind written ahead of the record.
uint32_t ScriptReportItemSize(const CScrRptItem& item) { return item.GetStreamSize() + 2; }

uint16_t FindChannelInSet(uint16_t channel, const std::vector<uint16_t>& channels)
{
    auto it = std::find(channels.begin(), channels.end(), channel);
    return uint16_t(it - channels.begin());
}

uint16_t FindChannelInSet(uint16_t channel, const CScrRecordingSet& set)
{
    return FindChannelInSet(channel, set.GetChannels());
}

// --- histogram ----------------------------------------------------------------------------------

CScrRptHistogram::CScrRptHistogram(uint32_t family) : CScrShowIfBase(family), m_family(family) { SetDefaults(); }

void CScrRptHistogram::SetDefaults()
{
    m_showIf.SetDefaults();
    m_title = CStr(2167);
    // Slot 0 starts in use on channel 0; the other five hold channel 1 but are off.
    for (int k = 0; k < Slots; ++k) {
        m_channels[k] = k == 0 ? 0 : 1;
        m_inUse[k] = k == 0 ? 1 : 0;
    }
    m_scale = 1;
    m_lower = 0;
    m_upper = 1.0;
    m_binCount = 128;
}

uint32_t CScrRptHistogram::GetStreamSize() const
{
    // WriteBody's fixed fields make up 44 of the 45 bytes: 12 for channels, 12 for use flags, 2
    // for the scale, 16 for the limits and 2 for the bin count. A new field must be added here
    // too.
    return 45 + uint32_t(m_title.GetStreamSize()) + m_showIf.GetStreamSize();
}

bool CScrRptHistogram::ReadBody(std::istream& in)
{
    const uint8_t v = GetStoredVersion();
    // Fields that an older record lacks keep these defaults, such as the show-if pattern below
    // version 3.
    SetDefaults();
    if (v >= 4) {
        if (!m_showIf.Read(in))
            return false;
    } else if (v == 3) {
        ApplyLegacyShowIfNumber(m_showIf, NBinary::Get<int32_t>(in));
    }
    for (uint16_t& c : m_channels)
        c = NBinary::Get<uint16_t>(in);
    if (v >= 2) {
        m_title.Read(in);
    } else {
        // An old title may fill all 64 bytes without a terminator, so its length is bounded by
        // strnlen.
        char narrow[65] = {};
        in.read(narrow, 64);
        m_title = CStr();
        m_title.AssignNarrowCount(narrow, int(strnlen(narrow, 64)));
    }
    for (uint16_t& u : m_inUse)
        u = NBinary::Get<uint16_t>(in);
    m_scale = NBinary::Get<uint16_t>(in);
    m_lower = NBinary::GetDouble(in);
    m_upper = NBinary::GetDouble(in);
    m_binCount = NBinary::Get<uint16_t>(in);
    return bool(in);
}

bool CScrRptHistogram::WriteBody(std::ostream& out) const
{
    // The order must match the newest branch of ReadBody; a changed layout needs a higher
    // CurrentVersion and a branch for the old one.
    m_showIf.Write(out);
    for (uint16_t c : m_channels)
        NBinary::Put<uint16_t>(out, c);
    m_title.Write(out);
    for (uint16_t u : m_inUse)
        NBinary::Put<uint16_t>(out, u);
    NBinary::Put<uint16_t>(out, m_scale);
    NBinary::PutDouble(out, m_lower);
    NBinary::PutDouble(out, m_upper);
    NBinary::Put<uint16_t>(out, m_binCount);
    return bool(out);
}
