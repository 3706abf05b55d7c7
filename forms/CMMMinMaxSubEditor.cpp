#include "forms/CMMMinMaxSubEditor.h"

template <class T>
CMMMinMaxSubEditor<T>::CMMMinMaxSubEditor(CMMBaseView* view, CMMNumericEditField<T>* minField,
                                          CMMNumericEditField<T>* maxField, T gap)
    : CSubEditor(view), m_min(minField), m_max(maxField), m_gap(gap)
{
    for (CMMNumericEditField<T>* f : {m_min, m_max})
        if (f)
            f->SubscribeCommit(this, &CMMMinMaxSubEditor::OnCommitted, 0);
}

template <class T>
bool CMMMinMaxSubEditor<T>::Check(CMMField* edited)
{
    if (!m_min || !m_max)
        return true;
    T low{}, high{};
    // The values as the fields show them; a field that cannot be read keeps
    // its own error.
    if (m_min->GetValue(low) > 2 || m_max->GetValue(high) > 2)
        return true;
    if (low + m_gap > high) {
        if (edited)
            edited->SetError(false, 5, true);
        return false;
    }
    m_min->SetError(true, 0, false);
    m_max->SetError(true, 0, false);
    return true;
}

template <class T>
int CMMMinMaxSubEditor<T>::OnCommitted(zEvent* event)
{
    CMMField* edited = nullptr;
    if (event && event->id == m_min->GetControlId())
        edited = m_min;
    else if (event && event->id == m_max->GetControlId())
        edited = m_max;
    Check(edited);
    return 0;
}

template class CMMMinMaxSubEditor<double>;
