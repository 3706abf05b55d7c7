/*
 * Shows a script's steps as an indented list with one blank row at the end, and changes the script
 * through buttons, double clicks and move keys. Each command works on the selected row, changes
 * the script first, then has UpdateRows bring the list into line, and finally refreshes the
 * buttons and marks the form modified. Commands keep block starts and ends paired, and steps
 * copied from elsewhere are registered with the script's recording sets before insertion. The
 * script is held by reference and must outlive the editor.
 */
#include "scripts/CScrAnlScriptSubedit.h"

#include <algorithm>

#include "forms/CMMListBoxBase.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "platform/text/Collation.h"
#include "platform/window/Input.h"
#include "scripts/CScrAnlScript.h"
#include "scripts/CScrAnlStep.h"
#include "scripts/CScrFamily.h"
#include "scripts/CScrRecordingSets.h"

namespace NScrStepListEditor {
constexpr plat::Color kBlockColour = plat::Rgb(0, 0, 255);
constexpr plat::Color kStepColour = plat::Rgb(0, 0, 0);
// These are the virtual key codes of the up and down arrow keys.
constexpr int kKeyUp = 0x26;
constexpr int kKeyDown = 0x28;

CScrAnlScriptSubedit::ScriptFileReader& FileReader()
{
    // One reader serves all editors. As a local static it is built on first use, so it can be set
    // during start-up too; until then it is empty, which HasScriptFileReader reports as false.
    static CScrAnlScriptSubedit::ScriptFileReader reader;
    return reader;
}
} // namespace NScrStepListEditor

using namespace NScrStepListEditor;

// Counts the blocks open before step i. For start, step, end the levels are 0, 1, 0, because a
// block end is drawn one level out, in line with its start. An end without a start does not push
// the level below zero.
int GetScrStepIndent(CScrAnlStep* const* steps, uint16_t count, uint16_t i)
{
    int level = 0;
    for (uint16_t k = 0; k < i && k < count; ++k) {
        if (steps[k]->IsBlockStart())
            ++level;
        else if (steps[k]->IsBlockEnd() && level > 0)
            --level;
    }
    if (i < count && steps[i]->IsBlockEnd())
        level = std::max(0, level - 1);
    return level;
}

// --- the list control ----------------------------------------------------------------------------

CScrStepsListCtrl::CScrStepsListCtrl(CMMBaseView* form, uint32_t controlId, CScrAnlScript& script,
                                     CScrAnlScriptSubedit& owner)
    : CMMFancyListCtrl(form, controlId), m_script(script), m_owner(owner)
{
}

void CScrStepsListCtrl::Fill()
{
    CMMFancyListField* list = GetListField();
    list->SetRedraw(false);
    ResetContent();
    for (uint16_t i = 0; i < m_script.GetStepCount(); ++i)
        InsertItem(i, m_owner.GetRowText(i), i, false, m_owner.IsBlockRow(i) ? kBlockColour : kStepColour);
    // The blank row after the last step gives the user a place to select for appending: its index
    // equals the step count, which InsertStep accepts as the end.
    InsertItem(m_script.GetStepCount(), CStr(), m_script.GetStepCount(), false, kStepColour);
    list->SetRedraw(true);
}

void CScrStepsListCtrl::OnMoveEntry(int key, int caretIndex) { OnMoveKey(key, caretIndex); }

bool CScrStepsListCtrl::OnMoveKey(int key, int index)
{
    if (key != kKeyUp && key != kKeyDown)
        return false;
    // OnMove works on the selected row, so the selection is first brought to the row the key was
    // pressed on.
    if (GetListField()->GetCurSel() != index)
        GetListField()->SetCurSel(index, true);
    return m_owner.OnMove(key == kKeyUp);
}

// --- the step picker ---------------------------------------------------------------------------------

CScrAnlSelStep::CScrAnlSelStep(plat::Window* parent, uint32_t family, uint16_t count, CScrAnlStep* const* steps,
                               uint16_t index)
    : CMMFormDialog(parent, 1123), m_family(family), m_offered(CollectKinds(family, count, steps, index))
{
    auto* list = new CMMListBoxField(1510);
    m_list = list;
    AddField(list);
    list->SubscribeDblClick(this, &CScrAnlSelStep::OnDoubleClick, 1510);
}

std::vector<uint16_t> CScrAnlSelStep::CollectKinds(uint32_t family, uint16_t count, CScrAnlStep* const* steps,
                                                   uint16_t index)
{
    const CScrFamily& f = GetScriptFamily(family);
    std::vector<uint16_t> kinds;
    // Each prototype decides for itself whether its kind may stand at this place among the present
    // steps. A kind number without a prototype is passed over.
    for (uint16_t k = 0; k < f.GetKindCount(); ++k)
        if (const CScrAnlStep* prototype = f.GetPrototype(k); prototype && prototype->CanInsertAt(count, steps, index))
            kinds.push_back(k);
    // The kinds are ordered by displayed name under collation rules, and kinds with equal names
    // stay in order of their numbers.
    std::stable_sort(kinds.begin(), kinds.end(), [&f](uint16_t a, uint16_t b) {
        return plat::CompareCollated(f.GetPrototype(a)->GetKindName().Text(),
                                     f.GetPrototype(b)->GetKindName().Text()) < 0;
    });
    return kinds;
}

bool CScrAnlSelStep::OnInitDialog()
{
    const bool answer = CMMFormDialog::OnInitDialog();
    const CScrFamily& f = GetScriptFamily(m_family);
    // Sorting separates row numbers from kind numbers, so each row carries its kind as item data
    // for OnOK to read back.
    for (size_t i = 0; i < m_offered.size(); ++i)
        m_list->AddItemWithData(f.GetPrototype(m_offered[i])->GetKindName(), m_offered[i], false);
    if (!m_offered.empty())
        m_list->SetCurSel(0, true);
    return answer;
}

void CScrAnlSelStep::OnOK()
{
    const int row = m_list->GetCurSel();
    // The chosen kind is taken before the base class handles OK. Without a valid selection it
    // becomes 0.
    m_chosen = row >= 0 && row < m_list->GetCount() ? uint16_t(m_list->GetItemData(row)) : 0;
    CMMFormDialog::OnOK();
}

int CScrAnlSelStep::OnDoubleClick(zEvent*)
{
    // A double click goes the same way as the OK button, so the choice is recorded too.
    OnOK();
    return 1;
}

// --- the sub-editor -------------------------------------------------------------------------------------

void CScrAnlScriptSubedit::SetScriptFileReader(ScriptFileReader reader) { FileReader() = std::move(reader); }
bool CScrAnlScriptSubedit::HasScriptFileReader() { return bool(FileReader()); }

CScrAnlScriptSubedit::CScrAnlScriptSubedit(CMMBaseView* form, CScrAnlScript& script, bool mayChange)
    : CSubEditor(form), m_script(script), m_mayChange(mayChange ? 1 : 0)
{
    // The destructor drops this snapshot again, so each editor leaves the script's snapshots
    // balanced.
    m_script.PushSnapshot();
    plat::Window* window = form ? form->GetWnd() : nullptr;
    for (uint32_t id : {AddId, EditId, DeleteId, ClearId, CopyId, FromFileId, UpId, DownId}) {
        // A form may lack some of these buttons; one that is missing gets no field, and later code
        // has to cope with FindField not finding it. Without a window yet, all of them are made.
        if (window && !window->GetDlgItem(int(id)))
            continue;
        auto* button = new CMMButtonField(id);
        AddField(button);
        button->SubscribeClick(this, &CScrAnlScriptSubedit::OnButton, id);
        m_buttons.push_back(button);
    }
    m_detail = new CMMStaticField(DetailId);
    m_detail->SetText(CStr(u" "));
    AddField(m_detail);
    m_list = new CScrStepsListCtrl(form, ListId, script, *this);
    CMMFancyListField* list = m_list->GetListField();
    list->SubscribeSelChange(this, &CScrAnlScriptSubedit::OnListEvent, ListId);
    list->SubscribeDblClick(this, &CScrAnlScriptSubedit::OnListActivate, ListId);
    if (window) {
        // Made after the form attached its fields: attach them here.
        for (CMMField* f : m_fields)
            f->Attach(form);
        list->Attach(form);
        m_list->Fill();
    }
}

CScrAnlScriptSubedit::~CScrAnlScriptSubedit() { m_script.DropSnapshot(); }

CStr CScrAnlScriptSubedit::GetRowText(uint16_t i) const
{
    const uint16_t count = m_script.GetStepCount();
    if (i >= count)
        return CStr();
    CStr text(wformat(u"%3d") % (i + 1));
    // Two blanks follow the number and two more come for each level, so a step inside two blocks
    // has six blanks before its text.
    text.AppendChars(u' ', 2 + 2 * GetScrStepIndent(m_script.GetSteps(), count, i));
    text.Append(m_script.GetStep(i)->GetDescription());
    return text;
}

bool CScrAnlScriptSubedit::IsBlockRow(uint16_t i) const
{
    const CScrAnlStep* step = m_script.GetStep(i);
    return step && (step->IsBlockStart() || step->IsBlockEnd());
}

// Replaces a row by deleting and inserting it, since text and colour are both given on insertion.
// The selection is read before the deletion, which would lose it. A row number equal to the list's
// length adds a new row at the end.
void CScrAnlScriptSubedit::UpdateRow(int i)
{
    CMMFancyListField* list = m_list->GetListField();
    const int rows = list->GetCount();
    const plat::Color colour = IsBlockRow(uint16_t(i)) ? kBlockColour : kStepColour;
    const bool selected = list->GetCurSel() == i;
    if (i < rows)
        m_list->DeleteItem(i);
    m_list->InsertItem(std::min(i, list->GetCount()), GetRowText(uint16_t(i)), uint32_t(i), selected, colour);
}

void CScrAnlScriptSubedit::UpdateRows(int first, int last, int select)
{
    CMMFancyListField* list = m_list->GetListField();
    // Deleting and inserting rows can scroll the list, so the top row is noted here and restored
    // at the end.
    const int top = list->GetTopIndex();
    list->SetRedraw(false);
    const int rowsWanted = m_script.GetStepCount() + 1;
    // The bound lets callers pass a generous last row. After one of five steps is deleted,
    // rowsWanted is 5: rows from first to 4 are rewritten and the old sixth row is removed below.
    for (int i = std::max(0, first); i <= last && i < rowsWanted; ++i)
        UpdateRow(i);
    while (list->GetCount() > rowsWanted)
        m_list->DeleteItem(list->GetCount() - 1);
    // UpdateRow with the current length appends one row, so each pass brings the list one row
    // closer to the wanted length.
    while (list->GetCount() < rowsWanted)
        UpdateRow(list->GetCount());
    if (select >= 0 && select < list->GetCount())
        list->SetCurSel(select, true);
    list->SetTopIndex(top);
    list->SetRedraw(true);
}

int CScrAnlScriptSubedit::GetSelectedRow() const { return m_list->GetListField()->GetCurSel(); }

void CScrAnlScriptSubedit::UpdateButtons()
{
    const int r = GetSelectedRow();
    // With no row selected, the buttons and the detail text keep their last state.
    if (r < 0)
        return;
    const uint16_t count = m_script.GetStepCount();
    CScrAnlStep* step = r < count ? m_script.GetStep(uint16_t(r)) : nullptr;
    auto button = [this](uint32_t id) { return dynamic_cast<CMMButtonField*>(FindField(id)); };
    auto enable = [&button](uint32_t id, bool on) {
        // The lookup gives null for a button the form does not have, and such a button is skipped.
        if (CMMButtonField* b = button(id))
            b->Enable(on);
    };
    if (m_mayChange) {
        if (CMMButtonField* edit = button(EditId))
            edit->SetText(CStr(2164));
        enable(AddId, true);
        enable(FromFileId, true);
        if (step) {
            enable(EditId, step->IsEditable());
            enable(DeleteId, true);
            // Block starts and ends cannot be copied alone, as that would break their pairing.
            // Other steps are asked about the place just after the original; OnCopy repeats the
            // same test.
            enable(CopyId, !step->IsBlockStart() && !step->IsBlockEnd() &&
                               step->CanInsertAt(count, m_script.GetSteps(), uint16_t(r + 1)));
        } else {
            enable(EditId, false);
            enable(DeleteId, false);
            enable(CopyId, false);
        }
    } else {
        if (CMMButtonField* edit = button(EditId))
            edit->SetText(CStr(2165));
        // A script that may not be changed can still be looked at: the edit button stays usable
        // under another caption, and OnEdit passes the missing permission on to the step's editor.
        enable(EditId, step && step->IsEditable());
        for (uint32_t id : {AddId, FromFileId, DeleteId, ClearId, CopyId})
            enable(id, false);
    }
    m_detail->SetText(step ? step->GetDetailText() : CStr(u" "));
}

void CScrAnlScriptSubedit::MarkModified()
{
    if (m_view)
        m_view->SetModified(true);
}

uint16_t CScrAnlScriptSubedit::InsertionPoint() const
{
    const int r = GetSelectedRow();
    // The selected row gives the place before which to insert; without a usable selection the new
    // step goes to the end.
    return r < 0 || r > m_script.GetStepCount() ? m_script.GetStepCount() : uint16_t(r);
}

int CScrAnlScriptSubedit::OnButton(zEvent* event)
{
    switch (event->id) {
    case AddId: OnAdd(); break;
    case EditId: OnEdit(); break;
    case DeleteId: OnDelete(); break;
    case ClearId: OnClearAll(); break;
    case CopyId: OnCopy(); break;
    case FromFileId: OnInsertFromFile(); break;
    case UpId: OnMove(true); break;
    case DownId: OnMove(false); break;
    default: return 0;
    }
    return 1;
}

int CScrAnlScriptSubedit::OnListEvent(zEvent*)
{
    UpdateButtons();
    return 0;
}

int CScrAnlScriptSubedit::OnListActivate(zEvent*)
{
    OnActivateRow();
    return 1;
}

void CScrAnlScriptSubedit::OnActivateRow()
{
    const int r = GetSelectedRow();
    if (r < 0)
        return;
    // A double click follows the button states, so it cannot start an action whose button is
    // disabled or absent.
    auto usable = [this](uint32_t id) {
        CMMField* f = FindField(id);
        return f && f->IsEnabled();
    };
    if (r < m_script.GetStepCount()) {
        if (usable(EditId))
            OnEdit();
    } else if (usable(AddId)) {
        // The row past the last step is the blank one, where a double click means adding.
        OnAdd();
    }
}

void CScrAnlScriptSubedit::OnAdd()
{
    const uint16_t n = InsertionPoint();
    CScrAnlSelStep picker(m_view ? m_view->GetWnd() : nullptr, m_script.GetFamily(), m_script.GetStepCount(),
                          m_script.GetSteps(), n);
    if (!picker.RunModal())
        return;
    InsertNewStep(n, picker.GetChosenKind());
}

bool CScrAnlScriptSubedit::InsertNewStep(uint16_t n, uint16_t kind)
{
    const CScrAnlStep* prototype = GetScriptFamily(m_script.GetFamily()).GetPrototype(kind);
    if (!prototype)
        return false;
    std::unique_ptr<CScrAnlStep> step = prototype->Clone();
    // The clone is edited before it enters the script, so cancelling its editor discards it and
    // leaves the list unchanged.
    if (step->IsEditable() && !EditNewStep(*step, n))
        return false;
    // The matching end has to be made now, because the start step is moved into the script on the
    // next line and the pointer is then empty.
    std::unique_ptr<CScrAnlStep> end = step->IsBlockStart() ? step->MakeBlockEnd() : nullptr;
    m_script.InsertStep(std::move(step), n);
    if (end)
        m_script.InsertStep(std::move(end), uint16_t(n + 1));
    // For a block, row n + 1 is its end. A start added at 3 has its end at 4, and with row 4
    // selected the next added step lands between the two.
    UpdateRows(n, m_script.GetStepCount(), n + 1);
    UpdateButtons();
    MarkModified();
    return true;
}

bool CScrAnlScriptSubedit::EditNewStep(CScrAnlStep& step, uint16_t n)
{
    return step.EditInList(m_view ? m_view->GetWnd() : nullptr, true, m_script.GetRecordingSets(), true,
                           m_script.GetSteps(), n);
}

void CScrAnlScriptSubedit::OnEdit()
{
    const int r = GetSelectedRow();
    if (r < 0 || r >= m_script.GetStepCount())
        return;
    CScrAnlStep* step = m_script.GetStep(uint16_t(r));
    if (!step->IsEditable())
        return;
    if (!step->EditInList(m_view ? m_view->GetWnd() : nullptr, m_mayChange != 0, m_script.GetRecordingSets(), false,
                          m_script.GetSteps(), uint16_t(r)))
        return;
    UpdateRows(r, r, r);
    UpdateButtons();
    MarkModified();
}

// The list releases the step's recording set as it removes it.
void CScrAnlScriptSubedit::RemoveStep(int k) { m_script.RemoveStep(uint16_t(k)); }

// Deleting either mark of a block removes its partner as well, while the steps between them stay
// and move one level out.
void CScrAnlScriptSubedit::DeleteStep(int k)
{
    const int count = m_script.GetStepCount();
    if (k < 0 || k >= count)
        return;
    CScrAnlStep* step = m_script.GetStep(uint16_t(k));
    int first = k;
    int select = k;
    if (step->IsBlockStart()) {
        int depth = 0;
        // The scan begins on the start itself, so depth is 1 inside this block. A nested start
        // raises it to 2 and its end brings it back to 1; the end met at depth 1 is the partner.
        for (int i = k; i < count; ++i) {
            CScrAnlStep* s = m_script.GetStep(uint16_t(i));
            if (s->IsBlockStart()) {
                ++depth;
            } else if (s->IsBlockEnd()) {
                if (depth == 1) {
                    // The partner lies behind k, so removing it first leaves k pointing at the
                    // start.
                    RemoveStep(i);
                    break;
                }
                --depth;
            }
        }
        RemoveStep(k);
    } else if (step->IsBlockEnd()) {
        int ends = 0;
        // The same search backwards: it begins on the end itself, nested ends raise the number,
        // and the start met when it is 1 is the partner.
        for (int i = k; i >= 0; --i) {
            CScrAnlStep* s = m_script.GetStep(uint16_t(i));
            if (s->IsBlockEnd()) {
                ++ends;
            } else if (s->IsBlockStart()) {
                if (ends == 1) {
                    RemoveStep(i);
                    first = i;
                    // Removing the start shifts the end down by one. With the start at 1 and the
                    // end at 4, the end is at 3 when it is removed below.
                    --k;
                    break;
                }
                --ends;
            }
        }
        RemoveStep(k);
        select = k;
    } else {
        RemoveStep(k);
    }
    // Numbers and indents can change from the first removed row on, so all rows from there are
    // rewritten, including the blank one.
    UpdateRows(first, m_script.GetStepCount(), select);
    UpdateButtons();
    MarkModified();
}

void CScrAnlScriptSubedit::OnDelete() { DeleteStep(GetSelectedRow()); }

void CScrAnlScriptSubedit::OnClearAll()
{
    CUserMessage question;
    if (question.AskYesNoById(2387, m_view ? m_view->GetWnd() : nullptr) != CUserMessage::AnswerYes)
        return;
    // This also unregisters the recording sets of the steps, since SetDefaults runs RemoveAll.
    m_script.SetDefaults();
    m_list->Fill();
    UpdateButtons();
    MarkModified();
}

void CScrAnlScriptSubedit::OnCopy()
{
    const int k = GetSelectedRow();
    if (k < 0 || k >= m_script.GetStepCount())
        return;
    CScrAnlStep* step = m_script.GetStep(uint16_t(k));
    if (step->IsBlockStart() || step->IsBlockEnd() ||
        !step->CanInsertAt(m_script.GetStepCount(), m_script.GetSteps(), uint16_t(k + 1)))
        return;
    std::unique_ptr<CScrAnlStep> copy = step->Clone();
    // InsertStep does not register a step, yet RemoveStep unregisters it, so each copy must be
    // registered here to keep the registry in balance.
    copy->RegisterRecording(m_script.GetRecordingSets());
    // The copy takes place k and pushes the original to k + 1, which is then selected.
    m_script.InsertStep(std::move(copy), uint16_t(k));
    UpdateRows(k, m_script.GetStepCount(), k + 1);
    UpdateButtons();
    MarkModified();
}

bool CScrAnlScriptSubedit::OnMove(bool up)
{
    const int k = GetSelectedRow();
    const int count = m_script.GetStepCount();
    // Moving up needs a step above, moving down a step below. With three steps, rows 0 and 1 can
    // go down; row 2 and the blank row 3 cannot.
    if (up ? !(k >= 1 && k < count) : !(k >= 0 && k + 1 < count))
        return false;
    const int other = up ? k - 1 : k + 1;
    CScrAnlStep* step = m_script.GetStep(uint16_t(k));
    CScrAnlStep* neighbour = m_script.GetStep(uint16_t(other));
    const bool stepIsBlock = step->IsBlockStart() || step->IsBlockEnd();
    const bool neighbourIsBlock = neighbour->IsBlockStart() || neighbour->IsBlockEnd();
    // Exchanging two block marks could put an end before its start or regroup nested blocks, so it
    // is refused. A plain step may pass a mark, and so enters or leaves that block.
    if (stepIsBlock && neighbourIsBlock)
        return false;
    m_script.SwapSteps(uint16_t(k), uint16_t(other));
    // Two rows are enough: a plain step passing a block mark changes its own indent but not that
    // of the rows around the pair.
    UpdateRows(std::min(k, other), std::max(k, other), other);
    UpdateButtons();
    MarkModified();
    return true;
}

bool CScrAnlScriptSubedit::InsertStepsOf(const CScrAnlScript& other, uint16_t n)
{
    // All steps are checked before the first is inserted, so a conflicting recording set in a late
    // step cannot leave half of the other script behind.
    for (uint16_t i = 0; i < other.GetStepCount(); ++i) {
        CScrAnlStep* step = other.GetStep(i);
        if (!step->IsRecordingConsistent(m_script.GetRecordingSets())) {
            CUserMessage().Error(CStr(wformat(CStr(2563)) % step->GetRecordingName()),
                                 m_view ? m_view->GetWnd() : nullptr);
            return false;
        }
    }
    uint16_t at = n;
    for (uint16_t i = 0; i < other.GetStepCount(); ++i) {
        std::unique_ptr<CScrAnlStep> copy = other.GetStep(i)->Clone();
        copy->RegisterRecording(m_script.GetRecordingSets());
        // Advancing the place keeps the steps in their order: three steps inserted at 2 go to 2, 3
        // and 4, and row 5 behind them is selected.
        m_script.InsertStep(std::move(copy), at++);
    }
    UpdateRows(n, m_script.GetStepCount(), at);
    UpdateButtons();
    MarkModified();
    return true;
}

void CScrAnlScriptSubedit::OnInsertFromFile()
{
    const uint16_t n = InsertionPoint();
    int open = 0;
    for (uint16_t i = 0; i < n; ++i) {
        CScrAnlStep* s = m_script.GetStep(i);
        // Adds up the starts less the ends above the insertion point. For start, step, end, start
        // the sum is 0 at place 3 and 1 at place 4, so a file can be inserted at 3 but not inside
        // the open block at 4.
        open += s->IsBlockStart() ? 1 : s->IsBlockEnd() ? -1 : 0;
    }
    if (n > 0 && open > 0) {
        CUserMessage().ErrorById(2562, m_view ? m_view->GetWnd() : nullptr);
        return;
    }
    if (!FileReader())
        return;
    // The script read lives only until this method returns, which is enough because InsertStepsOf
    // clones its steps. A null result leaves the list unchanged.
    std::unique_ptr<CScrAnlScript> other = FileReader()(m_view ? m_view->GetWnd() : nullptr, m_script.GetFamily());
    if (other)
        InsertStepsOf(*other, n);
}

// Defined here because creating the editor needs its complete class, which the script's header
// only declares by name.
CScrAnlScriptSubedit* CScrAnlScript::CreateEditor(CMMBaseView* form, bool mayChange)
{
    return new CScrAnlScriptSubedit(form, *this, mayChange); // the form owns it
}
