#pragma once
// Column information of numeric grid columns: the title and the status
// hint with the placeholders "%Unit" (the formatter's unit label),
// "%BJHDim" (the pore-dimension unit, when the flag is set), "%min" and
// "%max" (the formatter's limits in format B).

#include "forms/CMMGridField.h"
#include "foundation/TFormatter.h"

template <class T>
class CMMColumnInfo : public CMMBaseColumnInfo {
public:
    CMMColumnInfo(int column, const CStr& title, const CStr& hint, const TFormatter<T>* formatter,
                  int poreDimension = 0)
        : CMMBaseColumnInfo(column, title, hint)
    {
        m_formatter = formatter;
        m_poreDimension = poreDimension;
    }

    CStr GetTitle() override
    {
        CStr t = m_title;
        if (m_formatter)
            t.ReplaceAll(u"%Unit", m_formatter->GetUnitsLabel());
        if (m_poreDimension)
            t.ReplaceAll(u"%BJHDim", CBaseFormatter(CUnitsList(BJHPoreDim_T::Instance())).GetUnitsLabel());
        return t;
    }
    CStr GetHint() override
    {
        CStr h = m_hint;
        const auto* f = static_cast<const TFormatter<T>*>(m_formatter);
        if (f) {
            h.ReplaceAll(u"%Unit", f->GetUnitsLabel());
            h.ReplaceAll(u"%min", f->FormatB(f->GetMinValue()));
            h.ReplaceAll(u"%max", f->FormatB(f->GetMaxValue()));
        }
        return h;
    }
};
