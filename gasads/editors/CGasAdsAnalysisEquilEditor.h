#pragma once
// The equilibration page of the gas-adsorption analysis conditions: a single
// interval or the table of intervals with the pressures up to which each
// holds, the high-pressure delay or the method value, and the analysis
// method where the template offers it. With the conditions' high-pressure
// flag the table's pressures are absolute (stored divided by 1000), else
// relative.

#include <cstdint>

#include "forms/CMMButtonField.h"
#include "forms/CMMGridSubEditor.h"
#include "forms/Editor.h"
#include "adsorptives/ChemiQuantities.h"
#include "foundation/GlobalFormatters.h"
#include "gasads/conditions/CGasAdsAnalysisEquil.h"

class CContainer;

// Absolute pressures of the equilibration table with option 7180
// (high-pressure units): up to 7500 (DPressureAbs goes to 1000).
TFormatter<double>& GetPressureAbsHighFormatter();
PALISOR_QUANTITY_CLASS(DPressureAbsHigh, double, GetPressureAbsHighFormatter)

// The interval table (grid 11700): data column 0 the pressure, 1 the
// interval; at most ten rows, never fewer than one.
class CEquilIntTableEditor : public CMMGridSubEditor {
public:
    static constexpr uint32_t GridId = 11700;
    static constexpr int MaxRows = CGasAdsAnalysisEquil::MaxIntervals;

    CEquilIntTableEditor(CMMBaseView* view, uint32_t gridId, bool absolutePressure, CGasAdsAnalysisEquil& record);

    void SetAbsolute(bool absolutePressure) { m_absolute = absolutePressure; }
    bool IsAbsolute() const { return m_absolute; }
    // The columns for the current mode, then the rows.
    void SetupColumns();
    // The rows from the record (an empty record gets one row {5, 1.0}).
    void FillGrid() override;
    bool CheckCellValue(int row, int column, const CStr& text) override;
    void OnCellChanged(int row, int column, const CStr& text) override;
    bool InsertRow(int row) override;
    bool DeleteRow(int row) override;
    bool AppendRow() override;
    void DeleteAllRows() override;

    // The pressure a cell's text stands for, as stored (absolute divided by 1000).
    double ParsePressure(const CStr& text) const;
    // Whether the pressures, with row `row` holding `value`, rise and then
    // at most fall, never two neighbours equal.
    bool IsSequenceAcceptable(int row, double value) const;

private:
    bool UsesHighPressures() const;
    bool m_absolute;
    CGasAdsAnalysisEquil& m_record;
};

class CGasAdsAnalysisEquilEditor : public CMMIEditor {
public:
    static constexpr int TemplateId = 5214;
    static constexpr int TemplateIdMethods = 5280;

    CGasAdsAnalysisEquilEditor(int templateId, Hub* hub, CGasAdsAnalysisEquil& record, CContainer* container,
                               const CFileSpec& file, bool absolutePressure);
    ~CGasAdsAnalysisEquilEditor() override;

    // The conditions' high-pressure flag changed.
    void SetAbsoluteMode(bool absolutePressure);
    bool IsAbsoluteMode() const { return m_absolute; }
    CEquilIntTableEditor* GetTable() const { return m_table; }
    CMMRadioField* GetMethodGroup() const { return m_method; }
    // Whether the document's lock query left the editor without fields.
    bool IsEmpty() const { return m_empty; }

private:
    bool HasControl(int id);
    // The answer of the document's holders to the status query (2 when there
    // is no hub to ask).
    int AskLockState(uint16_t& mask);

    CGasAdsAnalysisEquil& m_record;
    CEquilIntTableEditor* m_table = nullptr;
    CMMRadioField* m_method = nullptr;
    bool m_absolute;
    bool m_empty = false;
};
