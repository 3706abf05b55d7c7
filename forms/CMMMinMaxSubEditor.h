#pragma once
// Ties a minimum and a maximum number field: while minimum + gap exceeds the
// maximum, the field being edited carries field error 5; otherwise neither
// field carries an error mark.

#include "forms/CMMBaseView.h"
#include "forms/CMMNumericEditField.h"

template <class T>
class CMMMinMaxSubEditor : public CSubEditor {
public:
    CMMMinMaxSubEditor(CMMBaseView* view, CMMNumericEditField<T>* minField, CMMNumericEditField<T>* maxField, T gap);

    // Checks the pair after the given field was edited; true when in order.
    bool Check(CMMField* edited);
    CMMNumericEditField<T>* GetMinField() const { return m_min; }
    CMMNumericEditField<T>* GetMaxField() const { return m_max; }

private:
    int OnCommitted(zEvent* event);

    CMMNumericEditField<T>* m_min;
    CMMNumericEditField<T>* m_max;
    T m_gap;
};

extern template class CMMMinMaxSubEditor<double>;
