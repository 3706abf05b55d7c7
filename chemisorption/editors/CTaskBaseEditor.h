#pragma once
// The common dialog of the pretreatment tasks: the gas picker (when the
// template has one), the temperature and the heating rate. Each task kind's
// dialog derives from it and adds its own fields. Closing it without OK
// while it is modified asks whether to keep the changes (text 1710).

#include "chemisorption/conditions/CTaskBase.h"
#include "forms/CMMFormDialog.h"
#include "forms/CMMNumericEditField.h"
#include "adsorptives/CGasDescriptionComboBox.h"

class CMMStaticField;
class CTaskBaseEditor;

// The gas picker of a task dialog: a picked gas the task refuses is put
// back to the gas held before.
class CTaskGasPicker : public CGasDescriptionComboBox {
public:
    CTaskGasPicker(uint32_t controlId, CTaskBaseEditor& dialog, bool offerNone);
    bool OnSelectionChanged() override;

private:
    CTaskBaseEditor& m_dialog;
};

class CTaskBaseEditor : public CMessageFormDlg {
public:
    enum ControlIds : uint32_t {
        GasLabelId = 101, GasPickerId = 102, TemperatureId = 103, HeatingRateId = 104,
        TemperatureLabelId = 105, TemperatureUnitsId = 106, HeatingRateLabelId = 107, HeatingRateUnitsId = 108
    };
    static constexpr int SaveQuestionId = 1710;

    CTaskBaseEditor(plat::Window* parent, int templateId, CTaskBase& task, bool editable, double maxTemperature,
                    const CFileSpec& sampleFile, bool offerDefaultGas, bool hideGas);
    ~CTaskBaseEditor() override;

    bool OnInitDialog() override;
    void OnCancel() override;
    // Runs the dialog modally: 0 accepted, 1 cancelled (the task is then as
    // it was before).
    uint16_t Run();

    CTaskBase& GetTask() const { return m_task; }
    bool IsEditable() const { return m_editable; }
    CTaskGasPicker* GetGasPicker() const { return m_gasPicker; }
    CMMNumericEditField<double>* GetTemperatureField() const { return m_temperature; }
    CMMNumericEditField<double>* GetHeatingRateField() const { return m_heatingRate; }
    const GasDescription& GetRememberedGas() const { return m_rememberedGas; }
    void SetRememberedGas(const GasDescription& gas) { m_rememberedGas = gas; }

protected:
    // Adds a field of the kind, disabled in a read-only dialog.
    void AddKindField(CMMField* field);
    // Text 13119: answers true when a flow or soak neighbour has another gas
    // mnemonic and the user says no.
    bool RefusesNeighbourGases(const STaskEditArgs& args) const;

    CTaskBase& m_task;
    bool m_editable;
    bool m_hideGas;
    CTaskGasPicker* m_gasPicker = nullptr;
    CMMStaticField* m_gasLabel = nullptr;
    CMMNumericEditField<double>* m_temperature = nullptr;
    CMMNumericEditField<double>* m_heatingRate = nullptr;
    std::vector<CMMField*> m_kindFields;
    GasDescription m_rememberedGas;
    bool m_closingWithSave = false;
};
