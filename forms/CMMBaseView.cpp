/*
 * Keeps a window's fields in an ordered list and carries them from registration to deletion.
 * Fields enter through AddField or InsertFieldAt, AttachFields binds them to their controls and
 * fills them once, and UnsubclassAll releases the controls so that the same fields can be set up
 * again with the next window. List order matters: the two tab guards stand at the ends, and
 * FirstField and LastField start their search from them. Sub-editors hold second pointers to the
 * same fields, so replacing or destroying a field has to keep both lists in step. A separate log
 * shared by all views records control texts that are wider than their controls.
 */
#include "forms/CMMBaseView.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "services/CDefaults.h"
#include "forms/CMMField.h"
#include "foundation/CIniFile.h"
#include "foundation/CLogger.h"
#include "foundation/CTimeStamp.h"
#include "foundation/CUserMessage.h"
#include "platform/res/Resources.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/Navigation.h"
#include "platform/window/Window.h"

namespace {

// The size log "FieldSizes.txt" in the program's folder.
struct SizeLog {
    // Tells "not read yet" apart from a setting of 0, so the profile is asked only once.
    bool settingRead = false;
    int setting = 0;
    CStr folder;
    // True once ConfigureSizeLog has given a folder; an empty folder given there still counts as
    // given.
    bool folderSet = false;
    std::FILE* file = nullptr;
    ~SizeLog()
    {
        if (file)
            std::fclose(file);
    }
};

// One log for the whole program, made at first use; its destructor closes the file at program
// exit.
SizeLog& TheSizeLog()
{
    static SizeLog log;
    return log;
}

int SizeLogSetting()
{
    SizeLog& log = TheSizeLog();
    if (!log.settingRead) {
        // Marked before the lookup, so a missing profile is not asked again: the setting then
        // stays 0 until ConfigureSizeLog changes it.
        log.settingRead = true;
        log.setting = 0;
        if (CDefaults* d = CDefaults::Get())
            if (CIniFile* ini = d->GetProfile())
                ini->GetInt(u"private", u"LogDlgSizeError", log.setting, 0);
    }
    return log.setting;
}

// Opens the file at the first line to be written, so a run without findings leaves no file and no
// header. Later lines reuse the open file.
void WriteSizeLine(const std::string& line)
{
    SizeLog& log = TheSizeLog();
    if (!log.file) {
        CStr folder = log.folderSet ? log.folder : CStr();
        if (!log.folderSet)
            if (CDefaults* d = CDefaults::Get())
                folder = d->GetProgramFolder();
        std::string path = folder.ToUtf8();
        // An empty folder gets no slash, which would point at the root; the file then lands in the
        // current directory.
        if (!path.empty() && path.back() != '/')
            path += '/';
        path += "FieldSizes.txt";
        // Append mode keeps the findings of earlier runs; the dashes and the start time written
        // below separate one run from the next.
        log.file = std::fopen(path.c_str(), "ab");
        if (!log.file)
            return; // best effort: the next finding tries again
        CTimeStamp now;
        std::string head(69, '-');
        head += "\nStart:" + CStr(now.FormatLocale()).ToUtf8() + "\n";
        std::fputs(head.c_str(), log.file);
    }
    std::fputs(line.c_str(), log.file);
    std::fputs("\n", log.file);
    // Flushed after each line, so the findings are on disk even if the program ends abnormally.
    std::fflush(log.file);
}

bool IsGuard(const CMMField* f)
{
    return f && (f->GetControlId() == TabGuardStartId || f->GetControlId() == TabGuardEndId);
}

} // namespace

void CMMBaseView::ConfigureSizeLog(int setting, const CStr& folder)
{
    SizeLog& log = TheSizeLog();
    log.settingRead = true;
    log.setting = setting;
    log.folder = folder;
    log.folderSet = true;
    // Closing the old file makes the next line open one in the new folder, with a header of its
    // own.
    if (log.file) {
        std::fclose(log.file);
        log.file = nullptr;
    }
}

CMMBaseView::CMMBaseView(int templateId) : m_templateId(templateId) {}

// Options are kept only for fields in the list; for another pointer the call does nothing. Add the
// field first, then set its options.
void CMMBaseView::SetFieldOption(CMMField* field, int option)
{
    for (const Entry& e : m_fields)
        if (e.field == field) {
            m_fieldOptions[field].insert(option);
            return;
        }
}

bool CMMBaseView::HasFieldOption(const CMMField* field, int option) const
{
    // Looks up with find, since operator[] would add an empty set for each field asked about and
    // cannot be used in a const method.
    const auto found = m_fieldOptions.find(field);
    return found != m_fieldOptions.end() && found->second.count(option) != 0;
}

CMMBaseView::~CMMBaseView()
{
    // Must come before the deletions: a CSubEditor destructor that does not see the flag calls
    // RemoveSubEditor, which would erase from the vector the loop below is walking.
    BeginDestruction();
    for (CSubEditor* s : m_subEditors)
        delete s;
    m_subEditors.clear();
    // Fields go after the sub-editors, whose lists still point to them.
    for (Entry& e : m_fields)
        delete e.field;
    m_fields.clear();
}

void CMMBaseView::BeginDestruction()
{
    m_currentField = nullptr;
    m_beingDestroyed = true;
}

void CMMBaseView::SetTitle(const CStr& title)
{
    m_title = title;
    if (plat::Window* w = GetWnd())
        w->SetText(m_title.Text());
}

// Keeps a current field that is already set, even if it is no longer usable. The result can still
// be null when FirstField finds nothing.
void CMMBaseView::ChooseCurrentField()
{
    if (m_currentField)
        return;
    if (m_preferredFirst && m_preferredFirst->IsUsable())
        m_currentField = m_preferredFirst;
    else
        m_currentField = FirstField();
}

void CMMBaseView::FocusCurrentField()
{
    if (!HasFields())
        return;
    ChooseCurrentField();
    if (m_currentField && !m_currentField->HasFocus())
        m_currentField->SetFocus();
    else if (plat::Window* w = GetWnd())
        w->SetFocus();
}

// Leaves the window itself alone: with no field to focus, the focus stays where it is.
void CMMBaseView::FocusCurrentFieldOnly()
{
    if (!HasFields())
        return;
    ChooseCurrentField();
    if (m_currentField && !m_currentField->HasFocus())
        m_currentField->SetFocus();
}

bool CMMBaseView::IsEnabled()
{
    plat::Window* w = GetWnd();
    return w && w->IsEnabled();
}

// Works in two passes over the fields not yet initialised: first each one whose control exists is
// attached, then each one is filled. It can be called again after fields were added, since
// initialised ones are skipped. A failed Attach ends the first pass and makes the result false,
// but the second pass still runs.
bool CMMBaseView::AttachFields()
{
    plat::Window* wnd = GetWnd();
    if (!wnd)
        return false;
    bool ok = true;
    for (size_t i = 0; i < m_fields.size() && ok; ++i) {
        Entry& e = m_fields[i];
        if (e.initialised || !e.field)
            continue;
        // A field whose control is not in this window is no failure; it is passed over here and
        // still filled below.
        if (!wnd->GetDlgItem(static_cast<int>(e.field->GetControlId())))
            continue;
        if (!e.field->Attach(this))
            ok = false;
    }
    // Null stands for "some field", as no single one is reported here.
    if (HasErrors())
        OnFieldError(nullptr);
    for (size_t i = 0; i < m_fields.size(); ++i) {
        Entry& e = m_fields[i];
        if (e.initialised || !e.field)
            continue;
        CMMField* f = e.field;
        // The first fill is not a change by the user, so notifications are off during it. The
        // earlier setting is put back rather than true, so a field that had them off keeps them
        // off.
        const bool notify = f->NotificationsEnabled();
        f->EnableNotifications(false);
        f->UpdateControl();
        f->EnableNotifications(notify);
        // Reached by index and not through e: if UpdateControl led to a field being added, the
        // vector could move and e would dangle.
        m_fields[i].initialised = true;
    }
    // Comes after the fill, because the texts measured are those the controls now show.
    CheckControlSizes();
    return ok;
}

// A disabled field in error does not count, since the user could not correct it. FirstFieldInError
// uses the same test, so the two agree.
bool CMMBaseView::HasErrors()
{
    for (const Entry& e : m_fields)
        if (e.field && e.field->HasError() && e.field->IsEnabled())
            return true;
    return false;
}

CMMField* CMMBaseView::FirstFieldInError() const
{
    for (const Entry& e : m_fields)
        if (e.field && e.field->HasError() && e.field->IsEnabled())
            return e.field;
    return nullptr;
}

void CMMBaseView::UpdateAllFields()
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].field)
            m_fields[i].field->UpdateControl();
    for (size_t i = 0; i < m_subEditors.size(); ++i)
        m_subEditors[i]->Update();
}

// Searches the window's children for a text with '&' before the key, ignoring case: key 'o' gives
// "&O", which is found in "&OK" and in "F&ormat". The first enabled and visible match in child
// order wins.
bool CMMBaseView::HandleMnemonic(char16_t key)
{
    plat::Window* wnd = GetWnd();
    if (!wnd)
        return false;
    CStr pair;
    pair.AppendChar(u'&');
    pair.AppendChar(key);
    pair.MakeUpper();
    for (plat::Window* child : wnd->Children()) {
        if (!child || !child->IsEnabled() || !child->IsVisible())
            continue;
        CStr text(child->GetText());
        if (text.IsEmpty())
            continue;
        text.MakeUpper();
        if (text.Find(pair) < 0)
            continue;
        // Focus goes to the window first, so the field being edited loses it before the mnemonic
        // is posted.
        wnd->SetFocus();
        plat::PostMnemonic(child);
        return true;
    }
    return false;
}

// Every pointer to the old field held by the view or its sub-editors is moved or dropped before
// the delete at the end. A new member that stores field pointers needs the same treatment here.
bool CMMBaseView::ReplaceField(CMMField* field)
{
    auto same = std::find_if(m_fields.begin(), m_fields.end(), [field](const Entry& e) {
        return e.field && e.field->GetControlId() == field->GetControlId();
    });
    if (same == m_fields.end())
        return false;
    CMMField* old = same->field;
    // The same field given twice counts as handled; going on would delete the field that stays in
    // the list.
    if (old == field)
        return true;
    // A form made again (a dialog shown once more) brings new fields for its
    // controls: the new one takes the old one's place and the old one goes,
    // with its subscriptions, so that nothing of it outlives the view.
    *same = Entry{false, field};
    // The new field has no control yet, so it does not become current; ChooseCurrentField picks
    // again later. The preferred first and last places do pass to it.
    if (m_currentField == old)
        m_currentField = nullptr;
    if (m_preferredFirst == old)
        m_preferredFirst = field;
    if (m_preferredLast == old)
        m_preferredLast = field;
    // The options are keyed by address, so a later field allocated at the same address would
    // otherwise inherit them.
    m_fieldOptions.erase(old);
    for (CSubEditor* s : m_subEditors)
        s->ReplaceField(old, field);
    delete old;
    return true;
}

// Takes ownership. With the end guard last, a new field goes in front of it: 2140, 10, 2141 plus
// field 11 becomes 2140, 10, 11, 2141. The guards thus stay at the ends, where FirstField and
// LastField look for them.
void CMMBaseView::AddField(CMMField* field)
{
    if (!field || ReplaceField(field))
        return;
    if (!m_fields.empty() && (!m_fields.back().field || m_fields.back().field->GetControlId() == TabGuardEndId))
        m_fields.insert(m_fields.end() - 1, Entry{false, field});
    else
        m_fields.push_back(Entry{false, field});
}

// The position counts only for a control id that is new to the view; a replacement keeps the old
// field's place. A position outside the list, such as -1 or the list's size, means adding by
// AddField's rule.
void CMMBaseView::InsertFieldAt(CMMField* field, int position)
{
    if (!field || ReplaceField(field))
        return;
    if (position < 0 || position >= static_cast<int>(m_fields.size())) {
        AddField(field);
        return;
    }
    m_fields.insert(m_fields.begin() + position, Entry{false, field});
}

CMMField* CMMBaseView::FindField(uint32_t controlId) const
{
    for (const Entry& e : m_fields)
        if (e.field && e.field->GetControlId() == controlId)
            return e.field;
    return nullptr;
}

std::vector<CMMField*> CMMBaseView::Fields() const
{
    std::vector<CMMField*> out;
    for (const Entry& e : m_fields)
        out.push_back(e.field);
    return out;
}

bool CMMBaseView::IsFieldInitialised(const CMMField* field) const
{
    for (const Entry& e : m_fields)
        if (e.field == field)
            return e.initialised;
    return false;
}

// Goes through the field where there is one, so that the field's own handling runs (a check box
// applies its rules, a radio group reaches all its buttons). Only controls without a field are
// switched directly.
void CMMBaseView::EnableControl(uint32_t controlId, bool enable)
{
    if (CMMField* f = FindField(controlId)) {
        f->Enable(enable);
        return;
    }
    if (plat::Window* w = GetWnd())
        if (plat::Window* c = w->GetDlgItem(static_cast<int>(controlId)))
            c->Enable(enable);
}

void CMMBaseView::ShowControl(uint32_t controlId, bool show)
{
    if (CMMField* f = FindField(controlId)) {
        f->Show(show);
        return;
    }
    if (plat::Window* w = GetWnd())
        if (plat::Window* c = w->GetDlgItem(static_cast<int>(controlId)))
            c->Show(show);
}

void CMMBaseView::SetCommitEnabledAll(bool on)
{
    for (Entry& e : m_fields)
        if (e.field)
            e.field->SetCommitEnabled(on);
}

void CMMBaseView::DisableAll()
{
    for (Entry& e : m_fields)
        if (e.field)
            e.field->Disable();
}

void CMMBaseView::UnsubclassAll()
{
    for (Entry& e : m_fields) {
        if (!e.field)
            continue;
        for (plat::Window* w : e.field->GetWindows())
            if (w && w->IsCreated())
                w->Detach();
        // Without its control the field is set up again with the next
        // window (a dialog shown once more).
        e.initialised = false;
    }
}

// Prefers the real tab order of the window over the list order, which may differ. A list of at
// most two entries, such as the two guards alone, gives null.
CMMField* CMMBaseView::FirstField()
{
    if (m_fields.size() <= 2)
        return nullptr;
    // Used when the tab order gives no answer: the first usable field in list order that is not a
    // guard.
    auto fallback = [&]() -> CMMField* {
        for (const Entry& e : m_fields)
            if (e.field && !IsGuard(e.field) && e.field->IsUsable())
                return e.field;
        return nullptr;
    };
    CMMField* first = m_fields.front().field;
    if (m_fields.back().field && first && first->GetControlId() == TabGuardStartId && first->GetWnd()) {
        plat::Window* stop = first->GetWnd()->NextTabStop(true);
        if (stop) {
            CMMField* sf = FieldOfWindow(stop);
            // Landing on a guard means there was no ordinary stop before it, so the search goes
            // one stop further from there.
            if (IsGuard(sf) && sf->GetWnd())
                stop = sf->GetWnd()->NextTabStop(true);
        }
        if (stop)
            for (size_t i = 1; i < m_fields.size(); ++i) {
                CMMField* f = m_fields[i].field;
                if (!f)
                    continue;
                // All windows of a field are compared, so a stop on any button of a radio group
                // yields the group.
                for (plat::Window* w : f->GetWindows())
                    if (w == stop)
                        return f;
            }
    }
    return fallback();
}

// The mirror of FirstField: it searches backwards from the end guard, then falls back to list
// order from the end. Unlike there, a short list still gets the fallback.
CMMField* CMMBaseView::LastField()
{
    if (m_fields.empty())
        return nullptr;
    auto fallback = [&]() -> CMMField* {
        for (auto it = m_fields.rbegin(); it != m_fields.rend(); ++it)
            if (it->field && !IsGuard(it->field) && it->field->IsUsable())
                return it->field;
        return nullptr;
    };
    if (m_fields.size() <= 2)
        return fallback();
    CMMField* last = m_fields.back().field;
    CMMField* beforeLast = m_fields[m_fields.size() - 2].field;
    if (last && last->GetControlId() == TabGuardEndId && beforeLast && last->GetWnd()) {
        plat::Window* stop = last->GetWnd()->NextTabStop(false);
        if (stop && IsGuard(FieldOfWindow(stop)))
            stop = beforeLast->GetWnd() ? beforeLast->GetWnd()->NextTabStop(false) : nullptr;
        if (stop)
            for (auto it = m_fields.rbegin(); it != m_fields.rend(); ++it) {
                if (!it->field)
                    continue;
                for (plat::Window* w : it->field->GetWindows())
                    if (w == stop)
                        return it->field;
            }
    }
    return fallback();
}

// Null for a control without a field. A field may own several windows, so each is compared.
CMMField* CMMBaseView::FieldOfWindow(const plat::Window* window) const
{
    if (!window)
        return nullptr;
    for (const Entry& e : m_fields) {
        if (!e.field)
            continue;
        for (plat::Window* w : e.field->GetWindows())
            if (w == window)
                return e.field;
    }
    return nullptr;
}

void CMMBaseView::CheckControlSizes()
{
    plat::Window* wnd = GetWnd();
    if (!wnd)
        return;
    for (plat::Window* child : wnd->Children())
        CheckControlSize(child);
}

// Compares the width a text needs with the client width of its control and logs the misfit. With
// the setting at 0 it returns before measuring anything.
void CMMBaseView::CheckControlSize(plat::Window* control)
{
    if (SizeLogSetting() == 0 || !control)
        return;
    CMMField* field = FieldOfWindow(control);
    const int extra = field ? field->GetSizeExtraWidth() : 0;
    CStr text(control->GetText());
    if (text.IsEmpty())
        return;
    // Mnemonic marks are not drawn as characters, so they must not add to the width.
    text.RemoveAll(u"&");
    const int need = plat::MeasureText(*control, text.Text()).cx + extra;
    const int avail = control->GetClientRect().Width();
    // A text of 90 pixels with 12 extra needs 102 and is logged for a control 100 wide. A control
    // of width 0 is skipped, since any text would exceed it.
    if (avail > 0 && need > avail) {
        char line[128];
        std::snprintf(line, sizeof line, "Dialog %d: Control %d: need %d  avail %d ", m_templateId,
                      control->GetId(), need, avail);
        WriteSizeLine(line);
    }
}

// A second registration is ignored; a double entry would be deleted twice by the view's
// destructor.
void CMMBaseView::AddSubEditor(CSubEditor* editor)
{
    if (editor && std::find(m_subEditors.begin(), m_subEditors.end(), editor) == m_subEditors.end())
        m_subEditors.push_back(editor);
}

void CMMBaseView::RemoveSubEditor(CSubEditor* editor)
{
    m_subEditors.erase(std::remove(m_subEditors.begin(), m_subEditors.end(), editor), m_subEditors.end());
}

// --- CSubEditor ---------------------------------------------------------------

CSubEditor::CSubEditor(CMMBaseView* view) : m_view(view)
{
    // From here on the view owns the sub-editor and deletes it, so one that outlives this scope
    // must be made with new.
    if (m_view)
        m_view->AddSubEditor(this);
}

CSubEditor::~CSubEditor()
{
    // Takes itself off the list when it goes before the view. While the view is being destroyed it
    // leaves the list alone, as the view is walking it.
    if (m_view && !m_view->IsBeingDestroyed())
        m_view->RemoveSubEditor(this);
}

void CSubEditor::EnableAll()
{
    for (CMMField* f : m_fields)
        f->Enable(true);
}

void CSubEditor::DisableAll()
{
    for (CMMField* f : m_fields)
        f->Disable();
}

void CSubEditor::HideAll()
{
    for (CMMField* f : m_fields)
        f->Hide();
}

bool CSubEditor::IsModified()
{
    return std::any_of(m_fields.begin(), m_fields.end(), [](CMMField* f) { return f->IsModified(); });
}

bool CSubEditor::HasError()
{
    return std::any_of(m_fields.begin(), m_fields.end(), [](CMMField* f) { return f->HasError(); });
}

void CSubEditor::AddField(CMMField* field)
{
    if (!field)
        return;
    m_fields.push_back(field);
    if (m_view)
        m_view->AddField(field);
}

// Does nothing when old is not one of this group's fields, so the view can tell all its
// sub-editors.
void CSubEditor::ReplaceField(CMMField* old, CMMField* field)
{
    std::replace(m_fields.begin(), m_fields.end(), old, field);
}

CMMField* CSubEditor::FindField(uint32_t controlId) const
{
    for (CMMField* f : m_fields)
        if (f->GetControlId() == controlId)
            return f;
    return nullptr;
}

// --- templates ------------------------------------------------------------------

TemplateMeasure MeasureDialogTemplate(int templateId)
{
    // The size of the dialog as it is made: a hidden dialog of the template
    // under the main window, measured and destroyed.
    TemplateMeasure m;
    plat::Dialog probe(templateId);
    if (!probe.CreateModeless(CLogger::MainWindow(), false)) {
        // The caller gets a width and height of 0 with ok false and must test ok before using
        // them.
        CUserMessage().NoteById(1771);
        return m;
    }
    const plat::Rect r = probe.GetRect();
    m.width = r.Width();
    m.height = r.Height();
    m.ok = true;
    probe.Destroy();
    return m;
}
