#pragma once
// Keeps a lower-bound number field at or below its upper-bound field: while
// the value typed in one of them crosses the other's value (less a gap),
// the field being typed in carries field error 5. Equal values are in
// order. The check runs as either field's text changes or is committed, and
// whenever the view refreshes its fields.

#include "forms/CMMBaseView.h"
#include "forms/CMMNumericEditField.h"

template <class T>
class CMMMinMaxSubEditor : public CSubEditor {
public:
    static constexpr int OrderError = 5;

    CMMMinMaxSubEditor(CMMBaseView* view, CMMNumericEditField<T>* minField, CMMNumericEditField<T>* maxField, T gap);

    // Checks the pair as the given field was edited (the minimum field when
    // none is named); true when in order.
    bool Check(CMMField* edited);
    void Update() override { CheckMinimum(); }
    CMMNumericEditField<T>* GetMinField() const { return m_min; }
    CMMNumericEditField<T>* GetMaxField() const { return m_max; }

private:
    int OnMinimum(zEvent*);
    int OnMaximum(zEvent*);
    bool CheckMinimum();
    bool CheckMaximum();
    // The typed value (the bound one when the text is no number); false
    // for an empty field, which is left alone.
    static bool TypedValue(CMMNumericEditField<T>* field, T& out);
    static void ClearOrderError(CMMField* field, bool repaint);

    CMMNumericEditField<T>* m_min;
    CMMNumericEditField<T>* m_max;
    T m_gap;
};

extern template class CMMMinMaxSubEditor<double>;
