#pragma once
// The schedule dialog (template 1320): the frequency, its day, the time
// window, whether to ask the operator first and the entry's template
// scripts. It works on the schedule itself; the caller writes it.

#include <memory>
#include <vector>

#include "forms/CMMFormDialog.h"
#include "foundation/FilePath.h"

class CScrScheduleDiagnosticData;
namespace plat {
class ListView;
class TimePicker;
} // namespace plat

class CScrSchedDiagDlg : public CMMFormDialog {
public:
    static constexpr int TemplateId = 1320;
    enum Control : int {
        FirstFrequency = 2334, // 2334 monthly to 2337 once
        WeekdayCombo = 2338,
        MonthDayCombo = 2339,
        StartPicker = 2340,
        EndPicker = 2341,
        FileCombo = 2342,
        AddButton = 2343,
        RemoveButton = 2344,
        ClearButton = 2345,
        MinutesCombo = 2347,
        PromptCheck = 2348,
        ScriptList = 2349,
    };
    static constexpr int TextClearQuestion = 2389;
    static constexpr int TextNameColumn = 1674, TextNumberColumn = 2791, TextConfirmColumn = 2792;
    // The weekday names, Sunday first.
    static int WeekdayTextId(int weekday);

    CScrSchedDiagDlg(CScrScheduleDiagnosticData* schedule, plat::Window* parent);
    ~CScrSchedDiagDlg() override;

    bool OnInitDialog() override;
    bool OnCommand(int id, int code, plat::Window* ctrl) override;
    bool CanClose() override;

    // What the controls do (the tests drive them as the user would).
    void SelectFrequency(int index);
    // The files the file combo offers (the template folder).
    const std::vector<CFileSpec>& GetOfferedFiles() const { return m_files; }
    void ChooseFile(int index);
    void SelectRow(int row);
    void Add();
    void Remove();
    void Clear();
    void SetWindow(int startSeconds, int endSeconds);
    void SetPrompt(bool on, int minutesIndex);

    int GetShownEntry() const { return m_shown; }
    plat::ListView* GetList() const { return m_list.get(); }
    plat::TimePicker* GetStartPicker() const { return m_start.get(); }
    plat::TimePicker* GetEndPicker() const { return m_end.get(); }

private:
    void ShowEntry();
    void StoreEntry();
    void FillList(int select);
    void UpdateButtons();
    int SelectedRow() const;
    void ShowControl(int id, bool show, bool enable);

    CScrScheduleDiagnosticData* m_schedule;
    int m_shown = 0;
    std::vector<CFileSpec> m_files;
    std::unique_ptr<plat::ListView> m_list;
    std::unique_ptr<plat::TimePicker> m_start;
    std::unique_ptr<plat::TimePicker> m_end;
};
