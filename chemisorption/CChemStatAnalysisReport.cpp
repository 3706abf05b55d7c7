/*
 * Builds the chemisorption analysis report in a difference and a Sinfelt variant, whose shared
 * base class branches on IsSinfelt. The options come from defaults or from a versioned record.
 * InitReport must run before the sub-reports: it turns the points of each sample it handles into a
 * CSinfeltCalc in m_calcs and sets m_hasMessages, which decides whether a message sub-report comes
 * first. The count, name and generate methods then test the same flags in the same order. Results
 * and data table cover the first sample only, and both take the preceding item and return the last
 * one they added.
 */
#include "chemisorption/CChemStatAnalysisReport.h"

#include <cmath>
#include <limits>

#include "chemisorption/CAD.h"
#include "chemisorption/CChemiIsothermReport.h"
#include "chemisorption/Metal.h"
#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "numeric/StreamRoom.h"
#include "reports/CReportColumnTable.h"
#include "reports/CReportModel.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTextData.h"
#include "reports/CReportTypeData.h"

namespace analysis_report_cpp {

CStr ValueAndUnits(const CStr& value, const CStr& units) { return CStr(value.Text() + u" " + units.Text()); }

CStr PlusMinus(const CStr& value, const CStr& error, const CStr& units)
{
    return CStr(wformat(u"%s \u00b1 %s %s") % value % error % units);
}

CStr Plain(int digits, double value) { return GetPlainNumberFormatter(digits)->FormatA(value); }

CStr SelectionPoints(std::vector<std::pair<double, double>>& out, const CAD& cad, uint16_t kind, int table,
                     const CPressureRange& window, const CPressureRange& fit, int selection)
{
    // Appends to out without clearing it, so a fresh selection needs an empty vector. x and y are
    // paired by index up to the shorter one, and value is dropped.
    std::vector<double> x, y, value;
    cad.CollectPoints(x, y, value, kind, table, window, fit, selection);
    for (size_t i = 0; i < x.size() && i < y.size(); ++i)
        out.emplace_back(x[i], y[i]);
    return CStr();
}

} // namespace analysis_report_cpp
using namespace analysis_report_cpp;

// ---- construction and record -------------------------------------------------------

CChemStatAnalysisReportType::CChemStatAnalysisReportType(CCoordSubset* parent) : CChemStatReportType(parent)
{
    // Only defaults are set here; the derived constructors do the reading. A virtual call made
    // while this base is being constructed would not reach the derived overrides.
    SetDefaults();
}

CChemStatAnalysisReportType::CChemStatAnalysisReportType(Hub* hub, const CFileSpec& file, uint16_t subsetId, int mode)
    : CChemStatReportType(hub, file, subsetId, ProgramSwitch, mode)
{
    SetDefaults();
}

CChemStatAnalysisReportType::~CChemStatAnalysisReportType() = default;

CChemStatDifferenceReportType::CChemStatDifferenceReportType(CCoordSubset* parent)
    : CChemStatAnalysisReportType(parent)
{
    if (parent)
        AttachAndRead();
}

CChemStatDifferenceReportType::CChemStatDifferenceReportType(Hub* hub, const CFileSpec& file, int mode)
    : CChemStatAnalysisReportType(hub, file, SubsetId, mode)
{
    AttachAndRead();
}

CChemStatSinfeltReportType::CChemStatSinfeltReportType(CCoordSubset* parent) : CChemStatAnalysisReportType(parent)
{
    if (parent)
        AttachAndRead();
}

CChemStatSinfeltReportType::CChemStatSinfeltReportType(Hub* hub, const CFileSpec& file, int mode)
    : CChemStatAnalysisReportType(hub, file, SubsetId, mode)
{
    AttachAndRead();
}

// One builder shared by all report objects of the program, returned by reference so that it can be
// assigned. While it is empty, GenerateSubReport falls back to GenerateDataTable.
CChemStatAnalysisReportType::SubReportBuilder& CChemStatAnalysisReportType::DataTableRef()
{
    static SubReportBuilder builder;
    return builder;
}

// Shared like the data-table builder, but with no fallback: while it is empty, the graph still
// counts in GetReportCount and adds no item.
CChemStatAnalysisReportType::SubReportBuilder& CChemStatAnalysisReportType::GraphRef()
{
    static SubReportBuilder builder;
    return builder;
}

void CChemStatAnalysisReportType::SetDefaults()
{
    m_plot.SetDefaults();
    for (int16_t* word : {&m_reservedOption, &m_showResults, &m_showDataTable, &m_showGraph, &m_showDifferenceResults,
                          &m_showFirstResults, &m_plotFirst, &m_plotRepeat, &m_plotDifference, &m_showRepeatResults})
        *word = 1;
    // 1.0 also stands for no extra geometry: AddCrystalliteRows then leaves out its third size
    // row.
    m_geometryFactor = 1.0;
    GetPressureWindow().SetDefaults();
    GetFitRange().SetDefaults();
}

uint32_t CChemStatAnalysisReportType::GetStreamSize() const
{
    // The ten option words take 20 bytes and the geometry factor 8; the last of the 29 is a byte
    // that WriteBody does not write itself. A field added to WriteBody must be counted here too.
    return GetPressureWindow().GetStreamSize() + GetFitRange().GetStreamSize() + m_plot.GetStreamSize() + 29;
}

bool CChemStatAnalysisReportType::ReadBody(std::istream& in)
{
    // The stored version decides the layout. Below 3 the plot has the legacy form; versions 2 to 5
    // hold an 18-byte geometry block, 6 and up a single double; the pressure window exists from 4
    // and the fit range from 5. A version 1 record therefore ends after the option words and gets
    // factor 1.0 and both default ranges.
    const uint8_t version = GetStoredVersion();
    bool plot = false;
    if (version < 3) {
        CPlotData legacy;
        plot = legacy.Read(in);
        m_plot = Plot(legacy);
    } else {
        plot = m_plot.Read(in);
    }
    if (!plot || !NStreamRoom::HasRoomFor(in, 10, 2))
        return false;
    // The order of this list is the order in the file and must match the one in WriteBody.
    for (int16_t* word : {&m_reservedOption, &m_showResults, &m_showDataTable, &m_showGraph, &m_showDifferenceResults,
                          &m_showFirstResults, &m_plotFirst, &m_plotRepeat, &m_plotDifference, &m_showRepeatResults})
        *word = NBinary::Get<int16_t>(in);
    m_geometryFactor = 1.0;
    if (version >= 6) {
        if (!NStreamRoom::HasRoomFor(in, 1, 8))
            return false;
        m_geometryFactor = NBinary::GetDouble(in);
    } else if (version >= 2) {
        if (!NStreamRoom::HasRoomFor(in, 1, 18))
            return false;
        // The block is a 2-byte kind and two doubles. The first double is read only to move past
        // it, and the second counts only for kind 2: kind 2 with 4.5 gives 4.5, kind 1 with 4.5
        // gives 1.0.
        const uint16_t kind = NBinary::Get<uint16_t>(in);
        NBinary::GetDouble(in);
        const double factor = NBinary::GetDouble(in);
        m_geometryFactor = kind == 2 ? factor : 1.0;
    }
    GetPressureWindow().SetDefaults();
    GetFitRange().SetDefaults();
    if (version >= 4 && !GetPressureWindow().Read(in))
        return false;
    if (version >= 5 && !GetFitRange().Read(in))
        return false;
    return bool(in);
}

bool CChemStatAnalysisReportType::WriteBody(std::ostream& out) const
{
    // Writes the layout that ReadBody expects from version 6 on, whatever version was read. A
    // failed plot does not stop the later fields from being written, but it makes the result
    // false.
    const bool plot = m_plot.Write(out);
    for (int16_t v : {m_reservedOption, m_showResults, m_showDataTable, m_showGraph, m_showDifferenceResults,
                      m_showFirstResults, m_plotFirst, m_plotRepeat, m_plotDifference, m_showRepeatResults})
        NBinary::Put<int16_t>(out, v);
    NBinary::PutDouble(out, m_geometryFactor);
    const bool ranges = GetPressureWindow().Write(out) && GetFitRange().Write(out);
    return plot && ranges && bool(out);
}

// Returns the next row number, or the same row with nothing added when item or model is null. The
// static casts check nothing, so the pointers must really be a CReportTypeData and a CReportModel.
int CChemStatAnalysisReportType::AddToReport(void* item, void* model, void*, int row)
{
    if (!item || !model)
        return row;
    auto* report = static_cast<CReportTypeData*>(item);
    auto& reportModel = *static_cast<CReportModel*>(model);
    CReportDataItemBase* previous = nullptr;
    CReportParamTable table;
    CStr name;
    GetName(name);
    CReportParamTable::Create(table, true, report, previous, CStr(name.Text() + u" " + CStr(13411).Text()), 75, 550,
                              reportModel);
    table.AddYesNoRow(13236, m_showResults != 0);
    if (m_showResults) {
        table.AddYesNoRow(13240, m_showFirstResults != 0);
        table.AddYesNoRow(13241, m_showRepeatResults != 0);
        table.AddYesNoRow(13239, m_showDifferenceResults != 0);
    }
    table.AddBlankRow();
    table.AddYesNoRow(13237, m_showDataTable != 0);
    table.AddBlankRow();
    table.AddYesNoRow(13238, m_showGraph != 0);
    if (m_showGraph) {
        table.AddYesNoRow(13242, m_plotFirst != 0);
        table.AddYesNoRow(13243, m_plotRepeat != 0);
        table.AddYesNoRow(13244, m_plotDifference != 0);
    }
    CReportDataItemBase* last = table.GetTable();
    table.Release();
    m_plot.AddSummary(report, reportModel, last, GetPlotCaptionId(), true, true);
    return row + 1;
}

void CChemStatAnalysisReportType::WriteOptionsXml(pugi::xml_node parent, int)
{
    pugi::xml_node report = parent.append_child("reportOptions").append_child("report");
    report.append_attribute("id").set_value("difference");
    // Each element carries the option of its own name.
    const std::pair<const char*, int16_t> options[] = {
        {"showfirst", m_showFirstResults}, {"showrepeat", m_showRepeatResults}, {"showdifference", m_showDifferenceResults}};
    for (const auto& [name, value] : options) {
        pugi::xml_node option = report.append_child(name);
        option.append_child("type").text().set("int");
        option.append_child("value").text().set(int(value));
    }
}

// ---- report set-up -----------------------------------------------------------------

const CSinfeltCalc& CChemStatAnalysisReportType::GetCalc(size_t index) const
{
    // An index out of range or an empty slot yields a shared default-constructed calculation, so
    // callers can use the reference without a check even before InitReport has filled m_calcs.
    static const CSinfeltCalc none;
    if (index < m_calcs.size() && m_calcs[index])
        return *m_calcs[index];
    return none;
}

// Selections 0, 1 and 2 of each isotherm table become the usable, extrapolation and kept points.
// The input should be new, as SelectionPoints only appends.
bool CChemStatAnalysisReportType::BuildCalcInput(CSinfeltInput& input, const CAD& cad) const
{
    const uint16_t kind = GetKindCode();
    for (int table = 0; table < 3; ++table) {
        SelectionPoints(input.usable[table], cad, kind, table, GetPressureWindow(), GetFitRange(), 0);
        SelectionPoints(input.extrapolation[table], cad, kind, table, GetPressureWindow(), GetFitRange(), 1);
        SelectionPoints(input.kept[table], cad, kind, table, GetPressureWindow(), GetFitRange(), 2);
    }
    CMetalAverages averages;
    if (const MetalTable* metals = cad.GetMetals())
        averages = ComputeMetalAverages(*metals, cad.GetAdsorptiveName());
    input.crossSectionalArea = averages.crossSectionalArea;
    input.stoichiometry = averages.stoichiometryFactor;
    input.metalDensity = averages.density;
    input.metalPercent = 100 * averages.reducedMassFraction;
    input.molesPer100g = 100 * averages.metalMoles;
    // flag1 lets AddCrystalliteRows print sizes; flag2, set once a second metal contributes, makes
    // GenerateResults print the averaged metal values.
    input.flag1 = averages.densitiesKnown ? 1 : 0;
    input.flag2 = averages.contributing > 1 ? 1 : 0;
    return true;
}

bool CChemStatAnalysisReportType::HasActiveMetals(const MetalTable& table)
{
    // Compares the displayed texts rather than the numbers, so a percentage that rounds to zero as
    // shown counts as no metal.
    const CStr zero = DPercentOfSample(0).GetValueText();
    for (uint16_t i = 0; i < table.GetCount(); ++i)
        if (table.GetRow(i).GetPercentOfSample().GetValueText() != zero)
            return true;
    return false;
}

void CChemStatAnalysisReportType::AddSampleHeading(const CAD& cad)
{
    AddErrorId(1926);
    AddError(CStr(CStr(1925).Text() + cad.GetFileSpec().GetCompactPath(54).Text()));
    AddErrorId(1926);
}

// Returns false only when there is no sample; a failed calculation still returns true and is
// reported through messages. Entry 0 of m_calcs belongs to the first sample and entry i to overlay
// i.
bool CChemStatAnalysisReportType::InitReport(const CADList& list)
{
    ClearErrors();
    const uint16_t count = GetOverlayCount(list);
    m_hasMessages = 0;
    if (count == 0) {
        m_hasMessages = int16_t(AddErrorNoData());
        return false;
    }
    m_calcs.clear();
    m_overlayFailed.fill(0);
    const CAD& first = *list.GetAt(0);
    AddSampleHeading(first);
    CSinfeltInput input;
    BuildCalcInput(input, first);
    auto calc = std::make_shared<CSinfeltCalc>(input);
    m_calcs.push_back(calc);
    if (calc->GetStatus() == 1) {
        m_hasMessages = int16_t(AddErrorId(1929));
    } else if (calc->GetStatus() == 2) {
        AddError(CStr(wformat(CStr(13280)) % CStr(GetDisplayTextId())));
        m_hasMessages = 1;
    }
    // Repeat is checked only for the Sinfelt variant and Third only for the difference variant,
    // each only while its curve is plotted. AddIsothermResults gives the same ids as reasons in
    // the results.
    if (!calc->IsValid(CSinfeltCalc::First))
        AddErrorId(13382);
    if (m_plotRepeat && IsSinfelt() && !calc->IsValid(CSinfeltCalc::Repeat))
        AddErrorId(13383);
    if (m_plotDifference && !IsSinfelt() && !calc->IsValid(CSinfeltCalc::Third))
        AddErrorId(13384);
    if (m_showResults && first.GetMetals()) {
        const CMetalAverages averages = ComputeMetalAverages(*first.GetMetals(), first.GetAdsorptiveName());
        for (const CStr& metal : averages.withoutStoichiometry) {
            AddError(CStr(wformat(CStr(13278)) % first.GetAdsorptiveName() % metal));
            m_hasMessages = 1;
        }
    }
    if (count > 1) {
        AddErrorId(1924);
        for (uint16_t i = 1; i < count && i < Datasets; ++i) {
            const CAD& cad = *list.GetAt(i);
            AddSampleHeading(cad);
            CSinfeltInput overlayInput;
            BuildCalcInput(overlayInput, cad);
            auto overlay = std::make_shared<CSinfeltCalc>(overlayInput);
            // Stored even when the calculation failed, so that indexes in m_calcs stay in step
            // with the sample list; m_overlayFailed marks the failed ones.
            m_calcs.push_back(overlay);
            if (overlay->GetStatus() == 1) {
                AddErrorId(1929);
                m_overlayFailed[i] = 1;
                m_hasMessages = 1;
            } else {
                AddErrorId(1927);
            }
        }
    }
    return true;
}

// ---- sub-reports -------------------------------------------------------------------

int CChemStatAnalysisReportType::GetReportCount() const
{
    // Each comparison adds 0 or 1. The four flags must be the ones tested in GetSubReportName and
    // GenerateSubReport, or an index would reach the wrong sub-report.
    return (m_hasMessages != 0) + (m_showResults != 0) + (m_showDataTable != 0) + (m_showGraph != 0);
}

CStr CChemStatAnalysisReportType::GetSubReportName(int index) const
{
    const std::u16string base = CStr(GetSubReportBaseName()).Text() + u" ";
    int own = 0;
    // The decrement runs only for a flag that is on, because && stops at a zero flag. With results
    // and graph on and the rest off, index 1 fails at results and drops to 0, skips the data table
    // and matches at the graph, 13409. An index past the end gives the base name with its trailing
    // space.
    if (m_hasMessages && index-- == 0)
        own = 13407;
    else if (m_showResults && index-- == 0)
        own = 13410;
    else if (m_showDataTable && index-- == 0)
        own = 13408;
    else if (m_showGraph && index-- == 0)
        own = 13409;
    return CStr(own ? base + CStr(own).Text() : base);
}

CReportDataItemBase* CChemStatAnalysisReportType::GenerateSubReport(int index, CChemStatSample*,
                                                                    CReportTypeData& report, const CADList& list,
                                                                    CReportModel& model,
                                                                    CReportDataItemBase* previous)
{
    // Same countdown as in GetSubReportName. An index that matches nothing returns previous, so
    // the chain stays unbroken.
    if (m_hasMessages && index-- == 0)
        return DoError(report, model, previous);
    if (m_showResults && index-- == 0)
        return GenerateResults(list, previous, report, model);
    if (m_showDataTable && index-- == 0)
        return DataTableRef() ? DataTableRef()(*this, report, list, model, previous)
                              : GenerateDataTable(list, previous, report, model);
    if (m_showGraph && index-- == 0)
        return GraphRef() ? GraphRef()(*this, report, list, model, previous) : previous;
    return previous;
}

// ---- data table --------------------------------------------------------------------

CReportDataItemBase* CChemStatAnalysisReportType::GenerateDataTable(const CADList& list,
                                                                    CReportDataItemBase* previous,
                                                                    CReportTypeData& report, CReportModel& model)
{
    const CAD* cad = list.GetAt(0);
    if (!cad)
        return previous;
    // One non-zero repeat quantity is enough to widen the table from 3 columns to 5 for the
    // difference variant, or to 6 for Sinfelt, whose repeat side has its own pressure and marker.
    bool repeat = false;
    const CChemStatPressureTable& repeatTable = cad->GetTable(CAD::RepeatTable);
    for (uint16_t i = 0; i < repeatTable.GetCount() && !repeat; ++i)
        repeat = repeatTable.GetAt(i).m_values[4] != 0;
    const bool sinfelt = IsSinfelt();
    const uint16_t columns = repeat ? (sinfelt ? 6 : 5) : 3;
    const CStr pressureUnits = DPressureAbs().GetUnitsText();
    const CStr quantityUnits = DVolumeAds().GetUnitsText();
    auto withUnits = [](int id, const CStr& units) { return CStr(wformat(CStr(id)) % units); };
    auto shownPressure = [](double p) { return DPressureAbs().GetFormatter()->FromInternal(p); };
    auto shownQuantity = [](double q) { return DVolumeAds().GetFormatter()->FromInternal(q); };
    const int bit = cad->GetReportBit(GetKindCode());
    // A star marks a row whose pressure lies in the fit range but which lacks this report kind's
    // bit. The range is tested against the stored pressure, not the converted one shown in the
    // cell.
    auto marked = [&](const CPressureData& row) {
        return GetFitRange().Contains(row.m_values[3]) && !row.HasReport(bit);
    };

    CReportColumnTable table;
    CReportDataItemBase* last = previous;
    table.Create(&report, last, CStr(sinfelt ? 13348 : 13245), columns, 75, 775, model);
    // kind: 0 pressure, 1 quantity, 2 marker; set and clear: column-info flag bits.
    auto heading = [&](int c, const CStr& text, int kind, uint8_t set, uint8_t clear) {
        table.SetHeading(c, text);
        STableColumnInfo* info = table.GetColumnInfo(c);
        if (!info)
            return;
        if (kind == 0)
            SetTableColumnFormat(*info, DPressureAbs().GetFormatter()->GetFormatA());
        else if (kind == 1)
            SetTableColumnFormat(*info, DVolumeAds().GetFormatter()->GetFormatA());
        else
            info->columnWidth = 25;
        // Set bits go in first and clear bits come out last, so clear wins. Flags of 3 with set 4
        // and clear 2 become 7 and then 5; a marker column with clear 6 loses both bits.
        info->flags = uint8_t((info->flags | set) & ~clear);
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (!sinfelt) {
        heading(0, withUnits(13247, pressureUnits), 0, 0, 0);
        heading(1, withUnits(13399, quantityUnits), 1, 0, 0);
        heading(2, CStr(), 2, 0, 6);
        if (repeat) {
            heading(3, withUnits(13219, quantityUnits), 1, 0, 0);
            heading(4, withUnits(13248, quantityUnits), 1, 0, 0);
            if (STableColumnInfo* info = table.GetColumnInfo(4))
                info->columnWidth = 125;
        }
        const CChemStatPressureTable& first = cad->GetTable(CAD::FirstTable);
        const CChemStatPressureTable& difference = cad->GetTable(CAD::DifferenceTable);
        for (uint16_t i = 0; i < first.GetCount(); ++i) {
            const CPressureData& row = first.GetAt(i);
            table.AddNumber(0, shownPressure(row.m_values[3]));
            table.AddNumber(1, shownQuantity(row.m_values[4]));
            table.AddText(2, CStr(marked(row) ? u"*" : u""));
            if (!repeat)
                continue;
            // Difference rows match first rows by index. A missing row, or one with pressure and
            // quantity both zero, counts as no repeat value; both cells are still filled.
            const CPressureData* d = i < difference.GetCount() ? &difference.GetAt(i) : nullptr;
            if (!d || (d->m_values[3] == 0 && d->m_values[4] == 0)) {
                table.AddNumber(3, nan);
                table.AddNumber(4, nan);
            } else {
                // The repeat quantity is derived at the first isotherm's pressure as first minus
                // difference: 5.0 with a difference of 1.2 shows 3.8 and 1.2.
                table.AddNumber(3, shownQuantity(row.m_values[4] - d->m_values[4]));
                table.AddNumber(4, shownQuantity(d->m_values[4]));
            }
        }
    } else {
        heading(0, withUnits(13247, pressureUnits), 0, 4, 2);
        heading(1, withUnits(13399, quantityUnits), 1, 4, 2);
        heading(2, CStr(), 2, 0, 6);
        if (repeat) {
            heading(3, withUnits(13218, pressureUnits), 0, 2, 4);
            heading(4, withUnits(13220, quantityUnits), 1, 2, 4);
            heading(5, CStr(), 2, 0, 6);
        }
        // Fills the three cells of one side from column c on. An absent or blank point fills all
        // three as well, so both sides stay on the same row when only one isotherm has the point.
        auto side = [&](int c, const CPressureData* row) {
            if (!row || row->IsBlank()) {
                table.AddNumber(c, nan);
                table.AddNumber(c + 1, nan);
                table.AddText(c + 2, CStr());
                return;
            }
            table.AddNumber(c, shownPressure(row->m_values[3]));
            table.AddNumber(c + 1, shownQuantity(row->m_values[4]));
            table.AddText(c + 2, CStr(marked(*row) ? u"*" : u""));
        };
        for (const CAD::PointPair& pair : cad->GetPointPairs()) {
            side(0, pair.first);
            if (repeat)
                side(3, pair.repeat);
        }
    }
    // Falls back to previous if no table came about, so the note still has an item to follow; with
    // neither, its links are cleared.
    last = table.GetTable() ? table.GetTable() : previous;
    table.Release();
    if (CReportTextData* note = report.AddTextItem()) {
        note->SetText(CStr(13272));
        note->SetRect(75, 0, 775, 25, true);
        note->SetCentered();
        if (last)
            note->LinkTo(last, 6);
        else
            note->ClearLinks();
        last = note;
    }
    return last;
}

// ---- results -----------------------------------------------------------------------

CReportDataItemBase* CChemStatAnalysisReportType::GenerateResults(const CADList& list, CReportDataItemBase* previous,
                                                                  CReportTypeData& report, CReportModel& model)
{
    // Stacks up to five tables, each placed after last, which moves on only when a table was
    // really created.
    const CAD* cad = list.GetAt(0);
    if (!cad)
        return previous;
    const CStr title(IsSinfelt() ? 13345 : 13259);
    CReportDataItemBase* last = previous;
    const MetalTable* metals = cad->GetMetals();
    if (metals && HasActiveMetals(*metals)) {
        CReportColumnTable table;
        table.Create(&report, last, title, 9, 75, 775, model);
        AddGasMetalTable(*metals, table, cad->GetAdsorptiveName());
        if (table.GetTable())
            last = table.GetTable();
        table.Release();
    } else {
        CReportParamTable table;
        CReportParamTable::Create(table, true, &report, last, title, 75, 775, model);
        table.AddRowIds(13413, 13414);
        if (table.GetTable())
            last = table.GetTable();
        table.Release();
    }
    const CSinfeltCalc& calc = GetCalc(0);
    if (calc.GetInput().flag2) {
        CReportParamTable table;
        CreateChainedParamTable(table, &report, last, CStr(), 75, 775, model);
        table.HideTitle();
        AddValueRowById(table, 13273, DStoichiometryFactor(calc.GetInput().stoichiometry));
        AddValueRowById(table, 13274, DMetalCrossSectArea(calc.GetInput().crossSectionalArea));
        AddValueRowById(table, 13275, DMetalDensity(calc.GetInput().metalDensity));
        if (table.GetTable())
            last = table.GetTable();
        table.Release();
    }
    // Without a free-space state each title id moves up by one, for example 13260 to 13261, so
    // each id and its successor belong together. AddIsothermResults lists the shifted ids in
    // kindTitles.
    const int shift = cad->HasFreeSpaceState() ? 0 : 1;
    const struct {
        int16_t on;
        int kind;
        int titleId;
    } tables[] = {{m_showFirstResults, 0, 13260}, {m_showRepeatResults, 1, 13346}, {m_showDifferenceResults, 2, 13269}};
    for (const auto& t : tables) {
        if (!t.on)
            continue;
        CReportParamTable table;
        CreateChainedParamTable(table, &report, last, CStr(t.titleId + shift), 75, 775, model);
        AddIsothermResults(table, t.kind);
        if (table.GetTable())
            last = table.GetTable();
        table.Release();
    }
    return last;
}

void CChemStatAnalysisReportType::AddIsothermResults(CReportParamTable& table, int kind) const
{
    static constexpr int kindTitles[3] = {13261, 13347, 13270};
    if (CReport::IsInteractive()) {
        table.AddBlankRow();
        table.AddRow(CStr(), CStr(kindTitles[kind < 0 || kind > 2 ? 0 : kind]));
    }
    // Turns the option kind into the calculation's result index: 0 and 1 stay, while kind 2 means
    // result 3 for Sinfelt and 2 for the difference variant. The reasons below are indexed by this
    // result, not by kind.
    const int r = kind == 2 ? (IsSinfelt() ? 3 : 2) : kind;
    const CSinfeltCalc& calc = GetCalc(0);
    if (!calc.IsValid(r)) {
        static constexpr int reasons[4] = {13382, 13383, 13384, 13385};
        table.AddRowIds(13407, reasons[r < 0 || r > 3 ? 0 : r]);
        return;
    }
    // Statuses 3 and 4 suppress the metal figures, but the uptake or fit rows below still follow.
    if (calc.GetStatus() == 3 || calc.GetStatus() == 4) {
        table.AddRowIds(13413, 13414);
    } else {
        table.AddRowId(13262, ValueAndUnits(Plain(4, calc.GetDispersion(r)), CStr(u"%")));
        table.AddRowId(13263, ValueAndUnits(DSurfaceArea(calc.GetMetalAreaPerSample(r)).GetValueText(), CStr(13366)));
        table.AddRowId(13264, ValueAndUnits(DSurfaceArea(calc.GetMetalAreaPerMetal(r)).GetValueText(), CStr(13367)));
        AddCrystalliteRows(table, calc.GetCrystalliteSize(r));
    }
    // Fewer than two points cannot fix a line, so the difference variant then shows the uptake at
    // its pressure instead of a fit.
    const bool fewPoints = !IsSinfelt() && calc.GetSums(r).GetCount() < 2;
    if (calc.IsSinglePoint() || fewPoints) {
        const DPressureAbs pressure(calc.GetPressure(r));
        const DVolumeAds uptake(calc.GetUptake(r));
        table.AddRow(CStr(wformat(CStr(13271)) % ValueAndUnits(pressure.GetValueText(), pressure.GetUnitsText())),
                     ValueAndUnits(uptake.GetValueText(), uptake.GetUnitsText()));
    } else if (IsSinfelt() && kind == 2) {
        // For Sinfelt the third result is an uptake with its error, not a slope and intercept. The
        // single-point test comes first and wins when both apply.
        const DVolumeAds uptake(calc.GetUptake(3));
        const DVolumeAds error(calc.GetStrongError());
        table.AddRowId(13349, PlusMinus(uptake.GetValueText(), error.GetValueText(), uptake.GetUnitsText()));
    } else {
        AddFitRows(table, calc.GetSums(r));
    }
}

void CChemStatAnalysisReportType::AddCrystalliteRows(CReportParamTable& table, double size) const
{
    if (!GetCalc(0).GetInput().flag1) {
        table.AddRow(CStr(13276), CStr());
        return;
    }
    // Each row is a geometry factor times s. A size of 2 makes s 20, so the rows get 120 and 100,
    // and a geometry factor of 4 adds a row of 80.
    const double s = 10 * size;
    auto row = [&](const CStr& label, double value) {
        const DThickness thickness(value);
        table.AddRow(label, ValueAndUnits(thickness.GetValueText(), thickness.GetUnitsText()));
    };
    row(CStr(wformat(u"%s (%s):") % CStr(13530) % CStr(13532)), 6 * s);
    row(CStr(wformat(u"%s (%s):") % CStr(13530) % CStr(13531)), 5 * s);
    if (m_geometryFactor != 1.0)
        row(CStr(wformat(u"%s (%g V/A):") % CStr(13530) % m_geometryFactor), m_geometryFactor * s);
}

void CChemStatAnalysisReportType::AddFitRows(CReportParamTable& table, const CLinRegSums& sums)
{
    const DVolumeAds intercept(sums.Intercept());
    // Rounding can leave a variance factor slightly below zero, and sqrt would then give NaN; the
    // clamp turns -1e-18 into an error of 0. With 0.0 as its first argument, std::max also turns a
    // NaN factor into 0.
    const DVolumeAds interceptError(std::sqrt(std::max(0.0, sums.InterceptVarianceFactor())));
    table.AddRowId(13266, PlusMinus(intercept.GetValueText(), interceptError.GetValueText(), intercept.GetUnitsText()));
    table.AddRowId(13267, PlusMinus(Plain(6, sums.Slope()), Plain(6, std::sqrt(std::max(0.0, sums.SlopeVarianceFactor()))),
                                    CStr()));
    table.AddRowId(13268, Plain(6, sums.Correlation()));
}
