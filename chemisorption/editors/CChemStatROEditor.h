#pragma once
// The editors of a chemisorption sample's report options: the full form
// (template 5110: the report-options form with the filler-rod switch and
// diameter) and the one-line selector of the basic sample forms, through
// which a stored report-options file is read into the sample's options.

#include <cstdint>

#include "forms/CMMBaseView.h"
#include "samples/CROBaseEditor.h"

class CChemStatReportOptions;
class CFileSelectComboField;
class CMMCheckField;
template <class T> class CMMNumericEditField;

class CChemStatROEditor : public CROBaseEditor {
public:
    enum : uint32_t { FillerRodCheck = 11160, DiameterLabel = 11161, DiameterUnits = 11162, DiameterEdit = 11163 };
    static constexpr int32_t FillerRodOption = 4099;

    // A page of the container, on the options of its document.
    CChemStatROEditor(int templateId, CChemStatReportOptions* options, CContainer* container);
    void UpdateAllFields() override;
    int OnFillerRodClicked(zEvent*);

    CMMCheckField* GetFillerRodCheck() const { return m_check; }
    CMMNumericEditField<double>* GetDiameterField() const { return m_diameter; }

private:
    void ApplyShowRule();

    CChemStatReportOptions* m_chemOptions;
    CMMCheckField* m_check = nullptr;
    CMMNumericEditField<double>* m_diameter = nullptr;
    bool m_optionOn = false;
};

// Opens the full form as a page of the container; false when template
// 5110 cannot be made.
bool OpenChemStatROEditor(CChemStatReportOptions& options, void* container);

class CChemStatNoviceReportsSubEditor : public CSubEditor {
public:
    CChemStatNoviceReportsSubEditor(CMMBaseView* view, CChemStatReportOptions* options, uint32_t controlId);
    static CChemStatNoviceReportsSubEditor* Create(CChemStatReportOptions* options, CMMBaseView* view,
                                                   uint32_t controlId);
    int ReportsSubEditorCallback(zEvent*);
    CFileSelectComboField* GetPicker() const { return m_combo; }

private:
    CChemStatReportOptions* m_options;
    CFileSelectComboField* m_combo = nullptr;
};
