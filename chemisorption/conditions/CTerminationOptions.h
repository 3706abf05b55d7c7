#pragma once
// What happens at the end of a chemisorption analysis: whether the sample
// is backfilled and with which gas (a child subset of the conditions,
// stored with them), and a second switch.
//
// Record, version 1 (5 bytes): backfill switch i16, second switch i16.

#include <memory>

#include "adsorptives/CLinkSubsetOptions.h"
#include "forms/Editor.h"
#include "foundation/CDataContainer.h"

class CContainer;
class CMMCheckField;
class CLocalAdsorptiveCombo;
class CMMStaticField;
class CTermBackfillAdsorptiveData;

class CTerminationOptions : public CDataContainer, public CLinkSubsetOptions {
public:
    explicit CTerminationOptions(CCoordSubset* owner);
    ~CTerminationOptions() override;

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return 5; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 1; }
    void* AddReportSection(void* report, void* model, void* previous) override;

    int16_t& BackfillSwitch() { return m_backfill; }
    int16_t& SecondSwitch() { return m_second; }
    CTermBackfillAdsorptiveData& GetGas() { return *m_gas; }

private:
    int16_t m_backfill = 1;
    std::unique_ptr<CTermBackfillAdsorptiveData> m_gas;
    int16_t m_second = 0;
};

// The termination page of the conditions editor (template 13019).
class CTerminationEditor : public CMMIEditor {
public:
    static constexpr int TemplateId = 13019;
    CTerminationEditor(int templateId, CContainer* container, CTerminationOptions& options, CCoordSubset* document);
    void UpdateAllFields() override;
    CMMCheckField* GetBackfillBox() const { return m_backfill; }
    CLocalAdsorptiveCombo* GetGasPicker() const { return m_picker; }
    uint16_t GetLockMask() const { return m_lockMask; }

private:
    int OnBackfillClicked(zEvent* event);
    void ApplyVisibility();

    CTerminationOptions& m_options;
    uint16_t m_lockMask;
    CMMCheckField* m_backfill = nullptr;
    CMMStaticField* m_label = nullptr;
    CLocalAdsorptiveCombo* m_picker = nullptr;
};
