// The report sections of a chemisorption sample's collected data: the
// identification table, the point tables of both isotherms, the
// experiment log and the leak-test results, and the log panel of the
// interactive isotherm editor.

#include "chemisorption/reports/CAD.h"
#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/ChemiOptionSets.h"
#include "chemisorption/documents/CollectedData.h"
#include "adsorptives/ChemiQuantities.h"
#include "foundation/Format.h"
#include "reports/CReportColumnTable.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTableData.h"
#include "samples/CSampleBase.h"

namespace collected_report_cpp {
// A text id for LoadUnitsText, giving the label printed after the free-space codes; it is not
// itself a count of minutes.
constexpr int kUnitsMinutes = 1128;

// Places the texts by position, so headings[0] goes to column 0 and the table must already have a
// column for each text. In the flags the bit of value 4 is set and the bit of value 2 cleared
// while the others stay, so flags of 3 become 5.
void Headings(CReportColumnTable& table, const std::vector<CStr>& headings)
{
    for (size_t i = 0; i < headings.size(); ++i) {
        table.SetHeading(int(i), headings[i]);
        if (STableColumnInfo* info = table.GetColumnInfo(int(i)))
            info->flags = uint8_t((info->flags | 4) & ~2);
    }
}

// The text behind textId is itself the format string, so it has to hold one placeholder for the
// unit label.
CStr WithUnits(int textId, const CStr& units) { return CStr(wformat(CStr(textId)) % units); }
} // namespace collected_report_cpp
using namespace collected_report_cpp;

// Codes 1 to 3 have a text of their own; every other code, 0 included, gives an empty string.
CStr CollectedData::DescribeReportRecordError(int code)
{
    switch (code) {
    case 1: return CStr(6452);
    case 2: return CStr(1931);
    case 3: return CStr(6454);
    default: return CStr();
    }
}

// Hands the record its file and its surroundings first and loads the two isotherms last. Without
// analysis conditions the gas is passed as null. The result is whatever code Load returns.
int CollectedData::FillCAD(CAD& cad)
{
    cad.SetFileSpec(GetFileSpec());
    cad.SetEnvironment(m_conditions ? &m_conditions->GetAnalysisGas() : nullptr, *this);
    return cad.Load(m_first, m_repeat, *this);
}

// Untyped entry that casts the pointers and forwards to the typed overload, so the caller must
// pass exactly these types. A null item or model adds nothing and leaves the row number as it was;
// null options are allowed and passed on.
int CollectedData::AddToReport(void* item, void* model, void* exportOptions, int row)
{
    if (!item || !model)
        return row;
    const auto* options = static_cast<const SCollectedReportOptions*>(exportOptions);
    AddToReport(static_cast<CReportTypeData*>(item), *static_cast<CReportModel*>(model), options, nullptr);
    return row + 1;
}

// Builds the sections in a chain: each table is created behind `last` and then becomes `last`
// itself, so the order of the blocks is the order in the report. The returned item is the end of
// the chain, for the caller to hang the next section on. Null options mean a default-built option
// set.
CReportDataItemBase* CollectedData::AddToReport(CReportTypeData* report, CReportModel& model,
                                                const SCollectedReportOptions* options, CReportDataItemBase* previous)
{
    const SCollectedReportOptions all;
    const SCollectedReportOptions& o = options ? *options : all;
    CReportDataItemBase* last = previous;
    if (o.identification) {
        CReportParamTable table;
        CReportParamTable::Create(table, o.passThrough, report, last, CStr(), 75, 775, model);
        table.AddRowId(13302, const_cast<CollectedData*>(this)->GetStartTimeText());
        table.AddRowId(13303, const_cast<CollectedData*>(this)->GetEndTimeText());
        table.AddRowId(13304, CStr(wformat(u"%d") % GetUnitNumber()));
        table.AddRowId(13305, GetSerialNumber());
        // The port is kept counting from zero and shown counting from one: stored 0 prints as 1.
        table.AddRowId(13404, CStr(wformat(u"%d") % (GetPortNumber() + 1)));
        // The temperature of the conditions wins; the value kept with the collected data stands in
        // when there are no conditions.
        const DTaskTemperature temperature =
            m_conditions ? m_conditions->GetTemperature().GetAnalysisTemperature() : DTaskTemperature(m_analysisTemperature);
        table.AddValueWithUnitsRow(CStr(13310), temperature);
        const CStr minutes = LoadUnitsText(kUnitsMinutes);
        auto codeRow = [&](int16_t code) { table.AddRowId(13328, CStr(wformat(u"%d %s") % code % minutes)); };
        // A measured free space prints a row with its code in minutes under each value. Any other
        // type uses different captions and has no code rows. The second value appears in both
        // cases only when it is in use.
        if (m_freeSpace.GetType() == CChemStatCollFreespace::Measured) {
            table.AddValueWithUnitsRow(CStr(13306), m_freeSpace.GetFirstValue());
            codeRow(m_freeSpace.GetFirstCode());
            if (m_freeSpace.IsSecondValueInUse()) {
                table.AddValueWithUnitsRow(CStr(13307), m_freeSpace.GetSecondValue());
                codeRow(m_freeSpace.GetSecondCode());
            }
        } else {
            table.AddValueWithUnitsRow(CStr(13308), m_freeSpace.GetFirstValue());
            if (m_freeSpace.IsSecondValueInUse())
                table.AddValueWithUnitsRow(CStr(13309), m_freeSpace.GetSecondValue());
        }
        if (table.GetTable())
            last = table.GetTable();
        table.Release();
    }
    // The point tables are printed from this freshly filled record and not straight from m_first
    // and m_repeat. Without first points the repeat isotherm is not printed either.
    CAD record;
    FillCAD(record);
    if (record.HasFirstPoints()) {
        const bool imported = GetSampleStatus() == CSampleBase::StatusEnteredByHand;
        // The last column needs both the dosed quantity option and a sample that was not entered
        // by hand.
        const bool elapsed = o.quantityDosed && !imported;
        // Prints one isotherm. The headings and the cells below are built under the same
        // conditions and in the same order, so a column added to one must be added to the other or
        // the values slide under the wrong heading. With the dosed quantity but no adsorbed
        // quantity, a sample not entered by hand gets four columns: pressure, dosed, temperature
        // and the last one.
        auto pointTable = [&](const CChemStatPressureTable& rows, int titleId) {
            std::vector<CStr> headings{WithUnits(13313, DPressureAbs().GetUnitsText())};
            // The dosed quantity is the gas let into the system as a whole,
            // not per gram: its heading names the units of that quantity.
            if (o.quantityDosed)
                headings.push_back(WithUnits(13329, DQuantityDosed().GetUnitsText()));
            if (o.quantityAdsorbed)
                headings.push_back(WithUnits(13314, DVolumeAds().GetUnitsText()));
            headings.push_back(WithUnits(13299, DBathTemp().GetUnitsText()));
            if (elapsed)
                headings.push_back(CStr(13312));
            CReportColumnTable table;
            table.CreateTitled(true, report, last, CStr(wformat(u"%s: %s") % CStr(13311) % CStr(titleId)),
                               uint16_t(headings.size()), 75, 775, model);
            Headings(table, headings);
            for (size_t c = 0; c < headings.size(); ++c)
                if (STableColumnInfo* info = table.GetColumnInfo(int(c)))
                    info->columnWidth = elapsed && c + 1 == headings.size() ? 40 : 87;
            // Blank rows are left out of the report, but `i` still counts them, so the temperature
            // lookup below stays tied to the row's place in the table.
            for (uint16_t i = 0; i < rows.GetCount(); ++i) {
                const CPressureData& row = rows.GetAt(i);
                if (row.IsBlank())
                    continue;
                // The running column number closes the gap when an optional column is off.
                int c = 0;
                table.AddText(c++, DPressureAbs(row.m_values[3]).GetValueText());
                if (o.quantityDosed)
                    table.AddText(c++, DQuantityDosed(row.m_values[2]).GetValueText());
                if (o.quantityAdsorbed)
                    table.AddText(c++, DVolumeAds(row.m_values[4]).GetValueText());
                // The temperature is looked up only for rows below TemperaturePoints. Later rows,
                // and rows whose temperature is 0, show the temperature of the whole record.
                const double t = i < TemperaturePoints ? rows.GetFirstTemperature(i) : 0.0;
                table.AddText(c++, DBathTemp(t != 0 ? t : record.GetTemperatureK()).GetValueText());
                if (elapsed)
                    table.AddText(c++, CStr(wformat(u"%d") % row.m_kind));
            }
            last = table.GetTable();
            table.Release();
        };
        pointTable(record.GetTable(CAD::FirstTable), 13368);
        if (record.HasRepeat())
            pointTable(record.GetTable(CAD::RepeatTable), 13369);
    }
    // The log tables do not depend on the options and follow even when no points were printed.
    return AddLogTables(report, model, last);
}

// Adds the event table and then the leak table, each only when it has entries. With neither, the
// result is `previous`, so the caller's chain goes on unbroken.
CReportDataItemBase* CollectedData::AddLogTables(CReportTypeData* report, CReportModel& model,
                                                 CReportDataItemBase* previous)
{
    CReportDataItemBase* last = previous;
    if (m_events.GetCount() > 0) {
        // The option adds one more temperature column, making eight columns in place of seven. The
        // same flag guards the heading and the cell.
        const bool withFirst = IsOptionSet(NChemiOption::ExperimentEventTable);
        const CStr temperatureUnits = DTaskTemperature().GetUnitsText();
        std::vector<CStr> headings{CStr(13294), CStr(13295), CStr(13296), CStr(13297)};
        if (withFirst)
            headings.push_back(WithUnits(13298, temperatureUnits));
        headings.push_back(WithUnits(13299, temperatureUnits));
        headings.push_back(CStr(13300));
        headings.push_back(WithUnits(13301, DPressureAbs().GetUnitsText()));
        CReportColumnTable table;
        table.CreateTitled(true, report, last, CStr(13293), uint16_t(headings.size()), 75, 775, model);
        Headings(table, headings);
        for (uint16_t i = 0; i < m_events.GetCount(); ++i) {
            const CExperimentEvent& e = m_events.GetAt(i);
            int c = 0;
            table.AddText(c++, CStr(wformat(u"%d") % e.GetTask()));
            table.AddText(c++, e.GetName());
            table.AddText(c++, e.GetTimeText());
            table.AddText(c++, e.GetGasSymbolText());
            if (withFirst)
                table.AddText(c++, DTaskTemperature(e.GetFirstTemperature()).GetValueText());
            table.AddText(c++, DTaskTemperature(e.GetTemperature()).GetValueText());
            table.AddText(c++, CStr(wformat(u"%d") % e.GetDuration()));
            // An event without pressure still gets an empty cell, which keeps this column level
            // with the others.
            table.AddText(c++, e.HasPressure() ? DPressureAbs(e.GetPressure()).GetValueText() : CStr());
        }
        last = table.GetTable();
        table.Release();
    }
    if (m_leaks.GetCount() > 0) {
        const CStr units = DLeakOutgasRate().GetUnitsText();
        CReportColumnTable table;
        table.CreateTitled(true, report, last, CStr(13288), 4, 75, 775, model);
        Headings(table, {CStr(13289), WithUnits(13290, units), WithUnits(13291, units), CStr(13292)});
        for (uint16_t i = 0; i < m_leaks.GetCount(); ++i) {
            const CLeakTestEntry& e = m_leaks.GetAt(i);
            table.AddText(0, e.GetTimeText());
            table.AddText(1, e.GetFirstRate().GetValueText());
            table.AddText(2, e.GetDisplayedSecondRate().GetValueText());
            table.AddText(3, e.GetResultText());
        }
        last = table.GetTable();
        table.Release();
    }
    return last;
}

// Prepares the four columns that FillLogReportTable fills, so the two must agree on number and
// order. The headings are blanked and then hidden, leaving plain log lines.
void CollectedData::SetUpLogReportColumns(CReportColumnTable& table)
{
    static const int widths[4] = {40, 70, 70, 150};
    for (int c = 0; c < 4; ++c) {
        table.SetHeading(c, CStr());
        if (STableColumnInfo* info = table.GetColumnInfo(c))
            info->columnWidth = widths[c];
    }
    if (CReportTableData* data = table.GetTable())
        data->SetShowHeadings(false);
}

// Clears the columns first, so calling it again replaces the old lines and does not add to them.
// Both kinds of entry share the same four columns: the third holds a temperature for an event but
// the result text for a leak test.
void CollectedData::FillLogReportTable(CReportColumnTable& table) const
{
    table.ClearColumns();
    for (uint16_t i = 0; i < m_events.GetCount(); ++i) {
        const CExperimentEvent& e = m_events.GetAt(i);
        table.AddText(0, e.GetTimeText());
        table.AddText(1, CStr(wformat(u"%s %s") % e.GetName() % e.GetGasSymbolText()));
        table.AddText(2, FormatValueAndUnit(DTaskTemperature(e.GetTemperature())));
        table.AddText(3, e.HasPressure() ? FormatValueAndUnit(DPressureAbs(e.GetPressure())) : CStr());
    }
    // Separates events from leak tests; the row is added even when one of the lists is empty.
    table.AddEmptyRow();
    for (uint16_t i = 0; i < m_leaks.GetCount(); ++i) {
        const CLeakTestEntry& e = m_leaks.GetAt(i);
        table.AddText(0, e.GetTimeText());
        table.AddText(1, CStr(13157));
        table.AddText(2, e.GetResultText());
        table.AddText(3, CStr(13446) + FormatValueAndUnit(e.GetDisplayedSecondRate()));
    }
}
