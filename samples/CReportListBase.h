#pragma once
// The report types of one kind of sample document, in the order they are
// offered and generated. A prototype list (per sample-file type) owns its
// report types; a report-options object fills its working list from the
// prototype with Instantiate, one new report type per prototype.

#include <cstdint>

#include "files/CKeptReportList.h"
#include "foundation/MetaMarkers.h"
#include "foundation/TDynamicTable.h"

class CCoordSubset;
class CReportTypeBase;

class CReportListBase : public NMeta::IsDataContainer, public CKeptReportList {
public:
    // Made where a report type is a complete type, so that the owned table's
    // deleting members are never instantiated where it is only declared
    // (there a delete would not run the report type's destructor).
    CReportListBase();
    CReportListBase(const CReportListBase&) = delete;
    CReportListBase& operator=(const CReportListBase&) = delete;
    virtual ~CReportListBase();

    uint16_t GetCount() const { return m_types.GetCount(); }
    // Null for an index not below the count.
    CReportTypeBase* GetAt(uint16_t index) const;
    // The first report type whose kind code is id; -1 / null when none.
    int FindIndex(uint16_t id) const;
    CReportTypeBase* FindById(uint16_t id) const;
    int Add(CReportTypeBase* type);
    // 0 for an index not below the count.
    int RemoveAt(uint16_t index);
    void RemoveAll();
    void SetOwnsItems(int16_t owns) { m_types.SetOwnsItems(owns != 0); }
    bool OwnsItems() const { return m_types.OwnsItems(); }
    // A new list owning nothing, with the same non-null pointers in order.
    CReportListBase* CloneShallow() const;
    // Empties this list, takes ownership, and appends a new report type of
    // each kind of the source made for the owner (types answering none are
    // left out).
    void Instantiate(const CReportListBase& source, CCoordSubset* owner);

    const PtrTable<CReportTypeBase>& GetTable() const { return m_types; }

    // The meta description (text 3564; entries "1", "2", ... by their run-time type).
    static void RegisterMeta();

    // Before the file subsystem deletes a list at exit it marks the table
    // and tells the list the program is ending.
    virtual void ShutDown() { m_shutDown = 1; }
    CReportListBase* AsReportList() override { return this; }
    void OnFileSubsystemExit() override
    {
        m_tableFlag = 1;
        ShutDown();
    }
    uint16_t m_tableFlag = 0;
    uint16_t m_shutDown = 0;

private:
    PtrTable<CReportTypeBase> m_types;
};
