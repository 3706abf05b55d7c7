#pragma once
// What is done to a gas-adsorption sample when the analysis ends: a switch
// whose clearing must be confirmed, whether the sample is backfilled, and
// with which gas (a name kept here, or the full adsorptive of the
// conditions on models with option 1047). A part of the analysis
// conditions, stored inside their stream.
//
// Record, version 3: terminationFlag u16, backfillOn u16, backfillGasName
// (string record). Versions 1 (a gas code) and 2 (16 narrow bytes) are read.

#include <cstdint>

#include "adsorptives/CLinkSubsetOptions.h"
#include "forms/Editor.h"
#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"

class CTermBackfillAdsorptiveData;
class CReportDataItemBase;
class CReportModel;
class CReportTypeData;
class CMMCheckField;
class CLocalAdsorptiveCombo;
template <class T> class CMMComboBoxTypedField;

class CGasAdsAnalysisBackf : public CDataContainer, public CLinkSubsetOptions {
public:
    static constexpr uint8_t CurrentVersion = 3;
    static constexpr int NarrowNameBytes = 16;

    CGasAdsAnalysisBackf(CCoordSubset* owner = nullptr, CTermBackfillAdsorptiveData* backfillGas = nullptr);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return 5 + uint32_t(backfillGasName.GetStreamSize()); }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }

    CReportDataItemBase* AddReportRows(CReportTypeData* report, CReportModel& model, CReportDataItemBase* previous,
                                       bool titleShown) const;

    CTermBackfillAdsorptiveData* GetBackfillGas() const { return m_backfillGas; }
    void SetBackfillGas(CTermBackfillAdsorptiveData* gas) { m_backfillGas = gas; }

    static void RegisterMeta();

    uint16_t terminationFlag = 1;
    uint16_t backfillOn = 1;
    CStr backfillGasName;

private:
    CTermBackfillAdsorptiveData* m_backfillGas = nullptr;
};

// The page of the backfill at the end of the analysis (template 5580 on
// models with option 1047, else 5215).
class CGasAdsAnalysisBackfEditor : public CMMIEditor {
public:
    static constexpr int TemplateId = 5215;
    static constexpr int TemplateIdAdsorptive = 5580;

    CGasAdsAnalysisBackfEditor(int templateId, Hub* hub, CGasAdsAnalysisBackf& backfill, CContainer* container,
                               const CFileSpec& file = CFileSpec());
    ~CGasAdsAnalysisBackfEditor() override;

    void RevertChanges() override;

    CMMCheckField* GetTerminationBox() const { return m_termination; }
    CMMCheckField* GetBackfillBox() const { return m_backfillBox; }
    CLocalAdsorptiveCombo* GetGasPicker() const { return m_picker; }
    CMMComboBoxTypedField<int>* GetGasCombo() const { return m_combo; }

private:
    bool HasControl(int id);
    void FillGasCombo();
    int OnBackfillClicked(zEvent* event);
    int OnTerminationClicked(zEvent* event);
    int OnGasSelected(zEvent* event);
    void ApplyGasFieldRule();
    // The lock state of the file: 1 when the other holders answered, with
    // the mask in `mask`.
    int AskLockState(uint16_t& mask);

    CGasAdsAnalysisBackf& m_backfill;
    CMMCheckField* m_termination = nullptr;
    CMMCheckField* m_backfillBox = nullptr;
    CLocalAdsorptiveCombo* m_picker = nullptr;
    CMMComboBoxTypedField<int>* m_combo = nullptr;
    int m_comboValue = 0;
};
