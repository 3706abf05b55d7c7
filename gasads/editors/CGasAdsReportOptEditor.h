#pragma once
// The editors of a gas-adsorption sample's report options: the full page
// (the common report-options page with the tube-diameter group of the
// thermal transpiration correction) and the list of report-options files
// that the simple sample form embeds. A chosen report-options file is read
// into options of their own first; the sample's options take them only when
// the read succeeds.

#include <cstdint>

#include "forms/CMMBaseView.h"
#include "samples/CROBaseEditor.h"

class CFileSelectComboField;
class CGasAdsReportOpt;
class CMMCheckField;
template <class T> class CMMNumericEditField;

// Reads a report-options file into the options; false (the file error
// shown) when it cannot be read, the options as they were.
bool LoadGasAdsReportOptionsFromFile(CGasAdsReportOpt& options, const CFileSpec& file);

class CGasAdsReportOptEditor : public CROBaseEditor {
public:
    static constexpr int TemplateId = 5110;
    enum : uint32_t { CorrectionCheck = 11160, DiameterLabel = 11161, DiameterUnits = 11162, DiameterEdit = 11163 };
    static constexpr int32_t CorrectionOption = 7183;

    CGasAdsReportOptEditor(int templateId, CGasAdsReportOpt* options, CContainer* container);
    ~CGasAdsReportOptEditor() override;

    CMMCheckField* GetCorrectionCheck() const { return m_check; }
    CMMNumericEditField<double>* GetDiameterField() const { return m_diameter; }

private:
    CMMCheckField* m_check = nullptr;
    CMMNumericEditField<double>* m_diameter = nullptr;
};

class CNoviceReportsSubEditor : public CSubEditor {
public:
    static constexpr uint32_t ControlId = 10009;
    static constexpr int32_t DocKind = 4;

    CNoviceReportsSubEditor(CGasAdsReportOpt* options, CMMBaseView* view, uint32_t controlId);
    ~CNoviceReportsSubEditor() override;
    int OnFileSelected(zEvent*);
    CFileSelectComboField* GetFileList() const { return m_combo; }

private:
    CGasAdsReportOpt* m_options;
    CFileSelectComboField* m_combo = nullptr;
};

CNoviceReportsSubEditor* CreateNoviceReportsSubEditor(CGasAdsReportOpt* options, CMMBaseView* view,
                                                      uint32_t controlId = CNoviceReportsSubEditor::ControlId);
