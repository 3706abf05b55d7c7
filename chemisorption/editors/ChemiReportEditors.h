#pragma once
// The option editors of the chemisorption report types: the difference and
// extrapolation report (CChemiAnalysisEditor), the isotherm report
// (CChemiIsothermEditor) and the fit reports (Langmuir, Freundlich,
// Temkin). Each is a form page bound field by field to the members of the
// report type it edits; it takes an undo snapshot of the type when it
// opens and writes each value as the user commits it.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "forms/CMMButtonField.h"
#include "forms/CMMNumericEditField.h"
#include "forms/Editor.h"

class CChemStatAnalysisReportType;
class CChemStatReportType;
class CChemiFreundlichReportType;
class CChemiIsothermReport;
class CChemiLangmuirReportType;
class CChemiManuIsothermReport;
class CChemiTemkinReportType;
class CContainer;
template <class T> class CMMMinMaxSubEditor;

// What the report option editors share: check boxes on i16 members, number
// fields on the double members of the report type (each shown through its
// quantity's formatter), the enable rules, the order checks of the range
// pairs and the refresh hook that the interactive editors fill.
class CChemiReportEditor : public CMMIEditor {
public:
    CChemiReportEditor(int templateId, CChemStatReportType* type, CContainer* container);
    ~CChemiReportEditor() override;

    void UpdateAllFields() override;
    CChemStatReportType* GetReportType() const { return m_type; }
    bool HasControl(uint32_t id) const;
    CMMField* FindEditorField(uint32_t id) const;

    // Runs after a value that changes the report (a no-op in the plain
    // editors; the interactive ones recompute and redraw).
    virtual void OnRefreshHook() {}

protected:
    CMMCheckField* AddCheck(uint32_t id, int16_t* flag);
    CMMNumericEditField<double>* AddNumber(uint32_t id, double* value, const TFormatter<double>* formatter,
                                           uint32_t labelId = 0, uint32_t unitsId = 0);
    void AddOrder(CMMNumericEditField<double>* minimum, CMMNumericEditField<double>* maximum);
    // The isotherm plot's fields of a fit report: its check box, overlays,
    // both axis ranges with their order checks and enable rules.
    template <class PlotOptions>
    void AddIsothermPlotFields(int16_t* shown, PlotOptions& plot);
    // The box enables the targets while checked (or while clear), and a
    // disabled box disables them.
    static void EnableWhile(CMMCheckField* box, bool checked, std::initializer_list<CMMField*> targets);
    // A static control enabled with a number field (its label or units).
    CMMField* AddStatic(uint32_t id);
    void AddPressuresButton();
    // Clicks that run the refresh hook.
    void RefreshOnClick(std::initializer_list<CMMField*> fields);
    void RefreshOnCommit(std::initializer_list<CMMField*> fields);
    void ApplyAllRules();

    int OnRefreshEvent(zEvent*);
    int OnPressures(zEvent*);
    int OnNumberCommitted(zEvent*);

    CChemStatReportType* m_type;

private:
    struct BoundNumber {
        double* target;
        std::unique_ptr<TFormattedNumeric<double>> number;
        CMMNumericEditField<double>* field;
    };
    std::vector<BoundNumber> m_numbers;
    std::vector<CMMCheckField*> m_checks;
};

class CChemiAnalysisEditor : public CChemiReportEditor {
public:
    static constexpr int InteractiveTemplate = 13079;

    CChemiAnalysisEditor(int templateId, CChemStatAnalysisReportType* type, CContainer* container);
    CChemStatAnalysisReportType* GetAnalysisType() const { return m_analysis; }

private:
    CChemStatAnalysisReportType* m_analysis;
};

class CChemiIsothermEditor : public CChemiReportEditor {
public:
    static constexpr int TemplateId = 13031;
    static constexpr double LogMinimum = 0.0001;
    static constexpr double RangeTop = 999;

    CChemiIsothermEditor(CChemiIsothermReport* type, CContainer* container);
    void RevertChanges() override;
    // Linear or logarithmic x axis: the x minimum's allowed range follows;
    // a minimum of 0 becomes 0.0001 on a logarithmic axis and back.
    int ApplyXAxisRule(zEvent* = nullptr);
    CMMNumericEditField<double>* GetXMinimumField() const { return m_xMinimum; }

private:
    CChemiIsothermReport* m_isotherm;
    CMMNumericEditField<double>* m_xMinimum = nullptr;
};

class CChemiTemkinEditor : public CChemiReportEditor {
public:
    CChemiTemkinEditor(int templateId, CChemiTemkinReportType* type, CContainer* container);

private:
    CChemiTemkinReportType* m_temkin;
};

class CChemiFreundlichEditor : public CChemiReportEditor {
public:
    CChemiFreundlichEditor(int templateId, CChemiFreundlichReportType* type, CContainer* container);

private:
    CChemiFreundlichReportType* m_freundlich;
};

class CChemiLangmuirEditor : public CChemiReportEditor {
public:
    CChemiLangmuirEditor(int templateId, CChemiLangmuirReportType* type, CContainer* container);

    // Shows the range fields of the plot the dissociative choice draws.
    int OnDissociative(zEvent* = nullptr);
    // The dissociative plot follows the Langmuir plot's three switches.
    int CopyPlotSwitches(zEvent* = nullptr);
    // Sets the picked range of the interactive editor's graph; nothing here.
    virtual void OnRangeRefreshHook() {}

protected:
    CChemiLangmuirReportType* m_langmuir;
};

// The manual isotherm report's two graph switches; the second is hidden in
// the program of instrument type "7310Chemi".
class CChemiManuIsothermEditor : public CChemiReportEditor {
public:
    static constexpr int TemplateId = 13038;
    CChemiManuIsothermEditor(CChemiManuIsothermReport* type, CContainer* container);
};

// Opens the type's options editor as a page of the container; false when
// its template cannot be made.
bool OpenChemiAnalysisEditor(CChemStatAnalysisReportType& type, void* container);
bool OpenChemiIsothermEditor(CChemiIsothermReport& type, void* container);
bool OpenChemiLangmuirEditor(CChemiLangmuirReportType& type, void* container);
bool OpenChemiFreundlichEditor(CChemiFreundlichReportType& type, void* container);
bool OpenChemiTemkinEditor(CChemiTemkinReportType& type, void* container);
bool OpenChemiManuIsothermEditor(CChemiManuIsothermReport& type, void* container);

// Sets the report types' Edit seams to these editors (at start-up).
void InstallChemiReportEditors();
void RemoveChemiReportEditors();
