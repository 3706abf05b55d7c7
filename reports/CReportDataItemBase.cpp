#include "reports/CReportDataItemBase.h"

#include <string>

#include "foundation/BinaryIO.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportHeaderData.h"
#include "reports/CReportImageData.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTextData.h"

namespace {

// Rectangle sums in the 32-bit range with wrap-around (the values of a
// damaged record may be anything).
int32_t Wrap(int64_t v) { return int32_t(uint32_t(uint64_t(v))); }

// Items are numbered by one process-wide counter: the number gives the new
// item's name (unique among all items made) and, with the count of items
// made, its id.
uint64_t g_itemsMade = 0;

} // namespace

CReportDataItemBase::CReportDataItemBase(int32_t kind) : m_kind(kind)
{
    uint64_t made = g_itemsMade++;
    uint64_t serial = made + 1;
    m_id = int32_t(uint32_t(((serial & 0x7FFF) << 16) + uint32_t(made)));
    m_name = CStr(std::to_string(serial));
    ClearLinks();
}

CReportDataItemBase::~CReportDataItemBase() = default;

void CReportDataItemBase::SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom, bool notify)
{
    SReportRect r{left, top, right, bottom};
    if (r == m_rect)
        return;
    m_rect = r;
    if (notify)
        NotifyViews(NReportHint::RectSet);
}

void CReportDataItemBase::MoveTo(int32_t left, int32_t top, bool notify)
{
    if (left == m_rect.left && top == m_rect.top)
        return;
    int64_t dx = int64_t(left) - m_rect.left;
    int64_t dy = int64_t(top) - m_rect.top;
    m_rect = {left, top, Wrap(m_rect.right + dx), Wrap(m_rect.bottom + dy)};
    if (notify)
        NotifyViews(NReportHint::Moved);
}

void CReportDataItemBase::SetSize(int32_t width, int32_t height, bool notify)
{
    if (width == GetWidth() && height == GetHeight())
        return;
    m_rect.right = Wrap(int64_t(m_rect.left) + width - 1);
    m_rect.bottom = Wrap(int64_t(m_rect.top) + height - 1);
    if (notify)
        NotifyViews(NReportHint::Resized);
}

void CReportDataItemBase::ExportToSheet(CSheetBuilder& /*sheet*/, uint64_t /*row*/, uint64_t /*column*/,
                                        uint64_t& rows, uint64_t& columns) const
{
    rows = 0;
    columns = 0;
}

void CReportDataItemBase::WriteXml(pugi::xml_node& /*parent*/) const {}

void CReportDataItemBase::WriteKind(std::ostream& out) const { NBinary::Put<int32_t>(out, m_kind); }

void CReportDataItemBase::WriteCommon(std::ostream& out) const
{
    NBinary::Put<uint16_t>(out, m_commonTag);
    NBinary::Put<uint16_t>(out, m_commonVersion);
    m_name.Write(out);
    NBinary::Put<int32_t>(out, m_rect.left);
    NBinary::Put<int32_t>(out, m_rect.top);
    NBinary::Put<int32_t>(out, m_rect.right);
    NBinary::Put<int32_t>(out, m_rect.bottom);
    NBinary::Put<uint8_t>(out, m_flags);
    NBinary::Put<int32_t>(out, m_id);
    NBinary::Put<int32_t>(out, m_vertPlacement);
    for (const SItemLink& link : m_links) {
        NBinary::Put<int32_t>(out, link.id);
        NBinary::Put<int32_t>(out, link.spacing);
        link.name.Write(out);
    }
}

void CReportDataItemBase::ReadCommon(std::istream& in)
{
    NBinary::Get<uint16_t>(in);
    uint16_t version = NBinary::Get<uint16_t>(in);
    if (in)
        m_commonVersionRead = version;
    m_name.Read(in);
    if (!in)
        return;
    SReportRect r;
    r.left = NBinary::Get<int32_t>(in);
    r.top = NBinary::Get<int32_t>(in);
    r.right = NBinary::Get<int32_t>(in);
    r.bottom = NBinary::Get<int32_t>(in);
    uint8_t flags = NBinary::Get<uint8_t>(in);
    int32_t id = NBinary::Get<int32_t>(in);
    int32_t vert = NBinary::Get<int32_t>(in);
    if (!in)
        return;
    m_rect = r;
    m_flags = flags;
    m_id = id;
    m_vertPlacement = vert;
    for (SItemLink& link : m_links) {
        int32_t linkId = NBinary::Get<int32_t>(in);
        int32_t spacing = NBinary::Get<int32_t>(in);
        if (!in)
            return;
        link.id = linkId;
        link.spacing = spacing;
        link.name.Read(in);
    }
}

void CReportDataItemBase::ClearLinks()
{
    m_horzPlacement = Free;
    m_vertPlacement = Free;
    for (SItemLink& link : m_links)
        link = SItemLink();
    NotifyViews(NReportHint::Links);
}

void CReportDataItemBase::LinkTo(CReportDataItemBase* upper, int32_t spacing)
{
    if (!upper || upper == this || upper->m_links[0].id == m_id)
        return;
    m_vertPlacement = PlacedBelow;
    m_links[0].id = upper->m_id;
    m_links[0].name = upper->m_name;
    m_links[0].spacing = spacing;
    if (upper->m_links[1].id < 0) {
        upper->m_links[1].id = m_id;
        upper->m_links[1].name = m_name;
    }
    NotifyViews(NReportHint::Links);
}

bool CReportDataItemBase::HasNoLinks() const
{
    for (const SItemLink& link : m_links)
        if (link.id >= 0)
            return false;
    return true;
}

std::unique_ptr<CReportDataItemBase> CreateReportDataItem(int32_t kind)
{
    switch (kind) {
    case CReportDataItemBase::KindText: return std::make_unique<CReportTextData>();
    case CReportDataItemBase::KindTable: return std::make_unique<CReportTableData>();
    case CReportDataItemBase::KindGraph: return std::make_unique<CReportGraphData>();
    case CReportDataItemBase::KindImage: return std::make_unique<CReportImageData>();
    case CReportDataItemBase::KindHeader: return std::make_unique<CReportHeaderData>();
    default: return nullptr;
    }
}

std::unique_ptr<CReportDataItemBase> ReadReportDataItem(std::istream& in)
{
    int32_t kind = NBinary::Get<int32_t>(in);
    if (!in)
        return nullptr;
    std::unique_ptr<CReportDataItemBase> item = CreateReportDataItem(kind);
    if (item)
        item->Read(in);
    return item;
}
