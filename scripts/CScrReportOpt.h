#pragma once
// The report options of a script sample: a name and the ordered list of
// script reports (data, log and summary reports), each with its selected
// flag. The list is stored in a segment of its own next to the record. A
// child of a script sample, or the root of a report-options file (*.SRO,
// *.SRO-093).

#include <cstdint>
#include <memory>
#include <vector>

#include "files/CCoordSubset.h"
#include "foundation/CDataContainer.h"
#include "scripts/CScrRpt.h"

class CScrRecordingSets;
class CSubsetFile;
class CMMBaseView;
class CScrRptListSubEdit;
class CSubEditor;

class CScrRptList : public CDataContainer {
public:
    explicit CScrRptList(uint32_t family) : m_family(family) {}
    ~CScrRptList() override;

    void SetDefaults() override { Clear(); }
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    void Clear() { m_reports.clear(); }
    void RemoveAt(uint16_t index);
    void InsertAt(std::unique_ptr<CScrRpt> report, uint16_t index);
    void SwapAt(uint16_t a, uint16_t b);
    // Clones of the other list's reports inserted one after another from
    // index (the end when index is past it); answers how many.
    int InsertCopies(const CScrRptList& other, uint16_t index);
    uint16_t CountSelected() const;
    uint16_t GetCount() const { return uint16_t(m_reports.size()); }
    CScrRpt* GetAt(uint16_t index) const { return index < m_reports.size() ? m_reports[index].get() : nullptr; }
    CReportDataItemBase* AddSettingsToReport(CReportTypeData* parent, CReportModel& model,
                                             CReportDataItemBase* previous);
    void SetRecordingContext(const CScrRecordingSets* sets) { m_sets = sets; }
    const CScrRecordingSets* GetRecordingContext() const { return m_sets; }
    uint32_t GetFamily() const { return m_family; }
    std::vector<std::unique_ptr<CScrRpt>>& GetReports() { return m_reports; }

private:
    uint32_t m_family;
    const CScrRecordingSets* m_sets = nullptr;
    std::vector<std::unique_ptr<CScrRpt>> m_reports;
};

class CScrReportOpt : public CCoordSubset {
public:
    static constexpr uint8_t RecordVersion = 3;
    static constexpr uint16_t SegmentBase = 1100;
    static constexpr int OldNameBytes = 41;

    // A child of a script sample.
    CScrReportOpt(uint32_t family, CCoordSubset* parent);
    // The root of a report-options file (or of a script sample file whose
    // reports are copied).
    CScrReportOpt(uint32_t family, Hub* hub, const CFileSpec& fileSpec, int mode);
    ~CScrReportOpt() override;

    uint16_t GetSubsetId() const override { return SubsetIdOf(m_family); }
    static uint16_t SubsetIdOf(uint32_t family) { return family == 1 ? 1622 : 1053; }
    uint16_t ReadFromFile(CSubsetFile* file) override;
    int WriteToFile(CSubsetFile* file) override;
    uint16_t Edit(void* container) override;
    CStr GetName() const override { return m_name; }
    void SetName(const CStr& text) override { m_name = text; }

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return uint32_t(m_name.GetStreamSize()) + 3; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return RecordVersion; }
    void* AddReportSection(void* context, void* model, void* previous) override;

    // Frees the list's segment (when there is one); always 1.
    int ReleaseSegment(CSubsetFile* file);
    int ReleaseListSegment(CSubsetFile* file) { return ReleaseSegment(file); }
    // The report selection dialog; true when it ended with OK.
    bool SelectReports(plat::Window* parent);
    CSubEditor* CreateNoviceSubEditor(CMMBaseView* form);

    void SetRecordingSets(const CScrRecordingSets* sets) { m_list.SetRecordingContext(sets); }
    const CScrRecordingSets* GetRecordingSets() const { return m_list.GetRecordingContext(); }
    CScrRptList& GetList() { return m_list; }
    std::vector<std::unique_ptr<CScrRpt>>& GetReports() { return m_list.GetReports(); }
    int CountSelected() const { return m_list.CountSelected(); }
    uint32_t GetFamily() const { return m_family; }
    uint16_t GetSegmentId() const { return m_segmentId; }

    CStr m_name;

private:
    void ReadAfterAttach();
    bool ReadList(CSubsetFile* file);
    bool WriteList(CSubsetFile* file);

    uint32_t m_family;
    CScrRptList m_list;
    uint16_t m_segmentId = 0;
};
