/*
 * Declares three dialog forms and one list control that edit report objects held by reference, so
 * the summary, variable or sub-report passed in must outlive its form. The summary form serves
 * both of its lists with one set of commands, choosing the list by an int argument. Its list
 * control keeps a reference back to the form, through which key presses can reach the same
 * commands as the buttons. The two element forms each work on a single object and get the
 * recordings by pointer.
 */
#pragma once
// The editors of a summary report: the report's two lists (variables and
// sub-reports), one summary variable, one sub-report.

#include <cstdint>
#include <vector>

#include "forms/CMMFormDialog.h"
#include "forms/CMMListBoxBase.h"

class CScrRptSummary;
class CScrRptSummaryVar;
class CScrSummarySubRpt;
class CScrRecordingSets;
class CNoviceRpt1DStatSubEditor;
class CNoviceRpt2DStatSubEditor;
struct zEvent;

namespace NScrSummaryIds {
enum : int { ReportTemplate = 1300, VariableTemplate = 1301, SubReportTemplate = 1302 };
}

class CScrRptSummaryEdit;

// A list of the summary editor: Ctrl+Up and Ctrl+Down move the selected
// element.
class CScrSummaryListBox : public CMMListBoxField {
public:
    // Both arguments are kept as references, so the summary and the editor must live at least as
    // long as the list box.
    CScrSummaryListBox(uint32_t controlId, CScrRptSummary& summary, CScrRptSummaryEdit& editor);
    bool OnKeyDown(int virtualKey, bool shift, bool control, bool alt) override;

private:
    CScrRptSummary& m_summary;
    CScrRptSummaryEdit& m_editor;
};

class CScrRptSummaryEdit : public CMessageFormDlg {
public:
    // Apart from NameId, the ids come in pairs where the even number belongs to the variables and
    // the odd one to the sub-reports, for example 2278 and 2279 for editing or 1528 and 1529 for
    // moving up. The numbers have gaps, so an id can't be computed by counting on from the first.
    enum : uint32_t {
        NameId = 1551,
        VariablesId = 2274,
        SubReportsId = 2275,
        NewVariableId = 2276,
        NewSubReportId = 2277,
        EditVariableId = 2278,
        EditSubReportId = 2279,
        CopyVariableId = 2280,
        CopySubReportId = 2281,
        DeleteVariableId = 2284,
        DeleteSubReportId = 2285,
        DeleteAllVariablesId = 2286,
        DeleteAllSubReportsId = 2287,
        UpVariableId = 1528,
        UpSubReportId = 1529,
        DownVariableId = 1530,
        DownSubReportId = 1531,
    };
    // list 0: the variables, 1: the sub-reports.
    CScrRptSummaryEdit(uint32_t family, plat::Window* parent, CScrRptSummary& summary,
                       const CScrRecordingSets* recordings);
    ~CScrRptSummaryEdit() override;
    bool OnInitDialog() override;
    void OnCancel() override;
    bool CanClose() override;

    void New(int list);
    void Edit(int list);
    void Copy(int list);
    void Delete(int list);
    void DeleteAll(int list);
    void Move(int list, int direction);
    void Refill();
    void UpdateButtons();
    // Only 0 selects the variables; another value, even a negative one, gives the sub-reports. The
    // result is null until the two members have been set.
    CMMListBoxField* GetList(int list) const { return list == 0 ? m_variables : m_subReports; }
    // The last problem text shown by CanClose (tests).
    const CStr& GetLastProblem() const { return m_lastProblem; }

private:
    int Count(int list) const;
    int OnButton(zEvent* event);
    int OnSelection(zEvent* event);

    uint32_t m_family;
    CScrRptSummary& m_summary;
    // Const, so the form can read the recordings through this pointer but not alter them.
    const CScrRecordingSets* m_recordings;
    CScrSummaryListBox* m_variables = nullptr;
    CScrSummaryListBox* m_subReports = nullptr;
    CStr m_lastProblem;
};

class CScrRptSummaryVarEdit : public CMessageFormDlg {
public:
    enum : uint32_t {
        RecordingId = 1550,
        NameId = 2289,
        LabelId = 2291,
        ShowId = 2290,
        DecimalsId = 1840,
        OneVariableId = 2293,
        TwoVariableId = 2294,
    };
    CScrRptSummaryVarEdit(uint32_t family, plat::Window* parent, CScrRptSummaryVar& variable,
                          const CScrRecordingSets* recordings);
    ~CScrRptSummaryVarEdit() override;
    bool OnInitDialog() override;
    void OnCancel() override;
    bool CanClose() override;
    void ApplyStatKind();

private:
    int OnRecordingChosen(zEvent* event);
    int OnKindChosen(zEvent* event);

    CScrRptSummaryVar& m_variable;
    const CScrRecordingSets* m_recordings;
    CMMComboBoxField* m_recording = nullptr;
    short m_kind = 0;
    short m_show = 0;
    // Do not delete these two here: the form already does so. They start as null, so code that can
    // run before they are created has to test them.
    CNoviceRpt1DStatSubEditor* m_single = nullptr; // owned by the form
    CNoviceRpt2DStatSubEditor* m_pair = nullptr;   // owned by the form
};

class CScrSummarySubRptEdit : public CMessageFormDlg {
public:
    enum : uint32_t {
        TitleId = 2307,
        NameId = 2312,
        FormulaId = 2309,
        UnitsId = 2310,
        // The variable form uses the same number. Control ids have to differ only within one
        // dialog.
        DecimalsId = 1840,
        LimitBase = 2313,
    };
    CScrSummarySubRptEdit(uint32_t family, plat::Window* parent, CScrSummarySubRpt& subReport,
                          const CScrRecordingSets* recordings);
    ~CScrSummarySubRptEdit() override;
    void OnCancel() override;
    bool CanClose() override;

private:
    CScrSummarySubRpt& m_subReport;
    const CScrRecordingSets* m_recordings;
    // The empty braces set all four to 0; without them the array would start with indeterminate
    // values.
    short m_limitOn[4] = {};
};
