/*
 * Stores the options of the difference and Sinfelt reports and builds their messages, results,
 * data table and graph. InitReport has to run first: it computes one CSinfeltCalc per sample into
 * m_calcs, in list order, and sets m_hasMessages and m_overlayFailed, which the sub-reports then
 * read. GetReportCount, GetSubReportName and GenerateSubReport share one numbering of the enabled
 * sections and must change together. The generators take the item above them and return the last
 * one they made, so that the next can be linked below it. IsSinfelt switches columns, titles and
 * fits between the two report types.
 */
#include "chemisorption/reports/CChemStatAnalysisReport.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chemisorption/reports/CAD.h"
#include "chemisorption/reports/CChemiIsothermReport.h"
#include "chemisorption/reports/ChemiGraphItems.h"
#include "chemisorption/documents/Metal.h"
#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "numeric/StreamRoom.h"
#include "reports/CReportColumnTable.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportModel.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTextData.h"
#include "reports/CReportTypeData.h"
#include "reports/graph/CLiveGraphBase.h"

namespace analysis_report_cpp {

CStr ValueAndUnits(const CStr& value, const CStr& units) { return CStr(value.Text() + u" " + units.Text()); }

CStr PlusMinus(const CStr& value, const CStr& error, const CStr& units)
{
    return CStr(wformat(u"%s \u00b1 %s %s") % value % error % units);
}

CStr Plain(int digits, double value) { return GetPlainNumberFormatter(digits)->FormatA(value); }

// The decimals a fit's slope and its error are both shown with: six at
// least, more for a small slope so that it keeps six significant digits
// and its error shows beside it (a slope of 0.000102 with an error of 3e-7
// read "0.000102 ± 0.000000" with six), but none beyond the third
// significant digit of its error (a flat line's slope of 1e-12 is no
// figure to show).
int SlopeDecimals(double slope, double error)
{
    constexpr int least = 6, most = 15;
    // Gives the decimals that show v with the wanted significant digits. For 0.000102 the floor of
    // the logarithm is -4, so six digits need 6 - 1 + 4 = 9 decimals; an error of 3e-7 has -7, and
    // three digits need 3 - 1 + 7 = 9 as well.
    const auto decimalsFor = [](double v, int significant) {
        return significant - 1 - int(std::floor(std::log10(std::fabs(v))));
    };
    // The logarithm of zero is minus infinity, which cannot be converted to int, so zero and
    // non-finite slopes leave before it is taken. The error gets the same guard below.
    if (!std::isfinite(slope) || slope == 0)
        return least;
    int decimals = decimalsFor(slope, 6);
    if (std::isfinite(error) && error > 0)
        decimals = std::min(decimals, decimalsFor(error, 3));
    // A large slope such as 250 works out at 3 decimals and is raised to 6; 1e-12 without a usable
    // error works out at 17 and is cut to 15.
    return std::clamp(decimals, least, most);
}

// Appends the points of one table as pressure and quantity pairs, without clearing out first, so
// the caller passes an empty list. BuildCalcInput uses selection 0 for its usable points, 1 for
// extrapolation and 2 for kept. The third column is collected but dropped, and the returned text
// is empty in every case.
CStr SelectionPoints(std::vector<std::pair<double, double>>& out, const CAD& cad, uint16_t kind, int table,
                     const CPressureRange& window, const CPressureRange& fit, int selection)
{
    std::vector<double> x, y, value;
    cad.CollectPoints(x, y, value, kind, table, window, fit, selection);
    for (size_t i = 0; i < x.size() && i < y.size(); ++i)
        out.emplace_back(x[i], y[i]);
    return CStr();
}

} // namespace analysis_report_cpp
using namespace analysis_report_cpp;

// ---- construction and record -------------------------------------------------------

CChemStatAnalysisReportType::CChemStatAnalysisReportType(CCoordSubset* parent) : TChemiEditableReportType(parent)
{
    // The defaults go in before any record is read. Reading is left to the derived constructors,
    // whose AttachAndRead call comes after this one has finished, so stored options replace the
    // defaults and not the reverse.
    SetDefaults();
}

CChemStatAnalysisReportType::CChemStatAnalysisReportType(Hub* hub, const CFileSpec& file, uint16_t subsetId, int mode)
    : TChemiEditableReportType(hub, file, subsetId, ProgramSwitch, mode)
{
    SetDefaults();
}

CChemStatAnalysisReportType::~CChemStatAnalysisReportType() = default;

CChemStatDifferenceReportType::CChemStatDifferenceReportType(CCoordSubset* parent)
    : CChemStatAnalysisReportType(parent)
{
    // Without a parent there is nothing to read from, and the object stays at its defaults.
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
    // As in the difference report, a null parent leaves the defaults in place.
    if (parent)
        AttachAndRead();
}

CChemStatSinfeltReportType::CChemStatSinfeltReportType(Hub* hub, const CFileSpec& file, int mode)
    : CChemStatAnalysisReportType(hub, file, SubsetId, mode)
{
    AttachAndRead();
}

CChemStatAnalysisReportType::SubReportBuilder& CChemStatAnalysisReportType::DataTableRef()
{
    // One builder serves the whole program, since the static lives in the function and is handed
    // out by reference. Assigning to it redirects the data table of both report types; while it is
    // empty GenerateSubReport uses GenerateDataTable.
    static SubReportBuilder builder;
    return builder;
}

void CChemStatAnalysisReportType::SetDefaults()
{
    m_plot.SetDefaults();
    for (int16_t* word : {&m_reservedOption, &m_showResults, &m_showDataTable, &m_showGraph, &m_showDifferenceResults,
                          &m_showFirstResults, &m_plotFirst, &m_plotRepeat, &m_plotDifference, &m_showRepeatResults})
        *word = 1;
    // A factor of 1.0 means that no extra geometry is asked for, and AddCrystalliteRows then
    // leaves out its third row.
    m_geometryFactor = 1.0;
    GetPressureWindow().SetDefaults();
    GetFitRange().SetDefaults();
}

uint32_t CChemStatAnalysisReportType::GetStreamSize() const
{
    // Must follow WriteBody. The ten 16-bit options take 20 bytes and the geometry factor 8, which
    // makes 28 of the 29 fixed bytes.
    return GetPressureWindow().GetStreamSize() + GetFitRange().GetStreamSize() + m_plot.GetStreamSize() + 29;
}

bool CChemStatAnalysisReportType::ReadBody(std::istream& in)
{
    // The layout depends on the stored version: the plot record changed at 3, the geometry fields
    // came at 2 and were reduced to one number at 6, the pressure window came at 4 and the fit
    // range at 5. On a false return the members read so far keep their new values.
    const uint8_t version = GetStoredVersion();
    bool plot = false;
    if (version < 3) {
        // Records before version 3 hold the plot as a CPlotData, which is read whole and then
        // converted.
        CPlotData legacy;
        plot = legacy.Read(in);
        m_plot = Plot(legacy);
    } else {
        plot = m_plot.Read(in);
    }
    // Room for ten 2-byte options is checked before the first is read, so a short record fails
    // here with the options untouched.
    if (!plot || !NStreamRoom::HasRoomFor(in, 10, 2))
        return false;
    // The order is the order on the stream and has to stay the same as in WriteBody.
    for (int16_t* word : {&m_reservedOption, &m_showResults, &m_showDataTable, &m_showGraph, &m_showDifferenceResults,
                          &m_showFirstResults, &m_plotFirst, &m_plotRepeat, &m_plotDifference, &m_showRepeatResults})
        *word = NBinary::Get<int16_t>(in);
    m_geometryFactor = 1.0;
    if (version >= 6) {
        if (!NStreamRoom::HasRoomFor(in, 1, 8))
            return false;
        m_geometryFactor = NBinary::GetDouble(in);
    } else if (version >= 2) {
        // Versions 2 to 5 hold 18 bytes here: a 2-byte kind and two doubles. The first double is
        // read just to step over it. The second is the factor, and it counts when the kind is 2; a
        // kind of 1 with a factor of 3.0 gives 1.0.
        if (!NStreamRoom::HasRoomFor(in, 1, 18))
            return false;
        const uint16_t kind = NBinary::Get<uint16_t>(in);
        NBinary::GetDouble(in);
        const double factor = NBinary::GetDouble(in);
        m_geometryFactor = kind == 2 ? factor : 1.0;
    }
    // Versions without a window or a fit range must not keep what this object held before, so both
    // are reset ahead of the version tests.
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
    // Writes the layout that ReadBody expects from version 6 on, whatever version the record was
    // read from. A failed plot does not stop the rest from being written; the outcomes are joined
    // in the return value.
    const bool plot = m_plot.Write(out);
    for (int16_t v : {m_reservedOption, m_showResults, m_showDataTable, m_showGraph, m_showDifferenceResults,
                      m_showFirstResults, m_plotFirst, m_plotRepeat, m_plotDifference, m_showRepeatResults})
        NBinary::Put<int16_t>(out, v);
    NBinary::PutDouble(out, m_geometryFactor);
    const bool ranges = GetPressureWindow().Write(out) && GetFitRange().Write(out);
    return plot && ranges && bool(out);
}

int CChemStatAnalysisReportType::AddToReport(void* item, void* model, void*, int row)
{
    CReportParamTable table;
    SOptionsTarget target;
    CStr name;
    GetName(name);
    // If the table cannot be started nothing is added, and the row comes back unchanged so that
    // the caller's next item takes it.
    if (!StartOptionsTable(item, model, table, target, CStr(name.Text() + u" " + CStr(13411).Text())))
        return row;
    table.AddYesNoRow(13236, m_showResults != 0);
    // The choices of branch mean nothing while the results are off, so they are listed just when
    // the results are on. The graph's choices below follow the same rule.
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
    // The plot summary is linked below the options table, so the table has to be finished first to
    // give its last item.
    CReportDataItemBase* last = FinishOptionsTable(table);
    m_plot.AddSummary(target.report, *target.model, last, GetPlotCaptionId(), true, true);
    return row + 1;
}

void CChemStatAnalysisReportType::WriteOptionsXml(pugi::xml_node parent, int)
{
    pugi::xml_node report = parent.append_child("reportOptions").append_child("report");
    report.append_attribute("id").set_value("difference");
    // Each element carries the option of its own name.
    const std::pair<const char*, int16_t> options[] = {
        {"showfirst", m_showFirstResults}, {"showrepeat", m_showRepeatResults}, {"showdifference", m_showDifferenceResults}};
    // An option that is on gives an element of its name with two children: type holding the text
    // int, and value holding 1.
    for (const auto& [name, value] : options) {
        pugi::xml_node option = report.append_child(name);
        option.append_child("type").text().set("int");
        option.append_child("value").text().set(int(value));
    }
}

// ---- report set-up -----------------------------------------------------------------

const CSinfeltCalc& CChemStatAnalysisReportType::GetCalc(size_t index) const
{
    // Stands in for an index past the end or an empty slot, so callers get a usable reference
    // without a null test. It is shared and const, so no caller can alter it for the others.
    static const CSinfeltCalc none;
    if (index < m_calcs.size() && m_calcs[index])
        return *m_calcs[index];
    return none;
}

bool CChemStatAnalysisReportType::BuildCalcInput(CSinfeltInput& input, const CAD& cad) const
{
    const uint16_t kind = GetKindCode();
    // The table index runs over first, repeat and difference, the same order in which the graph
    // and the results index these lists.
    for (int table = 0; table < 3; ++table) {
        SelectionPoints(input.usable[table], cad, kind, table, GetPressureWindow(), GetFitRange(), 0);
        SelectionPoints(input.extrapolation[table], cad, kind, table, GetPressureWindow(), GetFitRange(), 1);
        SelectionPoints(input.kept[table], cad, kind, table, GetPressureWindow(), GetFitRange(), 2);
    }
    // With no metal table the averages stay as constructed, and the input is filled from those.
    CMetalAverages averages;
    if (const MetalTable* metals = cad.GetMetals())
        averages = ComputeMetalAverages(*metals, cad.GetAdsorptiveSubsetName(), cad.GetAdsorptiveName());
    input.crossSectionalArea = averages.crossSectionalArea;
    input.stoichiometry = averages.stoichiometryFactor;
    input.metalDensity = averages.density;
    // The averages hold a fraction and an amount per unit of sample; the input wants them per
    // hundred. A reduced mass fraction of 0.005 becomes 0.5 percent.
    input.metalPercent = 100 * averages.reducedMassFraction;
    input.molesPer100g = 100 * averages.metalMoles;
    // flag1 says that the metal densities are known, and AddCrystalliteRows needs it to show a
    // size. flag2 says that more than one metal contributes, and GenerateResults then adds a table
    // of the averaged values.
    input.flag1 = averages.densitiesKnown ? 1 : 0;
    input.flag2 = averages.contributing > 1 ? 1 : 0;
    return true;
}

bool CChemStatAnalysisReportType::HasActiveMetals(const MetalTable& table)
{
    // Compares the displayed texts, not the numbers, so a percent too small to show counts as
    // zero. With three decimals in the text, 0.0001 reads the same as 0. MetalsInSample in the
    // script report compares the number and would keep such a metal.
    const CStr zero = DPercentOfSample(0).GetValueText();
    for (uint16_t i = 0; i < table.GetCount(); ++i)
        if (table.GetRow(i).GetPercentOfSample().GetValueText() != zero)
            return true;
    return false;
}

bool CChemStatAnalysisReportType::InitReport(const CADList& list)
{
    ClearErrors();
    const uint16_t count = GetOverlayCount(list);
    m_hasMessages = 0;
    // A run without samples ends with the no-data message, and false tells the caller that there
    // is nothing to generate.
    if (count == 0) {
        m_hasMessages = int16_t(AddErrorNoData());
        return false;
    }
    // GetCalc(i) must belong to list entry i. The old calculations are therefore cleared, the
    // first sample is pushed first, and the overlay loop pushes one for each index, failed ones
    // included.
    m_calcs.clear();
    m_overlayFailed.fill(0);
    const CAD& first = *list.GetAt(0);
    AddFileHeading(first);
    CSinfeltInput input;
    BuildCalcInput(input, first);
    auto calc = std::make_shared<CSinfeltCalc>(input);
    m_calcs.push_back(calc);
    // Statuses 1 and 2 become messages here. Statuses 3 and 4 are left to AddIsothermResults,
    // which puts a row in the results in place of the metal figures.
    if (calc->GetStatus() == 1) {
        m_hasMessages = int16_t(AddErrorId(1929));
    } else if (calc->GetStatus() == 2) {
        AddError(CStr(wformat(CStr(13280)) % CStr(GetDisplayTextId())));
        m_hasMessages = 1;
    }
    // This message and the two after it do not set m_hasMessages, so on their own they do not
    // bring up the message section. AddIsothermResults gives the same reasons, 13382 to 13384,
    // inside the results.
    if (!calc->IsValid(CSinfeltCalc::First))
        AddErrorId(13382);
    // The repeat is fitted in the Sinfelt report and the difference in the other one, so a missing
    // fit is reported just for the type that uses it, and then just when that branch is plotted.
    if (m_plotRepeat && IsSinfelt() && !calc->IsValid(CSinfeltCalc::Repeat))
        AddErrorId(13383);
    if (m_plotDifference && !IsSinfelt() && !calc->IsValid(CSinfeltCalc::Third))
        AddErrorId(13384);
    if (m_showResults && first.GetMetals()) {
        const CMetalAverages averages =
            ComputeMetalAverages(*first.GetMetals(), first.GetAdsorptiveSubsetName(), first.GetAdsorptiveName());
        // Metals without a stoichiometry for the gas are named one by one. The check is made for
        // the first sample, since the results section shows that sample alone.
        for (const CStr& metal : averages.withoutStoichiometry) {
            AddError(CStr(wformat(CStr(13278)) % first.GetAdsorptiveName() % metal));
            m_hasMessages = 1;
        }
    }
    if (count > 1) {
        AddErrorId(1924);
        for (uint16_t i = 1; i < count && i < Datasets; ++i) {
            const CAD& cad = *list.GetAt(i);
            AddFileHeading(cad);
            CSinfeltInput overlayInput;
            BuildCalcInput(overlayInput, cad);
            auto overlay = std::make_shared<CSinfeltCalc>(overlayInput);
            m_calcs.push_back(overlay);
            if (overlay->GetStatus() == 1) {
                AddErrorId(1929);
                // Marks the overlay so that GenerateGraph leaves it out. Its calculation was still
                // pushed above, which keeps later indexes in step with the list.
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
    // Each comparison counts as 0 or 1. With no messages and the other three sections on, the
    // count is 3.
    return (m_hasMessages != 0) + (m_showResults != 0) + (m_showDataTable != 0) + (m_showGraph != 0);
}

CStr CChemStatAnalysisReportType::GetSubReportName(int index) const
{
    const std::u16string base = CStr(GetSubReportBaseName()).Text() + u" ";
    int own = 0;
    // The index is lowered just when a section is enabled, because && stops at a section that is
    // off. With messages and data table off, index 1 fails at the results and drops to 0, skips
    // the table and matches the graph, giving 13409.
    if (m_hasMessages && index-- == 0)
        own = 13407;
    else if (m_showResults && index-- == 0)
        own = 13410;
    else if (m_showDataTable && index-- == 0)
        own = 13408;
    else if (m_showGraph && index-- == 0)
        own = 13409;
    // An index past the last enabled section leaves own at 0, and the base name comes back alone.
    return CStr(own ? base + CStr(own).Text() : base);
}

CReportDataItemBase* CChemStatAnalysisReportType::GenerateSubReport(int index, CChemStatSample*,
                                                                    CReportTypeData& report, const CADList& list,
                                                                    CReportModel& model,
                                                                    CReportDataItemBase* previous)
{
    // Walks the sections in the same order as GetSubReportName, so a name and its content meet at
    // the same index. If no section matches, previous is returned and the chain of items is
    // unchanged.
    if (m_hasMessages && index-- == 0)
        return DoError(report, model, previous);
    if (m_showResults && index-- == 0)
        return GenerateResults(list, previous, report, model);
    if (m_showDataTable && index-- == 0)
        return DataTableRef() ? DataTableRef()(*this, report, list, model, previous)
                              : GenerateDataTable(list, previous, report, model);
    if (m_showGraph && index-- == 0)
        return GenerateGraph(previous, list, report, model);
    return previous;
}

// ---- data table --------------------------------------------------------------------

CReportDataItemBase* CChemStatAnalysisReportType::GenerateDataTable(const CADList& list,
                                                                    CReportDataItemBase* previous,
                                                                    CReportTypeData& report, CReportModel& model)
{
    // The table shows the first sample alone; overlays appear in the graph but not here.
    const CAD* cad = list.GetAt(0);
    if (!cad)
        return previous;
    // The repeat columns appear when at least one repeat row has a quantity other than zero. In
    // these rows m_values[3] is the pressure and m_values[4] the quantity.
    bool repeat = false;
    const CChemStatPressureTable& repeatTable = cad->GetTable(CAD::RepeatTable);
    for (uint16_t i = 0; i < repeatTable.GetCount() && !repeat; ++i)
        repeat = repeatTable.GetAt(i).m_values[4] != 0;
    const bool sinfelt = IsSinfelt();
    // Without a repeat there are three columns: pressure, quantity and marker. The Sinfelt report
    // doubles them to 6, as its repeat has pressures of its own; the difference report adds repeat
    // and difference quantities at the first branch's pressures and has 5.
    const uint16_t columns = repeat ? (sinfelt ? 6 : 5) : 3;
    const CStr pressureUnits = DPressureAbs().GetUnitsText();
    const CStr quantityUnits = DVolumeAds().GetUnitsText();
    auto withUnits = [](int id, const CStr& units) { return CStr(wformat(CStr(id)) % units); };
    auto shownPressure = [](double p) { return DPressureAbs().GetFormatter()->FromInternal(p); };
    auto shownQuantity = [](double q) { return DVolumeAds().GetFormatter()->FromInternal(q); };
    const int bit = cad->GetReportBit(GetKindCode());
    // A row gets its asterisk when its pressure is inside the fit range and its bit for this
    // report kind is not set.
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
        // The clear mask is applied last, so a bit given in both masks ends up off. The arithmetic
        // is done in int, hence the cast back to 8 bits.
        info->flags = uint8_t((info->flags | set) & ~clear);
    };
    // Fills cells that have no value, so that each column still gets one entry per row and the
    // rows stay aligned.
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
            // The difference table may be shorter than the first, and a row with both pressure and
            // quantity at zero counts as not filled. Either way both cells get the empty value.
            const CPressureData* d = i < difference.GetCount() ? &difference.GetAt(i) : nullptr;
            if (!d || (d->m_values[3] == 0 && d->m_values[4] == 0)) {
                table.AddNumber(3, nan);
                table.AddNumber(4, nan);
            } else {
                // The repeat quantity is worked out as first minus difference, not taken from the
                // repeat table, whose rows need not sit at this row's pressure. A first quantity
                // of 5.0 with a difference of 1.2 gives 3.8.
                table.AddNumber(3, shownQuantity(row.m_values[4] - d->m_values[4]));
                table.AddNumber(4, shownQuantity(d->m_values[4]));
            }
        }
    } else {
        // The first branch's columns set flag bit 4 and clear bit 2, and the repeat's do the
        // reverse; the marker columns clear both.
        heading(0, withUnits(13247, pressureUnits), 0, 4, 2);
        heading(1, withUnits(13399, quantityUnits), 1, 4, 2);
        heading(2, CStr(), 2, 0, 6);
        if (repeat) {
            heading(3, withUnits(13218, pressureUnits), 0, 2, 4);
            heading(4, withUnits(13220, quantityUnits), 1, 2, 4);
            heading(5, CStr(), 2, 0, 6);
        }
        // Writes one branch's three cells starting at column c. A missing or blank row still
        // writes all three, or the rows below would move up on that side.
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
        // The two branches may differ in length or lack a partner for a point, so either pointer
        // of a pair may be null; side takes care of that.
        for (const CAD::PointPair& pair : cad->GetPointPairs()) {
            side(0, pair.first);
            if (repeat)
                side(3, pair.repeat);
        }
    }
    // The item is fetched before Release, while the helper still refers to it, and previous stands
    // in if no table was made.
    last = table.GetTable() ? table.GetTable() : previous;
    table.Release();
    if (CReportTextData* note = report.AddTextItem()) {
        note->SetText(CStr(13272));
        note->SetRect(75, 0, 775, 25, true);
        note->SetCentered();
        // The note hangs below the table or, failing that, below the item before it. With nothing
        // above it, its links are cleared. It then becomes the tail that is returned.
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
    const CAD* cad = list.GetAt(0);
    if (!cad)
        return previous;
    const CStr title(IsSinfelt() ? 13345 : 13259);
    CReportDataItemBase* last = previous;
    const MetalTable* metals = cad->GetMetals();
    // Without a metal that shows a percent above zero there is no metal table; a one-row table
    // under the same title takes its place, so the section still has its heading.
    if (metals && HasActiveMetals(*metals)) {
        CReportColumnTable table;
        table.Create(&report, last, title, 9, 75, 775, model);
        AddGasMetalTable(*metals, table, cad->GetAdsorptiveSubsetName(), cad->GetAdsorptiveName());
        if (table.GetTable()) {
            table.GetTable()->SetHoldsResults(true); // its figures go to a workbook as numbers
            last = table.GetTable();
        }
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
    // The averages differ from a metal's own values just when several metals contribute, so the
    // table of averages depends on that flag.
    if (calc.GetInput().flag2) {
        CReportParamTable table;
        CreateChainedParamTable(table, &report, last, CStr(), 75, 775, model);
        table.HideTitle();
        AddValueRowById(table, 13273, DStoichiometryFactor(calc.GetInput().stoichiometry));
        AddValueRowById(table, 13274, DMetalCrossSectArea(calc.GetInput().crossSectionalArea));
        AddValueRowById(table, 13275, DMetalDensity(calc.GetInput().metalDensity));
        if (table.GetTable()) {
            table.GetTable()->SetHoldsResults(true);
            last = table.GetTable();
        }
        table.Release();
    }
    // The titles come in pairs of neighbouring numbers, the first of each for samples that have a
    // free-space state. The first branch uses 13260 with it and 13261 without it.
    const int shift = cad->HasFreeSpaceState() ? 0 : 1;
    const struct {
        int16_t on;
        int kind;
        int titleId;
    } tables[] = {{m_showFirstResults, 0, 13260}, {m_showRepeatResults, 1, 13346}, {m_showDifferenceResults, 2, 13269}};
    // The tables are chained in the order first, repeat, difference, and one that is switched off
    // leaves no gap because last is not moved.
    for (const auto& t : tables) {
        if (!t.on)
            continue;
        CReportParamTable table;
        CreateChainedParamTable(table, &report, last, CStr(t.titleId + shift), 75, 775, model);
        AddIsothermResults(table, t.kind);
        if (table.GetTable()) {
            table.GetTable()->SetHoldsResults(true);
            last = table.GetTable();
        }
        table.Release();
    }
    return last;
}

void CChemStatAnalysisReportType::AddIsothermResults(CReportParamTable& table, int kind) const
{
    static constexpr int kindTitles[3] = {13261, 13347, 13270};
    // The interactive view gets the branch's title as a row inside the table, after a blank row.
    if (CReport::IsInteractive()) {
        table.AddBlankRow();
        table.AddRow(CStr(), CStr(kindTitles[kind < 0 || kind > 2 ? 0 : kind]));
    }
    // kind is the branch the user chose, r the result slot in the calculation. They differ for the
    // Sinfelt difference, which is slot 3, while the difference report uses slot 2.
    const int r = kind == 2 ? (IsSinfelt() ? 3 : 2) : kind;
    const CSinfeltCalc& calc = GetCalc(0);
    // An invalid result ends the table with the reason for its slot, before any figure is asked of
    // the calculation.
    if (!calc.IsValid(r)) {
        static constexpr int reasons[4] = {13382, 13383, 13384, 13385};
        table.AddRowIds(13407, reasons[r < 0 || r > 3 ? 0 : r]);
        return;
    }
    // These two statuses give the same row as a sample without metals, but the uptake or fit rows
    // further down are still added.
    if (calc.GetStatus() == 3 || calc.GetStatus() == 4) {
        table.AddRowIds(13413, 13414);
    } else if (!calc.HasMetalFigures(r)) {
        // No uptake: nothing to spread over the metal.
        for (int label : {13262, 13263, 13264, 13530})
            table.AddRowIds(label, 13415);
    } else {
        table.AddRowId(13262, ValueAndUnits(Plain(4, calc.GetDispersion(r)), CStr(u"%")));
        table.AddRowId(13263, ValueAndUnits(DSurfaceArea(calc.GetMetalAreaPerSample(r)).GetValueText(), CStr(13366)));
        table.AddRowId(13264, ValueAndUnits(DSurfaceArea(calc.GetMetalAreaPerMetal(r)).GetValueText(), CStr(13367)));
        AddCrystalliteRows(table, calc.GetCrystalliteSize(r));
    }
    // Two points are the least that define a line. With fewer, the difference report shows the
    // measured point itself: the pressure goes into the label and the uptake into the value.
    const bool fewPoints = !IsSinfelt() && calc.GetSums(r).GetCount() < 2;
    if (calc.IsSinglePoint() || fewPoints) {
        const DPressureAbs pressure(calc.GetPressure(r));
        const DVolumeAds uptake(calc.GetUptake(r));
        table.AddRow(CStr(wformat(CStr(13271)) % ValueAndUnits(pressure.GetValueText(), pressure.GetUnitsText())),
                     ValueAndUnits(uptake.GetValueText(), uptake.GetUnitsText()));
    } else if (IsSinfelt() && kind == 2) {
        // Slot 3 is shown as an uptake with its own error and gets no intercept, slope or
        // correlation rows.
        const DVolumeAds uptake(calc.GetUptake(3));
        const DVolumeAds error(calc.GetStrongError());
        table.AddRowId(13349, PlusMinus(uptake.GetValueText(), error.GetValueText(), uptake.GetUnitsText()));
    } else {
        AddFitRows(table, calc.GetSums(r));
    }
}

void CChemStatAnalysisReportType::AddCrystalliteRows(CReportParamTable& table, double size) const
{
    // A size cannot be worked out without the metals' densities, so one row of text replaces the
    // sizes.
    if (!GetCalc(0).GetInput().flag1) {
        table.AddRow(CStr(13276), CStr());
        return;
    }
    // The rows are multiples of ten times the given size. A size of 0.5 makes s 5, so the rows
    // show 30 and 25, and a geometry factor of 3 adds one of 15, all before conversion to display
    // units.
    const double s = 10 * size;
    auto row = [&](const CStr& label, double value) {
        const DThickness thickness(value);
        table.AddRow(label, ValueAndUnits(thickness.GetValueText(), thickness.GetUnitsText()));
    };
    row(CStr(wformat(u"%s (%s):") % CStr(13530) % CStr(13532)), 6 * s);
    row(CStr(wformat(u"%s (%s):") % CStr(13530) % CStr(13531)), 5 * s);
    // The exact comparison works because 1.0 is assigned as a literal by SetDefaults and ReadBody,
    // not computed.
    if (m_geometryFactor != 1.0)
        row(CStr(wformat(u"%s (%g V/A):") % CStr(13530) % m_geometryFactor), m_geometryFactor * s);
}

namespace analysis_report_cpp {
// Declared ahead because AddFitRows needs both conversions and their definitions stand with the
// graph functions further down.
double AnalysisShownPressure(double internal);
double AnalysisShownQuantity(double internal);
} // namespace analysis_report_cpp

void CChemStatAnalysisReportType::AddFitRows(CReportParamTable& table, const CLinRegSums& sums)
{
    const DVolumeAds intercept(sums.Intercept());
    // Rounding can leave a variance slightly below zero, and its square root would be NaN. The
    // lower bound of 0 turns that into an error of 0; the slope's error gets the same treatment.
    const DVolumeAds interceptError(std::sqrt(std::max(0.0, sums.InterceptVarianceFactor())));
    table.AddRowId(13266, PlusMinus(intercept.GetValueText(), interceptError.GetValueText(), intercept.GetUnitsText()));
    // The slope in the units the intercept and the graph's line are shown in:
    // the quantity per pressure unit, named.
    const double unitPressure = analysis_report_cpp::AnalysisShownPressure(1.0);
    // Converts the quantity and divides by what one internal pressure unit shows as. If that is
    // 0.133 and quantities show unchanged, an internal slope of 0.002 becomes about 0.015. This
    // relies on both conversions being plain factors without an offset.
    const auto perShownPressure = [unitPressure](double internal) {
        return unitPressure != 0 ? analysis_report_cpp::AnalysisShownQuantity(internal) / unitPressure : 0.0;
    };
    const CStr slopeUnits(wformat(u"(%s)/%s") % intercept.GetUnitsText() % DPressureAbs().GetUnitsText());
    const double slope = perShownPressure(sums.Slope());
    const double slopeError = perShownPressure(std::sqrt(std::max(0.0, sums.SlopeVarianceFactor())));
    // One count of decimals is used for slope and error, so their digits line up and can be
    // compared directly.
    const int decimals = SlopeDecimals(slope, slopeError);
    table.AddRowId(13267, PlusMinus(Plain(decimals, slope), Plain(decimals, slopeError), slopeUnits));
    table.AddRowId(13268, Plain(6, sums.Correlation()));
}

// ---- graphs ------------------------------------------------------------------------

namespace analysis_report_cpp {

// The formatter is fetched at each call and not kept, so the result goes with the formatter in
// force at that moment.
double AnalysisShownPressure(double internal) { return DPressureAbs().GetFormatter()->FromInternal(internal); }
double AnalysisShownQuantity(double internal) { return DVolumeAds().GetFormatter()->FromInternal(internal); }

// A line of quantity against pressure in display units: the slope as a
// quantity per displayed pressure unit, the intercept as a quantity.
std::pair<double, double> AnalysisShownLine(const CLinRegSums& sums)
{
    // The same conversion as in AddFitRows, so the drawn line and the printed slope agree.
    const double unitPressure = AnalysisShownPressure(1.0);
    const double slope = unitPressure != 0 ? AnalysisShownQuantity(sums.Slope()) / unitPressure : 0;
    return {slope, AnalysisShownQuantity(sums.Intercept())};
}

void AnalysisFillColumns(CDataSetColumn* x, CDataSetColumn* y, const CSinfeltCalc::PointList& points)
{
    if (x)
        x->Clear();
    if (y)
        y->Clear();
    for (const auto& [p, q] : points) {
        const double shown = AnalysisShownPressure(p);
        // A point whose displayed pressure is zero is skipped before either column is touched, so
        // x and y keep the same length and stay paired.
        if (shown == 0)
            continue;
        NChemiGraph::AppendValue(x, shown);
        NChemiGraph::AppendValue(y, AnalysisShownQuantity(q));
    }
}

} // namespace analysis_report_cpp

void CChemStatAnalysisReportType::AddAxisTitles(CRSGraphAxisData* x, CRSGraphAxisData* y, bool freeSpaceState)
{
    if (x)
        x->m_title = CStr(wformat(CStr(13251)) % DPressureAbs().GetUnitsText());
    // The title text depends on whether the quantities come with a free-space state; the units are
    // those in force when the title is made.
    if (y)
        y->m_title = CStr(wformat(CStr(freeSpaceState ? 13253 : 13252)) % DVolumeAds().GetUnitsText());
}

CRSGraphCurveData* CChemStatAnalysisReportType::AddPointsCurve(CReportModel& model, CRSGraphCurveData* parent,
                                                               CReportGraphData& graph,
                                                               const CSinfeltCalc::PointList& points,
                                                               const CStr& title) const
{
    // No points means no curve, so callers have to test the result for null before styling it.
    if (points.empty())
        return nullptr;
    CDataSetColumn* x = NChemiGraph::NewNamedColumn(model, CStr(1859));
    CDataSetColumn* y = NChemiGraph::NewNamedColumn(model, CStr(1858));
    AnalysisFillColumns(x, y, points);
    CRSGraphCurveData* curve = nullptr;
    if (parent) {
        auto twin = std::make_unique<CRSGraphCurveData>();
        twin->BindColumn(0, x, NChemiGraph::XAxis);
        twin->BindColumn(1, y, NChemiGraph::YAxis);
        // The raw pointer is taken before the unique_ptr is moved into the parent, since twin is
        // empty afterwards. The parent receives the ownership, and curve is just used to set the
        // style.
        curve = twin.get();
        parent->LinkTwin(std::move(twin));
    } else {
        curve = graph.AddCurve(CStr(), x, NChemiGraph::XAxis, y, NChemiGraph::YAxis);
    }
    if (!curve)
        return nullptr;
    curve->m_smooth = 1;
    curve->m_lineStyle = 0;
    curve->SetTitle(title);
    return curve;
}

void CChemStatAnalysisReportType::AddFitLine(const CLinRegSums& sums, CReportGraphData& graph, int colorIndex)
{
    // One point defines no line, so fewer than two leave the graph without one.
    if (sums.GetCount() < 2)
        return;
    const auto [slope, intercept] = AnalysisShownLine(sums);
    if (CRSGraphOverlayData* line = graph.AddOverlayLine(slope, intercept, NChemiGraph::XAxis, NChemiGraph::YAxis)) {
        // The caller passes the index it used for the points, so line and points start from the
        // same default colour.
        line->m_color = GetDefaultCurveColor(colorIndex);
        line->m_visible = 1;
    }
}

CReportDataItemBase* CChemStatAnalysisReportType::GenerateGraph(CReportDataItemBase* previous, const CADList& list,
                                                                CReportTypeData& report, CReportModel& model)
{
    const CAD* first = list.GetAt(0);
    // With no branch to plot no graph item is made, and the item before stays the tail of the
    // chain.
    if (!first || !(m_plotFirst || m_plotRepeat || m_plotDifference))
        return previous;
    const bool sinfelt = IsSinfelt();
    CReportGraphData* graph = NChemiGraph::AddGraphItem(report, CStr(sinfelt ? 13277 : 13250), previous, 2);
    if (!graph)
        return previous;
    CRSGraphAxisData* x = NChemiGraph::AddGraphAxis(*graph, true, CStr());
    CRSGraphAxisData* y = NChemiGraph::AddGraphAxis(*graph, false, CStr());
    // The user's limits are stored in internal units and converted here, as the plotted points
    // are. With automatic scaling the stored limits are not used.
    if (x) {
        if (m_plot.m_autoX)
            NChemiGraph::ScaleAxis(*x, 0, 1, 0, 0);
        else
            NChemiGraph::ScaleAxis(*x, 0, 0, AnalysisShownPressure(m_plot.m_xMin), AnalysisShownPressure(m_plot.m_xMax));
    }
    if (y) {
        if (m_plot.m_autoY)
            NChemiGraph::ScaleAxis(*y, 0, 1, 0, 0);
        else
            NChemiGraph::ScaleAxis(*y, 0, 0, AnalysisShownQuantity(m_plot.m_yMin), AnalysisShownQuantity(m_plot.m_yMax));
    }
    AddAxisTitles(x, y, first->HasFreeSpaceState());
    const bool lines = m_plot.m_display0 != 0;
    const bool points = m_plot.m_display1 != 0;

    const uint16_t count = GetOverlayCount(list);
    // Several samples are told apart by colour, so here a sample has one colour and marker for its
    // branches. The single-sample path after this block gives the branches different colours
    // instead.
    if (count > 1 && UsesOverlays()) {
        const uint8_t drawType = NChemiGraph::DrawTypeOf(lines, points);
        for (uint16_t i = 0; i < count && i < Datasets; ++i) {
            if (m_overlayFailed[i])
                continue;   // its colour stays unused
            const CSinfeltCalc& calc = GetCalc(i);
            const CSinfeltInput& in = calc.GetInput();
            const CStr label = list.GetAt(i)->GetTitle();
            // Colour and marker come from the list index and not from a running count, so a sample
            // keeps its colour when one before it has failed.
            const uint32_t colour = GetDefaultCurveColor(i);
            auto style = [&](CRSGraphCurveData* curve, uint8_t type) {
                curve->m_color = colour;
                curve->m_drawType = type;
                curve->m_marker = uint8_t(i);
                curve->m_visible = 1;
            };
            // The first curve made for a sample becomes the parent, and its later branches are
            // attached to it as twins. It is reset for each sample, so twins never cross samples.
            CRSGraphCurveData* parent = nullptr;
            if (m_plotFirst) {
                if (CRSGraphCurveData* curve = AddPointsCurve(model, nullptr, *graph, in.usable[0], label)) {
                    style(curve, drawType);
                    parent = curve;
                }
                AddFitLine(calc.GetSums(CSinfeltCalc::First), *graph, i);
            }
            if (m_plotRepeat) {
                // The sample's title goes to the first branch that is switched on; later branches
                // carry the branch's name instead.
                const CStr title = m_plotFirst ? CStr(13369) : label;
                if (CRSGraphCurveData* curve = AddPointsCurve(model, parent, *graph, in.usable[1], title)) {
                    style(curve, drawType);
                    // If the first branch gave no curve, the repeat takes its place as the parent
                    // for the difference.
                    if (!parent)
                        parent = curve;
                }
                if (sinfelt)
                    AddFitLine(calc.GetSums(CSinfeltCalc::Repeat), *graph, i);
            }
            if (m_plotDifference && !sinfelt) {
                const CStr title = (m_plotFirst || m_plotRepeat) ? CStr(13370) : label;
                // The difference is drawn from its extrapolation points with a fixed draw type,
                // whatever the choice of lines and points.
                if (CRSGraphCurveData* curve = AddPointsCurve(model, parent, *graph, in.extrapolation[2], title))
                    style(curve, 2);
                AddFitLine(calc.GetSums(CSinfeltCalc::Third), *graph, i);
            }
        }
        return graph;
    }

    const CSinfeltCalc& calc = GetCalc(0);
    const CSinfeltInput& in = calc.GetInput();
    // Set: colour index, pale or not, draw type, marker, shown.
    auto add = [&](const CSinfeltCalc::PointList& set, const CStr& title, int colourIndex, bool pale, uint8_t type,
                   uint8_t marker, bool shown) {
        // Curves of type 1 are shown with the lines option and those of type 2 with the points
        // option. A set that is switched off is still added, just not visible.
        CRSGraphCurveData* curve = AddPointsCurve(model, nullptr, *graph, set, title);
        if (!curve)
            return;
        const uint32_t colour = GetDefaultCurveColor(colourIndex);
        curve->m_color = pale ? DesaturateColor(colour, 0.5f) : colour;
        curve->m_drawType = type;
        curve->m_marker = marker;
        curve->m_visible = shown ? 1 : 0;
    };
    // The extrapolation points and the fit line go in at full colour, as they belong together. The
    // pale usable and kept sets of the same branch are added after these groups.
    if (m_plotFirst) {
        add(in.extrapolation[0], CStr(13255), 0, false, 2, 1, points);
        AddFitLine(calc.GetSums(CSinfeltCalc::First), *graph, 0);
    }
    if (m_plotRepeat) {
        add(in.extrapolation[1], CStr(13256), 1, false, 2, 2, points);
        if (sinfelt)
            AddFitLine(calc.GetSums(CSinfeltCalc::Repeat), *graph, 1);
    }
    if (m_plotDifference && !sinfelt) {
        // The difference has this one set of points and its line; it gets no pale curves like
        // those of the two measured branches below.
        add(in.extrapolation[2], CStr(13257), 2, false, 2, 3, points);
        AddFitLine(calc.GetSums(CSinfeltCalc::Third), *graph, 2);
    }
    if (m_plotFirst) {
        // The usable points draw the connecting line without a title, and the kept points carry
        // the title and the marker.
        add(in.usable[0], CStr(), 0, true, 1, 9, lines);
        add(in.kept[0], CStr(13254), 0, true, 2, 0, points);
    }
    if (m_plotRepeat) {
        add(in.usable[1], CStr(), 1, true, 1, 9, lines);
        add(in.kept[1], CStr(13258), 1, true, 2, 0, points);
    }
    return graph;
}

void CChemStatAnalysisReportType::BuildInteractiveGraph(CReportModel& model, CReportGraphData& graph,
                                                        const CADList& list)
{
    // Makes the curves first, two or three per sample, because the refresh just fills curves that
    // exist.
    AddInteractiveCurves(model, graph, list, IsSinfelt() ? 2 : 3);
    RefreshInteractiveGraph(graph, list);
}

void CChemStatAnalysisReportType::RefreshInteractiveGraph(CReportGraphData& graph, const CADList& list)
{
    AddAxisTitles(graph.FindAxis(NChemiGraph::XAxis), graph.FindAxis(NChemiGraph::YAxis), false);
    const bool sinfelt = IsSinfelt();
    const int kinds = sinfelt ? 2 : 3;
    const auto& curves = graph.GetCurves();
    for (uint16_t i = 0; i < GetOverlayCount(list); ++i) {
        const CSinfeltCalc& calc = GetCalc(i);
        const CSinfeltInput& in = calc.GetInput();
        for (int k = 0; k < kinds; ++k) {
            // Curves lie sample by sample with the branches side by side, and AddInteractiveCurves
            // must create them in that order. In the difference report, sample 1 with k = 2 is
            // curve 1 * 3 + 2 = 5.
            const size_t n = size_t(i) * size_t(kinds) + size_t(k);
            // Fewer curves than samples ends the refresh, since later positions would be past the
            // end too.
            if (n >= curves.size())
                return;
            CRSGraphCurveData& curve = *curves[n];
            // The curve keeps its columns and gets new contents, so styles set on it are not lost.
            // Its twin holds the kept points.
            AnalysisFillColumns(curve.GetBinding(0).column, curve.GetBinding(1).column, in.extrapolation[k]);
            if (CRSGraphCurveData* twin = curve.GetTwin())
                AnalysisFillColumns(twin->GetBinding(0).column, twin->GetBinding(1).column, in.kept[k]);
            // Fit lines belong to the first sample alone; overlays get their points refreshed and
            // nothing more.
            if (i != 0)
                continue;
            // The first always has its line; the repeat only when
            // extrapolated, the difference only in the difference report.
            const bool fitted = k == 0 || (k == 1 && sinfelt) || (k == 2 && !sinfelt);
            const CLinRegSums& sums = calc.GetSums(k);
            if (!fitted || sums.GetCount() < 2) {
                // A line that no longer has a fit is hidden and not removed, so its colour is
                // still there when a later refresh can fit it again.
                if (CRSGraphOverlayData* line = curve.GetOverlayLine())
                    line->m_visible = 0;
                continue;
            }
            const auto [slope, intercept] = AnalysisShownLine(sums);
            // The colour is read before SetOverlayLine, which sets the line anew, and is put back
            // afterwards. A curve without a line yet gets a paler shade of its own colour.
            const uint32_t colour = curve.GetOverlayLine() ? curve.GetOverlayLine()->m_color
                                                           : DesaturateColor(curve.m_color, 0.4f);
            if (CRSGraphOverlayData* line = curve.SetOverlayLine(slope, intercept)) {
                line->m_color = colour;
                line->m_visible = 1;
            }
        }
    }
}
