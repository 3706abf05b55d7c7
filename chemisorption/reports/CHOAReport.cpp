/*
 * Builds the heat of adsorption report from several samples measured at different temperatures.
 * The constructor lays out samples and empty isosteres from the set-up, Compute fills them from
 * the sample files and fits them, and GenerateReport turns the result into a model and opens it.
 * Compute has to succeed before GenerateReport, because the tables and graphs only read the fitted
 * isosteres. Samples and isosteres are matched to the set-up by position, so their order must not
 * change while files are being read.
 */
#include "chemisorption/reports/CHOAReport.h"
#include "chemisorption/reports/CHOASetupCopy.h"

#include <cmath>
#include <ctime>

#include "services/CDefaults.h"
#include "services/IMainFrame.h"
#include "adsorptives/ChemiQuantities.h"
#include "files/CFileSubsystem.h"
#include "forms/CContainer.h"
#include "forms/CMMFormDialog.h"
#include "foundation/CBaseUnits.h"
#include "foundation/CLogger.h"
#include "foundation/CTimeStamp.h"
#include "foundation/CUnitsType.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "adsorptives/CPressureTableBase.h"
#include "adsorptives/GasAdsIsothermLink.h"
#include "platform/app/Application.h"
#include "reports/CReportColumnTable.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportHeaderData.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeBase.h"
#include "reports/CReportTypeData.h"
#include "reports/OpenReportFrame.h"
#include "files/CReportDest.h"

namespace {
constexpr int kHoaSampleOpenMode = 9;
constexpr int32_t kHoaXAxis = 1, kHoaYAxis = 2;
constexpr uint32_t kHoaFitLineColour = 255u << 16; // pure blue
constexpr int32_t kHoaLinkAfter = 6;

double HoaShownQuantity(double internal) { return GetDVolumeAdsFormatter().FromInternal(internal); }
double HoaShownHeat(double internal) { return GetDHeatOfAdsorptionFormatter().FromInternal(internal); }

// A column's number format from a formatter's.
void HoaApplyNumberFormat(STableColumnInfo& info, const SNumberFormat& f)
{
    switch (f.mode) {
    case 1: info.formatKind = STableColumnInfo::KindExponent; break;
    case 2: info.formatKind = STableColumnInfo::KindGeneral; break;
    // The range format brings its own digits, so this case returns before the common digits are
    // set below.
    case 3: info.SetRangeFormat(f.precision, f.fixedUpper, f.fixedLower, f.sciPrecision); return;
    default: info.formatKind = STableColumnInfo::KindFixed; break;
    }
    info.digits = f.precision;
}

void HoaApplyFixed(STableColumnInfo& info, int digits)
{
    info.formatKind = STableColumnInfo::KindFixed;
    info.digits = digits;
}

void HoaApplyGrid(CRSGraphAxisData& axis, bool horizontal)
{
    // Without a defaults object the axis keeps the grid it already has.
    if (const CDefaults* defaults = CDefaults::Get())
        horizontal ? defaults->ApplyHorzGrid(axis) : defaults->ApplyVertGrid(axis);
}
} // namespace

// --- samples and set-up ------------------------------------------------------------

double CHOASampleData::GetQuantity(int n) const
{
    // An index outside the list, negative ones included, gives the formatter's default value and
    // not an error.
    return n >= 0 && size_t(n) < m_quantities.size() ? m_quantities[size_t(n)]
                                                     : GetDVolumeAdsFormatter().GetDefaultValue();
}

bool CHOASetup::IsQuantitySelected(int j) const
{
    // A quantity needs at least two samples that use it, since one sample gives a single point and
    // no line. Counting stops at the second user.
    int users = 0;
    for (int i = 0; i < GetSampleCount(); ++i)
        if (UsesQuantity(i, j) && ++users >= 2)
            return true;
    return false;
}

namespace NHOA {
void MakeIsosteres(const CHOASetup& setup, CHOAIsostereTable& isosteres)
{
    // Isosteres are appended in the order of the selected quantities, with no gap for the others.
    // If quantities 0 and 2 are selected, quantity 2 gets isostere 1; AddIsotherm counts in the
    // same way to find it.
    isosteres.Clear();
    for (int j = 0; j < setup.GetQuantityCount(); ++j)
        if (setup.IsQuantitySelected(j))
            isosteres.Append(CHOAIsostere(setup.GetQuantity(j)));
}

CStr UnitsLabelOfQuantity() { return GetBaseUnits().BuildUnitsLabel(CUnitsList(GasAmountAdsorbed_T::Instance()), true); }
// The isosteres take ln P of the pressures in the user's pressure unit.
CStr UnitsLabelOfPressure() { return GetDPressureAbsFormatter().GetUnitsLabel(); }

CStr UnitsLabelOfHeat() { return GetDHeatOfAdsorptionFormatter().GetUnitsLabel(); }
} // namespace NHOA

CHOAReport::CHOAReport(const CHOASetup& setup) : m_setup(setup)
{
    // Sample i here stays sample i of the set-up, which AddIsotherm needs when it asks the set-up
    // about a sample index. Each sample keeps only the quantities it uses, in set-up order.
    for (int i = 0; i < setup.GetSampleCount(); ++i) {
        CHOASampleData sample(setup.GetSampleFile(i), setup.GetSampleTemperature(i));
        for (int j = 0; j < setup.GetQuantityCount(); ++j)
            if (setup.UsesQuantity(i, j))
                sample.AddQuantity(setup.GetQuantity(j));
        m_samples.push_back(std::move(sample));
    }
    NHOA::MakeIsosteres(setup, m_isosteres);
}

CHOAReport::~CHOAReport() = default;

void CHOAReport::ShowErrors(const std::vector<CStr>& errors) const
{
    // The collected texts appear in one message, a line for each, so several unreadable files do
    // not open a box each.
    if (errors.empty())
        return;
    std::u16string text;
    for (const CStr& e : errors)
        text += e.Text() + u"\n";
    CUserMessage().Error(CStr(text), Owner());
}

// --- computation --------------------------------------------------------------------

bool CHOAReport::SaysWhenNoSample() const
{
    if (!m_samples.empty())
        return true;
    CUserMessage().ErrorById(TextNoSample, Owner());
    return false;
}

bool CHOAReport::Compute()
{
    if (!SaysWhenNoSample())
        return false;
    std::vector<CStr> errors;
    CFileSubsystem* files = CFileSubsystem::Get();
    // A sample that cannot be read does not stop the others; it just adds no points, and isosteres
    // left with fewer than two points are dropped afterwards.
    for (size_t i = 0; i < m_samples.size(); ++i) {
        const CFileSpec& file = m_samples[i].GetFile();
        if (files && files->IsFamilyGroup1File(file))
            continue;
        ReadSample(file, m_isosteres, int(i), errors);
    }
    ShowErrors(errors);
    // Fitting has to wait until the last sample is read. It removes isosteres, which shifts the
    // positions by which AddIsotherm finds them.
    NHOA::FitIsosteres(m_isosteres);
    // A lone isostere is fitted too, or dropped without points: a report
    // never shows a heat of 0 for a quantity it could not compute.
    NHOA::FitLoneIsostere(m_isosteres);
    if (m_isosteres.GetCount() == 0) {
        CUserMessage().ErrorById(TextNoIsostere, Owner());
        return false;
    }
    if (m_samples.size() > 1)
        return true;
    CUserMessage().ErrorById(TextOneSample, Owner());
    return false;
}

bool CHOAReport::ReadSample(const CFileSpec& file, CHOAIsostereTable& isosteres, int sampleIndex,
                            std::vector<CStr>& errors)
{
    const CFileSpec listed = size_t(sampleIndex) < m_samples.size() ? m_samples[size_t(sampleIndex)].GetFile() : file;
    // Problems with finding or opening the file go into the errors list for the joint message,
    // while unsaved changes and too few points are reported at once.
    if (!file.FileExists()) {
        errors.emplace_back(wformat(CStr(TextFileMissing)) % file.GetFullPath());
        return false;
    }
    std::unique_ptr<CGasAdsIsothermSample> sample = OpenGasAdsIsothermSample(file, kHoaSampleOpenMode);
    if (!sample) {
        errors.emplace_back(wformat(CStr(TextNotOpened)) % file.GetFullPath());
        return false;
    }
    // A sample that is open in a window with unsaved changes is refused, so the report is not made
    // from data that differs from what the user sees there.
    if (IMainFrame* frame = IMainFrame::Get())
        if (CContainer* container = frame->FindContainerForFile(file); container && container->IsModified()) {
            CUserMessage().ErrorById(TextUnsaved, Owner());
            return false;
        }
    const int n = sample->GetAdsorptionPointCount();
    // A single point gives no interval in which a pressure could be searched for, so at least two
    // are needed.
    if (n <= 1) {
        CUserMessage().Error(CStr(wformat(CStr(TextFewPoints)) % listed.GetFullPath()), Owner());
        return false;
    }
    if (sample->FillIsotherm() == 1) {
        const CStr text(wformat(u"%s: %s") % listed.GetFullPath() % sample->GetPressureCaption(1));
        CUserMessage().Error(text, Owner());
        errors.push_back(text);
        return false;
    }
    if (const int r = BuildIsosteres(isosteres, sample->KeptPoints(), sampleIndex, n)) {
        errors.emplace_back(wformat(CStr(r + 1)) % listed.GetFullPath());
        return false;
    }
    return true;
}

int CHOAReport::BuildIsosteres(CHOAIsostereTable& isosteres, const CPressureTableBase& table, int sampleIndex, int n)
{
    // The kept points are split into two parallel arrays, pressure from value 3 and quantity from
    // value 4 of each row, as FindPressureAtQuantity expects them. The caller passes the count n,
    // which must not exceed the rows in the table.
    std::vector<double> P(size_t(n > 0 ? n : 0)), V(P.size());
    for (int k = 0; k < n; ++k) {
        const CPressureData& row = table.GetAt(uint16_t(k));
        P[size_t(k)] = row.m_values[3];
        V[size_t(k)] = row.m_values[4];
    }
    const size_t m = size_t(sampleIndex) < m_samples.size() ? m_samples[size_t(sampleIndex)].GetQuantities().size() : 0;
    const int c = AddIsotherm(isosteres, P, V, sampleIndex);
    // Targets below the first point are counted too, so a count of 0 with quantities asked for
    // means that the first of them already lies above the isotherm. 0 as the answer means success;
    // if only later quantities lie too high, that is not reported.
    return c == 0 && m > 0 ? TextAboveIsotherm : 0;
}

int CHOAReport::AddIsotherm(CHOAIsostereTable& isosteres, const std::vector<double>& P, const std::vector<double>& V,
                            int sampleIndex)
{
    // An unknown sample, or one without quantities or points, adds nothing and counts as 0
    // quantities handled.
    if (sampleIndex < 0 || size_t(sampleIndex) >= m_samples.size())
        return 0;
    const CHOASampleData& sample = m_samples[size_t(sampleIndex)];
    const std::vector<double>& Q = sample.GetQuantities();
    if (Q.empty() || P.empty())
        return 0;
    std::vector<double> out(Q.size(), 0.0);
    const int c = NHOA::FindPressureAtQuantity(int(P.size()), P.data(), V.data(), int(Q.size()), Q.data(), out.data());
    const double T = sample.GetTemperature();
    // Two counters run beside j: k counts the quantities this sample uses and indexes out, while s
    // counts the selected ones and indexes the isosteres. If the sample uses quantities 0, 2 and
    // 3, and 0, 1 and 3 are selected, then quantity 3 takes out[2] and goes to isostere 2. The
    // loop ends once the c pressures found are used up.
    int k = 0, s = 0;
    for (int j = 0; j < m_setup.GetQuantityCount() && k < c; ++j) {
        const bool used = m_setup.UsesQuantity(sampleIndex, j);
        const bool selected = m_setup.IsQuantitySelected(j);
        if (used) {
            const double p = out[size_t(k++)];
            // A pressure of 0 marks a quantity below the isotherm's first point and has no
            // logarithm, so it is left out. The pressure is converted before the logarithm is
            // taken, which makes the fitted intercept belong to the display unit named in the
            // table heading.
            if (selected && p > 0 && s < isosteres.GetCount())
                NHOA::AddIsosterePoint(isosteres[uint16_t(s)], T, GetDPressureAbsFormatter().FromInternal(p));
        }
        // This must advance even when the sample does not use the quantity, or every later point
        // would land in the wrong isostere.
        if (selected)
            ++s;
    }
    return c;
}

// --- report -------------------------------------------------------------------------

CStr CHOAReport::GetSubReportName(int kind)
{
    switch (kind) {
    case CHOASetup::ResultsTable: return CStr(TextTableTitle);
    case CHOASetup::IsostereGraph: return CStr(TextIsostereGraph);
    case CHOASetup::HeatGraph: return CStr(TextHeatGraph);
    default: return CStr();
    }
}

void CHOAReport::FillHeader(CReportHeaderData* header)
{
    if (!header)
        return;
    // The header details are changed in a local copy, so the time of this report does not end up
    // in the set-up.
    CHOAHeaderInfo info = m_setup.GetHeaderInfo();
    CTimeStamp now;
    now.SetFromTime64(int64_t(std::time(nullptr)));
    info.dateTime = now.FormatLocale();
    header->SetHeaderText(info.headerText);
    header->SetTopTextShown(info.headerTextFlag != 0);
    // The graphic's name is tried as it stands first; if no such file exists, the program folder
    // is put in front of it. The second name is not checked here.
    CFileSpec graphic(info.graphicFile);
    if (!graphic.FileExists())
        if (const CDefaults* defaults = CDefaults::Get())
            graphic = CFileSpec(CStr(defaults->GetProgramFolder().Text() + info.graphicFile.Text()));
    header->SetImageFile(graphic.GetFullPath());
    header->SetLogoShown(info.graphicFlag != 0);
    header->SetImageSize(info.bitmapHeight, info.bitmapWidth);
    header->SetProgramCell(ApplicationName());
    header->SetPageCell(1);
    header->AddInfoPair(CStr(TextReportTime), info.dateTime);
}

CReportDataItemBase* CHOAReport::GenerateSubReport(int kind, CReportModel* model, CReportTypeData* report,
                                                   CReportDataItemBase* previous)
{
    // An unknown kind adds nothing and hands back the previous item, so the chain of items stays
    // intact.
    switch (kind) {
    case CHOASetup::ResultsTable: return BuildResultsTable(model, report, previous, m_isosteres, 0);
    case CHOASetup::IsostereGraph: return BuildIsostereGraph(model, report, previous);
    case CHOASetup::HeatGraph: return BuildHeatGraph(model, report, previous);
    default: return previous;
    }
}

CReportDataItemBase* CHOAReport::BuildResultsTable(CReportModel* model, CReportTypeData* report,
                                                   CReportDataItemBase* previous, const CHOAIsostereTable& isosteres,
                                                   int titleId)
{
    if (!model || !report)
        return previous;
    CReportColumnTable table;
    CReportDataItemBase* last = previous;
    table.CreateTitled(true, report, last, CStr(titleId != 0 ? titleId : int(TextTableTitle)), 5, 75, 775, *model);
    for (uint16_t i = 0; i < isosteres.GetCount(); ++i) {
        const CHOAIsostere& isostere = isosteres[i];
        // Quantity and heat are converted to display units, while slope and intercept are shown as
        // fitted, since their points were already built from display pressures and kelvin.
        table.AddNumber(0, HoaShownQuantity(isostere.quantity));
        table.AddNumber(1, isostere.fit.slope);
        table.AddNumber(2, isostere.fit.intercept);
        table.AddNumber(3, HoaShownHeat(isostere.GetHeat()));
        table.AddNumber(4, HoaShownHeat(isostere.GetHeatError()));
    }
    // Each heading names its units: the slope of ln P over 1/T in kelvin, the
    // intercept as ln P of the pressure unit, the heat (minus the slope
    // times the gas constant, positive when adsorption gives off heat) and
    // its standard error in the heat's unit.
    const CStr heat = NHOA::UnitsLabelOfHeat();
    const CStr headings[5] = {CStr(wformat(CStr(TextQuantityHeading)) % NHOA::UnitsLabelOfQuantity()),
                              CStr(TextSlopeHeading), CStr(wformat(CStr(TextInterceptHeading)) % NHOA::UnitsLabelOfPressure()),
                              CStr(wformat(CStr(TextHeatHeading)) % heat), CStr(wformat(CStr(TextHeatErrorHeading)) % heat)};
    for (int c = 0; c < 5; ++c) {
        table.SetHeading(c, headings[c]);
        STableColumnInfo* info = table.GetColumnInfo(c);
        if (!info)
            continue;
        // Slopes are large numbers in kelvin, so one decimal is enough: a heat of 40 kJ/mol
        // belongs to a slope of about -4810.9. The intercept is a logarithm and gets three
        // decimals. Both heat columns share the heat's own format.
        switch (c) {
        case 0: HoaApplyNumberFormat(*info, GetDVolumeAdsFormatter().GetFormatA()); break;
        case 1: HoaApplyFixed(*info, 1); break;
        case 2: HoaApplyFixed(*info, 3); break;
        default: HoaApplyNumberFormat(*info, GetDHeatOfAdsorptionFormatter().GetFormatA()); break;
        }
        // Bit 4 is set and bit 2 cleared while the other bits stay as they are; flags of 3 become
        // 5.
        info->flags = uint8_t((info->flags | 4) & ~2);
    }
    // If no table came about, the item before it is returned, so that the next item can still be
    // linked to something.
    return table.GetTable() ? static_cast<CReportDataItemBase*>(table.GetTable()) : last;
}

CReportGraphData* CHOAReport::AddGraph(CReportTypeData* report, CReportDataItemBase* previous, int titleId,
                                       const CStr& xTitle, const CStr& yTitle)
{
    // A null result covers both a missing report and a graph that could not be added; the callers
    // then return the previous item.
    CReportGraphData* graph = report ? report->AddGraphItem() : nullptr;
    if (!graph)
        return nullptr;
    graph->SetRect(30, 0, 775, 600, true);
    // The link places the graph after the previous item; the first item of a sub-report has none.
    if (previous)
        graph->LinkTo(previous, kHoaLinkAfter);
    graph->SetTitle(CStr(titleId));
    graph->SetLegendStyle(2);
    // An axis that could not be added is passed over, and the graph is still returned without its
    // grid settings.
    if (CRSGraphAxisData* x = graph->AddAxis(CRSGraphAxisData::Bottom, kHoaXAxis, xTitle))
        HoaApplyGrid(*x, true);
    if (CRSGraphAxisData* y = graph->AddAxis(CRSGraphAxisData::Left, kHoaYAxis, yTitle))
        HoaApplyGrid(*y, false);
    return graph;
}

CReportDataItemBase* CHOAReport::BuildIsostereGraph(CReportModel* model, CReportTypeData* report,
                                                    CReportDataItemBase* previous)
{
    // The axis title names the display unit of pressure, the same unit in which AddIsotherm took
    // the logarithms.
    CReportGraphData* graph = model ? AddGraph(report, previous, TextIsostereGraph, CStr(TextInverseTemperature),
                                               CStr(wformat(CStr(TextLnPressure)) % NHOA::UnitsLabelOfPressure()))
                                    : nullptr;
    if (!graph)
        return previous;
    // The curves get no title and share colour index 0, so they differ only by their position and
    // their fitted line.
    for (uint16_t i = 0; i < m_isosteres.GetCount(); ++i)
        AddIsostereCurve(m_isosteres[i], *model, *graph, kHoaXAxis, kHoaYAxis, 0, 0);
    return graph;
}

CReportDataItemBase* CHOAReport::BuildHeatGraph(CReportModel* model, CReportTypeData* report,
                                                CReportDataItemBase* previous)
{
    CReportGraphData* graph =
        model ? AddGraph(report, previous, TextHeatGraph,
                         CStr(wformat(CStr(TextQuantityAxis)) % NHOA::UnitsLabelOfQuantity()),
                         CStr(wformat(CStr(TextHeatAxis)) % NHOA::UnitsLabelOfHeat()))
              : nullptr;
    if (!graph)
        return previous;
    // All isosteres together form one curve here, with one point for each quantity.
    AddHeatCurve(m_isosteres, *model, *graph, kHoaXAxis, kHoaYAxis, 0, TextHeatCurve);
    return graph;
}

namespace {
CRSGraphCurveData* HoaAddStyledCurve(CReportModel& model, CReportGraphData& graph, const std::vector<double>& x,
                                  const std::vector<double>& y, int32_t xAxis, int32_t yAxis, int colourIndex,
                                  const CStr& title)
{
    // The values are copied into columns of the model, which belong to it and not to this
    // function. x and y must have the same length, as each pair is one point; both callers fill
    // them side by side.
    CDataSetColumn* xs = model.NewColumn();
    CDataSetColumn* ys = model.NewColumn();
    xs->AddNumbers(x.data(), int(x.size()));
    ys->AddNumbers(y.data(), int(y.size()));
    CRSGraphCurveData* curve = graph.AddCurve(title, xs, xAxis, ys, yAxis);
    if (!curve)
        return nullptr;
    const uint32_t colour = CReportTypeBase::GetDefaultCurveColor(colourIndex);
    curve->SetSmooth(0);
    curve->SetColor(colour);
    curve->SetFillColor(colour);
    curve->SetLineStyle(0);
    curve->SetMarker(1);
    curve->SetDrawType(2);
    return curve;
}
} // namespace

CRSGraphCurveData* CHOAReport::AddIsostereCurve(const CHOAIsostere& isostere, CReportModel& model,
                                                CReportGraphData& graph, int32_t xAxis, int32_t yAxis, int colourIndex,
                                                int titleId)
{
    // The points are plotted as stored, because they already hold 1/T and the logarithm of the
    // display pressure. Converting them again would move them off the fitted line.
    std::vector<double> x, y;
    for (uint16_t k = 0; k < isostere.points.GetCount(); ++k) {
        x.push_back(isostere.points[k].x);
        y.push_back(isostere.points[k].y);
    }
    const CStr title = titleId != 0 ? CStr(titleId) : CStr();
    CRSGraphCurveData* curve = HoaAddStyledCurve(model, graph, x, y, xAxis, yAxis, colourIndex, title);
    if (!curve)
        return nullptr;
    curve->Show();
    // The line is drawn from the same slope and intercept that the results table shows. A slope
    // that was not computed gets no line, and the points then stand alone.
    if (isostere.fit.slope != NotComputed)
        if (CRSGraphOverlayData* line = curve->SetOverlayLine(isostere.fit.slope, isostere.fit.intercept)) {
            line->m_color = kHoaFitLineColour;
            line->m_penStyle = 0;
        }
    return curve;
}

CRSGraphCurveData* CHOAReport::AddHeatCurve(const CHOAIsostereTable& isosteres, CReportModel& model,
                                            CReportGraphData& graph, int32_t xAxis, int32_t yAxis, int colourIndex,
                                            int titleId)
{
    std::vector<double> x, y;
    for (uint16_t i = 0; i < isosteres.GetCount(); ++i) {
        // Isosteres keep internal units, so both coordinates are converted here. The x values
        // follow the order of the quantities in the set-up.
        x.push_back(HoaShownQuantity(isosteres[i].quantity));
        y.push_back(HoaShownHeat(isosteres[i].GetHeat()));
    }
    return HoaAddStyledCurve(model, graph, x, y, xAxis, yAxis, colourIndex,
                          CStr(titleId != 0 ? titleId : int(TextHeatCurve)));
}

std::shared_ptr<CReportModel> CHOAReport::BuildModel()
{
    auto model = std::make_shared<CReportModel>();
    if (m_setup.GetReportDest().GetKind() == 0)
        model->SetTitle(CStr(TextModelTitle));
    for (int kind : {CHOASetup::ResultsTable, CHOASetup::IsostereGraph, CHOASetup::HeatGraph}) {
        // Each kind has its own switch in the set-up, and the sections follow the fixed order of
        // this list.
        if (!m_setup.GetReportFlag(kind))
            continue;
        CReportTypeData* report = model->AddReport(GetSubReportName(kind));
        CReportHeaderData* header = report ? report->AddHeaderItem() : nullptr;
        // A section without a header gives up the whole model, so the caller gets either all the
        // chosen sections or none.
        if (!header)
            return nullptr;
        FillHeader(header);
        // Every section is a report of its own, so its first item has no previous one to link to.
        GenerateSubReport(kind, model.get(), report, nullptr);
    }
    return model;
}

std::function<std::shared_ptr<CReportModel>()> CHOAReport::MakeRemake() const
{
    // The function may be called after this report is gone, so it holds its own shared copy of the
    // set-up and captures neither this nor m_setup.
    auto setup = std::make_shared<const THOASetupCopy<CHOASetup>>(m_setup);
    return [setup]() -> std::shared_ptr<CReportModel> {
        // A new report is computed from the sample files, because the logarithms and intercepts
        // depend on the pressure unit and cannot simply be relabelled. The result is null if the
        // samples can no longer be computed.
        CHOAReport again(*setup);
        return again.Compute() ? again.BuildModel() : nullptr;
    };
}

void CHOAReport::GenerateReport()
{
    plat::Application::BeginWaitCursor();
    std::shared_ptr<CReportModel> model = BuildModel();
    // The wait cursor has to be ended on this path too, or it would remain after the function
    // returns.
    if (!model) {
        plat::Application::EndWaitCursor();
        return;
    }
    // The report's file name takes the folder of the first sample with the name HOAReport, and
    // stays empty when there are no samples.
    CFileSpec file;
    if (!m_samples.empty()) {
        file = m_samples.front().GetFile();
        file.SetName(CStr(u"HOAReport"));
    }
    // Made again of the same samples and choices when Options > Units
    // changes while the report is shown.
    if (m_setup.GetReportDest().GetKind() == CReportDest::Screen) {
        model->SetRemake(MakeRemake());
    }
    OpenReportFrame(CLogger::MainWindow(), model, &m_setup.GetReportDest(), file);
    plat::Application::EndWaitCursor();
}
