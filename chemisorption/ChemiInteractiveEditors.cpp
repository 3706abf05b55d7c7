#include "chemisorption/ChemiInteractiveEditors.h"

#include <cmath>

#include "chemisorption/CAD.h"
#include "chemisorption/CChemiLangmuirReport.h"
#include "chemisorption/CChemiTemkinReport.h"
#include "chemisorption/ChemiQuantities.h"
#include "forms/CContainer.h"
#include "reports/CReportParamTable.h"
#include "reports/graph/CReportGraphWin.h"

namespace chemi_interactive_editors_cpp {
double ShownPressureValue(double internal) { return DPressureAbs().GetFormatter()->FromInternal(internal); }
double InternalPressureValue(double shown)
{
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
    if (!m_form)
        return {0, 0};
    const TemplateMeasure size = m_form->GetTemplateSize();
    return {size.width, size.height};
}

void CChemiInteractiveScheme::Start()
{
    if (!m_form || !m_form->GetWnd() || !m_type || !m_list)
        return;
    m_type->InitReport(*m_list);
    SetRangeGraphArea(RangeArea, true);
    ShowFitRange();
    CreateTopTable(ResultsArea, 0.5);
    BuildGraph(true);
    m_type->InitReport(*m_list);
    CChemStatInteractiveReport::Refresh();
    plat::Window* w = m_form->GetWnd();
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
    CChemStatInteractiveReport::Refresh();
}

void CChemiInteractiveScheme::Refresh() { RunRefreshHook(); }

void CChemiInteractiveScheme::FillGraph(int area, CReportModel& model, CReportGraphData& graph)
{
    if (area == RangeArea && m_list)
        InitRangeGraph(model, graph);
}

void CChemiInteractiveScheme::UpdateGraph(int area, CReportGraphData& graph)
{
    if (area == RangeArea && m_list)
        RefillRangeGraph(graph);
}

void CChemiInteractiveScheme::FillTopTable(CReportParamTable& table)
{
    if (!m_fitType)
        return;
    for (int k = 0; k < 3; ++k)
        if (m_fitType->IsUsed(k))
            FillResults(table, k);
}

void CChemiInteractiveScheme::ApplyGraphRange(int, double from, double to)
{
    if (!m_type)
        return;
    m_type->GetSecondRange().SetRange(InternalPressureValue(FromGraphX(from)), InternalPressureValue(FromGraphX(to)));
    RunRefreshHook();
    if (m_form)
        m_form->SetModified(true);
}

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
    ShowFitRange();
    CChemStatInteractiveReport::OnUnitsChanged();
}

// ---- Langmuir ----------------------------------------------------------------------

CChemiLangmuirInteractiveEditor::CChemiLangmuirInteractiveEditor(CChemiLangmuirReportType* type,
                                                                 CContainer* container,
                                                                 std::shared_ptr<CADList> list)
    : CChemiLangmuirEditor(TemplateId, type, container), CChemiInteractiveScheme(type, std::move(list), this)
{
    Start();
}

double CChemiLangmuirInteractiveEditor::ToGraphX(double pressure) const
{
    return m_langmuir->m_dissociative ? std::sqrt(std::max(pressure, 0.0)) : pressure;
}

double CChemiLangmuirInteractiveEditor::FromGraphX(double x) const
{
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
    Start();
}

double CChemiTemkinInteractiveEditor::ToGraphX(double pressure) const
{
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

// ---- opening -----------------------------------------------------------------------

namespace chemi_interactive_editors_cpp {
template <class Page, class Type>
int OpenInteractive(Type& type, void* container, std::shared_ptr<CADList> list)
{
    auto* frame = dynamic_cast<CContainer*>(static_cast<plat::Window*>(container));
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

void InstallChemiInteractiveEditors()
{
    CChemiLangmuirReportType::SetInteractiveEditorOpener(&OpenChemiLangmuirInteractiveEditor);
    CChemiTemkinReportType::SetInteractiveEditorOpener(&OpenChemiTemkinInteractiveEditor);
}

void RemoveChemiInteractiveEditors()
{
    CChemiLangmuirReportType::SetInteractiveEditorOpener(nullptr);
    CChemiTemkinReportType::SetInteractiveEditorOpener(nullptr);
}
