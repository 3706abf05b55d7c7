#pragma once
// The interactive editors of the fit reports (Langmuir, Freundlich,
// Temkin): the options form's upper part, the interactive isotherm graph on
// which the pressure window is picked, the report type's transformed plot
// (area 1) on which a picked range becomes the type's fit range, and the
// fit results (area 2). A change of an option recomputes the report and
// redraws both graphs and the results.

#include <memory>

#include "chemisorption/editors/CChemStatInteractiveReport.h"
#include "chemisorption/editors/ChemiReportEditors.h"

class CADList;
class CChemiFitReportType;

// What the interactive editors share; the editor is the form it lives in.
class CChemiInteractiveScheme : public CChemStatInteractiveReport, public IInteractiveEditor {
public:
    static constexpr int RangeArea = 1;
    static constexpr int ResultsArea = 2;
    static constexpr double ZeroPressurePosition = 1e-9;

    CChemiInteractiveScheme(CChemStatReportType* type, std::shared_ptr<CADList> list, CChemiReportEditor* editor);
    ~CChemiInteractiveScheme() override;

    // IInteractiveEditor
    plat::Window* GetEditorWindow() override;
    plat::Size GetMinLayoutSize() const override;
    void GetEditorScrollPos(int& x, int& y) const override { x = y = 0; }

    // The interactive report's operations.
    void Refresh() override;
    void Recompute(int area, double low, double high) override { ApplyGraphRange(area, low, high); }
    void FillGraph(int area, CReportModel& model, CReportGraphData& graph) override;
    void UpdateGraph(int area, CReportGraphData& graph) override;
    void FillTopTable(CReportParamTable& table) override;
    void OnUnitsChanged() override;
    void OnUnitChanged(CUnitsType, uint16_t) override { OnUnitsChanged(); }

    // A range picked on the transformed plot: undone the plot's transform,
    // stored as the type's fit range (internal pressures, in the order
    // picked).
    void ApplyGraphRange(int area, double from, double to);
    // The transformed plot's x of a pressure in the current unit, and back.
    virtual double ToGraphX(double pressure) const { return pressure; }
    virtual double FromGraphX(double x) const { return x; }
    // Shows the fit range on the transformed plot.
    void ShowFitRange();
    // Recomputes the report and redraws.
    void RunRefreshHook();

protected:
    // The rest of the construction, once the editor's form exists.
    void Start();
    void LayoutWindows(int width, int height);

    virtual void InitRangeGraph(CReportModel& model, CReportGraphData& graph) = 0;
    virtual void RefillRangeGraph(CReportGraphData& graph) = 0;
    virtual void FillResults(CReportParamTable& table, int isotherm) = 0;
    // Whether the type reports the isotherm kind (0 first, 1 repeat, 2 difference).
    virtual bool IsUsed(int isotherm) const;

    CChemiReportEditor* m_form;
    CChemiFitReportType* m_fitType;
};

class CChemiLangmuirInteractiveEditor : public CChemiLangmuirEditor, public CChemiInteractiveScheme {
public:
    static constexpr int TemplateId = 13080;
    CChemiLangmuirInteractiveEditor(CChemiLangmuirReportType* type, CContainer* container,
                                    std::shared_ptr<CADList> list);

    void OnRefreshHook() override { RunRefreshHook(); }
    void OnRangeRefreshHook() override { ShowFitRange(); }
    void OnViewSized(int width, int height) override { LayoutWindows(width, height); }
    double ToGraphX(double pressure) const override;
    double FromGraphX(double x) const override;

protected:
    void InitRangeGraph(CReportModel& model, CReportGraphData& graph) override;
    void RefillRangeGraph(CReportGraphData& graph) override;
    void FillResults(CReportParamTable& table, int isotherm) override;
};

class CChemiTemkinInteractiveEditor : public CChemiTemkinEditor, public CChemiInteractiveScheme {
public:
    static constexpr int TemplateId = 13082;
    CChemiTemkinInteractiveEditor(CChemiTemkinReportType* type, CContainer* container, std::shared_ptr<CADList> list);

    void OnRefreshHook() override { RunRefreshHook(); }
    void OnViewSized(int width, int height) override { LayoutWindows(width, height); }
    double ToGraphX(double pressure) const override;
    double FromGraphX(double x) const override;

protected:
    void InitRangeGraph(CReportModel& model, CReportGraphData& graph) override;
    void RefillRangeGraph(CReportGraphData& graph) override;
    void FillResults(CReportParamTable& table, int isotherm) override;

private:
    CChemiTemkinReportType* m_temkinType;
};

class CChemiFreundlichInteractiveEditor : public CChemiFreundlichEditor, public CChemiInteractiveScheme {
public:
    static constexpr int TemplateId = 13081;
    CChemiFreundlichInteractiveEditor(CChemiFreundlichReportType* type, CContainer* container,
                                      std::shared_ptr<CADList> list);

    void OnRefreshHook() override { RunRefreshHook(); }
    void OnViewSized(int width, int height) override { LayoutWindows(width, height); }
    double ToGraphX(double pressure) const override;
    double FromGraphX(double x) const override;

protected:
    // The log-log plot: per dataset and isotherm the fitted points, a twin
    // of the points outside the fit range, and the sample's fitted line.
    void InitRangeGraph(CReportModel& model, CReportGraphData& graph) override;
    void RefillRangeGraph(CReportGraphData& graph) override;
    void FillResults(CReportParamTable& table, int isotherm) override;
    bool IsUsed(int isotherm) const override;

private:
    CChemiFreundlichReportType* m_freundlichType;
};

// The difference and extrapolation reports: the range graph shows the
// isotherms with the points of the extrapolation marked (pressure against
// quantity), the sample's extrapolation line and the uptake results.
class CChemiAnalysisInteractiveEditor : public CChemiAnalysisEditor, public CChemiInteractiveScheme {
public:
    static constexpr int TemplateId = CChemiAnalysisEditor::InteractiveTemplate;
    CChemiAnalysisInteractiveEditor(CChemStatAnalysisReportType* type, CContainer* container,
                                    std::shared_ptr<CADList> list);

    void OnRefreshHook() override { RunRefreshHook(); }
    void OnViewSized(int width, int height) override { LayoutWindows(width, height); }

protected:
    void InitRangeGraph(CReportModel& model, CReportGraphData& graph) override;
    void RefillRangeGraph(CReportGraphData& graph) override;
    // Curve 0 the difference, 1 the repeat, 2 the first isotherm.
    void FillResults(CReportParamTable& table, int curve) override;
    bool IsUsed(int curve) const override;

private:
    CChemStatAnalysisReportType* m_analysisType;
};

// Opens the interactive editor as a page of the container (the parent
// window InteractiveEdit is given); answers 1 when it opened.
int OpenChemiLangmuirInteractiveEditor(CChemiLangmuirReportType& type, void* container,
                                       std::shared_ptr<CADList> list);
int OpenChemiTemkinInteractiveEditor(CChemiTemkinReportType& type, void* container, std::shared_ptr<CADList> list);
int OpenChemiAnalysisInteractiveEditor(CChemStatAnalysisReportType& type, void* container,
                                       std::shared_ptr<CADList> list);
int OpenChemiFreundlichInteractiveEditor(CChemiFreundlichReportType& type, void* container,
                                         std::shared_ptr<CADList> list);

void InstallChemiInteractiveEditors();
void RemoveChemiInteractiveEditors();
