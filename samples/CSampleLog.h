#pragma once
// The sample log (subset 705): time-stamped text entries of a sample,
// oldest first; it only grows. Entries come from the document, from the
// operator's comment dialog and from the change records of the editor.
//
// Stored record, version 3: u16 reserved word (kept as read), u32 count,
// then per entry the 18-byte time stamp and the text as a string record.
// Versions 0 and 1 hold a u16 count; version 2 keeps its entries in chunk
// subsets 1100, 1101, ... (u16 chunk count here). An entry text not in the
// string-record form is a u16 length and that many narrow bytes.
//
// Several holders of one sample file each keep a log; request kind 7 on
// the log's key decides who writes. Notifications and requests through the
// hub carry a pointer to a CBaseRequest as their argument.

#include <cstdint>
#include <memory>
#include <vector>

#include "files/CCoordSubset.h"
#include "foundation/CTimeStamp.h"
#include "foundation/NMeta.h"

class CReportColumnTable;
class CReportDataItemBase;
class CReportModel;
class CReportTypeData;
namespace plat { class Window; }

class CSampleLogItem : public CBaseDataContainer, public NMeta::IsDataContainer {
public:
    CSampleLogItem();
    CSampleLogItem(const CTimeStamp& time, const CStr& text);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return CTimeStamp::StreamSize + uint32_t(m_text.GetStreamSize()); }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    CTimeStamp m_time;
    CStr m_text;
};

// Told after each entry added to a log it listens to.
class CSampleLogNotify {
public:
    virtual ~CSampleLogNotify() = default;
    virtual void OnLogChanged() = 0;
};

class CSampleLog : public CCoordSubset {
public:
    static constexpr uint16_t SubsetId = 705;
    static constexpr uint16_t FirstChunkId = 1100;
    static constexpr uint8_t RecordVersion = 3;
    static constexpr int32_t WriteRequestKind = 7;
    static constexpr size_t ReportRows = 2000;

    // A child of the sample; reads every stored version, chunks included.
    explicit CSampleLog(CCoordSubset* sample);
    ~CSampleLog() override;

    void OnNotify(const HubKey& key, intptr_t argument) override;
    int HandleRequest(const HubKey& key, CBaseRequest* request) override;
    uint16_t GetSubsetId() const override { return SubsetId; }
    uint16_t ReadFromFile(CSubsetFile* file) override;
    int WriteToFile(CSubsetFile* file) override;

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool Read(std::istream& in) override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return RecordVersion; }

    // An empty text adds nothing and tells no one.
    void AddEntry(const CTimeStamp& time, const CStr& text);
    void AddListener(CSampleLogNotify* listener);
    void RemoveListener(CSampleLogNotify* listener);
    // The comment dialog (template 1109); true when an entry was added.
    bool PromptAddComment(plat::Window* parent);

    CReportDataItemBase* BuildReport(CReportTypeData* report, CReportModel& model, CReportDataItemBase* previous);
    std::unique_ptr<CReportColumnTable> MakeLogTable(CReportTypeData* report, CReportDataItemBase* previous,
                                                     CReportModel& model);
    // The last 2000 entries, oldest first; one empty row for an empty log.
    void FillLogTable(CReportColumnTable& table);

    const std::vector<CSampleLogItem>& GetEntries() const { return m_entries; }
    uint16_t GetReserved() const { return m_reserved; }
    size_t GetListenerCount() const { return m_listeners.size(); }

private:
    friend class CSampleLogSubset;
    // The write when another holder refused: by the own file state.
    bool WriteByFileState(CSubsetFile* file);
    // Reads the stored log again; the entries added since the last read or
    // write follow the stored ones.
    void ReloadKeepingUnsaved();
    // With askHolders the other holders of the file may answer with their
    // copy; without, the stored record is read.
    uint16_t ReadLog(CSubsetFile* file, bool askHolders);
    bool ReadEntries(std::istream& in, uint32_t count, bool stopAtFirstFailure);

    std::vector<CSampleLogItem> m_entries;
    uint16_t m_chunkCount = 0;
    uint16_t m_reserved = 0;
    std::vector<CSampleLogNotify*> m_listeners;
    // Entries from this index on were added since the last read or write.
    size_t m_firstUnsaved = 0;
};

// One chunk of a version-2 log (subset 1100 + n); only ever read.
class CSampleLogSubset : public CCoordSubset {
public:
    CSampleLogSubset(CSampleLog* owner, uint16_t index);
    uint16_t GetSubsetId() const override { return uint16_t(CSampleLog::FirstChunkId + m_index); }
    int HandleRequest(const HubKey& key, CBaseRequest* request) override;
    void SetDefaults() override {}
    uint32_t GetStreamSize() const override { return 1; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream&) const override { return true; }

private:
    CSampleLog* m_owner;
    uint16_t m_index;
};

// The title of the log report: text 3711 with user accounts, else 3313.
int GetLogReportTitleId();

namespace NMeta {
// The value tree of an object from its registered description; an empty
// tree for none.
template <class T>
STypeValue BuildTypeValue(const T* object)
{
    return DescribeObject(object);
}
} // namespace NMeta
