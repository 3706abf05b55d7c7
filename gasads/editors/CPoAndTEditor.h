#pragma once
// The Po and temperature pages of the gas-adsorption analysis conditions.
// CPoAndTEditor holds what both forms share: the edited options, the Psat
// gas as it was when the page opened, and the range texts of the Psat
// table. CCombinedPoAndTEditor offers the Po and temperature sources as one
// group of pairs; a restricted page (high pressures) offers only the
// entered pair.

#include <cstdint>

#include "forms/CMMButtonField.h"
#include "forms/Editor.h"
#include "foundation/CBaseUnits.h"
#include "gasads/conditions/PoAndTDC.h"

class CContainer;
class CAdsorptiveComboBox;
class CLocalAdsorptiveCombo;
template <class T>
class CMMNumericEditField;

class CPoAndTEditor : public CMMIEditor, public CBaseUnitsNotify {
public:
    // The notification about a changed Po source (and what the holders of
    // the file answer by refreshing the range texts).
    static constexpr int32_t DataChangedCode = 6;

    CPoAndTEditor(int templateId, Hub* hub, PoAndTDC& options, CContainer* container, const CFileSpec& file);
    ~CPoAndTEditor() override;

    virtual void SetRestricted(bool restricted) = 0;
    // Texts 11755 and 11756: the ends of the Psat table (0 for an empty one).
    void RefreshRangeTexts();
    static CStr PressureRangeText(const CPsatVsTDC& table);
    static CStr TemperatureRangeText(const CPsatVsTDC& table);
    // The picker's choice: the Psat gas, its table and its manifold
    // pressure from the chosen adsorptive file, or as they were when the
    // page opened for the bound name's own item.
    int OnPsatGasPicked(zEvent* event = nullptr);
    // The Po-versus-temperature table of the options in a page of the frame.
    int OnEditPsatTable(zEvent* event = nullptr);
    CAdsorptiveComboBox* GetPicker() const { return m_picker; }
    // A change notice (code 6) refreshes the range texts; a status change
    // of the file locks the fields as usual.
    void OnDataNotify(const HubKey& key, intptr_t request) override;
    // The Po-versus-temperature table page asks the same code as it closes:
    // the range texts show the table as it was left.
    int OnDataRequest(const HubKey& key, CBaseRequest* request) override;

protected:
    // Tells the other holders of the file that the options changed.
    void NotifyDataChanged();
    // In the captions of the form's statics and buttons, every `from`
    // becomes `to`.
    void ReplaceInCaptions(const CStr& from, const CStr& to);
    bool HasControl(int id);
    void SetControlText(int id, const CStr& text);
    void ShowControlIfAny(int id, bool show);
    // Hides the controls first to last that the layout holds: a layout
    // that both forms open holds the other form's groups too.
    void HideControlsIfAny(int first, int last);
    void EnableControlIfAny(int id, bool enable);
    // The hub's answer to the status query (2 without a hub).
    int AskLockState(uint16_t& mask);

    PoAndTDC& m_options;
    CFileSpec m_file;
    CStr m_savedPsatGas;
    CStr m_savedPsatGasName;
    CPsatVsTDC m_savedPsatVsT;
    double m_savedMaxManifoldPressure;
    CAdsorptiveComboBox* m_picker = nullptr;
};

class CCombinedPoAndTEditor : public CPoAndTEditor {
public:
    static constexpr int TemplateId = 5217;
    static constexpr int SelectionCount = 11;

    CCombinedPoAndTEditor(int templateId, Hub* hub, PoAndTDC& options, CContainer* container, const CFileSpec& file,
                          bool restricted);
    ~CCombinedPoAndTEditor() override;

    void SetRestricted(bool restricted) override;
    int OnSelectionChanged(zEvent* event = nullptr);
    void OnUnitChanged(CUnitsType type, uint16_t code) override;
    void OnUnitsChanged() override;

    // The button of a pair of sources (10: no button).
    static int SelectionFromSources(uint16_t temperatureSource, uint16_t poSource);
    CStr OptionLabelText(int index) const;

    int GetSelection() const { return m_selection; }
    uint16_t GetLockState() const { return m_lockState; }
    bool IsEmpty() const { return m_group == nullptr; }
    CMMRadioField* GetGroup() const { return m_group; }

private:
    void RefreshCaptions();
    int FirstButton() const { return m_nineButtons ? 11762 : 11710; }

    int m_selection = 0;
    uint16_t m_lockState = 8;
    bool m_restricted;
    bool m_nineButtons;
    CMMRadioField* m_group = nullptr;
    CMMField* m_enteredPo = nullptr;
    CMMField* m_samplePo = nullptr;
    CMMField* m_temperaturePo = nullptr;
    CMMField* m_bathTemperature = nullptr;
};

// The separate form: the Po source and the temperature source as two
// groups. Sources without a button of their own (entered on port 3) open
// as an entered Po.
class CSeparatePoAndTEditor : public CPoAndTEditor {
public:
    static constexpr int TemplateId = 5510;
    enum EPoOption : int {
        MeasureEachOption = 0, MeasureSampleOption = 1, MeasureAndAdjustOption = 2, MeasureOverSourceOption = 3,
        CalculateFromPsatOption = 4, CalculateFromTOption = 5, EnterOption = 6, MeasureIntervalOption = 7
    };

    CSeparatePoAndTEditor(int templateId, Hub* hub, PoAndTDC& options, CContainer* container, const CFileSpec& file,
                          bool restricted);
    ~CSeparatePoAndTEditor() override;

    static uint16_t PoFromOption(int option);
    static int OptionFromPo(uint16_t poSource);

    void SetRestricted(bool restricted) override;
    int OnPoOptionChanged(zEvent* event = nullptr);
    void OnUnitChanged(CUnitsType type, uint16_t code) override;
    void OnUnitsChanged() override;
    void RevertChanges() override;
    // Button 12615: the page of the Po adsorptive, once, in the frame; the
    // local picker waits while it is open.
    int OnEditPsatAdsorptive(zEvent* event = nullptr);
    int OnPsatAdsorptiveEditorClosed(zEvent* event);

    int GetPoOption() const { return m_poOption; }
    CLocalAdsorptiveCombo* GetLocalPicker() const { return m_localPicker; }
    Editor* GetPsatAdsorptiveEditor() const { return m_psatAdsorptiveEditor; }
    CMMRadioField* GetPoGroup() const { return m_poGroup; }
    CMMRadioField* GetTemperatureGroup() const { return m_temperatureGroup; }
    CMMField* GetSamplePoField() const { return m_samplePo; }
    CMMField* GetTemperaturePoField() const { return m_temperaturePo; }
    CMMField* GetBathField() const { return m_bath; }
    CMMField* GetEnteredPoField() const { return m_enteredPo; }

    static constexpr int TextPsatAdsorptiveTitle = 8247;

private:
    void RefreshTitle();
    // The Po captions name the Po unit label.
    void RefreshPoCaptions();

    int m_poOption = 6;
    bool m_restricted;
    bool m_eightButtons;
    CMMRadioField* m_poGroup = nullptr;
    CMMRadioField* m_temperatureGroup = nullptr;
    CMMField* m_samplePo = nullptr;
    CMMField* m_temperaturePo = nullptr;
    CMMField* m_bath = nullptr;
    CMMField* m_enteredPo = nullptr;
    CLocalAdsorptiveCombo* m_localPicker = nullptr;
    Editor* m_psatAdsorptiveEditor = nullptr;
};
