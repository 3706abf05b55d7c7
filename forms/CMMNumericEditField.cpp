#include "forms/CMMNumericEditField.h"

#include <algorithm>
#include <cfloat>
#include <cwchar>
#include <limits>
#include <type_traits>

#include "foundation/NumberReading.h"
#include "forms/CMMBaseView.h"
#include "foundation/Format.h"

namespace {

template <class T>
uint32_t DefaultInputKind()
{
    if constexpr (std::is_same_v<T, double>)
        return NInputFlags::Real;
    else if constexpr (std::is_signed_v<T>)
        return NInputFlags::SignedInt;
    else
        return NInputFlags::UnsignedInt;
}

template <class T>
T TypeMin()
{
    if constexpr (std::is_same_v<T, double>)
        return -DBL_MAX;
    else
        return std::numeric_limits<T>::min();
}

template <class T>
T TypeMax()
{
    if constexpr (std::is_same_v<T, double>)
        return DBL_MAX;
    else
        return std::numeric_limits<T>::max();
}

constexpr int TextIdRange = CMMField::RangeTextId; // the value lies outside the limits
constexpr int TextIdLimits = 1707; // the limits of a valid value

} // namespace

template <class T>
CMMNumericEditField<T>::CMMNumericEditField(uint32_t controlId, TFormattedNumeric<T>* number, uint32_t labelId,
                                            uint32_t unitsId)
    : CMMEditField(controlId, labelId, unitsId), m_number(number)
{
    const bool scientific = number->GetFormatter()->GetRawFormatA().mode == 1;
    inputKind = scientific ? NInputFlags::RealExp : DefaultInputKind<T>();
}

template <class T>
CMMNumericEditField<T>::CMMNumericEditField(uint32_t controlId, T* variable, int width, int precision,
                                            uint32_t labelId, uint32_t unitsId, const CUnitsList& units)
    : CMMEditField(controlId, labelId, unitsId), m_ownsFormatter(true), m_variable(variable)
{
    SNumberFormat f;
    f.width = width;
    f.precision = precision;
    m_formatter = std::make_unique<TFormatter<T>>(TypeMin<T>(), TypeMax<T>(), *variable, f, f, units);
    m_ownNumber = std::make_unique<TFormattedNumeric<T>>(m_formatter.get(), *variable);
    m_number = m_ownNumber.get();
    inputKind = DefaultInputKind<T>();
}

template <class T>
CMMNumericEditField<T>::CMMNumericEditField(uint32_t controlId, T* variable, int width, int precision,
                                            int formatMode, uint32_t labelId, uint32_t unitsId,
                                            const CUnitsList& units)
    : CMMNumericEditField(controlId, variable, width, precision, labelId, unitsId, units)
{
    SNumberFormat f = m_formatter->GetRawFormatA();
    f.mode = formatMode;
    *m_formatter = TFormatter<T>(TypeMin<T>(), TypeMax<T>(), *variable, f, f, units);
    if (formatMode == 1 || formatMode == 3)
        inputKind = NInputFlags::RealExp;
}

template <class T>
CMMNumericEditField<T>::~CMMNumericEditField() = default;

template <class T>
T CMMNumericEditField<T>::GetMin() const
{
    return m_overrideSet ? m_overrideMin : GetFormatter()->GetMinValue();
}

template <class T>
T CMMNumericEditField<T>::GetMax() const
{
    return m_overrideSet ? m_overrideMax : GetFormatter()->GetMaxValue();
}

template <class T>
bool CMMNumericEditField<T>::IsInRange(T value) const
{
    // Compared as the numbers are shown: a value that prints as a limit is
    // within it. The formatter's rounding does not depend on its limits, so
    // an override range needs no change to a shared formatter.
    const TFormatter<T>* f = GetFormatter();
    T lo = GetFormatter()->GetMinValue(), hi = GetFormatter()->GetMaxValue();
    if (m_overrideSet && m_overrideMax >= m_overrideMin) {
        lo = m_overrideMin;
        hi = m_overrideMax;
    }
    const double shown = f->ToDisplayRounded(value);
    double a = f->ToDisplayRounded(lo), b = f->ToDisplayRounded(hi);
    if (a > b)
        std::swap(a, b); // a unit that turns the scale round
    return a <= shown && shown <= b;
}

template <class T>
void CMMNumericEditField<T>::StoreBound(T value)
{
    if (m_variable)
        *m_variable = value;
}

template <class T>
int CMMNumericEditField<T>::ParseFailureKind(const CStr& text)
{
    return NumberTextFailureKind<T>(text);
}

template <class T>
int CMMNumericEditField<T>::GetValue(T& out)
{
    CStr text = GetText();
    text.Trim();
    if (text.IsEmpty())
        return 1;
    T v{};
    if (!m_number->ParseText(text, v))
        return ParseFailureKind(text);
    out = v;
    return IsInRange(v) ? 0 : 2;
}

template <class T>
int CMMNumericEditField<T>::Validate()
{
    T v{};
    return GetValue(v);
}

template <class T>
void CMMNumericEditField<T>::SetRange(T minValue, T maxValue)
{
    if (!m_ownsFormatter) {
        m_overrideMin = minValue;
        m_overrideMax = maxValue;
        m_overrideSet = true;
    } else {
        m_overrideSet = false;
        if (minValue <= maxValue) {
            const TFormatter<T>& f = *m_formatter;
            *m_formatter = TFormatter<T>(minValue, maxValue, f.GetDefaultValue(), f.GetRawFormatA(),
                                         f.GetRawFormatB(), f.GetUnits());
        }
    }
    if (!IsInRange(m_number->GetValue()))
        m_errorKind = 2;
    else if (m_errorKind == 2)
        m_errorKind = 0;
    SetErrorMessage(m_errorKind);
    Repaint();
    ShowErrorMessage();
}

template <class T>
void CMMNumericEditField<T>::ClampToRange()
{
    T v = m_number->GetValue();
    if (v < GetMin())
        v = GetMin();
    else if (v > GetMax())
        v = GetMax();
    m_number->SetValue(v);
    if (m_errorKind == 2)
        m_errorKind = 0;
    StoreBound(m_number->GetValue());
}

template <class T>
bool CMMNumericEditField<T>::Attach(CMMBaseView* view)
{
    if (IsCreated())
        return true;
    if (!CMMEditField::Attach(view))
        return false;
    SetRightAligned(true);
    int limit = GetFormatter()->GetFormatA().width;
    if (inputKind & (NInputFlags::SignedInt | NInputFlags::Real))
        limit += 3;
    if (inputKind & NInputFlags::RealExp)
        limit += 8;
    SetLimitText(limit);
    if (m_ownsFormatter)
        m_number->SetValue(BoundValue());
    if (!IsInRange(m_number->GetValue()))
        ClampToRange(); // the stored data is corrected here
    if (m_errorKind == 0 && HasRefusedChar(m_textCache))
        m_errorKind = 4;
    UpdateControl();
    SetErrorMessage(m_errorKind);
    ShowErrorMessage();
    Repaint();
    return true;
}

template <class T>
void CMMNumericEditField<T>::UpdateControl()
{
    if (m_ownsFormatter && m_variable)
        m_number->SetValue(*m_variable);
    CStr text = m_number->GetValueText();
    text.Trim();
    SetText(text);
    CStr units = m_number->GetUnitsText();
    units.Trim();
    if (!units.IsEmpty())
        SetUnitsText(units);
    m_errorKind = Validate();
    SetErrorMessage(m_errorKind);
    ShowErrorMessage();
    Repaint();
}

template <class T>
int CMMNumericEditField<T>::CommitChange()
{
    TFormattedNumeric<T> copy(*m_number);
    CStr text = GetText();
    text.Trim();
    T v{};
    if (copy.ParseText(text, v))
        copy.SetValue(v);
    if (m_ownsFormatter && m_variable)
        m_number->SetValue(*m_variable);
    const CStr typed = copy.GetFieldText();
    if (!liveCommit && typed.Text() == m_number->GetValueText().Text()) {
        // The text shows the stored value: nothing to write.
        SetModified(false);
        return 1;
    }
    if (!CMMField::CommitChange())
        return 0;
    StoreBound(m_number->ParseAndSet(typed));
    UpdateControl();
    return 1;
}

template <class T>
void CMMNumericEditField<T>::SetValue(T value)
{
    if (!IsInRange(value))
        m_errorKind = 2;
    else if (m_errorKind == 2)
        m_errorKind = 0;
    m_number->SetValue(value);
    StoreBound(m_number->GetValue());
    SetErrorMessage(m_errorKind);
    Repaint();
    ShowErrorMessage();
    UpdateControl();
    if (!HasError())
        FireEvent(this, EventCommit, m_controlId);
}

template <class T>
void CMMNumericEditField<T>::CommitTyping()
{
    CStr text = GetText();
    text.Trim();
    StoreBound(m_number->ParseAndSet(text));
    FireEvent(this, EventCommit, m_controlId);
}

template <class T>
void CMMNumericEditField<T>::SetErrorMessage(int kind)
{
    if (kind == 4) {
        m_message = CStr(CMMField::NotANumberTextId);
        return;
    }
    if (kind != 0 && kind != 2) {
        CMMField::SetErrorMessage(kind);
        return;
    }
    CStr lo = GetFormatter()->FormatB(GetMin());
    CStr hi = GetFormatter()->FormatB(GetMax());
    lo.Trim();
    hi.Trim();
    m_message = CStr(wformat(CStr(kind == 2 ? TextIdRange : TextIdLimits)) % lo % hi);
}

template <class T>
void CMMNumericEditField<T>::OnUnitChanged(CUnitsType, uint16_t) { OnUnitsChanged(); }

template <class T>
void CMMNumericEditField<T>::OnUnitsChanged()
{
    if (GetFormatter()->GetUnits().GetCount() == 0 || !IsCreated())
        return;
    SetLimitText(GetFormatter()->GetFormatA().width);
    UpdateControl();
    SetErrorMessage(m_errorKind);
    ShowErrorMessage();
}

template class CMMNumericEditField<double>;
template class CMMNumericEditField<unsigned short>;
template class CMMNumericEditField<short>;
