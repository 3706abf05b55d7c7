#pragma once
// One report of a report model: a title, a second name, and its items in
// display order (keyed by item name), one of which may be its header.
//
// Record: tag 0x1D00, version 16, title, name (string records), item count
// (int32), then per item: its name (string record), its kind (int32) and
// the item record.

#include <memory>
#include <vector>

#include "reports/CDataSetColumn.h"
#include "reports/CLinkBase.h"
#include "reports/CReportDataItemBase.h"
#include "reports/CReportVersionCtrl.h"

class CReportTextData;
class CReportTableData;
class CReportGraphData;
class CReportHeaderData;

class CReportTypeData : public CLinkBase<CReportTypeData>, public CNamedObject, public CReportVersionCtrl {
public:
    struct Entry {
        CStr key;
        std::unique_ptr<CReportDataItemBase> item;
    };
    // The smallest item entry: an empty name and a kind.
    static constexpr int64_t MinItemEntryBytes = 11;

    CReportTypeData();
    explicit CReportTypeData(const CStr& title);
    ~CReportTypeData() override;

    const CStr& GetTitle() const { return m_name; }
    void SetTitle(const CStr& title) { m_name = title; }
    const CStr& GetReportName() const { return m_reportName; }
    void SetReportName(const CStr& name) { m_reportName = name; }

    CReportTextData* AddTextItem();
    CReportTableData* AddTableItem();
    CReportGraphData* AddGraphItem();
    CReportHeaderData* AddHeaderItem();
    // Appends an item made elsewhere (owned from now on) under its name.
    CReportDataItemBase* AddItem(std::unique_ptr<CReportDataItemBase> item);
    // Deletes the item when it is one of this report's.
    void RemoveItem(CReportDataItemBase* item);
    void SortItems();

    int GetItemCount() const { return int(m_items.size()); }
    CReportDataItemBase* GetItem(int index) const
    {
        return index >= 0 && size_t(index) < m_items.size() ? m_items[size_t(index)].item.get() : nullptr;
    }
    const std::vector<Entry>& GetItems() const { return m_items; }
    CReportDataItemBase* GetHeader() const { return m_header; }

    void ExportToSheet(CSheetBuilder& sheet, uint64_t& rows, uint64_t& columns);
    void WriteXml(pugi::xml_node& parent) const;
    void Write(std::ostream& out) const;
    void Read(std::istream& in);
    void BindColumns(const CDataSetColumnList& columns);

private:
    CReportDataItemBase* Append(std::unique_ptr<CReportDataItemBase> item, const CStr& key);
    void DeleteAllItems();

    CStr m_reportName;
    std::vector<Entry> m_items;
    CReportDataItemBase* m_header = nullptr;
};
