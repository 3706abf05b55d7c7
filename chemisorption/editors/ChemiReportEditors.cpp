/*
 * Builds the option forms of the chemisorption reports and ties their controls to members of the
 * report type. An opener checks the dialog template and creates a page; its constructor adds the
 * fields with their enabling rules and then attaches them. Check boxes are bound to the type's
 * flags directly, while numbers pass through a formatted copy that OnNumberCommitted writes back
 * and UpdateAllFields reads again. A refresh event stores the numbers first and then calls
 * OnRefreshHook, which the interactive pages override to recompute. The analysis and fit forms add
 * their plot options only on certain templates.
 */
#include "chemisorption/editors/ChemiReportEditors.h"

#include "chemisorption/reports/CChemStatAnalysisReport.h"
#include "chemisorption/reports/CChemiFreundlichReport.h"
#include "chemisorption/reports/CChemiIsothermReport.h"
#include "chemisorption/reports/CChemiLangmuirReport.h"
#include "chemisorption/reports/CChemiManuIsothermReport.h"
#include "files/CFileManager.h"
#include "chemisorption/reports/CChemiTemkinReport.h"
#include "forms/CContainer.h"
#include "forms/CMMMinMaxSubEditor.h"
#include "forms/CMMStaticField.h"
#include "platform/window/Window.h"

namespace chemi_report_editors_cpp {
// The controls of the graph block shared by the fit report forms.
enum : uint32_t {
    TabularCheck = 11016, PlotCheck = 11014, IsothermCheck = 11015, Overlays = 11046, AutoX = 11032, AutoY = 11033,
    XMin = 11034, XMax = 11035, XMinLabel = 11057, XUnits = 11051, YMin = 11036, YMax = 11037, YMinLabel = 11060,
    YUnits = 11052, IsoOverlays = 11047, IsoAutoX = 11040, IsoAutoY = 11041, IsoXMin = 11042, IsoXMax = 11043,
    IsoXLabel = 11061, IsoXUnits = 11053, IsoYMin = 11044, IsoYMax = 11045, IsoYLabel = 11062, IsoYUnits = 11054,
    UseFirst = 11930, UseRepeat = 11931, UseDifference = 11932, Dissociative = 11934, Pressures = 14068,
    // Ids have a meaning only within one template: CChemiIsothermEditor uses 11055 and 11056, here
    // the units of the dissociative plot, as the two buttons of its axis mode.
    DissXMin = 11038, DissXMax = 11039, DissXUnits = 11055, DissYMin = 11048, DissYMax = 11049, DissYUnits = 11056,
};
// Lock mask that the fit forms ask the other holders of their file for.
constexpr int32_t kLockMaskRequest = 4;

// The quantity object is a temporary, but the bound numbers go on using the pointer, so the
// formatter must not belong to that object.
const TFormatter<double>* AxisPressureFormat() { return DPressureAbs().GetFormatter(); }
const TFormatter<double>* AxisQuantityFormat() { return DVolumeAds().GetFormatter(); }
} // namespace chemi_report_editors_cpp
using namespace chemi_report_editors_cpp;

// ---- the common part ----------------------------------------------------------------

CChemiReportEditor::CChemiReportEditor(int templateId, CChemStatReportType* type, CContainer* container)
    : CMMIEditor(templateId, container, type, type ? type->GetHub() : nullptr,
                 type ? type->GetFileSpec() : CFileSpec()),
      m_type(type)
{
    // Editing begins before a derived constructor adds fields or adjusts options. A null type gets
    // this far with no hub and an empty file spec; the derived constructors then return without
    // adding anything.
    BeginEdit();
}

CChemiReportEditor::~CChemiReportEditor() = default;

bool CChemiReportEditor::HasControl(uint32_t id) const
{
    // The window is tested first, as there are no controls to look up without one. The casts are
    // needed because the two lookups are not const; nothing is changed through them.
    return const_cast<CChemiReportEditor*>(this)->GetWnd() &&
           const_cast<CChemiReportEditor*>(this)->GetDlgItem(int(id)) != nullptr;
}

CMMField* CChemiReportEditor::FindEditorField(uint32_t id) const { return FindField(id); }

CMMCheckField* CChemiReportEditor::AddCheck(uint32_t id, int16_t* flag)
{
    auto* field = new CMMCheckField(id, flag);
    AddField(field);
    // ApplyAllRules walks this list, so a check box added with AddField alone would not have its
    // rules applied there.
    m_checks.push_back(field);
    return field;
}

// The field edits a TFormattedNumeric copy of the option, not the option itself. The copy starts
// from *value, and value must stay valid as long as the form, since commits write through it. A
// labelId or unitsId of 0 is passed where the form names no such control.
CMMNumericEditField<double>* CChemiReportEditor::AddNumber(uint32_t id, double* value,
                                                           const TFormatter<double>* formatter, uint32_t labelId,
                                                           uint32_t unitsId)
{
    BoundNumber bound{value, std::make_unique<TFormattedNumeric<double>>(formatter, *value), nullptr};
    bound.field = new CMMNumericEditField<double>(id, bound.number.get(), labelId, unitsId);
    AddField(bound.field);
    // With this subscription a commit reaches the option even when the caller asks for no refresh.
    bound.field->SubscribeCommit(this, &CChemiReportEditor::OnNumberCommitted, id);
    CMMNumericEditField<double>* field = bound.field;
    // The field points at the formatted number, which sits on the heap behind a unique_ptr. Moving
    // the entry, or a growing vector, leaves that address as it is; a number held by value in the
    // entry would move and leave the field with a dangling pointer.
    m_numbers.push_back(std::move(bound));
    return field;
}

CMMField* CChemiReportEditor::AddStatic(uint32_t id)
{
    auto* field = new CMMStaticField(id);
    AddField(field);
    return field;
}

void CChemiReportEditor::AddOrder(CMMNumericEditField<double>* minimum, CMMNumericEditField<double>* maximum)
{
    new CMMMinMaxSubEditor<double>(this, minimum, maximum, 0.0);  // the view owns it
}

// With checked set, the targets follow the box; without it they are its opposite.
// EnableWhile(autoX, false, {xMin, xMax}) opens the limits for typing only while autoscaling is
// off.
void CChemiReportEditor::EnableWhile(CMMCheckField* box, bool checked, std::initializer_list<CMMField*> targets)
{
    for (CMMField* target : targets) {
        // Null entries are allowed, so a caller can list a control that its template may lack, as
        // the analysis form does with plotDifference.
        if (!target)
            continue;
        if (checked)
            box->EnableWhenChecked(target, true);
        else
            box->DisableWhenChecked(target, true);
    }
}

void CChemiReportEditor::AddPressuresButton()
{
    auto* button = new CMMButtonField(Pressures);
    AddField(button);
    button->SubscribeClick(this, &CChemiReportEditor::OnPressures, Pressures);
}

void CChemiReportEditor::RefreshOnClick(std::initializer_list<CMMField*> fields)
{
    // Entries that are null or no check box are passed over silently; a radio field listed here
    // would not be subscribed.
    for (CMMField* field : fields)
        if (auto* box = dynamic_cast<CMMCheckField*>(field))
            box->SubscribeClick(this, &CChemiReportEditor::OnRefreshEvent, box->GetControlId());
}

void CChemiReportEditor::RefreshOnCommit(std::initializer_list<CMMField*> fields)
{
    // These fields already carry the write-back subscription from AddNumber. OnRefreshEvent stores
    // the numbers itself as well, so the result does not depend on which of the two handlers runs
    // first.
    for (CMMField* field : fields)
        if (auto* number = dynamic_cast<CMMNumericEditField<double>*>(field))
            number->SubscribeCommit(this, &CChemiReportEditor::OnRefreshEvent, number->GetControlId());
}

void CChemiReportEditor::ApplyAllRules()
{
    // Boxes are taken in the order they were added. Where two boxes govern one field, as the plot
    // switch and autoX both do with xMin on the fit forms, that order decides whose rule is
    // applied last.
    for (CMMCheckField* box : m_checks)
        box->ApplyRules();
}

// Needed whenever an option was changed other than through its field, for example by a restored
// snapshot.
void CChemiReportEditor::UpdateAllFields()
{
    // The formatted copies are filled from the options first; otherwise the base call would show
    // the old numbers. Each copy keeps its formatter.
    for (BoundNumber& bound : m_numbers)
        *bound.number = TFormattedNumeric<double>(bound.number->GetFormatter(), *bound.target);
    CMMIEditor::UpdateAllFields();
    // Flags may have changed along with the numbers, so the enabled state is worked out again at
    // the end.
    ApplyAllRules();
}

int CChemiReportEditor::OnNumberCommitted(zEvent*)
{
    // A commit writes back all numbers, not just the one that was typed. An option changed
    // directly in the type is therefore overwritten by its old copy at the next commit unless
    // UpdateAllFields has run in between.
    for (BoundNumber& bound : m_numbers)
        *bound.target = bound.number->GetValue();
    return 0;
}

int CChemiReportEditor::OnRefreshEvent(zEvent* event)
{
    // The hook may recompute the report from the type's options, so typed numbers have to arrive
    // there first.
    OnNumberCommitted(event);
    OnRefreshHook();
    return 1;
}

int CChemiReportEditor::OnPressures(zEvent*)
{
    if (m_type)
        m_type->EditPressures(this);
    return 1;
}

// ---- difference and extrapolation ---------------------------------------------------

CChemiAnalysisEditor::CChemiAnalysisEditor(int templateId, CChemStatAnalysisReportType* type,
                                           CContainer* container)
    : CChemiReportEditor(templateId, type, container), m_analysis(type)
{
    if (!type || !GetWnd())
        return;
    CMMCheckField* first = AddCheck(101, &type->m_showFirstResults);
    CMMCheckField* repeat = AddCheck(106, &type->m_showRepeatResults);
    CMMCheckField* difference = AddCheck(102, &type->m_showDifferenceResults);
    // These two templates carry the results switch and the plot block. On another template the
    // form consists of the three result boxes alone.
    if (templateId == 13032 || templateId == 13070) {
        CMMCheckField* results = AddCheck(153, &type->m_showResults);
        // The three boxes choose among the results, so they are open only while results are wanted
        // at all.
        EnableWhile(results, true, {first, repeat, difference});
        AddCheck(TabularCheck, &type->m_showDataTable);
        CMMCheckField* graph = AddCheck(PlotCheck, &type->m_showGraph);
        CMMCheckField* autoX = AddCheck(AutoX, &type->m_plot.m_autoX);
        auto* xMin = AddNumber(XMin, &type->m_plot.m_xMin, AxisPressureFormat(), XMinLabel);
        auto* xMax = AddNumber(XMax, &type->m_plot.m_xMax, AxisPressureFormat(), 0, XUnits);
        AddOrder(xMin, xMax);
        CMMCheckField* autoY = AddCheck(AutoY, &type->m_plot.m_autoY);
        auto* yMin = AddNumber(YMin, &type->m_plot.m_yMin, AxisQuantityFormat(), YMinLabel);
        auto* yMax = AddNumber(YMax, &type->m_plot.m_yMax, AxisQuantityFormat(), 0, YUnits);
        AddOrder(yMin, yMax);
        EnableWhile(autoX, false, {xMin, xMax});
        EnableWhile(autoY, false, {yMin, yMax});
        CMMCheckField* plotFirst = AddCheck(103, &type->m_plotFirst);
        CMMCheckField* plotRepeat = AddCheck(104, &type->m_plotRepeat);
        // Control 105 is not taken for granted: without it the pointer stays null, and EnableWhile
        // skips it below.
        CMMCheckField* plotDifference = HasControl(105) ? AddCheck(105, &type->m_plotDifference) : nullptr;
        CMMCheckField* display0 = AddCheck(11030, &type->m_plot.m_display0);
        CMMCheckField* display1 = AddCheck(11031, &type->m_plot.m_display1);
        CMMCheckField* overlays = AddCheck(Overlays, &type->m_plot.m_showOverlays);
        EnableWhile(graph, true, {autoX, autoY, plotFirst, plotRepeat, plotDifference, display0, display1, overlays});
        AddPressuresButton();
    }
    // Only the choice of results triggers the refresh hook; the plot options are stored without
    // it.
    RefreshOnClick({first, repeat, difference});
    // Fields are attached once all of them are added, and the rules come last, so the form opens
    // in the state its flags call for.
    AttachFields();
    ApplyAllRules();
}

// ---- isotherm ----------------------------------------------------------------------

CChemiIsothermEditor::CChemiIsothermEditor(CChemiIsothermReport* type, CContainer* container)
    : CChemiReportEditor(TemplateId, type, container), m_isotherm(type)
{
    if (!type || !GetWnd())
        return;
    AddCheck(TabularCheck, &type->m_table);
    CMMCheckField* graph = AddCheck(PlotCheck, &type->m_graph);
    CMMCheckField* autoX = AddCheck(AutoX, &type->m_plot.m_autoX);
    // Kept as a member because ApplyXAxisRule changes the permitted range of this field later on.
    m_xMinimum = AddNumber(XMin, &type->m_plot.m_xMin, AxisPressureFormat(), XMinLabel);
    auto* xMax = AddNumber(XMax, &type->m_plot.m_xMax, AxisPressureFormat(), 0, XUnits);
    AddOrder(m_xMinimum, xMax);
    CMMCheckField* autoY = AddCheck(AutoY, &type->m_plot.m_autoY);
    auto* yMin = AddNumber(YMin, &type->m_plot.m_yMin, AxisQuantityFormat(), YMinLabel);
    auto* yMax = AddNumber(YMax, &type->m_plot.m_yMax, AxisQuantityFormat(), 0, YUnits);
    AddOrder(yMin, yMax);
    EnableWhile(autoX, false, {m_xMinimum, xMax});
    EnableWhile(autoY, false, {yMin, yMax});
    auto* mode = new CMMRadioField(11055, 11056, &type->m_xMode);
    AddField(mode);
    CMMCheckField* first = AddCheck(101, &type->m_showFirst);
    CMMCheckField* repeat = AddCheck(102, &type->m_showRepeat);
    CMMCheckField* display0 = AddCheck(11030, &type->m_plot.m_display0);
    CMMCheckField* display1 = AddCheck(11031, &type->m_plot.m_display1);
    CMMCheckField* overlays = AddCheck(Overlays, &type->m_plot.m_showOverlays);
    EnableWhile(graph, true, {autoX, autoY, mode, first, repeat, display0, display1, overlays});
    AttachFields();
    mode->SubscribeClick(this, &CChemiIsothermEditor::ApplyXAxisRule, 11055, 11056);
    ApplyAllRules();
    // Run once at opening too, as the stored minimum has to be judged against the stored axis mode
    // before anything is clicked.
    ApplyXAxisRule();
}

// Fits the x minimum to the axis mode. A linear axis may start at 0, a logarithmic one not below
// LogMinimum. Only these two end values are exchanged when the mode changes; a minimum of 5 is
// left as it was entered.
int CChemiIsothermEditor::ApplyXAxisRule(zEvent*)
{
    // There is no field when the constructor returned early.
    if (!m_xMinimum)
        return 0;
    const bool linear = m_isotherm->m_xMode == 1;
    m_xMinimum->SetRange(linear ? 0.0 : LogMinimum, RangeTop);
    // The changed range judges the shown value at once.
    const double bound = m_isotherm->m_plot.m_xMin;
    // Error kind 2 marks a minimum outside the range. The else branch clears that kind alone, so
    // an error of another kind stays on the field.
    if (!m_xMinimum->IsInRange(bound))
        m_xMinimum->SetError(false, 2, true);
    else if (m_xMinimum->GetErrorKind() == 2)
        m_xMinimum->SetError(true, 0, false);
    const TFormatter<double>* f = AxisPressureFormat();
    // On the way to a linear axis, a minimum of exactly LogMinimum becomes 0; any other value ends
    // the method here.
    if (linear) {
        if (bound != LogMinimum)
            return 0;
        if (f->FormatB(m_isotherm->m_plot.m_xMin).Text() == f->FormatB(LogMinimum).Text())
            m_isotherm->m_plot.m_xMin = 0;
    } else {
        // On the way to a logarithmic axis only a minimum of 0 is replaced. If 0 lies below
        // LogMinimum it has just been flagged as out of range; it then becomes LogMinimum, is
        // shown by UpdateAllFields, and the flag is taken off at the end.
        if (bound != 0)
            return 0;
        if (m_isotherm->m_plot.m_xMin < LogMinimum)
            m_isotherm->m_plot.m_xMin = LogMinimum;
    }
    // The option was changed behind the field's copy. Without this call the field would show the
    // old minimum, and the next commit of any number would write it back.
    UpdateAllFields();
    // The error above was judged on the old minimum, so it is checked again with the new one.
    if (m_xMinimum->IsInRange(m_isotherm->m_plot.m_xMin) && m_xMinimum->GetErrorKind() == 2)
        m_xMinimum->SetError(true, 0, false);
    return 0;
}

void CChemiIsothermEditor::RevertChanges()
{
    // Where no revert is possible the options stay as they are, but the rule and the display are
    // still brought up to date.
    if (CanRevert())
        GetDataObject()->RestoreSnapshot();
    // The restored options may bring back another axis mode, so the range is set again. The method
    // can return before it updates the fields, which is why UpdateAllFields follows in any case.
    ApplyXAxisRule();
    UpdateAllFields();
}

// Adds the isotherm plot block for the Temkin, Freundlich and Langmuir forms; it accepts any
// options class with these member names. The fields keep the addresses of shown and of the members
// of iso, so both must live in the report type and not in a local copy.
template <class PlotOptions>
void CChemiReportEditor::AddIsothermPlotFields(int16_t* shown, PlotOptions& iso)
{
    CMMCheckField* isoShown = AddCheck(IsothermCheck, shown);
    CMMCheckField* isoOverlays = AddCheck(IsoOverlays, &iso.m_showOverlays);
    CMMCheckField* isoAutoX = AddCheck(IsoAutoX, &iso.m_autoX);
    auto* isoXMin = AddNumber(IsoXMin, &iso.m_xMin, AxisPressureFormat(), IsoXLabel);
    auto* isoXMax = AddNumber(IsoXMax, &iso.m_xMax, AxisPressureFormat(), 0, IsoXUnits);
    AddOrder(isoXMin, isoXMax);
    CMMCheckField* isoAutoY = AddCheck(IsoAutoY, &iso.m_autoY);
    auto* isoYMin = AddNumber(IsoYMin, &iso.m_yMin, AxisQuantityFormat(), IsoYLabel);
    auto* isoYMax = AddNumber(IsoYMax, &iso.m_yMax, AxisQuantityFormat(), 0, IsoYUnits);
    AddOrder(isoYMin, isoYMax);
    EnableWhile(isoShown, true, {isoOverlays, isoAutoX, isoAutoY});
    EnableWhile(isoAutoX, false, {isoXMin, isoXMax});
    EnableWhile(isoAutoY, false, {isoYMin, isoYMax});
}

// ---- the fit reports ------------------------------------------------------------------

namespace chemi_report_editors_cpp {
// The fields of a plot's options: overlays, both autoscale boxes and the
// two ranges; answers the boxes that a plot switch enables.
struct PlotFields {
    CMMCheckField* overlays = nullptr;
    CMMCheckField* autoX = nullptr;
    CMMCheckField* autoY = nullptr;
    CMMNumericEditField<double>* xMin = nullptr;
    CMMNumericEditField<double>* xMax = nullptr;
    CMMNumericEditField<double>* yMin = nullptr;
    CMMNumericEditField<double>* yMax = nullptr;
};
} // namespace chemi_report_editors_cpp

CChemiTemkinEditor::CChemiTemkinEditor(int templateId, CChemiTemkinReportType* type, CContainer* container)
    : CChemiReportEditor(templateId, type, container), m_temkin(type)
{
    if (!type || !GetWnd())
        return;
    // The capacity and the heat each have a switch, and the number can be edited only while its
    // switch is on.
    CMMCheckField* useCapacity = AddCheck(100, &type->m_useCapacity);
    auto* capacity = AddNumber(101, &type->m_capacity, DMonolayerCapacity().GetFormatter(), 0, 102);
    CMMCheckField* useHeat = AddCheck(103, &type->m_useHeat);
    auto* heat = AddNumber(104, &type->m_heat, DHeatOfAdsorption().GetFormatter(), 105);
    EnableWhile(useCapacity, true, {capacity});
    EnableWhile(useHeat, true, {heat});
    CMMCheckField* first = AddCheck(UseFirst, &type->m_useFirst);
    CMMCheckField* repeat = AddCheck(UseRepeat, &type->m_useRepeat);
    CMMCheckField* difference = AddCheck(UseDifference, &type->m_useDifference);
    // These switches and the two numbers trigger the refresh hook. The plot options further down
    // are stored without it.
    RefreshOnClick({useCapacity, useHeat, first, repeat, difference});
    RefreshOnCommit({capacity, heat});
    // The plot block belongs to the type's own form, whose template id is its text id;
    // OpenChemiTemkinEditor passes exactly that id. The interactive page has a template of its
    // own.
    if (templateId == type->GetTypeTextId()) {
        auto& plot = type->m_temkinPlot;
        AddCheck(TabularCheck, &type->m_tabular);
        CMMCheckField* shown = AddCheck(PlotCheck, &type->m_plot);
        CMMCheckField* overlays = AddCheck(Overlays, &plot.m_showOverlays);
        CMMCheckField* autoX = AddCheck(AutoX, &plot.m_autoX);
        // The limits are natural logarithms of pressure and not pressures: a limit of 0 stands for
        // a pressure of 1, and negative limits are ordinary values.
        auto* xMin = AddNumber(XMin, &plot.m_xMin, DLnPressureAbs().GetFormatter(), XMinLabel);
        auto* xMax = AddNumber(XMax, &plot.m_xMax, DLnPressureAbs().GetFormatter());
        AddOrder(xMin, xMax);
        // The units of this axis are a field of their own, so XMax is added without a units id. As
        // a field, the text can also follow the autoX rule below.
        auto* xUnits = new CUnitText(XUnits, GasPressureSym_T::Instance(), 38, 7281, 39, 7282, 0x7fff, 0);
        AddField(xUnits);
        CMMCheckField* autoY = AddCheck(AutoY, &plot.m_autoY);
        auto* yMin = AddNumber(YMin, &plot.m_yMin, AxisQuantityFormat(), YMinLabel);
        auto* yMax = AddNumber(YMax, &plot.m_yMax, AxisQuantityFormat(), 0, YUnits);
        AddOrder(yMin, yMax);
        // The limits are governed twice, by the plot switch here and by their autoscale box in the
        // next two rules. The plot switch was added first, so ApplyAllRules comes to the autoscale
        // boxes after it.
        EnableWhile(shown, true, {overlays, autoX, autoY, xMin, xMax, yMin, yMax});
        EnableWhile(autoX, false, {xMin, xMax, xUnits});
        EnableWhile(autoY, false, {yMin, yMax});
        AddIsothermPlotFields(&type->m_isothermPlot, type->m_isothermPlotOptions);
    }
    AddPressuresButton();
    AttachFields();
    ApplyAllRules();
    QueryLockMask();
}

CChemiFreundlichEditor::CChemiFreundlichEditor(int templateId, CChemiFreundlichReportType* type,
                                               CContainer* container)
    : CChemiReportEditor(templateId, type, container), m_freundlich(type)
{
    if (!type || !GetWnd())
        return;
    CMMCheckField* useCapacity = AddCheck(100, &type->m_perCapacity);
    auto* capacity = AddNumber(101, &type->m_capacity, DMonolayerCapacity().GetFormatter(), 0, 102);
    // Unlike the Temkin form there is no heat here: the capacity is the only number that enters
    // the refresh.
    EnableWhile(useCapacity, true, {capacity});
    CMMCheckField* first = AddCheck(UseFirst, &type->m_useFirst);
    CMMCheckField* repeat = AddCheck(UseRepeat, &type->m_useRepeat);
    CMMCheckField* difference = AddCheck(UseDifference, &type->m_useDifference);
    RefreshOnClick({useCapacity, first, repeat, difference});
    RefreshOnCommit({capacity});
    if (templateId == type->GetTypeTextId()) {
        auto& plot = type->m_logPlot;
        AddCheck(TabularCheck, &type->m_showResults);
        CMMCheckField* shown = AddCheck(PlotCheck, &type->m_showLogPlot);
        CMMCheckField* overlays = AddCheck(Overlays, &plot.m_showOverlays);
        CMMCheckField* autoX = AddCheck(AutoX, &plot.m_autoX);
        // Both axes are logarithmic on this plot, so the y limits further down take a logarithm
        // formatter as well. With base 10, a pressure of 100 is entered as 2.
        auto* xMin = AddNumber(XMin, &plot.m_xMin, DLogPressureAbs().GetFormatter(), XMinLabel);
        auto* xMax = AddNumber(XMax, &plot.m_xMax, DLogPressureAbs().GetFormatter());
        AddOrder(xMin, xMax);
        auto* xUnits = new CUnitText(XUnits, GasPressureSym_T::Instance(), 38, 7234, 39, 7235, 0x7fff, 0);
        AddField(xUnits);
        CMMCheckField* autoY = AddCheck(AutoY, &plot.m_autoY);
        auto* yMin = AddNumber(YMin, &plot.m_yMin, DLogVolumeAds().GetFormatter(), YMinLabel);
        auto* yMax = AddNumber(YMax, &plot.m_yMax, DLogVolumeAds().GetFormatter());
        AddOrder(yMin, yMax);
        // A plain text, made a field so that the autoY rule can enable and disable it together
        // with the limits.
        CMMField* yUnits = AddStatic(YUnits);
        EnableWhile(shown, true, {overlays, autoX, autoY, xMin, xMax, yMin, yMax});
        EnableWhile(autoX, false, {xMin, xMax, xUnits});
        EnableWhile(autoY, false, {yMin, yMax, yUnits});
        // The member names differ between the types: here m_isothermPlot holds the options and
        // m_showIsothermPlot is the switch, while in the Temkin and Langmuir types m_isothermPlot
        // is the switch.
        AddIsothermPlotFields(&type->m_showIsothermPlot, type->m_isothermPlot);
    }
    AddPressuresButton();
    AttachFields();
    ApplyAllRules();
    QueryLockMask();
}

CChemiLangmuirEditor::CChemiLangmuirEditor(int templateId, CChemiLangmuirReportType* type, CContainer* container)
    : CChemiReportEditor(templateId, type, container), m_langmuir(type)
{
    if (!type || !GetWnd())
        return;
    auto* dissociative = AddCheck(Dissociative, &type->m_dissociative);
    // This box is left out of RefreshOnClick below because its own handler calls the refresh hook
    // after switching the controls; listing it there as well would refresh twice.
    dissociative->SubscribeClick(this, &CChemiLangmuirEditor::OnDissociative, Dissociative);
    CMMCheckField* first = AddCheck(UseFirst, &type->m_useFirst);
    CMMCheckField* repeat = AddCheck(UseRepeat, &type->m_useRepeat);
    CMMCheckField* difference = AddCheck(UseDifference, &type->m_useDifference);
    RefreshOnClick({first, repeat, difference});
    if (templateId == type->GetTypeTextId()) {
        auto& plot = type->m_langmuirPlot;
        auto& diss = type->m_dissociativePlot;
        AddCheck(TabularCheck, &type->m_tabular);
        CMMCheckField* shown = AddCheck(PlotCheck, &type->m_plot);
        CMMCheckField* overlays = AddCheck(Overlays, &plot.m_showOverlays);
        CMMCheckField* autoX = AddCheck(AutoX, &plot.m_autoX);
        auto* xMin = AddNumber(XMin, &plot.m_xMin, AxisPressureFormat(), XMinLabel);
        auto* xMax = AddNumber(XMax, &plot.m_xMax, AxisPressureFormat(), 0, XUnits);
        AddOrder(xMin, xMax);
        // The dissociative plot has limits of its own, over the square root of pressure: a
        // pressure of 9 is entered as 3. Both sets keep their values, and OnDissociative decides
        // which one is visible.
        auto* dxMin = AddNumber(DissXMin, &diss.m_xMin, DSqrtPressureAbs().GetFormatter());
        auto* dxMax = AddNumber(DissXMax, &diss.m_xMax, DSqrtPressureAbs().GetFormatter(), 0, DissXUnits);
        AddOrder(dxMin, dxMax);
        CMMCheckField* autoY = AddCheck(AutoY, &plot.m_autoY);
        auto* yMin = AddNumber(YMin, &plot.m_yMin, DLangmuirTransform().GetFormatter(), YMinLabel);
        auto* yMax = AddNumber(YMax, &plot.m_yMax, DLangmuirTransform().GetFormatter(), 0, YUnits);
        AddOrder(yMin, yMax);
        auto* dyMin = AddNumber(DissYMin, &diss.m_yMin, DDissociativeLangmuirTransform().GetFormatter());
        auto* dyMax =
            AddNumber(DissYMax, &diss.m_yMax, DDissociativeLangmuirTransform().GetFormatter(), 0, DissYUnits);
        AddOrder(dyMin, dyMax);
        // Both sets of limits hang on the same switches, so the hidden one is already in the right
        // state when it is shown.
        EnableWhile(shown, true, {overlays, autoX, autoY, xMin, xMax, yMin, yMax, dxMin, dxMax, dyMin, dyMax});
        EnableWhile(autoX, false, {xMin, xMax, dxMin, dxMax});
        EnableWhile(autoY, false, {yMin, yMax, dyMin, dyMax});
        // The form has one set of overlay and autoscale boxes for two plots. They are bound to the
        // Langmuir plot, and each click carries them over to the dissociative one.
        for (CMMCheckField* box : {overlays, autoX, autoY})
            box->SubscribeClick(this, &CChemiLangmuirEditor::CopyPlotSwitches, box->GetControlId());
        AddIsothermPlotFields(&type->m_isothermPlot, type->m_isothermPlotOptions);
    }
    AddPressuresButton();
    AttachFields();
    ApplyAllRules();
    // While this constructor runs, the virtual hooks called by OnDissociative are the form's own,
    // not those of the interactive page, which draws its first graphs in its own constructor.
    OnDissociative();
    // Runs on every template, so merely opening a form replaces the dissociative plot's three
    // switches with those of the Langmuir plot.
    CopyPlotSwitches();
}

int CChemiLangmuirEditor::OnDissociative(zEvent*)
{
    // The two sets of limits were added only for the type's own template; on another one there is
    // nothing to swap.
    if (GetTemplateId() == m_langmuir->GetTypeTextId()) {
        const bool d = m_langmuir->m_dissociative != 0;
        for (uint32_t id : {XMin, XMax, XUnits, YMin, YMax, YUnits})
            ShowControl(id, !d);
        for (uint32_t id : {DissXMin, DissXMax, DissXUnits, DissYMin, DissYMax, DissYUnits})
            ShowControl(id, d);
    }
    // The range is moved before the redraw because its position depends on the flag: a pressure of
    // 9 lies at 9 on the plain plot and at 3 on the dissociative one.
    OnRangeRefreshHook();
    OnRefreshHook();
    return 1;
}

int CChemiLangmuirEditor::CopyPlotSwitches(zEvent*)
{
    auto& plot = m_langmuir->m_langmuirPlot;
    auto& diss = m_langmuir->m_dissociativePlot;
    // The flags are stored as 0 or 1, whatever nonzero value the source holds. The limits are not
    // copied, since the two plots measure different quantities.
    diss.m_showOverlays = plot.m_showOverlays ? 1 : 0;
    diss.m_autoX = plot.m_autoX ? 1 : 0;
    diss.m_autoY = plot.m_autoY ? 1 : 0;
    return 0;
}

// ---- manual isotherm ------------------------------------------------------------------

CChemiManuIsothermEditor::CChemiManuIsothermEditor(CChemiManuIsothermReport* type, CContainer* container)
    : CChemiReportEditor(TemplateId, type, container)
{
    if (!type || !GetWnd())
        return;
    AddCheck(11451, &type->m_showGraph1);
    CMMCheckField* second = AddCheck(11452, &type->m_showGraph2);
    const CFileManager* files = CFileManager::GetApp();
    // With this file type the second graph's box is hidden, but it stays bound and its flag keeps
    // its value. If there is no file manager the box remains visible.
    if (files && files->GetTypeName(0).Text() == u"7310Chemi")
        second->Show(false);
    AttachFields();
}

// ---- opening -----------------------------------------------------------------------

namespace chemi_report_editors_cpp {
template <class Page, class Type>
bool OpenPage(int templateId, Type& type, void* container)
{
    // The void pointer is cast straight to CContainer*, so it must have been made from a
    // CContainer*. The openers of the interactive editors read theirs as a plat::Window*. A
    // missing template is turned down before a page exists.
    if (!container || !MeasureDialogTemplate(templateId).ok)
        return false;
    new Page(templateId, &type, static_cast<CContainer*>(container));  // the container owns it
    return true;
}
} // namespace chemi_report_editors_cpp

bool OpenChemiAnalysisEditor(CChemStatAnalysisReportType& type, void* container)
{
    // The text id doubles as the template id, so the constructor decides by the type's own id
    // whether to add the plot block.
    return OpenPage<CChemiAnalysisEditor>(type.GetTypeTextId(), type, container);
}

bool OpenChemiIsothermEditor(CChemiIsothermReport& type, void* container)
{
    // The isotherm form has a fixed template and its constructor takes no template id, so it
    // cannot go through OpenPage. The two checks are the same and should stay in step with it; the
    // manual isotherm form does likewise.
    if (!container || !MeasureDialogTemplate(CChemiIsothermEditor::TemplateId).ok)
        return false;
    new CChemiIsothermEditor(&type, static_cast<CContainer*>(container));
    return true;
}

bool OpenChemiLangmuirEditor(CChemiLangmuirReportType& type, void* container)
{
    return OpenPage<CChemiLangmuirEditor>(type.GetTypeTextId(), type, container);
}

bool OpenChemiFreundlichEditor(CChemiFreundlichReportType& type, void* container)
{
    return OpenPage<CChemiFreundlichEditor>(type.GetTypeTextId(), type, container);
}

bool OpenChemiTemkinEditor(CChemiTemkinReportType& type, void* container)
{
    return OpenPage<CChemiTemkinEditor>(type.GetTypeTextId(), type, container);
}

bool OpenChemiManuIsothermEditor(CChemiManuIsothermReport& type, void* container)
{
    if (!container || !MeasureDialogTemplate(CChemiManuIsothermEditor::TemplateId).ok)
        return false;
    new CChemiManuIsothermEditor(&type, static_cast<CContainer*>(container));
    return true;
}

void InstallChemiReportEditors()
{
    // The small functions here turn the openers' bool into the 1 or 0 that the report types
    // expect.
    CChemiManuIsothermReport::SetEditorOpener([](CChemiManuIsothermReport& type, void* container) {
        return OpenChemiManuIsothermEditor(type, container) ? 1 : 0;
    });
    // This opener and those below are also handed the list of data, which they drop: an options
    // form works on the report type alone.
    CChemStatAnalysisReportType::SetEditorOpener(
        [](CChemStatAnalysisReportType& type, void* container, std::shared_ptr<CADList>) {
            return OpenChemiAnalysisEditor(type, container) ? 1 : 0;
        });
    CChemiIsothermReport::SetEditorOpener([](CChemiIsothermReport& type, void* container, std::shared_ptr<CADList>) {
        return OpenChemiIsothermEditor(type, container) ? 1 : 0;
    });
    CChemiLangmuirReportType::SetEditorOpener(
        [](CChemiLangmuirReportType& type, void* container, std::shared_ptr<CADList>) {
            return OpenChemiLangmuirEditor(type, container) ? 1 : 0;
        });
    CChemiFreundlichReportType::SetEditorOpener(
        [](CChemiFreundlichReportType& type, void* container, std::shared_ptr<CADList>) {
            return OpenChemiFreundlichEditor(type, container) ? 1 : 0;
        });
    CChemiTemkinReportType::SetEditorOpener(
        [](CChemiTemkinReportType& type, void* container, std::shared_ptr<CADList>) {
            return OpenChemiTemkinEditor(type, container) ? 1 : 0;
        });
}

// Has to name the same six types as InstallChemiReportEditors; one left out would still open its
// form afterwards.
void RemoveChemiReportEditors()
{
    CChemiManuIsothermReport::SetEditorOpener(nullptr);
    CChemStatAnalysisReportType::SetEditorOpener(nullptr);
    CChemiIsothermReport::SetEditorOpener(nullptr);
    CChemiLangmuirReportType::SetEditorOpener(nullptr);
    CChemiFreundlichReportType::SetEditorOpener(nullptr);
    CChemiTemkinReportType::SetEditorOpener(nullptr);
}
