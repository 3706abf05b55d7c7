#pragma once
// The editors of the analysis conditions: the main page of the conditions
// (the target-pressure table, the analysis gas, the evacuation times and
// the buttons that open the other pages), the gas picker of the analysis
// gas, and the one-line selector of the basic sample forms that loads the
// conditions from a conditions file.

#include <cstdint>
#include <functional>

#include "chemisorption/editors/CPressureTableEditor.h"
#include "forms/CContainer.h"
#include "adsorptives/CGasDescriptionComboBox.h"

class CAnalysisConditions;
class CFileSelectComboField;
class CMMButtonField;
class CMMCheckField;
class CMMFormDialog;

// The analysis gas picker: a pick also drops the property sources and the
// flag the instrument type does not offer.
class CChemiAdsorptiveCombo : public CLocalAdsorptiveCombo {
public:
    CChemiAdsorptiveCombo(uint32_t controlId, CAdsorptiveDataSubset* adsorptive);
    bool OnSelectionChanged() override;

private:
    CAdsorptiveDataSubset* m_gas;
};

// Reads the conditions from a conditions file; a file that cannot be read
// shows its file error and leaves the conditions as they were.
bool LoadConditionsFromFile(CAnalysisConditions& conditions, const CFileSpec& file);

class CAnalysisConditionsEditor : public CPressureTableEditor, public CContainer::CObserver {
public:
    enum : uint32_t {
        FilePicker = 11502, GasPicker = 130, GasPageButton = 12672, PretreatmentTime = 14330,
        PreparationButton = 11510, FreeSpaceButton = 11511, TemperatureButton = 11512, DosingButton = 11507,
        TerminationButton = 11514, EquilibrationButton = 11513, IntervalField = 134, PreAnalysisSwitch = 14333,
        PreAnalysisTime = 14334
    };
    static constexpr int TextGasPageTitle = 8248;

    CAnalysisConditionsEditor(int templateId, CAnalysisConditions& conditions, CContainer* container);
    ~CAnalysisConditionsEditor() override;

    // The buttons' pages: the existing page is shown again, else opened.
    int OnPreparation(zEvent*);
    int OnFreeSpace(zEvent*);
    int OnTemperature(zEvent*);
    int OnDosing(zEvent*);
    int OnTermination(zEvent*);
    int OnEquilibration(zEvent*);
    int OnGasPage(zEvent*);
    int OnFileChosen(zEvent*);

    // The page of the analysis gas closed.
    void OnContainerDestroyed(CContainer* container) override;

    CChemiAdsorptiveCombo* GetGasPicker() const { return m_gasPicker; }
    CFileSelectComboField* GetFilePicker() const { return m_filePicker; }
    CContainer* GetGasPage() const { return m_gasPage; }
    bool GasPickerWasEnabled() const { return m_gasPickerEnabled; }

private:
    uint16_t StandardMask() const;
    // Shows the child built from the template, or opens one and lets
    // `build` make its page in the child's frame.
    void OpenPage(int templateId, CCoordSubset* part, const std::function<void(CContainer*)>& build);

    CAnalysisConditions& m_conditions;
    CFileSelectComboField* m_filePicker = nullptr;
    CChemiAdsorptiveCombo* m_gasPicker = nullptr;
    CContainer* m_gasPage = nullptr;
    Editor* m_gasEditor = nullptr;
    bool m_gasPickerEnabled = true;
};

class CNoviceAnalysisCondSubEditor : public CSubEditor {
public:
    static constexpr uint16_t LockMask = 3;
    CNoviceAnalysisCondSubEditor(CMMBaseView* view, CAnalysisConditions* conditions, uint32_t pickerId,
                                 uint32_t labelId);
    int OnFileChosen(zEvent*);
    CFileSelectComboField* GetPicker() const { return m_picker; }

private:
    CAnalysisConditions* m_conditions;
    CFileSelectComboField* m_picker = nullptr;
};
