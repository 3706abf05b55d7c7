#pragma once
// The builder of a parameter table: two columns, a label and a value, one
// row per parameter. It makes the table item in a report (or a free table
// item that the caller owns), two new columns of the model, chains the
// table below the item made before, and keeps the column infos, widths,
// alignment and label texts. It owns nothing that outlives it.

#include <cstdint>

#include "foundation/CStr.h"
#include "foundation/TFormatter.h"

class CReportModel;
class CReportTypeData;
class CReportTableData;
class CReportDataItemBase;
class CDataSetColumn;

class CReportParamTable {
public:
    // Spacing below the previous item of a chained table.
    static constexpr int32_t ChainSpacing = 12;

    CReportParamTable() = default;

    void Init(CReportTypeData* report, const CStr& title, int32_t left, int32_t right, CReportModel& model);
    static void Create(CReportParamTable& builder, bool titleShown, CReportTypeData* report,
                       CReportDataItemBase*& previous, const CStr& title, int32_t left, int32_t right,
                       CReportModel& model);
    void Release();

    void AddRow(const CStr& label, const CStr& value);
    void AddRowId(int labelId, const CStr& value);
    void AddRowIds(int labelId, int valueId);
    void AddBlankRow();
    void AddIntRow(int labelId, int value, const CStr* units = nullptr);
    void AddYesNoRow(int labelId, bool flag);
    void AddNumberRow(int labelId, int digits, double value, const CStr* units = nullptr);
    void AddValueWithUnitsRow(const CStr& label, const TFormattedNumeric<double>& number, const CStr* units = nullptr);
    void AddValueRow(int labelId, int digits, double value, double error, const CStr* units = nullptr);
    void AddValueErrorRow(const CStr& label, const TFormattedNumeric<double>& value,
                          const TFormattedNumeric<double>& error, const CStr* units = nullptr);

    void SetSplit(double share) { m_split = share; }
    void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void SetInteractive(bool on);
    void HideTitle();
    void ClearColumns();
    void SetNarrowLabels(bool on) { m_narrowLabels = on ? 1 : 0; }
    void SetCenteredValues(bool on) { m_centeredValues = on ? 1 : 0; }
    void SetLabelsHidden(bool on) { m_labelsHidden = on ? 1 : 0; }

    CReportTableData* GetTable() const { return m_table; }
    CDataSetColumn* GetLabelColumn() const { return m_labelColumn; }
    CDataSetColumn* GetValueColumn() const { return m_valueColumn; }
    int32_t GetWidth() const { return m_width; }

private:
    void MakeColumns();

    CReportTableData* m_table = nullptr;
    CDataSetColumn* m_labelColumn = nullptr;
    CDataSetColumn* m_valueColumn = nullptr;
    int32_t m_width = 0;
    uint8_t m_narrowLabels = 0;
    uint8_t m_centeredValues = 0;
    double m_split = 0.5;
    uint8_t m_columnsMade = 0;
    uint8_t m_labelsHidden = 0;
};

void CreateChainedParamTable(CReportParamTable& builder, CReportTypeData* report, CReportDataItemBase*& previous,
                             const CStr& title, int32_t left, int32_t right, CReportModel& model);

// A number formatter of plain numbers (no units, any value) with a number
// of decimals; one per digit count, made on first use.
const TFormatter<double>* GetPlainNumberFormatter(int digits);

// A row of a parameter table whose value is the formatted number and its
// unit text ("%s %s").
inline void AddValueWithUnitsRow(CReportParamTable& table, const CStr& label, const TFormattedNumeric<double>& number)
{
    table.AddValueWithUnitsRow(label, number);
}

// The same row with the label taken from a text id, and the unit text given
// (an empty unit: the number's own).
inline void AddValueRowById(CReportParamTable& table, int labelId, const TFormattedNumeric<double>& number,
                            const CStr& units = CStr())
{
    table.AddRow(CStr(labelId), CStr(number.GetValueText().Text() + u" " +
                                     (units.IsEmpty() ? number.GetUnitsText() : units).Text()));
}
