#pragma once
// The adsorptive page (template 1380): every field of the adsorptive record
// whose control the template has, the dosing mode with the manifold limits
// that follow it, the non-ideality correction, and the gas property files
// (*.FPI) loaded into and saved from the record.

#include <cstdint>
#include <functional>
#include <memory>

#include "forms/CMMFormDialog.h"
#include "foundation/CFileSpec.h"
#include "samples/CAdsorptiveDataSubset.h"
#include "samples/FormLockMasks.h"

class CMMRadioField;
class CMMCheckField;
class CMMStaticField;
class CAdsorptiveFileSelectCombo;
class PSatTableEditor;
class CModelessOwner;
template <class T> class CMMNumericEditField;

class CAdsorptiveDataEditor : public CMMFormDialog {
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

    CAdsorptiveDataEditor(int templateId, CAdsorptiveDataSubset* adsorptive, plat::Window* parent, bool fiveModes);
    ~CAdsorptiveDataEditor() override;

    bool OnInitDialog() override;
    void UpdateAllFields() override;
    void AddLockableField(CMMField* field, uint16_t mask) override { m_locks.Add(field, mask); }
    // A lock mask from the adsorptive's holders: the fields sharing a bit
    // with it are disabled, then the fixed-temperature button is checked.
    int ApplyLockMask(uint16_t mask, bool leaveOthers);
    const CFormLockMasks& GetLockMasks() const { return m_locks; }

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
    bool HasControl(uint32_t id) { return GetDlgItem(int(id)) != nullptr; }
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
    std::unique_ptr<CModelessOwner> m_psatEditor;
    bool m_inActiveGas = false;
    CFormLockMasks m_locks;
};
