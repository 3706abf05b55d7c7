#pragma once
// An analysis script: an owning, ordered list of steps of one family with
// the registry of its named recording sets. Stored inside the script
// conditions; compiled into the instrument program the unit runs.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "scripts/CScrRecordingSets.h"

class CScrAnlStep;
class CScrScriptBase;
class CScrDataPrompt;
class CScrAnlScriptSubedit;
class CMMBaseView;
struct SScrDataPromptParams;

// The step table of a script report: column headers, widths and rows.
struct SScrStepTable {
    int headerIds[2] = {2094, 2095};
    int widths[2] = {100, 600};
    std::vector<std::pair<CStr, CStr>> rows;
};

class CReportDataItemBase;
class CReportModel;
class CReportTypeData;

class CScrAnlScript : public CDataContainer {
public:
    explicit CScrAnlScript(uint32_t family);
    CScrAnlScript(const CScrAnlScript&) = delete;
    CScrAnlScript& operator=(const CScrAnlScript&) = delete;
    ~CScrAnlScript() override;

    void SetDefaults() override { RemoveAll(); }
    // A refused list (foreign family, newer step set, unknown version) stays
    // as it was; a failure while reading the steps leaves it empty.
    bool Read(std::istream& in) override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 2; }

    uint32_t GetFamily() const { return m_family; }
    // Inserts an owned step before index (index = count appends); an index
    // above the count is ignored (and the step deleted).
    void InsertStep(std::unique_ptr<CScrAnlStep> step, uint16_t index);
    void RemoveStep(uint16_t index);
    void RemoveAll();
    // Exchanges the places of two steps.
    void SwapSteps(uint16_t a, uint16_t b);
    // The step list editor on a form (the form owns it).
    CScrAnlScriptSubedit* CreateEditor(CMMBaseView* form, bool mayChange);
    CScrAnlStep* GetStep(uint16_t index) const { return index < m_count ? m_steps[index] : nullptr; }
    uint16_t GetStepCount() const { return m_count; }
    uint16_t GetCapacity() const { return m_capacity; }
    CScrAnlStep* const* GetSteps() const { return m_steps; }
    CScrRecordingSets& GetRecordingSets() { return *m_sets; }

    const CStr& GetNumberedStepText(uint16_t index) const;
    const CStr& GetEventText(uint16_t event) const;
    const CStr& GetDataPromptText(uint16_t index, uint16_t parameter) const;
    std::shared_ptr<CScrDataPrompt> CreateDataPrompt(uint16_t index, const SScrDataPromptParams& params);
    bool HasWaitTime(uint16_t index) const;

    // Appends the whole script to an empty program; answers the number of
    // recording sets and sets the program's too-many-sets flag above 128.
    uint16_t Compile(CScrScriptBase& program);

    SScrStepTable GetStepTable() const;
    // The step table of the script report, chained below the previous item
    // of the report; gives the table.
    CReportDataItemBase* AddStepTable(CReportTypeData* report, CReportModel& model, CReportDataItemBase* previous) const;

private:
    bool Grow(uint32_t capacity);

    uint32_t m_family;
    CScrAnlStep** m_steps = nullptr;
    uint16_t m_count = 0;
    uint16_t m_capacity = 0;
    std::unique_ptr<CScrRecordingSets> m_sets;
};
