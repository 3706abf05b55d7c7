#pragma once
// The program's own file dialog (not the desktop's): open, save and folder
// modes with file types, an item filter that decides which entries are
// listed, checks that can refuse OK or a change of folder (a refused
// folder change returns to the folder before), detail columns filled by
// the caller and places in the side bar. The list reads the folder's own
// names, whatever their bytes: a name that is not UTF-8 shows each such
// byte as U+FFFD, and the paths given back carry the name's own bytes (in
// the program's text, Utf8ToUtf16). Folders come first, then the names in
// their natural order; the list follows the folder while it is shown.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class Window;

class FileDialog {
public:
    enum class Mode { Open, Save, Folder };
    // One file type: its name and its mask, one pattern ("*.SMP") or several
    // joined by ";" ("*.SMP; *.MTH").
    struct Type {
        std::u16string name;
        std::u16string mask;
    };
    // Detail columns: the entry's name, its modification time, or a column
    // whose texts the caller's provider gives (any other key).
    enum { ColumnName = 0, ColumnDate = 1 };
    struct Column {
        int key = ColumnName;
        std::u16string heading;
    };
    // At most this many caller columns are shown.
    static constexpr int MaxProvidedColumns = 2;

    using ItemFilter = std::function<bool(const std::u16string& path, bool isFolder)>;
    using OkCheck = std::function<bool(FileDialog& dialog)>;
    using FolderCheck = std::function<bool(FileDialog& dialog, const std::u16string& folder)>;
    using FolderChanged = std::function<void(FileDialog& dialog, const std::u16string& folder)>;
    using TypeChanged = std::function<void(FileDialog& dialog, int index)>;
    // Called before the folder shown is read again because it changed (a
    // file came or went while the dialog is open): what the item filter and
    // the cell provider read of the folder can be brought up to date.
    using FolderRelisting = std::function<void(FileDialog& dialog, const std::u16string& folder)>;
    // Saving over an existing file: 0 allows it, 1 refuses it, 2 asks the
    // dialog's own question.
    using OverwriteCheck = std::function<int(FileDialog& dialog, const std::u16string& path)>;
    using CellProvider = std::function<std::u16string(const std::u16string& path, int key)>;
    // Renaming or deleting a listed file (the list's own commands): the
    // reason it may not be changed now, which the dialog shows in place of
    // doing it ("" allows it).
    using ChangeCheck = std::function<std::u16string(FileDialog& dialog, const std::u16string& path)>;

    FileDialog();
    virtual ~FileDialog();
    FileDialog(const FileDialog&) = delete;
    FileDialog& operator=(const FileDialog&) = delete;

    // --- set-up (before Run) ---------------------------------------------
    void SetMode(Mode mode);
    Mode GetMode() const { return m_mode; }
    void SetMultiSelect(bool on);
    void SetMustExist(bool on);
    void SetTitle(const std::u16string& title);
    std::u16string GetTitle() const;
    void SetOkLabel(const std::u16string& label);
    // The text of the Open (or Save) button, its accelerator mark as given.
    std::u16string GetOkLabel() const;
    void SetTypes(const std::vector<Type>& types);
    const std::vector<Type>& GetTypes() const { return m_types; }
    // The entries of the dialog's type box, as the user reads them.
    std::vector<std::u16string> ShownTypeNames() const;
    void SetPlaces(const std::vector<std::u16string>& folders);
    std::vector<std::u16string> GetPlaces() const;
    void SetItemFilter(ItemFilter filter);
    void SetOkCheck(OkCheck check) { m_okCheck = std::move(check); }
    void SetFolderCheck(FolderCheck check) { m_folderCheck = std::move(check); }
    void SetFolderChanged(FolderChanged changed) { m_folderChanged = std::move(changed); }
    void SetTypeChanged(TypeChanged changed) { m_typeChanged = std::move(changed); }
    void SetFolderRelisting(FolderRelisting relisting) { m_folderRelisting = std::move(relisting); }
    void SetOverwriteCheck(OverwriteCheck check) { m_overwriteCheck = std::move(check); }
    void SetChangeCheck(ChangeCheck check) { m_changeCheck = std::move(check); }
    void SetCellProvider(CellProvider provider);

    // --- while shown (and before) ----------------------------------------
    void SetFolder(const std::u16string& folder);
    std::u16string GetFolder() const;
    // The text of the name box (a name put there from the list, or given,
    // with its own bytes).
    void SetFileName(const std::u16string& name);
    std::u16string GetFileName() const;
    // 0-based index into the types.
    void SetTypeIndex(int index);
    int GetTypeIndex() const;
    // The columns in view order; the view shows the details.
    void SetColumns(const std::vector<Column>& columns);
    std::vector<Column> GetColumns() const;
    // Hides the name box and its label.
    void HideNameBox();
    bool IsNameBoxHidden() const;
    // What OK would take now: the full paths of the name box or the
    // selected entries.
    std::vector<std::u16string> CurrentSelection() const;
    // Presses OK now, or once the current event has returned.
    void PressOk();
    void PostOk();
    void Cancel();
    bool IsShown() const;
    // Whether the dialog's Open (or Save) button can be pressed now.
    bool IsOkEnabled() const;
    Window* AsOwner();

    // Shows the dialog modally: 1 confirmed, 2 cancelled or not shown.
    int Run(Window* parent);
    // The confirmed paths, in order.
    const std::vector<std::u16string>& Results() const { return m_results; }

    // --- tests and unattended runs ---------------------------------------
    // While a hook is set, Run shows the dialog, calls the hook and ends
    // with what the hook did (a dialog still open is cancelled).
    using ShowHook = std::function<void(FileDialog& dialog)>;
    static void SetShowHook(ShowHook hook);
    // Waits (serving events) until the current folder is listed.
    void WaitForListing();
    // The names listed now, in view order, as shown.
    std::vector<std::u16string> ListedNames();
    // The names the list shows now, without reading the folder first.
    std::vector<std::u16string> NamesShown() const;
    // Whether every column of the list lies within its width (none runs
    // past its edge, cut without "…").
    bool AreColumnsInView() const;
    // Whether the name box shows its list of completions.
    bool IsCompletionListShown() const;
    // The text of a listed entry in a column of GetColumns.
    std::u16string CellText(const std::u16string& name, int columnIndex);
    void TypeFileName(const std::u16string& text) { SetFileName(text); }
    // Types the text key by key into the name box, after what it holds, as
    // a user who clicks into the box and types on.
    void TypeIntoNameBox(const std::u16string& text);
    // Selects listed entries by name, as shown or as the entry's own name
    // (the name box follows).
    void SelectNames(const std::vector<std::u16string>& names);
    // Puts the keyboard focus into the list, as a click into it does.
    void FocusList();
    // Enters a folder as the user would (the folder check may refuse it).
    void EnterFolder(const std::u16string& folder);
    // Chooses a type as the user would.
    void ChooseType(int index);
    // The list's Delete key on its current entry (a selected one), and a
    // listed entry's name edited in the list: whether the file was renamed.
    void PressDelete();
    bool RenameListed(const std::u16string& name, const std::u16string& to);

    class Impl;
    // The dialog's OK and folder entry (platform use).
    bool TryAccept();
    void FolderEntered(const std::u16string& folder);

private:

    Mode m_mode = Mode::Open;
    bool m_multiSelect = false;
    bool m_mustExist = false;
    std::vector<Type> m_types;
    std::vector<std::u16string> m_results;
    std::u16string m_lastFolder;
    bool m_inFolderChange = false;
    OkCheck m_okCheck;
    FolderCheck m_folderCheck;
    FolderChanged m_folderChanged;
    TypeChanged m_typeChanged;
    FolderRelisting m_folderRelisting;
    OverwriteCheck m_overwriteCheck;
    ChangeCheck m_changeCheck;
    std::unique_ptr<Impl> m_impl;
};

} // namespace plat
