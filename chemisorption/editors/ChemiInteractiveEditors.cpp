/*
 * Lets a range picked on a report's transformed plot become the fit range and recompute the report
 * at once. An opener checks its container and list and creates a page, which builds its options
 * form, then the shared scheme, and calls Start last. A picked range travels from Recompute
 * through ApplyGraphRange, which undoes the plot's transform, into the report type's second range;
 * RunRefreshHook then recomputes and redraws. The scheme calls back into the page for the
 * transform, the graph content and the result rows. Form and scheme work on the same report type,
 * so an option stored by one is read by the other.
 */
#include "chemisorption/editors/ChemiInteractiveEditors.h"

#include <cmath>

#include "chemisorption/reports/CAD.h"
#include "chemisorption/reports/CChemStatAnalysisReport.h"
#include "chemisorption/reports/CChemiFreundlichReport.h"
#include "chemisorption/editors/CChemiIsothermInteractiveEditor.h"
#include "chemisorption/reports/CChemiIsothermReport.h"
#include "chemisorption/reports/CChemiLangmuirReport.h"
#include "chemisorption/reports/CChemiTemkinReport.h"
#include "adsorptives/ChemiQuantities.h"
#include "forms/CContainer.h"
#include "foundation/Format.h"
#include "reports/CDataSetColumn.h"
#include "reports/CRSGraphCurveData.h"
#include "reports/CRSGraphOverlayData.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportParamTable.h"
#include "reports/graph/CReportGraphWin.h"

namespace chemi_interactive_editors_cpp {
// Gives the pressure in the current display unit, which is the unit the plot transforms ToGraphX
// and FromGraphX work in.
double ShownPressureValue(double internal) { return DPressureAbs().GetFormatter()->FromInternal(internal); }
double InternalPressureValue(double shown)
{
    // The object serves the conversion only; SetDisplayValue answers the internal pressure, and
    // that result is all that is kept.
    DPressureAbs pressure;
    return pressure.SetDisplayValue(shown);
}
} // namespace chemi_interactive_editors_cpp
using namespace chemi_interactive_editors_cpp;

// ---- the shared scheme --------------------------------------------------------------

CChemiInteractiveScheme::CChemiInteractiveScheme(CChemStatReportType* type, std::shared_ptr<CADList> list,
                                                 CChemiReportEditor* editor)
    : CChemStatInteractiveReport(type, std::move(list), this, editor), m_form(editor),
      m_fitType(dynamic_cast<CChemiFitReportType*>(type))
{
}

CChemiInteractiveScheme::~CChemiInteractiveScheme() = default;

plat::Window* CChemiInteractiveScheme::GetEditorWindow() { return m_form ? m_form->GetWnd() : nullptr; }

plat::Size CChemiInteractiveScheme::GetMinLayoutSize() const
{
    // Without a form there is no template to measure, so the page asks for no minimum size.
    if (!m_form)
        return {0, 0};
    const TemplateMeasure size = m_form->GetTemplateSize();
    return {size.width, size.height};
}

// Has to be called from the page's constructor body, not from the scheme's constructor.
// ShowFitRange calls the virtual ToGraphX, which during the scheme's construction would still be
// the base version that returns the pressure unchanged.
void CChemiInteractiveScheme::Start()
{
    // A page without window, type or list stays a bare form: no report is computed and no graph is
    // created. The calls below dereference all of them.
    if (!m_form || !m_form->GetWnd() || !m_type || !m_list)
        return;
    m_type->InitReport(*m_list);
    SetRangeGraphArea(RangeArea, true);
    ShowFitRange();
    CreateTopTable(ResultsArea, 0.5);
    BuildGraph(true);
    // The report is computed once more after BuildGraph, so the drawing that follows rests on a
    // run made after the graph was built.
    m_type->InitReport(*m_list);
    // The base version is named explicitly; the override would go through RunRefreshHook and run
    // InitReport yet again.
    CChemStatInteractiveReport::Refresh();
    plat::Window* w = m_form->GetWnd();
    // This is the first layout, made from the present client area; later ones come through the
    // pages' OnViewSized.
    const plat::Rect r = w->GetClientRect();
    LayoutWindows(r.right - r.left, r.bottom - r.top);
}

void CChemiInteractiveScheme::LayoutWindows(int width, int height)
{
    Layout(width, height, nullptr, nullptr, nullptr, nullptr);
}

void CChemiInteractiveScheme::RunRefreshHook()
{
    if (!m_type || !m_list)
        return;
    m_type->InitReport(*m_list);
    // The qualified name is essential: Refresh is overridden to call this method, so a plain
    // Refresh() here would recurse without end.
    CChemStatInteractiveReport::Refresh();
}

void CChemiInteractiveScheme::Refresh() { RunRefreshHook(); }

void CChemiInteractiveScheme::FillGraph(int area, CReportModel& model, CReportGraphData& graph)
{
    // The pages dereference m_list in InitRangeGraph and RefillRangeGraph without a test, so the
    // check for a list has to stay here and in UpdateGraph. Areas other than RangeArea are left as
    // they are.
    if (area == RangeArea && m_list)
        InitRangeGraph(model, graph);
}

void CChemiInteractiveScheme::UpdateGraph(int area, CReportGraphData& graph)
{
    if (area == RangeArea && m_list)
        RefillRangeGraph(graph);
}

// m_fitType is null when the type is not a CChemiFitReportType; the answer is then false and the
// results table gets no rows. Pages that keep their own flags override this.
bool CChemiInteractiveScheme::IsUsed(int isotherm) const { return m_fitType && m_fitType->IsUsed(isotherm); }

void CChemiInteractiveScheme::FillTopTable(CReportParamTable& table)
{
    // The number goes to FillResults unchanged: with only kind 2 in use there is a single call,
    // with 2. Rows therefore appear in the order of the numbers.
    for (int k = 0; k < 3; ++k)
        if (IsUsed(k))
            FillResults(table, k);
}

void CChemiInteractiveScheme::ApplyGraphRange(int, double from, double to)
{
    if (!m_type)
        return;
    // Each end takes two steps: FromGraphX gives a pressure in the shown unit, then
    // InternalPressureValue converts it. On the Freundlich plot a pick from 1 to 2 becomes 10 to
    // 100 in the shown unit before the conversion.
    m_type->GetSecondRange().SetRange(InternalPressureValue(FromGraphX(from)), InternalPressureValue(FromGraphX(to)));
    // The new range must be in the type before this call, which runs the report on it.
    RunRefreshHook();
    // The range did not come through one of the form's fields, so the form is marked as modified
    // here.
    if (m_form)
        m_form->SetModified(true);
}

// Runs the steps of ApplyGraphRange backwards: first the display unit, then the transform.
// Swapped, a unit factor would be applied to a logarithm or a root as if it were a pressure.
void CChemiInteractiveScheme::ShowFitRange()
{
    if (!m_type)
        return;
    const double from = ShownPressureValue(m_type->GetSecondRange().GetFrom());
    const double to = ShownPressureValue(m_type->GetSecondRange().GetTo());
    SetRangeWinRange(RangeArea, ToGraphX(from), ToGraphX(to));
}

void CChemiInteractiveScheme::OnUnitsChanged()
{
    // The position of the range depends on the unit, so it is set anew before the base class
    // reacts. On the Freundlich plot a pressure shown as 100 sits at 2, and at -1 once another
    // unit shows it as 0.1.
    ShowFitRange();
    CChemStatInteractiveReport::OnUnitsChanged();
}

// ---- Langmuir ----------------------------------------------------------------------

CChemiLangmuirInteractiveEditor::CChemiLangmuirInteractiveEditor(CChemiLangmuirReportType* type,
                                                                 CContainer* container,
                                                                 std::shared_ptr<CADList> list)
    : CChemiLangmuirEditor(TemplateId, type, container), CChemiInteractiveScheme(type, std::move(list), this)
{
    // The form base is built before the scheme and its constructor already calls OnDissociative,
    // but at that time the hooks are still the form's own. The first drawing therefore depends on
    // this call.
    Start();
}

double CChemiLangmuirInteractiveEditor::ToGraphX(double pressure) const
{
    // The dissociative plot runs over the square root of pressure, so 9 lies at 3. Negative
    // pressures are raised to 0 first, as their root would be NaN. The flag is read on every call,
    // so a toggle moves the positions without further state.
    return m_langmuir->m_dissociative ? std::sqrt(std::max(pressure, 0.0)) : pressure;
}

double CChemiLangmuirInteractiveEditor::FromGraphX(double x) const
{
    // Must undo ToGraphX under the same flag: in dissociative mode x = 3 gives the pressure 9
    // again.
    return m_langmuir->m_dissociative ? x * x : x;
}

void CChemiLangmuirInteractiveEditor::InitRangeGraph(CReportModel& model, CReportGraphData& graph)
{
    m_langmuir->BuildInteractiveGraph(model, graph, *m_list);
}

void CChemiLangmuirInteractiveEditor::RefillRangeGraph(CReportGraphData& graph)
{
    m_langmuir->UpdateInteractiveGraph(graph, *m_list);
}

void CChemiLangmuirInteractiveEditor::FillResults(CReportParamTable& table, int isotherm)
{
    m_langmuir->AddFitSummary(table, isotherm);
}

// ---- Temkin -------------------------------------------------------------------------

CChemiTemkinInteractiveEditor::CChemiTemkinInteractiveEditor(CChemiTemkinReportType* type, CContainer* container,
                                                             std::shared_ptr<CADList> list)
    : CChemiTemkinEditor(TemplateId, type, container), CChemiInteractiveScheme(type, std::move(list), this),
      m_temkinType(type)
{
    // The page's graph and result methods use m_temkinType, which is set only after both bases are
    // built; Start has to stay in the constructor body for that reason too.
    Start();
}

double CChemiTemkinInteractiveEditor::ToGraphX(double pressure) const
{
    // The natural logarithm has no finite value at 0, so pressures of 0 or less take a fixed
    // position instead.
    return pressure > 0 ? std::log(pressure) : ZeroPressurePosition;
}

double CChemiTemkinInteractiveEditor::FromGraphX(double x) const { return std::exp(x); }

void CChemiTemkinInteractiveEditor::InitRangeGraph(CReportModel& model, CReportGraphData& graph)
{
    m_temkinType->BuildInteractiveGraph(model, graph, *m_list);
}

void CChemiTemkinInteractiveEditor::RefillRangeGraph(CReportGraphData& graph)
{
    m_temkinType->UpdateInteractiveGraph(graph, *m_list);
}

void CChemiTemkinInteractiveEditor::FillResults(CReportParamTable& table, int isotherm)
{
    m_temkinType->AddFitSummary(table, isotherm);
}

// ---- Freundlich ----------------------------------------------------------------------

CChemiFreundlichInteractiveEditor::CChemiFreundlichInteractiveEditor(CChemiFreundlichReportType* type,
                                                                     CContainer* container,
                                                                     std::shared_ptr<CADList> list)
    : CChemiFreundlichEditor(TemplateId, type, container), CChemiInteractiveScheme(type, std::move(list), this),
      m_freundlichType(type)
{
    Start();
}

double CChemiFreundlichInteractiveEditor::ToGraphX(double pressure) const
{
    // Base 10, unlike the Temkin plot: a pressure of 100 lies at 2 here and at about 4.6 there.
    // FromGraphX must keep to the same base.
    return pressure > 0 ? std::log10(pressure) : ZeroPressurePosition;
}

double CChemiFreundlichInteractiveEditor::FromGraphX(double x) const { return std::pow(10.0, x); }

bool CChemiFreundlichInteractiveEditor::IsUsed(int isotherm) const
{
    // Answers from the type's own switches and does not consult m_fitType.
    switch (isotherm) {
    case 0: return m_freundlichType->m_useFirst != 0;
    case 1: return m_freundlichType->m_useRepeat != 0;
    case 2: return m_freundlichType->m_useDifference != 0;
    default: return false;
    }
}

void CChemiFreundlichInteractiveEditor::InitRangeGraph(CReportModel& model, CReportGraphData& graph)
{
    m_freundlichType->BuildInteractiveGraph(model, graph, *m_list);
}

void CChemiFreundlichInteractiveEditor::RefillRangeGraph(CReportGraphData& graph)
{
    m_freundlichType->RefreshInteractiveGraph(graph, *m_list);
}

void CChemiFreundlichInteractiveEditor::FillResults(CReportParamTable& table, int isotherm)
{
    m_freundlichType->AddResults(table, isotherm);
}

// ---- difference and extrapolation ------------------------------------------------------

CChemiAnalysisInteractiveEditor::CChemiAnalysisInteractiveEditor(CChemStatAnalysisReportType* type,
                                                                 CContainer* container,
                                                                 std::shared_ptr<CADList> list)
    : CChemiAnalysisEditor(TemplateId, type, container), CChemiInteractiveScheme(type, std::move(list), this),
      m_analysisType(type)
{
    // This page inherits ToGraphX and FromGraphX unchanged, so its graph positions are plain
    // pressures in the shown unit.
    Start();
}

bool CChemiAnalysisInteractiveEditor::IsUsed(int curve) const
{
    // The order is the reverse of the fit reports, where 0 is the first isotherm. It has to agree
    // with the conversion in FillResults.
    switch (curve) {
    case 0: return m_analysisType->m_showDifferenceResults != 0;
    case 1: return m_analysisType->m_showRepeatResults != 0;
    case 2: return m_analysisType->m_showFirstResults != 0;
    default: return false;
    }
}

void CChemiAnalysisInteractiveEditor::FillResults(CReportParamTable& table, int curve)
{
    // The report type counts from the other end: curve 0 (difference) becomes 2, curve 1 stays 1,
    // curve 2 (first isotherm) becomes 0. As FillTopTable counts upwards, the difference comes
    // first in the table.
    m_analysisType->AddIsothermResults(table, 2 - curve);
}

void CChemiAnalysisInteractiveEditor::InitRangeGraph(CReportModel& model, CReportGraphData& graph)
{
    m_analysisType->BuildInteractiveGraph(model, graph, *m_list);
}

void CChemiAnalysisInteractiveEditor::RefillRangeGraph(CReportGraphData& graph)
{
    m_analysisType->RefreshInteractiveGraph(graph, *m_list);
}

// ---- opening -----------------------------------------------------------------------

namespace chemi_interactive_editors_cpp {
template <class Page, class Type>
int OpenInteractive(Type& type, void* container, std::shared_ptr<CADList> list)
{
    // The void pointer is read as a plat::Window*, so the caller must have made it from that
    // pointer type and not from a CContainer*. The dynamic_cast then turns down windows that are
    // no container; null passes through as null.
    auto* frame = dynamic_cast<CContainer*>(static_cast<plat::Window*>(container));
    // Every refusal comes before the page is created, so an answer of 0 leaves the container as it
    // was. A list without entries is refused like a missing one.
    if (!frame || !list || list->GetCount() == 0 || !MeasureDialogTemplate(Page::TemplateId).ok)
        return 0;
    new Page(&type, frame, std::move(list));  // the frame owns it
    return 1;
}
} // namespace chemi_interactive_editors_cpp

int OpenChemiLangmuirInteractiveEditor(CChemiLangmuirReportType& type, void* container,
                                       std::shared_ptr<CADList> list)
{
    return OpenInteractive<CChemiLangmuirInteractiveEditor>(type, container, std::move(list));
}

int OpenChemiTemkinInteractiveEditor(CChemiTemkinReportType& type, void* container, std::shared_ptr<CADList> list)
{
    return OpenInteractive<CChemiTemkinInteractiveEditor>(type, container, std::move(list));
}

int OpenChemiAnalysisInteractiveEditor(CChemStatAnalysisReportType& type, void* container,
                                       std::shared_ptr<CADList> list)
{
    return OpenInteractive<CChemiAnalysisInteractiveEditor>(type, container, std::move(list));
}

int OpenChemiFreundlichInteractiveEditor(CChemiFreundlichReportType& type, void* container,
                                         std::shared_ptr<CADList> list)
{
    return OpenInteractive<CChemiFreundlichInteractiveEditor>(type, container, std::move(list));
}

// Registration is per report class, not per report. RemoveChemiInteractiveEditors has to clear the
// same five classes; one added only here would go on opening its editor after the removal.
void InstallChemiInteractiveEditors()
{
    CChemiFreundlichReportType::SetInteractiveEditorOpener(&OpenChemiFreundlichInteractiveEditor);
    // The isotherm editor has a header of its own and is merely registered together with these
    // pages.
    CChemiIsothermReport::SetInteractiveEditorOpener(&OpenChemiIsothermInteractiveEditor);
    CChemStatAnalysisReportType::SetInteractiveEditorOpener(&OpenChemiAnalysisInteractiveEditor);
    CChemiLangmuirReportType::SetInteractiveEditorOpener(&OpenChemiLangmuirInteractiveEditor);
    CChemiTemkinReportType::SetInteractiveEditorOpener(&OpenChemiTemkinInteractiveEditor);
}

void RemoveChemiInteractiveEditors()
{
    CChemiFreundlichReportType::SetInteractiveEditorOpener(nullptr);
    CChemiIsothermReport::SetInteractiveEditorOpener(nullptr);
    CChemStatAnalysisReportType::SetInteractiveEditorOpener(nullptr);
    CChemiLangmuirReportType::SetInteractiveEditorOpener(nullptr);
    CChemiTemkinReportType::SetInteractiveEditorOpener(nullptr);
}
