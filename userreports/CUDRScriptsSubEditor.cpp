/*
 * Imports, replaces, edits and removes the scripts of a shared library on behalf of a panel. An
 * import runs from the file chooser through ReadUDRScriptFiles, which yields names and texts in
 * parallel, to ImportUDRScripts, which adds them to the library. Replacing and removing also
 * update the shared configurations that refer to the old id. A handler that completes a change
 * ends in Changed, which rebuilds the list, marks the view modified and tells the observer.
 */
#include "userreports/CUDRScriptsSubEditor.h"

#include <algorithm>

#include "files/CFileSelector.h"
#include "files/CFileSubsystem.h"
#include "files/FileSelectorSettings.h"
#include "files/CFileSelectorInfo.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMListBoxBase.h"
#include "foundation/FilePath.h"
#include "foundation/CUserMessage.h"
#include "userreports/CUDREditor.h"
#include "userreports/CUDRScriptEditor.h"
#include "userreports/CUDRScripts.h"
#include "userreports/ScriptTrust.h"

namespace udr_scripts_sub_editor_cpp {
constexpr int kTextAddTitle = 3055;
constexpr int kTextReplaceTitle = 3056;
constexpr int kTextChoose = 2432;
constexpr int kTextAllScripts = 1380;
constexpr int kScriptsFolderKind = 16;
constexpr int kCodePy = 31, kCodePyw = 32;

// Empty until SetScriptFileChooser fills it, and PickUDRScriptFiles takes an empty one to mean the
// file dialog. Being a local static, it is constructed on first use.
ScriptFileChooser& Chooser()
{
    static ScriptFileChooser chooser;
    return chooser;
}

bool RunScriptFileDialog(const CStr& title, size_t most, std::vector<CStr>& paths)
{
    FileSelectorSettings settings = GetFileSelectorSettings(1);
    settings.SetTitle(title);
    settings.LoadOkButtonLabel(kTextChoose);
    settings.SetMustExist(true);
    settings.SetMultiSelect(most > 1);
    const CFileSelectorInfo& folder = CFileSubsystem::GetDirectoryInfo(kScriptsFolderKind);
    CFileSpec initial(folder.folder);
    initial.SetFileName(CStr(u"*.PY"));
    CFileSelector selector(settings, initial.GetFullPath(), nullptr, 0);
    selector.SetFileTypes({kCodePy, kCodePyw}, CStr(kTextAllScripts));
    if (!selector.Run())
        return false;
    paths = selector.SelectedFiles();
    return true;
}

// Drops a CR only when an LF follows it, so "a CR LF b CR c" becomes "a LF b CR c". A lone CR,
// also one at the very end, is kept.
template <class Unit>
std::basic_string<Unit> Lf(const std::basic_string<Unit>& in)
{
    std::basic_string<Unit> out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i)
        if (!(in[i] == Unit('\r') && i + 1 < in.size() && in[i + 1] == Unit('\n')))
            out.push_back(in[i]);
    return out;
}
} // namespace udr_scripts_sub_editor_cpp
using namespace udr_scripts_sub_editor_cpp;

void SetScriptFileChooser(ScriptFileChooser chooser) { Chooser() = std::move(chooser); }

CStr ScriptTextToLf(const CStr& text) { return CStr(Lf(text.Text())); }

CStr ScriptTextToCrLf(const CStr& text)
{
    // Through the reader of script files: UTF-16 text keeps its units.
    std::string bytes = "\xFF\xFE";
    // The mark above announces little-endian units, so the low byte goes first: 0x20AC is written
    // as AC 20.
    for (char16_t unit : text.Text()) {
        bytes.push_back(char(unit & 0xFF));
        bytes.push_back(char(unit >> 8));
    }
    CStr result;
    ReadUDRScriptBytes(bytes, result);
    return result;
}

int ReadUDRScriptFiles(const std::vector<CStr>& paths, std::vector<CStr>& names, std::vector<CStr>& texts,
                       size_t most)
{
    int code = UDRScriptRead;
    // Paths beyond the limit are ignored: of 5 paths with a limit of 3, the first 3 are read. This
    // also holds a replaced chooser to the limit.
    const size_t taken = std::min(paths.size(), most);
    for (size_t i = 0; i < taken; ++i) {
        CStr text;
        int fileCode = UDRScriptRead;
        if (!ReadUDRScriptFile(paths[i].ToUtf8(), text, fileCode))
            continue;
        // A later failure overwrites an earlier one, and a later success does not reset it.
        if (fileCode != UDRScriptRead)
            code = fileCode;
        // These three outcomes give no usable text. UDRScriptNotAscii is not among them: its text
        // is kept and the code merely reported.
        if (fileCode == UDRScriptNotConverted || fileCode == UDRScriptUnsupportedMark || fileCode == UDRScriptTooLarge)
            continue;
        // Name and text are added together, so the same index in both vectors belongs to the same
        // file.
        names.push_back(CFileSpec(paths[i]).GetName());
        texts.push_back(text);
    }
    return code;
}

int PickUDRScriptFiles(std::vector<CStr>& names, std::vector<CStr>& texts, const CStr& title, size_t most)
{
    std::vector<CStr> paths;
    const bool chosen = Chooser() ? Chooser()(title, most, paths) : RunScriptFileDialog(title, most, paths);
    if (!chosen)
        return UDRScriptCancelled;
    return ReadUDRScriptFiles(paths, names, texts, most);
}

// ---- the panel --------------------------------------------------------------------------

CUDRScriptsSubEditor::CUDRScriptsSubEditor(CMMBaseView* view, std::shared_ptr<CUDRScripts> library,
                                           const std::shared_ptr<SUDRConfigBase> (&configs)[SUDRState::ConfigCount],
                                           CUDRScriptsChangeNotify* observer)
    : CSubEditor(view), m_library(std::move(library)), m_list(new CMMListBoxField(ListId)),
      m_add(new CMMButtonField(AddId)), m_replace(new CMMButtonField(ReplaceId)), m_edit(new CMMButtonField(EditId)),
      m_remove(new CMMButtonField(RemoveId)), m_observer(observer)
{
    for (int i = 0; i < SUDRState::ConfigCount; ++i)
        m_configs[i] = configs[i];
    for (CMMField* field : {static_cast<CMMField*>(m_list), static_cast<CMMField*>(m_add),
                            static_cast<CMMField*>(m_replace), static_cast<CMMField*>(m_edit),
                            static_cast<CMMField*>(m_remove)})
        AddField(field);
    // The panel changes nothing by itself being clicked: its handlers mark
    // the view modified when the library changes.
    m_add->SubscribeClick(this, &CUDRScriptsSubEditor::OnAdd, AddId);
    m_replace->SubscribeClick(this, &CUDRScriptsSubEditor::OnReplace, ReplaceId);
    m_edit->SubscribeClick(this, &CUDRScriptsSubEditor::OnEdit, EditId);
    m_list->SubscribeDblClick(this, &CUDRScriptsSubEditor::OnEdit, ListId);
    m_remove->SubscribeClick(this, &CUDRScriptsSubEditor::OnRemove, RemoveId);
}

CUDRScriptsSubEditor::~CUDRScriptsSubEditor() = default;

CMMButtonField* CUDRScriptsSubEditor::GetButton(uint32_t id) const
{
    switch (id) {
    case AddId: return m_add;
    case ReplaceId: return m_replace;
    case EditId: return m_edit;
    case RemoveId: return m_remove;
    default: return nullptr;
    }
}

plat::Window* CUDRScriptsSubEditor::Owner() const { return m_view ? m_view->GetWnd() : nullptr; }

// Answers 0 when no row is selected; the handlers take that as nothing to do.
int32_t CUDRScriptsSubEditor::SelectedId() const
{
    const int index = m_list->GetCurSel();
    if (index < 0 || index >= m_list->GetCount())
        return 0;
    return int32_t(m_list->GetItemData(index));
}

void CUDRScriptsSubEditor::Refresh()
{
    const bool shown = m_list->IsCreated();
    if (shown)
        m_list->SetRedraw(false);
    int selected = m_list->GetCurSel();
    m_list->ResetContent();
    for (const CUDRScripts::SEntry& entry : m_library->GetEntries())
        m_list->AddItemWithData(entry.name, uint32_t(entry.id), false);
    const int count = int(m_library->GetEntries().size());
    // The selection is kept by position, not by id. Removing the last of 3 scripts moves it from 2
    // to 1, and an empty library gives -1, which selects nothing.
    if (selected >= count)
        selected = count - 1;
    if (selected >= 0)
        m_list->SetCurSel(selected, true);
    const bool any = count > 0;
    m_replace->Enable(any);
    m_edit->Enable(any);
    m_remove->Enable(any);
    m_add->Enable(!m_library->IsFull());
    if (shown) {
        m_list->SetRedraw(true);
        m_list->Invalidate();
    }
}

// The list is rebuilt before the observer is called, so it already matches the library by then. An
// id of 0 says that no particular script remains to be named, as after a removal.
void CUDRScriptsSubEditor::Changed(int32_t id)
{
    Refresh();
    if (m_view)
        m_view->SetModified(true);
    if (m_observer)
        m_observer->ScriptsChanged(id);
}

std::vector<int32_t> CUDRScriptsSubEditor::ImportUDRScripts(const CStr& title, int32_t replaced, bool replace)
{
    std::vector<int32_t> ids;
    const size_t entries = m_library->GetEntries().size();
    // The comparison comes before the subtraction because the sizes are unsigned and would wrap.
    // With a capacity of 10, 8 entries leave room for 2 files and 10 leave 0.
    const size_t most = replace ? 1 : (entries < m_library->GetCapacity() ? m_library->GetCapacity() - entries : 0);
    std::vector<CStr> names, texts;
    const int code = PickUDRScriptFiles(names, texts, title, most);
    switch (code) {
    case UDRScriptRead: break;
    // Only a warning: the texts that were read are still added below.
    case UDRScriptNotAscii: CUserMessage().ErrorById(3051, Owner()); break;
    case UDRScriptCancelled: return ids;
    // This and the next two codes end the import with nothing added, even if other files of the
    // same choice were read.
    case UDRScriptNotConverted: CUserMessage().ErrorById(3050, Owner()); return ids;
    case UDRScriptUnsupportedMark: CUserMessage().ErrorById(3052, Owner()); return ids;
    case UDRScriptTooLarge: CUserMessage().ErrorById(3053, Owner()); return ids;
    default: return ids;
    }
    // Cancelling, or one of the three error codes, has returned by now with the old script still
    // in place. Removing before adding frees its slot, so a full library can still take the
    // replacement.
    if (replace)
        m_library->Remove(replaced);
    for (size_t i = 0; i < names.size(); ++i) {
        const int32_t id = m_library->Add(names[i], texts[i]);
        // A text the library refused is not passed on to TrustScript.
        if (id != 0)
            TrustScript(texts[i]);
        // Refused scripts are recorded as 0 too, which keeps the ids in step with the names.
        ids.push_back(id);
    }
    return ids;
}

int CUDRScriptsSubEditor::OnAdd(zEvent*)
{
    if (m_library->IsFull())
        return 1;
    const std::vector<int32_t> ids = ImportUDRScripts(CStr(kTextAddTitle), 0, false);
    // The first id that is not 0 stands for the whole import, so importing three scripts leads to
    // a single notification.
    const auto added = std::find_if(ids.begin(), ids.end(), [](int32_t id) { return id != 0; });
    if (added != ids.end())
        Changed(*added);
    return 1;
}

int CUDRScriptsSubEditor::OnReplace(zEvent*)
{
    const int32_t old = SelectedId();
    if (old == 0)
        return 1;
    // Fetched before the import, which removes the old entry. The new script then takes over this
    // name in place of its file's name.
    const CStr name = m_library->GetName(old);
    const std::vector<int32_t> ids = ImportUDRScripts(CStr(kTextReplaceTitle), old, true);
    if (ids.size() != 1 || ids[0] == 0)
        return 1;
    m_library->SetName(ids[0], name);
    // The replacement has an id of its own, so configurations that used the old one are moved to
    // it. Their flag stays as it was, since they still have a script.
    for (const auto& config : m_configs)
        if (config && int32_t(config->id) == old)
            config->id = uint32_t(ids[0]);
    Changed(ids[0]);
    return 1;
}

int CUDRScriptsSubEditor::OnEdit(zEvent*)
{
    const int32_t id = SelectedId();
    if (id == 0)
        return 1;
    CStr name = m_library->GetName(id);
    CStr text = ScriptTextToLf(m_library->GetText(id));
    CUDRScriptEditor editor(Owner(), name, text);
    if (!editor.RunModal())
        return 1;
    // Back to the stored line ends before comparing; otherwise line ends alone could make an
    // untouched text look edited.
    text = ScriptTextToCrLf(text);
    bool changed = false;
    if (name.Text() != m_library->GetName(id).Text()) {
        m_library->SetName(id, name);
        changed = true;
    }
    if (text.Text() != m_library->GetText(id).Text()) {
        m_library->SetText(id, text);
        // Needed only for a new text; renaming leaves the text as it was.
        TrustScript(text);
        changed = true;
    }
    if (changed)
        Changed(id);
    return 1;
}

int CUDRScriptsSubEditor::OnRemove(zEvent*)
{
    const int32_t id = SelectedId();
    if (id == 0 || !m_library->Remove(id))
        return 1;
    for (const auto& config : m_configs)
        if (config && int32_t(config->id) == id) {
            // Flag and id are cleared together, because CUDRScriptsCombo treats the two as a pair.
            config->flag = 0;
            config->id = 0;
        }
    Changed(0);
    return 1;
}
