/*
 * Builds a two-column table of labels and values, one row at a time. Init makes the table and two
 * model columns and resets the options; the row functions format their value and all end in
 * AddRow, which appends one text to each column. The table's own columns are made at the first
 * row, so split, narrow labels and centering must be set after Init and before that row. Numbers
 * go through formatters that are shared by all builders and kept per count of decimals.
 */
#include "reports/CReportParamTable.h"

#include <cfloat>
#include <map>
#include <memory>
#include <string>

#include "foundation/Format.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"

namespace {
constexpr int kTextHiddenLabel = 1926;
constexpr int kTextYes = 1480;
constexpr int kTextNo = 1481;

// Without a report the new table is held by the builder's pointer alone, and Release just drops
// that pointer, so the caller must take the table from GetTable before then.
CReportTableData* MakeTable(CReportTypeData* report)
{
    return report ? report->AddTableItem() : new CReportTableData();
}
} // namespace

// The map owns the formatters and lives until the program ends, so the returned pointer stays good
// and callers must not delete it.
const TFormatter<double>* GetPlainNumberFormatter(int digits)
{
    static std::map<int, std::unique_ptr<TFormatter<double>>> formatters;
    std::unique_ptr<TFormatter<double>>& f = formatters[digits];
    if (!f) {
        // Fixed with its decimals; a figure of eight or more digits before
        // the decimal sign (a fit's constant far from 1) in exponent form
        // with as many decimals, so that it stays readable on one line.
        SNumberFormat format;
        format.precision = digits;
        format.mode = 3;
        // 10,000,000 is the first figure with eight digits before the decimal sign.
        format.fixedUpper = 1e7;
        format.fixedLower = 0;
        format.sciPrecision = digits;
        f = std::make_unique<TFormatter<double>>(-DBL_MAX, DBL_MAX, 0.0, format, format);
    }
    return f.get();
}

// Sets each option back to its default, so a builder can be used again for another table. Options
// set before this call are lost.
void CReportParamTable::Init(CReportTypeData* report, const CStr& title, int32_t left, int32_t right,
                             CReportModel& model)
{
    m_table = MakeTable(report);
    m_table->SetRect(left, 0, right, 50, true);
    m_table->ClearLinks();
    m_table->SetFlag1(false);
    m_table->SetShowHeadings(false);
    m_table->SetFlag2(false);
    m_table->SetTitle(title);
    m_width = right - left;
    m_narrowLabels = 0;
    m_centeredValues = 0;
    m_split = 0.5;
    m_columnsMade = 0;
    m_labelsHidden = 0;
    m_labelColumn = model.NewColumn();
    m_valueColumn = model.NewColumn();
}

// The caller's pointer is both input and output: a null one starts a chain, and on return it names
// the new table, so calling again with the same variable puts the next table below this one.
void CreateChainedParamTable(CReportParamTable& builder, CReportTypeData* report, CReportDataItemBase*& previous,
                             const CStr& title, int32_t left, int32_t right, CReportModel& model)
{
    builder.Init(report, title, left, right, model);
    if (previous)
        builder.GetTable()->LinkTo(previous, CReportParamTable::ChainSpacing);
    previous = builder.GetTable();
}

void CReportParamTable::Create(CReportParamTable& builder, bool titleShown, CReportTypeData* report,
                               CReportDataItemBase*& previous, const CStr& title, int32_t left, int32_t right,
                               CReportModel& model)
{
    CreateChainedParamTable(builder, report, previous, title, left, right, model);
    if (!titleShown) {
        // Must come after Init, which clears this option.
        builder.m_labelsHidden = 1;
        builder.m_table->SetShowTitle(false);
    }
}

// Forgets the table and columns without deleting them. Until the next Init, AddRow, SetRect,
// SetInteractive, HideTitle and ClearColumns then do nothing.
void CReportParamTable::Release()
{
    m_table = nullptr;
    m_labelColumn = nullptr;
    m_valueColumn = nullptr;
}

// The label share is cut to a whole number and the value column takes the rest, so no unit is
// lost: a width of 401 with a split of 0.5 gives 200 and 201. With narrow labels the split is
// ignored, and a width of 400 gives 25 and 375.
void CReportParamTable::MakeColumns()
{
    m_columnsMade = 1;
    int32_t labelShare = int32_t(m_width * m_split);
    STableColumnInfo* label = m_table->AddColumn(m_labelColumn->GetId(), CStr(), m_labelColumn);
    label->columnWidth = m_narrowLabels ? m_width / 16 : labelShare;
    label->flags = uint8_t((label->flags & ~STableColumnInfo::AlignCentered) | STableColumnInfo::AlignRight);
    int32_t rest = m_width - labelShare;
    STableColumnInfo* value = m_table->AddColumn(m_valueColumn->GetId(), CStr(), m_valueColumn);
    value->columnWidth = m_narrowLabels ? m_width * 15 / 16 : rest;
    value->flags = uint8_t(value->flags & ~(STableColumnInfo::AlignCentered | STableColumnInfo::AlignRight));
    if (m_centeredValues)
        value->flags |= STableColumnInfo::AlignCentered;
}

void CReportParamTable::AddRow(const CStr& label, const CStr& value)
{
    if (!m_table)
        return;
    if (!m_columnsMade)
        MakeColumns();
    // Hidden labels are replaced here as well as in AddRowId, because the number rows call AddRow
    // directly with the real label.
    m_labelColumn->AddText(m_labelsHidden ? CStr(kTextHiddenLabel) : label);
    m_valueColumn->AddText(value);
}

void CReportParamTable::AddRowId(int labelId, const CStr& value)
{
    AddRow(m_labelsHidden ? CStr(kTextHiddenLabel) : CStr(labelId), value);
}

void CReportParamTable::AddRowIds(int labelId, int valueId) { AddRowId(labelId, CStr(valueId)); }

// Both columns get a text, which keeps their rows in step.
void CReportParamTable::AddBlankRow() { AddRow(CStr(u"  "), CStr(u"  ")); }

// The blank belongs to the unit: 5 with the unit "s" gives "5 s", and without a unit plain "5".
void CReportParamTable::AddIntRow(int labelId, int value, const CStr* units)
{
    CStr text(std::to_string(value));
    if (units)
        text.Append(CStr(wformat(u" %s") % *units));
    AddRowId(labelId, text);
}

void CReportParamTable::AddYesNoRow(int labelId, bool flag) { AddRowId(labelId, CStr(flag ? kTextYes : kTextNo)); }

void CReportParamTable::AddNumberRow(int labelId, int digits, double value, const CStr* units)
{
    TFormattedNumeric<double> number(GetPlainNumberFormatter(digits), value);
    AddValueWithUnitsRow(CStr(labelId), number, units);
}

// A null unit means the number's own unit text. The blank is written even if that text is empty.
void CReportParamTable::AddValueWithUnitsRow(const CStr& label, const TFormattedNumeric<double>& number,
                                             const CStr* units)
{
    CStr unitsText = units ? *units : number.GetUnitsText();
    AddRow(label, CStr(wformat(u"%s %s") % number.GetValueText() % unitsText));
}

void CReportParamTable::AddValueRow(int labelId, int digits, double value, double error, const CStr* units)
{
    const TFormatter<double>* f = GetPlainNumberFormatter(digits);
    AddValueErrorRow(CStr(labelId), TFormattedNumeric<double>(f, value), TFormattedNumeric<double>(f, error), units);
}

// CReportTableData finds results in a text column by this very pattern, a plus-minus sign with a
// blank on both sides, and splits "2.50 ± 0.10 g" into two numbers and a unit for the sheet. A
// change of the format here must be made there too.
void CReportParamTable::AddValueErrorRow(const CStr& label, const TFormattedNumeric<double>& value,
                                         const TFormattedNumeric<double>& error, const CStr* units)
{
    CStr unitsText = units ? *units : value.GetUnitsText();
    AddRow(label, CStr(wformat(u"%s \u00B1 %s %s") % value.GetValueText() % error.GetValueText() % unitsText));
}

void CReportParamTable::SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (m_table)
        m_table->SetRect(left, top, right, bottom, true);
}

void CReportParamTable::SetInteractive(bool on)
{
    if (m_table)
        m_table->SetFlag(CReportDataItemBase::FlagInteractive, on);
}

void CReportParamTable::HideTitle()
{
    if (m_table)
        m_table->SetShowTitle(false);
}

// The made flag stays set, so rows added later go into the same two table columns and no second
// pair is made.
void CReportParamTable::ClearColumns()
{
    if (m_labelColumn)
        m_labelColumn->Clear();
    if (m_valueColumn)
        m_valueColumn->Clear();
}
