/*
 * Edits one of the four schedule entries at a time, working directly on the schedule it was given.
 * ShowEntry loads the controls from the entry at m_shown, and StoreEntry writes them back when the
 * frequency changes or the dialog closes. Add, Remove and Clear change the entry's script vector
 * at once and refill the list from it. The list holds one empty row after the scripts, which
 * serves as the place to append.
 */
#include "servicetests/CScrSchedDiagDlg.h"

#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "platform/os/LocalTime.h"
#include "platform/timepicker/TimePicker.h"
#include "platform/window/Controls.h"
#include "platform/window/ListView.h"
#include "servicetests/CScrScheduleDiagnosticData.h"
#include "servicetests/ScrTemplateFiles.h"

namespace scr_sched_diag_dlg {
// The position here is also the combo index, so filling, showing and storing all depend on this
// order.
const int kMinutes[4] = {15, 30, 45, 60};

// 45 gives index 2; a value not in the table falls back to index 0, which is 15 minutes.
int MinutesIndex(uint16_t minutes)
{
    for (int i = 0; i < 4; ++i)
        if (kMinutes[i] == minutes)
            return i;
    return 0;
}

// A calendar time that keeps the default date and takes a time of day.
int64_t WithTimeOfDay(int seconds)
{
    // 45296 seconds become 12:34:56: 45296 / 3600 is 12, 754 % 60 is 34 and 45296 % 60 is 56.
    return plat::CalendarTimeOf(1971, 1, 1, seconds / 3600, (seconds / 60) % 60, seconds % 60);
}
} // namespace scr_sched_diag_dlg

using namespace scr_sched_diag_dlg;

// Monday as 1 gives 2785 and Saturday as 6 gives 2790; a value out of range gets Sunday's text.
int CScrSchedDiagDlg::WeekdayTextId(int weekday)
{
    // Sunday's text has an id of its own; Monday to Saturday follow 2784.
    return weekday <= 0 || weekday > 6 ? 2799 : 2784 + weekday;
}

CScrSchedDiagDlg::CScrSchedDiagDlg(CScrScheduleDiagnosticData* schedule, plat::Window* parent)
    : CMMFormDialog(parent, TemplateId), m_schedule(schedule)
{
    m_shown = schedule ? schedule->m_selected : 0;
}

CScrSchedDiagDlg::~CScrSchedDiagDlg() = default;

bool CScrSchedDiagDlg::OnInitDialog()
{
    const bool result = CMMFormDialog::OnInitDialog();
    // The pickers and the list take the places of their placeholders.
    auto replace = [this](int id) {
        plat::Rect r{10, 10, 120, 34};
        if (plat::Window* placeholder = GetDlgItem(id)) {
            r = placeholder->GetRect();
            placeholder->Show(false);
            // Giving up the id lets GetDlgItem find the control that takes its place.
            placeholder->SetId(-1);
        }
        return r;
    };
    m_start = std::make_unique<plat::TimePicker>();
    // replace runs as an argument, so the placeholder has lost its id before the picker is created
    // with it.
    m_start->CreatePicker(this, StartPicker, replace(StartPicker), "HH:mm:ss");
    m_end = std::make_unique<plat::TimePicker>();
    m_end->CreatePicker(this, EndPicker, replace(EndPicker), "HH:mm:ss");
    const plat::Rect listRect = replace(ScriptList);
    m_list = std::make_unique<plat::ListView>();
    m_list->Create(this, ScriptList, listRect);
    const int w = listRect.Width();
    // A list 500 wide gives columns of 300, 100 and 71, the last being 100 / 1.4 cut to an
    // integer.
    m_list->InsertColumn(0, CStr(TextNameColumn).Text(), w * 3 / 5);
    m_list->InsertColumn(1, CStr(TextNumberColumn).Text(), w / 5);
    m_list->InsertColumn(2, CStr(TextConfirmColumn).Text(), int(w / 5 / 1.4));

    if (auto* weekday = GetDlgItemAs<plat::ComboBox>(WeekdayCombo)) {
        for (int d = 0; d < 7; ++d)
            weekday->AddString(CStr(WeekdayTextId(d)).Text());
        weekday->SetCurSel(m_schedule ? m_schedule->m_weekday : 0);
    }
    if (auto* monthDay = GetDlgItemAs<plat::ComboBox>(MonthDayCombo)) {
        // Index 0 shows day 1 and index 30 shows day 31, matching the stored m_monthDay.
        for (int d = 1; d <= 31; ++d)
            monthDay->AddString(CStr(wformat(CStr(u"%d")) % d).Text());
        monthDay->SetCurSel(m_schedule ? m_schedule->m_monthDay : 0);
    }
    if (auto* minutes = GetDlgItemAs<plat::ComboBox>(MinutesCombo))
        for (int m : kMinutes)
            minutes->AddString(CStr(wformat(CStr(u"%d")) % m).Text());
    const uint32_t family = m_schedule ? m_schedule->GetFamily() : 0;
    // Add picks from m_files by the combo's index, so both must keep the same order.
    m_files = NScrTemplateFiles::ListScripts(NScrTemplateFiles::FolderOf(NScrTemplateFiles::TemplateFolder), family);
    if (auto* files = GetDlgItemAs<plat::ComboBox>(FileCombo))
        for (const CFileSpec& f : m_files)
            files->AddString(f.GetFileName().Text());
    ShowEntry();
    return result;
}

void CScrSchedDiagDlg::ShowControl(int id, bool show, bool enable)
{
    if (plat::Window* w = GetDlgItem(id)) {
        w->Show(show);
        w->Enable(enable);
    }
}

void CScrSchedDiagDlg::ShowEntry()
{
    if (!m_schedule)
        return;
    for (int i = 0; i < 4; ++i)
        if (auto* radio = GetDlgItemAs<plat::Button>(FirstFrequency + i))
            radio->SetCheck(i == m_shown ? 1 : 0);
    // Daily and once need no day, so both combos are hidden for them.
    ShowControl(WeekdayCombo, m_shown == CScrScheduleDiagnosticData::Weekly, true);
    ShowControl(MonthDayCombo, m_shown == CScrScheduleDiagnosticData::Monthly, true);
    const CScrScheduleDiagnosticData::SEntry& e = m_schedule->Entry(m_shown);
    if (m_start)
        m_start->SetTime(plat::TimeOfDaySeconds(e.start) / 3600, (plat::TimeOfDaySeconds(e.start) / 60) % 60,
                         plat::TimeOfDaySeconds(e.start) % 60);
    if (m_end)
        m_end->SetTime(plat::TimeOfDaySeconds(e.end) / 3600, (plat::TimeOfDaySeconds(e.end) / 60) % 60,
                       plat::TimeOfDaySeconds(e.end) % 60);
    if (auto* check = GetDlgItemAs<plat::Button>(PromptCheck))
        check->SetCheck(e.prompt ? 1 : 0);
    if (auto* minutes = GetDlgItemAs<plat::ComboBox>(MinutesCombo))
        minutes->SetCurSel(MinutesIndex(e.promptMinutes));
    ShowControl(MinutesCombo, e.prompt != 0, e.prompt != 0);
    FillList(0);
}

// Writes to the entry at m_shown, so it must run before m_shown changes. Weekday and day of month
// belong to the whole schedule and are stored whichever frequency is shown.
void CScrSchedDiagDlg::StoreEntry()
{
    if (!m_schedule)
        return;
    CScrScheduleDiagnosticData::SEntry& e = m_schedule->Entry(m_shown);
    if (m_start)
        e.start = WithTimeOfDay(m_start->GetSecondsOfDay());
    if (m_end)
        e.end = WithTimeOfDay(m_end->GetSecondsOfDay());
    if (auto* check = GetDlgItemAs<plat::Button>(PromptCheck))
        e.prompt = check->GetCheck() == 1 ? 1 : 0;
    if (auto* minutes = GetDlgItemAs<plat::ComboBox>(MinutesCombo)) {
        const int sel = minutes->GetCurSel();
        if (sel >= 0 && sel < 4)
            e.promptMinutes = uint16_t(kMinutes[sel]);
    }
    if (auto* weekday = GetDlgItemAs<plat::ComboBox>(WeekdayCombo); weekday && weekday->GetCurSel() >= 0)
        m_schedule->m_weekday = uint16_t(weekday->GetCurSel());
    if (auto* monthDay = GetDlgItemAs<plat::ComboBox>(MonthDayCombo); monthDay && monthDay->GetCurSel() >= 0)
        m_schedule->m_monthDay = uint16_t(monthDay->GetCurSel());
}

// Rebuilds the rows from the shown entry, keeping row i equal to script i, which Add and Remove
// rely on when they index the vector.
void CScrSchedDiagDlg::FillList(int select)
{
    if (!m_list || !m_schedule)
        return;
    m_list->DeleteAllItems();
    const CScrScheduleDiagnosticData::SEntry& e = m_schedule->Entry(m_shown);
    for (const CFileSpec& f : e.scripts) {
        const NScrTemplateFiles::SScriptInfo info = NScrTemplateFiles::ReadScriptInfo(f, m_schedule->GetFamily());
        const int row = m_list->InsertItem(-1, f.GetFileName().Text());
        m_list->SetItemText(row, 1, CStr(wformat(CStr(u"%d")) % int(info.number)).Text());
        m_list->SetItemText(row, 2, info.confirm ? std::u16string(1, char16_t(0x2714)) : std::u16string());
    }
    // Its row number equals the script count, so selecting it makes Add append.
    m_list->InsertItem(-1, u""); // the empty last row
    SelectRow(select);
}

void CScrSchedDiagDlg::SelectRow(int row)
{
    if (!m_list)
        return;
    for (int i = 0; i < m_list->GetItemCount(); ++i)
        m_list->SetItemSelected(i, i == row);
    UpdateButtons();
}

int CScrSchedDiagDlg::SelectedRow() const { return m_list ? m_list->GetNextSelected(-1) : -1; }

// No selection counts as row 0, as in Remove. With two scripts, rows 0 and 1 enable the remove
// button and the empty row 2 disables it.
void CScrSchedDiagDlg::UpdateButtons()
{
    if (!m_schedule)
        return;
    const int scripts = m_schedule->ScriptCount(m_shown);
    const int row = SelectedRow() < 0 ? 0 : SelectedRow();
    if (plat::Window* remove = GetDlgItem(RemoveButton))
        remove->Enable(row < scripts);
    if (plat::Window* clear = GetDlgItem(ClearButton))
        clear->Enable(scripts > 0);
}

// The controls are stored under the old index before m_shown moves on; the other way round they
// would overwrite the newly chosen entry.
void CScrSchedDiagDlg::SelectFrequency(int index)
{
    if (index < 0 || index > 3)
        return;
    StoreEntry();
    m_shown = index;
    if (m_schedule)
        m_schedule->m_selected = index;
    ShowEntry();
}

void CScrSchedDiagDlg::ChooseFile(int index)
{
    if (auto* files = GetDlgItemAs<plat::ComboBox>(FileCombo))
        files->SetCurSel(index);
}

// Inserts before the selected row, or at the front with no selection, then selects the row after
// the new one. With A and B listed and row 1 selected, adding C gives A, C, B and selects row 2,
// so repeated adds keep their order.
void CScrSchedDiagDlg::Add()
{
    auto* files = GetDlgItemAs<plat::ComboBox>(FileCombo);
    const int chosen = files ? files->GetCurSel() : -1;
    if (!m_schedule || chosen < 0 || chosen >= int(m_files.size()))
        return;
    std::vector<CFileSpec>& scripts = m_schedule->Entry(m_shown).scripts;
    const int row = SelectedRow();
    const int at = row < 0 ? 0 : std::min(row, int(scripts.size()));
    scripts.insert(scripts.begin() + at, m_files[size_t(chosen)]);
    FillList(at + 1);
}

void CScrSchedDiagDlg::Remove()
{
    if (!m_schedule)
        return;
    std::vector<CFileSpec>& scripts = m_schedule->Entry(m_shown).scripts;
    const int row = SelectedRow() < 0 ? 0 : SelectedRow();
    if (row >= int(scripts.size()))
        return;
    scripts.erase(scripts.begin() + row);
    // The same row now holds the next script, or the empty row if the last script was removed.
    FillList(row);
}

void CScrSchedDiagDlg::Clear()
{
    if (!m_schedule || m_schedule->ScriptCount(m_shown) == 0)
        return;
    // An answer of 0 goes on with clearing; any other keeps the scripts.
    if (CUserMessage().AskYesNoById(TextClearQuestion, this) != 0)
        return;
    m_schedule->Entry(m_shown).scripts.clear();
    FillList(0);
}

// Sets only the pickers; the entry takes the times at the next StoreEntry.
void CScrSchedDiagDlg::SetWindow(int startSeconds, int endSeconds)
{
    if (m_start)
        m_start->SetTime(startSeconds / 3600, (startSeconds / 60) % 60, startSeconds % 60);
    if (m_end)
        m_end->SetTime(endSeconds / 3600, (endSeconds / 60) % 60, endSeconds % 60);
}

// minutesIndex is a position in kMinutes, so 2 means 45 minutes.
void CScrSchedDiagDlg::SetPrompt(bool on, int minutesIndex)
{
    if (auto* check = GetDlgItemAs<plat::Button>(PromptCheck))
        check->SetCheck(on ? 1 : 0);
    if (auto* minutes = GetDlgItemAs<plat::ComboBox>(MinutesCombo))
        minutes->SetCurSel(minutesIndex);
    ShowControl(MinutesCombo, on, on);
}

bool CScrSchedDiagDlg::OnCommand(int id, int code, plat::Window* ctrl)
{
    if (id >= FirstFrequency && id < FirstFrequency + 4) {
        SelectFrequency(id - FirstFrequency);
        return true;
    }
    switch (id) {
    case AddButton: Add(); return true;
    case RemoveButton: Remove(); return true;
    case ClearButton: Clear(); return true;
    case PromptCheck:
        if (auto* check = GetDlgItemAs<plat::Button>(PromptCheck))
            ShowControl(MinutesCombo, check->GetCheck() == 1, check->GetCheck() == 1);
        return true;
    default: break;
    }
    return CMMFormDialog::OnCommand(id, code, ctrl);
}

// Stores the shown entry, whose latest values may exist only in the controls, and clears the done
// flag of all four entries, edited or not.
bool CScrSchedDiagDlg::CanClose()
{
    StoreEntry();
    if (m_schedule)
        for (int i = 0; i < CScrScheduleDiagnosticData::EntryCount; ++i)
            m_schedule->Entry(i).done = 0;
    return true;
}
