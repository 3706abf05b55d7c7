#pragma once
// The dialogs of the temperature and furnace-resistance calibration
// commands. CCalibTempDlg asks for one temperature calibration value or for
// a reset of that calibration (manifold temperature, sample temperature low
// and high points); CCalFurnResistanceDlg shows, while the operator types
// the heater resistance, the power it gives at the furnace supply voltage.

#include <cstdint>

#include "forms/CMMButtonField.h"
#include "forms/CMMFormDialog.h"
#include "forms/CMMNumericEditField.h"
#include "operation/CalQuantities.h"

struct zEvent;

// The reset marker a temperature dialog answers when its reset box is set.
constexpr double kCalTempResetMarker = double(0.00052f);

template <class Q>
class CCalibTempDlg : public CMessageFormDlg {
public:
    static constexpr int TemplateId = 32020;
    static constexpr uint32_t ResetBox = 200, ValueEdit = 201, ValueLabel = 202, ValueUnits = 203;

    CCalibTempDlg(plat::Window* parent, const CStr& caption) : CMessageFormDlg(parent, TemplateId, false, caption, true)
    {
        m_resetField = new CMMCheckField(ResetBox, &m_reset);
        AddField(m_resetField);
        m_valueField = new CMMNumericEditField<double>(ValueEdit, &m_value, ValueLabel, ValueUnits);
        AddField(m_valueField);
        m_resetField->DisableWhenChecked(m_valueField);
    }

    // After the modal run: the default unless the dialog ended with OK, the
    // reset marker when the reset box was set, else the value entered.
    Q GetValue() const
    {
        if (IsCreated() || IsCancelled())
            return Q();
        if (m_reset)
            return Q(kCalTempResetMarker);
        return m_value;
    }
    bool IsReset() const { return !IsCancelled() && m_reset != 0; }
    CMMCheckField* ResetField() const { return m_resetField; }
    CMMNumericEditField<double>* ValueField() const { return m_valueField; }

private:
    Q m_value;
    CMMCheckField* m_resetField = nullptr;
    CMMNumericEditField<double>* m_valueField = nullptr;
    short m_reset = 0;
};

class CCalFurnResistanceDlg : public CMessageFormDlg {
public:
    static constexpr uint32_t PowerLine = 103;

    CCalFurnResistanceDlg(CMMNumericEditField<double>* resistanceField, double supplyVoltage, plat::Window* parent,
                          uint16_t templateId);

    // Text changed in the resistance field: the power line follows.
    int OnResistanceChanged(zEvent* event);
    void SetCaption(const CStr& caption) { m_dialogTitle = caption; }
    // The power line for a resistance: V*V/R with one decimal, "---" for no
    // positive resistance.
    static CStr PowerLineText(double supplyVoltage, double resistance);
    // An entry the field refuses shows no power (the field tells only of
    // texts it takes).
    void OnFieldError(CMMField* field) override;

private:
    double m_supplyVoltage;
    CMMNumericEditField<double>* m_resistanceField;
};
