/*
 * Supplies what the chemisorption report types share: sub-report names, sample curves and axes of
 * the graphs, messages about missing points, option tables and the editing of pressure ranges.
 * Generating and interactive editing are empty defaults here for derived types to replace. Two
 * settings steer the graphs: whether the type is interactive and whether overlays are shown, which
 * together decide how many samples are drawn and what the curve colours tell apart. Editing
 * pressures works on the live ranges and relies on snapshots to undo a cancelled dialog.
 */
#include "chemisorption/reports/CChemStatReportType.h"

#include <algorithm>

#include "chemisorption/reports/CAD.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/reports/CPlotOptions.h"
#include "adsorptives/ChemiQuantities.h"
#include "chemisorption/documents/CollectedData.h"
#include "services/CDefaults.h"
#include "forms/Editor.h"
#include "reports/CDataSetColumn.h"
#include "reports/CRSGraphCurveData.h"
#include "reports/CRSGraphOverlayData.h"
#include "foundation/CBaseUnits.h"
#include "foundation/Format.h"
#include "numeric/StreamRoom.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportModel.h"
#include "reports/CReportParamTable.h"
#include "reports/graph/CLiveGraphBase.h"

namespace chem_report_type_cpp {
constexpr float kPaleFactor = 0.4f;
constexpr int kTwinTitle = 13412;

// Index 0 and anything above 2 share marker 1.
uint8_t MarkerOfCurve(int curveIndex)
{
    switch (curveIndex) {
    case 1: return 3;
    case 2: return 5;
    default: return 1;
    }
}
} // namespace chem_report_type_cpp

CStr ChemiPressureSymbol()
{
    // The absolute choice's symbol of the pressure-symbol unit.
    constexpr int16_t kAbsoluteSymbol = 38;
    return GasPressureSym_T::Instance().GetUnitText(kAbsoluteSymbol, true);
}
using namespace chem_report_type_cpp;

CChemStatReportPressuresDialog::Runner& CChemStatReportPressuresDialog::RunnerRef()
{
    // Built on first use, so the runner can be set before other statics of the program exist.
    static Runner runner;
    return runner;
}

CChemStatReportType::CChemStatReportType(CCoordSubset* parent, int32_t programSwitch)
    : CReportTypeBase(parent, programSwitch)
{
    // Both constructors set the same limits for the two ranges; a change here belongs in the other
    // one too.
    m_window.SetRange(0, 1000);
    m_fit.SetRange(0, 1000);
}

CChemStatReportType::CChemStatReportType(Hub* hub, const CFileSpec& file, uint16_t subsetId, int32_t programSwitch,
                                         int mode)
    : CReportTypeBase(hub, file, subsetId, programSwitch, mode)
{
    m_window.SetRange(0, 1000);
    m_fit.SetRange(0, 1000);
}

CChemStatReportType::~CChemStatReportType() = default;

// The count includes the main sample. For a list of 4 it is 4 or 1: outside interactive use
// UsesOverlays decides, in interactive use m_showOverlays does. An empty list gives 0.
uint16_t CChemStatReportType::GetOverlayCount(const CADList& list) const
{
    const uint16_t n = list.GetCount();
    if (n == 0)
        return 0;
    if (!m_interactive)
        return UsesOverlays() ? n : 1;
    return m_showOverlays ? n : 1;
}

CStr CChemStatReportType::GetSubReportName(int index) const
{
    CStr name;
    switch (GetKindCode()) {
    case 1002: name = CStr(3039); break;
    case 1003: name = CStr(13284); break;
    case 1008: name = CStr(13452); break;
    default: break;
    }
    // The first sub-report carries the bare name and later ones a number counted from 1, so index
    // 2 adds " - 3". Kinds not listed above have an empty base name.
    if (index != 0)
        name = name + CStr(wformat(u" - %d") % (index + 1));
    return name;
}

CReportDataItemBase* CChemStatReportType::GenerateSubReport(int, CChemStatSample*, CReportTypeData&, const CADList&,
                                                            CReportModel&, CReportDataItemBase* previous)
{
    // Adds nothing and hands back the item it was given, so the caller's chain of items stays
    // unbroken.
    return previous;
}

int CChemStatReportType::InteractiveEdit(plat::Window*, CChemStatReportType*, std::shared_ptr<CADList> list, int)
{
    list.reset();
    return 0;
}

// Returns the new curve, or null when the graph did not make one. The columns start empty and are
// filled later through the curve's bindings, as RefillCurve does.
CRSGraphCurveData* CChemStatReportType::AddSampleCurve(CReportGraphData& graph, CReportModel& model,
                                                       const CStr& title, int32_t xAxis, int32_t yAxis,
                                                       int overlayIndex, int twinMode, bool shaded, int curveIndex)
{
    CDataSetColumn* x = model.NewColumn();
    CDataSetColumn* y = model.NewColumn();
    CRSGraphCurveData* curve = graph.AddCurve(title, x, xAxis, y, yAxis);
    if (!curve)
        return nullptr;
    // With overlays shown the colour tells samples apart and the marker tells curves apart;
    // otherwise the colour follows the curve. The mask keeps the index within 0 to 15, so index 17
    // gets the colour of 1.
    const uint32_t colour = GetDefaultCurveColor((m_showOverlays ? overlayIndex : curveIndex) & 15);
    const uint32_t pale = DesaturateColor(colour, kPaleFactor);
    curve->SetMarker(MarkerOfCurve(curveIndex));
    curve->SetColor(colour);
    // Only a first setting: shading and twin mode 1 below may replace it, and the last one wins. A
    // shaded overlay curve goes from 1 to 2 and, with twin mode 1, back to 1.
    curve->SetDrawType(overlayIndex == 0 ? 3 : 1);
    curve->SetLineStyle(0);
    curve->Show();
    if (shaded) {
        curve->SetFillColor(pale);
        curve->SetFillPattern(0);
        curve->SetDefaultFill(0);
        curve->SetDrawType(2);
    }
    // Any nonzero mode links a twin with its own columns on the same two axes, but only mode 1
    // gives it a marker, title and pale colour. LinkTwin receives ownership, so the twin must be
    // complete before that call.
    if (twinMode != 0) {
        auto twin = std::make_unique<CRSGraphCurveData>();
        twin->BindColumn(0, model.NewColumn(), xAxis);
        twin->BindColumn(1, model.NewColumn(), yAxis);
        if (twinMode == 1) {
            twin->SetMarker(overlayIndex == 0 ? 0 : 9);
            twin->SetDrawType(2);
            twin->SetTitle(CStr(kTwinTitle));
            twin->SetColor(pale);
            curve->SetDrawType(overlayIndex == 0 ? 2 : 1);
        }
        twin->SetLineStyle(0);
        twin->Show();
        curve->LinkTwin(std::move(twin));
    }
    return curve;
}

void CChemStatReportType::AddInteractiveCurves(CReportModel& model, CReportGraphData& graph, const CADList& list,
                                               int kinds, const CStr& xTitle, const CStr& yTitle)
{
    // Makes the bottom axis with id 1 and the left axis with id 2, the ids the curves below are
    // bound to.
    for (bool xAxis : {true, false})
        if (CRSGraphAxisData* axis = graph.AddAxis(xAxis ? CRSGraphAxisData::Bottom : CRSGraphAxisData::Left,
                                                   xAxis ? 1 : 2, xAxis ? xTitle : yTitle)) {
            axis->m_linear = 1;
            axis->m_autoMin = axis->m_autoMax = 1;
            if (const CDefaults* defaults = CDefaults::Get())
                xAxis ? defaults->ApplyHorzGrid(*axis) : defaults->ApplyVertGrid(*axis);
        }
    graph.SetLegendStyle(0);
    // At most 26 samples are drawn, which is the main sample plus the 25 overlay slots of the
    // report generator.
    const uint16_t count = std::min<uint16_t>(GetOverlayCount(list), 26);
    for (uint16_t i = 0; i < count; ++i) {
        const CStr title = list.GetAt(i)->GetTitle();
        for (int k = 0; k < kinds; ++k) {
            // Each sample gets one curve per kind, titled with the sample's title and a text id
            // counted from 13368, so k = 2 uses 13370.
            CRSGraphCurveData* curve =
                AddSampleCurve(graph, model, CStr(title.Text() + u" : " + CStr(13368 + k).Text()), 1, 2, i, 1, false, k);
            // Only the curves of the main sample get an overlay line; it starts out hidden.
            if (curve && i == 0)
                if (CRSGraphOverlayData* line = curve->SetOverlayLine(0, 0)) {
                    line->m_color = DesaturateColor(curve->m_color, kPaleFactor);
                    line->m_visible = 0;
                }
        }
    }
}

// ---- the message list -----------------------------------------------------------------

void CChemStatReportType::AddDatasetHeading(uint16_t index, const CAD& cad)
{
    // Index 0 is the main sample, which needs no path; overlays are named by their file.
    if (index == 0) {
        AddErrorId(5422);
        return;
    }
    AddErrorId(5417);
    AddError(CStr(CStr(5416).Text() + cad.GetFileSpec().GetCompactPath(54).Text()));
}

void CChemStatReportType::AddFileHeading(const CAD& cad)
{
    AddErrorId(1926);
    AddError(CStr(CStr(1925).Text() + cad.GetFileSpec().GetCompactPath(54).Text()));
    AddErrorId(1926);
}

// Each set needs at least 2 points. Too few in the first set hides the other messages, since
// nothing else can be judged without it.
void CChemStatReportType::AddFewPointsMessages(uint16_t firstPoints, uint16_t repeatPoints,
                                               uint16_t differencePoints, bool useRepeat, bool useDifference)
{
    if (firstPoints < 2) {
        AddErrorId(8119);
        return;
    }
    if (!useRepeat && !useDifference)
        return;
    // The difference needs the repeat set too, so this is reported even when only useDifference is
    // set: counts 5, 1 and 4 with useDifference alone give just message 13379.
    if (repeatPoints < 2)
        AddErrorId(13379);
    if (useDifference && differencePoints < 2)
        AddErrorId(13380);
}

// ---- the options table ----------------------------------------------------------------

bool CChemStatReportType::StartOptionsTable(void* item, void* model, CReportParamTable& table,
                                            SOptionsTarget& target, const CStr& title)
{
    if (!item || !model)
        return false;
    // The casts are unchecked: item must be a CReportTypeData and model a CReportModel. When false
    // is returned above, target and table have not been filled in.
    target.report = static_cast<CReportTypeData*>(item);
    target.model = static_cast<CReportModel*>(model);
    CReportDataItemBase* previous = nullptr;
    CReportParamTable::Create(table, true, target.report, previous, title, 75, 550, *target.model);
    if (title.IsEmpty())
        table.HideTitle();
    return true;
}

CReportDataItemBase* CChemStatReportType::FinishOptionsTable(CReportParamTable& table)
{
    // Fetched before Release lets go of it, so the caller can chain the next item to this table.
    CReportDataItemBase* item = table.GetTable();
    table.Release();
    return item;
}

void CChemStatReportType::AddIsothermPlotOptions(const SOptionsTarget& target, CReportDataItemBase* previous,
                                                 int16_t shown, const CPlotOptions<DPressureAbs, DVolumeAds>& plot,
                                                 int captionId, bool withDisplay)
{
    CReportParamTable table;
    CReportDataItemBase* last = previous;
    CreateChainedParamTable(table, target.report, last, CStr(), 75, 550, *target.model);
    table.HideTitle();
    table.AddYesNoRow(7102, shown != 0);
    // The plot summary chains to this small table if it was made, otherwise to the item passed in.
    last = table.GetTable() ? table.GetTable() : last;
    table.Release();
    if (shown)
        plot.AddSummary(target.report, *target.model, last, captionId, true, withDisplay);
}

void CChemStatReportType::RefillCurve(CRSGraphCurveData* curve, const TDynamicTableBase<CMMPoint, 0>* points,
                                      const std::function<CMMPoint(const CMMPoint&)>& shown)
{
    CDataSetColumn* x = curve ? curve->GetBinding(0).column : nullptr;
    CDataSetColumn* y = curve ? curve->GetBinding(1).column : nullptr;
    // Both columns are needed; if either is missing, neither is changed.
    if (!x || !y)
        return;
    x->Clear();
    y->Clear();
    // Null points leave the curve empty. The x and y of a point are added together, which keeps
    // both columns equally long.
    for (uint16_t j = 0; points && j < points->GetCount(); ++j) {
        const CMMPoint p = shown((*points)[j]);
        x->AddNumbers(&p.x, 1);
        y->AddNumbers(&p.y, 1);
    }
}

CChemStatSample* CChemStatReportType::FindSample() const
{
    // Climbs the chain of parents to the nearest sample; options that stand alone end at null.
    for (CCoordSubset* parent = GetParent(); parent; parent = parent->GetParent())
        if (auto* sample = dynamic_cast<CChemStatSample*>(parent))
            return sample;
    return nullptr;
}

void CChemStatReportType::EditPressures(Editor* editor)
{
    // Kind 1008 has no fit range, so null goes in its place.
    EditPressuresOf(editor, &m_window, GetKindCode() == 1008 ? nullptr : &m_fit);
}

void CChemStatReportType::EditPressuresOf(Editor* editor, CChemStatPressureRange* first,
                                          CChemStatPressureRange* second)
{
    // An editor without a data object counts as editable. A null editor makes this false, and
    // RunPressuresDialog then returns false, so the editor is not used below.
    const bool editable = editor && (!editor->GetDataObject() || editor->GetDataObject()->IsEditable());
    if (RunPressuresDialog(editable, first, second))
        editor->SetModified(true);
}

// Returns true only when the dialog was accepted. Without a sample, or without its data, the
// dialog still runs, but with a null cad.
bool CChemStatReportType::RunPressuresDialog(bool editable, CChemStatPressureRange* first,
                                             CChemStatPressureRange* second)
{
    if (!editable)
        return false;
    CChemStatSample* sample = FindSample();
    std::unique_ptr<CAD> cad;
    if (sample && sample->GetData()) {
        cad = std::make_unique<CAD>(sample);
        // Leaving here comes before any snapshot is pushed, so none is left over.
        if (sample->GetData()->FillCAD(*cad) == CAD::NothingToShow)
            return false;
    }
    // Each range gets one snapshot, matched by one DropSnapshot after the dialog; either range may
    // be null.
    for (CChemStatPressureRange* range : {first, second})
        if (range)
            range->PushSnapshot();
    CChemStatReportPressuresDialog::Request request;
    request.editable = editable;
    request.cad = cad.get();
    request.kindCode = GetKindCode();
    request.displayName = GetErrorTitle();
    request.first = first;
    request.second = second;
    // The runner reports cancelling, so true means the edits are to be undone.
    const bool cancelled = CChemStatReportPressuresDialog::Run(request);
    for (CChemStatPressureRange* range : {first, second}) {
        if (!range)
            continue;
        // Restoring must come before the drop, which is done in both cases.
        if (cancelled)
            range->RestoreSnapshot();
        range->DropSnapshot();
    }
    if (cancelled)
        return false;
    // The point mask is written only after acceptance; a cancelled dialog leaves it unwritten.
    if (cad)
        cad->WritePointMask(GetKindCode());
    return true;
}

CStr CChemStatReportType::GetRangeModeText(int mode)
{
    switch (mode) {
    case 0: return CStr(13261);
    case 1: return CStr(13347);
    case 2: return CStr(13270);
    default: return CStr();
    }
}

// True means the record was empty and the defaults have been set, so the caller has nothing more
// to read.
bool CChemStatReportType::ReadsEmptyEarlierRecord(std::istream& in)
{
    // Only a version 1 record with exactly 0 bytes left qualifies. If the remaining length is
    // unknown, the empty optional does not equal 0 and the answer is false.
    if (GetStoredVersion() != 1 || NStreamRoom::BytesLeft(in) != std::optional<uint64_t>(0))
        return false;
    SetDefaults();
    return true;
}
