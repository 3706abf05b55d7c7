#pragma once
// The adsorptive page (template 1380) in the editor frame of its document:
// every field of the adsorptive record whose control the template has, the
// dosing mode with the manifold limits that follow it, the non-ideality
// correction, the gas property files (*.FPI) loaded into and saved from the
// record, and the saturation-pressure table in a child of the frame.

#include <cstdint>
#include <functional>
#include <memory>

#include "forms/Editor.h"
#include "foundation/FilePath.h"
#include "adsorptives/CAdsorptiveDataSubset.h"

class CMMRadioField;
class CMMCheckField;
class CMMStaticField;
class CAdsorptiveFileSelectCombo;
class PSatTableEditor;
template <class T> class CMMNumericEditField;

class CAdsorptiveDataEditor : public CMMIEditor {
public:
    static constexpr int TemplateId = 1380;
    static constexpr double VaporModeManifoldLimit = 800;

    // The file dialog of the gas property files: (selector kind 1 open or 2
    // save, the settings' title id) -> the chosen file, empty when cancelled.
    using GasFileChooser = std::function<CFileSpec(int selectorKind, int titleId)>;
    static void SetGasFileChooser(GasFileChooser chooser);
    // Lock mask of the page's lockable fields, and the narrower ones.
    static constexpr uint16_t LockMask = 7, NameLockMask = 3, ManifoldLockMask = 5;
    static constexpr int TextComponentNote = 3361, TextMfcShown = 3362, TextMfcHidden = 3363;

    // A page of the container on the adsorptive (its holders answer the
    // lock mask through the adsorptive's hub, under its file).
    CAdsorptiveDataEditor(int templateId, CAdsorptiveDataSubset* adsorptive, CContainer* container, bool fiveModes);
    ~CAdsorptiveDataEditor() override;

    void UpdateAllFields() override;
    // A status change of the adsorptive's file: the lock mask, then the
    // fixed-temperature button is checked.
    void OnDataNotify(const HubKey& key, intptr_t request) override;
    // A lock mask from the adsorptive's holders: the fields sharing a bit
    // with it are disabled, then the fixed-temperature button is checked.
    int ApplyLockMask(uint16_t mask, bool leaveOthers);
    // The mask a field was registered with; 0 when it is not lockable.
    uint16_t GetLockMaskOf(const CMMField* field) const
    {
        for (const LockEntry& e : m_lockable)
            if (e.field == field)
                return e.mask;
        return 0;
    }

    int OnAdsorptiveFileChosen(zEvent* event);
    int OnPsatTable(zEvent* event);
    int OnComponentPropertyChanged(zEvent* event);
    int OnActiveGasChosen(zEvent* event);
    int OnBalanceGasChosen(zEvent* event);
    int OnVaporModeChanged(zEvent* event);
    int OnVaporRelationChanged(zEvent* event);
    void ShowComponentNote(const CStr& text);
    int OnDosingModeChanged(zEvent* event);
    int UpdateVaporModeButton(zEvent* event);
    int OnCorrectionChanged(zEvent* event);
    int UpdateVaporTemperatureLimits(zEvent* event);
    int LoadGasPropertyFile(zEvent* event);
    int SaveGasPropertyFile(zEvent* event);
    void UpdateGasPropertyFileControls();
    // The status a gas property file left: true when its values may be used.
    bool CheckGasPropertyFileStatus(int status);
    // Loads a chosen file and copies its values; false when they were not used.
    bool LoadGasPropertyFileFrom(const CFileSpec& file);
    // Writes the record to a chosen file; a failure is reported for that file.
    bool SaveGasPropertyFileTo(const CFileSpec& file);

    // The gas constant and conductivity of a premix of active gas A and
    // balance gas B at the edited record's concentration.
    static void ComputePremixProperties(const CAdsorptiveDataSubset::SData& active,
                                        const CAdsorptiveDataSubset::SData& balance,
                                        CAdsorptiveDataSubset::SData& edited);

    CMMNumericEditField<double>* GetManifoldField() const { return m_manifold; }
    CMMRadioField* GetDosingField() const { return m_dosing; }
    CAdsorptiveFileSelectCombo* GetFilePicker() const { return m_filePicker; }
    CAdsorptiveFileSelectCombo* GetBalanceGasPicker() const { return m_balancePicker; }
    CAdsorptiveFileSelectCombo* GetActiveGasPicker() const { return m_activePicker; }
    CAdsorptiveDataSubset* GetCachedActiveGas() const { return m_activeGas.get(); }
    PSatTableEditor* GetPsatTableEditor() const;
    bool GetVaporModeFlag() const { return m_vaporModeFlag != 0; }

private:
    bool HasControl(uint32_t id) { return GetWnd() && GetWnd()->GetDlgItem(int(id)) != nullptr; }
    void BuildFields();
    bool IsOn(int32_t key) const { return m_adsorptive->IsOptionOn(key); }
    void RefreshField(uint32_t id);
    // Registered within the adsorptive's own lock mask (0 keeps every field
    // editable).
    template <class F> F* AddLockable(F* field, uint16_t mask)
    {
        AddField(field);
        AddLockableField(field, uint16_t(mask & m_adsorptive->GetEditLockMask()));
        return field;
    }
    bool OpenCachedActiveGas();

    CAdsorptiveDataSubset* m_adsorptive;
    bool m_fiveModes;
    CMMRadioField* m_dosing = nullptr;
    CMMRadioField* m_correction = nullptr;
    CMMCheckField* m_modeFlag1 = nullptr;
    CMMCheckField* m_modeFlag2 = nullptr;
    CMMCheckField* m_modeFlag3 = nullptr;
    CMMNumericEditField<double>* m_manifold = nullptr;
    CMMNumericEditField<double>* m_vaporTemperature = nullptr;
    CMMStaticField* m_fileName = nullptr;
    // Mirrors DosingMode = 3; bound to check box 169.
    int16_t m_vaporModeFlag = 0;
    CMMCheckField* m_vaporModeCheck = nullptr;
    CMMCheckField* m_mixture = nullptr;
    CMMRadioField* m_relation = nullptr;
    CAdsorptiveFileSelectCombo* m_filePicker = nullptr;
    CAdsorptiveFileSelectCombo* m_balancePicker = nullptr;
    CAdsorptiveFileSelectCombo* m_activePicker = nullptr;
    std::unique_ptr<CAdsorptiveDataSubset> m_activeGas;
    bool m_inActiveGas = false;
};
