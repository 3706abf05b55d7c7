#include "scripts/CScrRptItem.h"

#include <algorithm>
#include <map>

#include "foundation/BinaryIO.h"
#include "scripts/CScrRecordingSets.h"

namespace NScrReportItems {
std::map<uint16_t, ScrReportItemMaker>& Makers()
{
    static std::map<uint16_t, ScrReportItemMaker> makers;
    return makers;
}
} // namespace NScrReportItems

plat::Window* CScrRptItem::CreateView(plat::Window*, std::shared_ptr<void> shared)
{
    shared.reset();
    return nullptr;
}

void CScrRptItem::GetCheckElement(SScrCheckElement& element, const CScrRecordingSet*, const void*) const
{
    element = SScrCheckElement();
}

void SetScriptReportItemMaker(uint16_t kind, ScrReportItemMaker maker)
{
    if (kind < CScrRptItem::Histogram)
        NScrReportItems::Makers()[kind] = std::move(maker);
}

bool ReadScriptReportItem(uint32_t family, std::istream& in, std::unique_ptr<CScrRptItem>& out)
{
    const uint16_t kind = NBinary::Get<uint16_t>(in);
    if (!in)
        return false;
    std::unique_ptr<CScrRptItem> item;
    if (kind == CScrRptItem::Histogram) {
        item = std::make_unique<CScrRptHistogram>(family);
    } else {
        auto it = NScrReportItems::Makers().find(kind);
        if (it == NScrReportItems::Makers().end() || !it->second)
            return false;
        item = it->second(family);
        if (!item)
            return false;
    }
    out = std::move(item);
    return in && out->Read(in) && in;
}

bool WriteScriptReportItem(std::ostream& out, const CScrRptItem* item)
{
    if (!item)
        return false;
    NBinary::Put<uint16_t>(out, item->GetKind());
    item->Write(out);
    return bool(out);
}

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
    m_title = CStr();
    std::fill(std::begin(m_channels), std::end(m_channels), uint16_t(0xFFFF));
}

uint32_t CScrRptHistogram::GetStreamSize() const
{
    return 1 + m_showIf.GetStreamSize() + uint32_t(m_title.GetStreamSize()) + 2 * 6;
}

bool CScrRptHistogram::ReadBody(std::istream& in)
{
    if (!m_showIf.Read(in))
        return false;
    m_title.Read(in);
    for (uint16_t& c : m_channels)
        c = NBinary::Get<uint16_t>(in);
    return bool(in);
}

bool CScrRptHistogram::WriteBody(std::ostream& out) const
{
    m_showIf.Write(out);
    m_title.Write(out);
    for (uint16_t c : m_channels)
        NBinary::Put<uint16_t>(out, c);
    return bool(out);
}
