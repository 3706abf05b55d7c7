#include "forms/CMMMinMaxSubEditor.h"

#include "platform/window/Window.h"

namespace min_max_editor_cpp {
// One re-entry guard per handler, for the whole process: setting an error
// can raise events that reach the handlers again.
bool g_inMinimum = false;
bool g_inMaximum = false;

struct Guard {
    explicit Guard(bool& flag) : flag(flag), entered(!flag) { flag = true; }
    ~Guard()
    {
        if (entered)
            flag = false;
    }
    bool& flag;
    bool entered;
};
} // namespace min_max_editor_cpp

template <class T>
CMMMinMaxSubEditor<T>::CMMMinMaxSubEditor(CMMBaseView* view, CMMNumericEditField<T>* minField,
                                          CMMNumericEditField<T>* maxField, T gap)
    : CSubEditor(view), m_min(minField), m_max(maxField), m_gap(gap)
{
    if (!m_min || !m_max)
        return;
    m_min->SubscribeCommit(this, &CMMMinMaxSubEditor::OnMinimum, m_min->GetControlId());
    m_min->SubscribeTextChanged(this, &CMMMinMaxSubEditor::OnMinimum, m_min->GetControlId());
    m_max->SubscribeCommit(this, &CMMMinMaxSubEditor::OnMaximum, m_max->GetControlId());
    m_max->SubscribeTextChanged(this, &CMMMinMaxSubEditor::OnMaximum, m_max->GetControlId());
    AddField(m_min);
    AddField(m_max);
    CheckMinimum();
}

template <class T>
bool CMMMinMaxSubEditor<T>::TypedValue(CMMNumericEditField<T>* field, T& out)
{
    if (!field->GetWnd()) {
        out = field->GetBoundValue();
        return true;
    }
    const int code = field->GetValue(out);
    if (code == 1)
        return false;
    if (code != 0 && code != 2)
        out = field->GetBoundValue();
    return true;
}

template <class T>
void CMMMinMaxSubEditor<T>::ClearOrderError(CMMField* field, bool repaint)
{
    if (field->GetErrorKind() != OrderError)
        return;
    field->SetError(true, 0, false);
    if (repaint)
        if (plat::Window* w = field->GetWnd())
            w->Invalidate();
}

template <class T>
bool CMMMinMaxSubEditor<T>::CheckMinimum()
{
    min_max_editor_cpp::Guard guard(min_max_editor_cpp::g_inMinimum);
    if (!guard.entered || !m_min || !m_max)
        return true;
    T v{};
    if (!TypedValue(m_min, v))
        return true;
    if (v + m_gap > m_max->GetBoundValue()) {
        if (!m_min->HasError())
            m_min->SetError(false, OrderError, true);
        return false;
    }
    ClearOrderError(m_max, true);
    ClearOrderError(m_min, false);
    return true;
}

template <class T>
bool CMMMinMaxSubEditor<T>::CheckMaximum()
{
    min_max_editor_cpp::Guard guard(min_max_editor_cpp::g_inMaximum);
    if (!guard.entered || !m_min || !m_max)
        return true;
    T v{};
    if (!TypedValue(m_max, v))
        return true;
    if (v - m_gap < m_min->GetBoundValue()) {
        if (!m_max->HasError())
            m_max->SetError(false, OrderError, true);
        return false;
    }
    ClearOrderError(m_max, false);
    ClearOrderError(m_min, true);
    return true;
}

template <class T>
bool CMMMinMaxSubEditor<T>::Check(CMMField* edited)
{
    return edited && edited == m_max ? CheckMaximum() : CheckMinimum();
}

template <class T>
int CMMMinMaxSubEditor<T>::OnMinimum(zEvent*)
{
    CheckMinimum();
    return 0;
}

template <class T>
int CMMMinMaxSubEditor<T>::OnMaximum(zEvent*)
{
    CheckMaximum();
    return 0;
}

template class CMMMinMaxSubEditor<double>;
