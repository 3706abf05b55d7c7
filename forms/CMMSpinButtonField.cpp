#include "forms/CMMSpinButtonField.h"

#include <algorithm>

template <class T>
CMMSpinButtonField<T>::CMMSpinButtonField(uint32_t spinId, uint32_t editId, T* value)
    : CMMNumericEditField<T>(editId, value, 5, 0), m_spinId(spinId), m_value(value)
{
    m_typing.SetHandler(this);
    this->SubscribeTextChanged(this, &CMMSpinButtonField::OnTyped, editId);
}

template <class T>
CMMSpinButtonField<T>::~CMMSpinButtonField()
{
    m_typing.Stop();
}

template <class T>
void CMMSpinButtonField<T>::SetSpinRange(T minValue, T maxValue)
{
    if (minValue > maxValue)
        return;
    m_low = minValue;
    m_high = maxValue;
    this->SetRange(minValue, maxValue);
}

template <class T>
bool CMMSpinButtonField<T>::Attach(CMMBaseView* view)
{
    if (m_value && (*m_value < m_low || *m_value > m_high))
        *m_value = m_low;
    return CMMNumericEditField<T>::Attach(view);
}

template <class T>
int CMMSpinButtonField<T>::CommitChange()
{
    m_typing.Stop();
    T typed{};
    const int state = this->GetValue(typed);
    if ((state == 0 || state == 2) && m_value) {
        const T kept = std::clamp(typed, m_low, m_high);
        const bool changed = kept != *m_value;
        *m_value = kept;
        this->SetError(true, 0, false);
        this->UpdateControl();
        if (changed)
            this->CMMField::CommitChange();
        this->FireEvent(this->GetWnd(), EventCommit, this->GetControlId());
        return 1;
    }
    this->UpdateControl();
    return 0;
}

template <class T>
void CMMSpinButtonField<T>::Step(int delta)
{
    if (!m_value)
        return;
    const int next = std::clamp(int(*m_value) + delta, int(m_low), int(m_high));
    *m_value = T(next);
    this->UpdateControl();
    this->FireEvent(this->GetWnd(), EventCommit, this->GetControlId());
}

template <class T>
int CMMSpinButtonField<T>::OnTyped(zEvent*)
{
    m_typing.Start(TypingDelayMs);
    return 0;
}

template <class T>
void CMMSpinButtonField<T>::OnTimeOut()
{
    CommitChange();
}

template class CMMSpinButtonField<unsigned short>;
