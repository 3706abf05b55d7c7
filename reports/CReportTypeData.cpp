/*
 * Owns the items of one report in display order, and sorts, exports, saves and loads them. Items
 * enter through Append, after which the list owns them. The raw pointers handed out, m_header
 * among them, survive sorting, because only the owning entries move, but they end with the item's
 * removal or a new Read. ExportToSheet sorts the list itself, so a later Write or WriteXml follows
 * the sorted order.
 */
#include "reports/CReportTypeData.h"

#include <pugixml.hpp>

#include "foundation/BinaryIO.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportHeaderData.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTextData.h"
#include "reports/CSheetBuilder.h"
#include "reports/ReportStream.h"

CReportTypeData::CReportTypeData() : CReportVersionCtrl(NReportTag::ReportType, NReportTag::ReportTypeVersion) {}

CReportTypeData::CReportTypeData(const CStr& title)
    : CNamedObject(title), CReportVersionCtrl(NReportTag::ReportType, NReportTag::ReportTypeVersion)
{
}

CReportTypeData::~CReportTypeData() { DeleteAllItems(); }

void CReportTypeData::DeleteAllItems()
{
    // The items go from the last to the first.
    m_header = nullptr;
    // pop_back fixes the order of destruction, which clear() would leave open.
    while (!m_items.empty())
        m_items.pop_back();
}

CReportDataItemBase* CReportTypeData::Append(std::unique_ptr<CReportDataItemBase> item, const CStr& key)
{
    // Taken before the move below leaves `item` empty.
    CReportDataItemBase* p = item.get();
    m_items.push_back(Entry{key, std::move(item)});
    return p;
}

CReportDataItemBase* CReportTypeData::AddItem(std::unique_ptr<CReportDataItemBase> item)
{
    if (!item)
        return nullptr;
    // The key is a copy made now; it is stored beside the item and written with it.
    CStr key = item->GetName();
    CReportDataItemBase* p = Append(std::move(item), key);
    NotifyViews(NReportHint::All);
    return p;
}

CReportTextData* CReportTypeData::AddTextItem()
{
    // The cast relies on CreateReportDataItem making the class that belongs to the kind.
    return static_cast<CReportTextData*>(AddItem(CreateReportDataItem(CReportDataItemBase::KindText)));
}

CReportTableData* CReportTypeData::AddTableItem()
{
    return static_cast<CReportTableData*>(AddItem(CreateReportDataItem(CReportDataItemBase::KindTable)));
}

CReportGraphData* CReportTypeData::AddGraphItem()
{
    return static_cast<CReportGraphData*>(AddItem(CreateReportDataItem(CReportDataItemBase::KindGraph)));
}

CReportHeaderData* CReportTypeData::AddHeaderItem()
{
    auto item = CreateReportDataItem(CReportDataItemBase::KindHeader);
    CReportDataItemBase* p = item.get();
    CStr key = p->GetName();
    // Append is used and not AddItem, so that m_header is already set when the views are told. A
    // second header takes over m_header, while the first stays in the list.
    Append(std::move(item), key);
    m_header = p;
    NotifyViews(NReportHint::All);
    return static_cast<CReportHeaderData*>(p);
}

// Compares addresses, so a pointer that is not in the list changes nothing. The views are not
// notified here.
void CReportTypeData::RemoveItem(CReportDataItemBase* item)
{
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if (it->item.get() != item)
            continue;
        // Cleared before the erase destroys the item, so m_header is not left dangling.
        if (m_header == item)
            m_header = nullptr;
        m_items.erase(it);
        return;
    }
}

void CReportTypeData::SortItems()
{
    // Headers come before other items whatever their position; the rest go by top edge. Equal tops
    // count as neither before the other, so such items keep their order.
    auto before = [](const CReportDataItemBase& a, const CReportDataItemBase& b) {
        bool ha = a.GetKind() == CReportDataItemBase::KindHeader;
        bool hb = b.GetKind() == CReportDataItemBase::KindHeader;
        if (ha != hb)
            return ha;
        return a.GetRect().top < b.GetRect().top;
    };
    // A selection pass: every later item that belongs before the item at a
    // position is moved in front of it.
    for (size_t i = 0; i < m_items.size(); ++i) {
        for (size_t j = i + 1; j < m_items.size(); ++j) {
            if (before(*m_items[j].item, *m_items[i].item)) {
                // Tops 30, 10, 20 become 10, 30, 20 and then 10, 20, 30. After the move, slot j
                // holds an item already compared in this pass, so j can simply go on.
                Entry e = std::move(m_items[j]);
                m_items.erase(m_items.begin() + std::ptrdiff_t(j));
                m_items.insert(m_items.begin() + std::ptrdiff_t(i), std::move(e));
            }
        }
    }
}

void CReportTypeData::ExportToSheet(CSheetBuilder& sheet, uint64_t& rows, uint64_t& columns)
{
    SortItems();
    rows = 0;
    columns = 0;
    for (const Entry& e : m_items) {
        uint64_t r = 0, c = 0;
        // `rows` is the next free row: after a table of 4 rows, a text starts at row 4. Width is
        // the widest item, not a sum.
        e.item->ExportToSheet(sheet, rows, 0, r, c);
        rows += r;
        if (c > columns)
            columns = c;
    }
}

void CReportTypeData::WriteXml(pugi::xml_node& parent) const
{
    pugi::xml_node node = parent.append_child("reporttype");
    node.append_attribute("name").set_value(m_reportName.ToUtf8().c_str());
    for (const Entry& e : m_items)
        e.item->WriteXml(node);
}

void CReportTypeData::Write(std::ostream& out) const
{
    WriteVersion(out);
    m_name.Write(out);
    m_reportName.Write(out);
    NBinary::Put<int32_t>(out, int32_t(m_items.size()));
    for (const Entry& e : m_items) {
        e.key.Write(out);
        // The kind precedes the record so that the reader knows which class to make.
        e.item->WriteKind(out);
        e.item->Write(out);
    }
}

void CReportTypeData::Read(std::istream& in)
{
    ReadVersion(in);
    m_name.Read(in);
    m_reportName.Read(in);
    int32_t count = NBinary::Get<int32_t>(in);
    // The old items go even when the header of the record could not be read, leaving an empty
    // report.
    DeleteAllItems();
    BeginUpdate();
    // The count is checked against the smallest entry size, 11 bytes, before the loop uses it.
    if (in && NReportStream::CheckCount(in, count, MinItemEntryBytes)) {
        for (int32_t i = 0; i < count && in; ++i) {
            CStr key;
            key.Read(in);
            std::unique_ptr<CReportDataItemBase> item = ReadReportDataItem(in);
            if (!item)
                continue;
            // Append keeps the stored key and sends no notification for each item.
            CReportDataItemBase* p = Append(std::move(item), key);
            // The first header in the record wins, unlike AddHeaderItem, where the latest does.
            if (p->GetKind() == CReportDataItemBase::KindHeader && !m_header)
                m_header = p;
        }
    }
    EndUpdate();
}

void CReportTypeData::BindColumns(const CDataSetColumnList& columns)
{
    for (const Entry& e : m_items) {
        // The kind decides the cast; text and header items are passed over.
        if (e.item->GetKind() == CReportDataItemBase::KindTable)
            static_cast<CReportTableData*>(e.item.get())->BindColumns(columns);
        else if (e.item->GetKind() == CReportDataItemBase::KindGraph)
            static_cast<CReportGraphData*>(e.item.get())->RelinkColumns(columns);
    }
}
