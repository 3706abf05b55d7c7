#pragma once
// The program's rules while its file dialog is shown: which folders may be
// entered with user accounts in force, whether the chosen file has an
// accepted type and status, whether a missing file may be created or an
// existing one overwritten; it keeps the details view with the program's
// columns and remembers the columns in the key store ("FileSelector").

#include <cstdint>
#include <vector>

#include "foundation/FilePath.h"
#include "foundation/CStr.h"

namespace plat { class FileDialog; }
class CFileSelector;

// A column of the details view: the property's format id (a braced GUID
// text) and property id.
struct SPropertyKey {
    CStr formatId;
    int32_t propertyId = 0;
    bool operator==(const SPropertyKey& o) const
    {
        return formatId.CompareNoCase(o.formatId) == 0 && propertyId == o.propertyId;
    }
};

class CDialogEventHandler {
public:
    static constexpr size_t MaxColumns = 20;
    // The column keys the dialog shows beside the name and the date.
    enum { ColumnTypeName = 100, ColumnStatus = 101 };

    explicit CDialogEventHandler(CFileSelector& owner);

    // The type shown for a file the listing could not read (error: the
    // listing's error): the program's own report outputs by their kind, a
    // text file as one, anything else as damaged or not a sample file.
    static CStr UnreadableFileType(const CFileSpec& fspec, int error);

    // Binds the handler's events to a dialog for one showing.
    void Attach(plat::FileDialog& dialog);

    bool OnFileOk(plat::FileDialog& dialog);
    bool OnFolderChanging(plat::FileDialog& dialog, const CStr& folder);
    void OnFolderChange(plat::FileDialog& dialog, const CStr& folder);
    // Brings the attribute cache of the folder up to date.
    static void RefreshAttributes(const CStr& folder);
    void OnSelectionChange(plat::FileDialog& dialog);
    void OnTypeChange(plat::FileDialog& dialog, int index);
    // 0 allows, 1 refuses, 2 leaves the question to the dialog.
    int OnOverwrite(plat::FileDialog& dialog, const CStr& path);
    // Why the file at path may not be renamed, deleted or replaced now (a
    // run works on it): empty when it may.
    static CStr RunRefusal(const CStr& path);

    // Sets the name box to fspec's name and presses OK (posted for save
    // dialogs).
    void PressOkWithName(plat::FileDialog& dialog, const CFileSpec& fspec);
    // The typed name without extension; the name at construction or "*"
    // when none was typed.
    CStr CurrentNameForType(plat::FileDialog& dialog) const;
    // Entries of a folder whose extension is one of the current type's
    // patterns; with the limit flag counting stops after 501.
    int CountMatchingFiles(const CStr& folder, bool limit) const;

    // The columns: the stored ones, or the defaults while "ColumnCount" is
    // 0 or missing.
    std::vector<SPropertyKey> ReadColumns() const;
    std::vector<SPropertyKey> DefaultColumns() const;
    static void WriteColumns(const std::vector<SPropertyKey>& columns);
    // The key of a canonical property name (empty for an unknown name).
    static SPropertyKey PropertyKeyFromName(const CStr& name);

    bool IsFirstFolderChange() const { return m_firstFolderChange != 0; }

private:
    void ApplyColumns(plat::FileDialog& dialog, const std::vector<SPropertyKey>& columns) const;
    std::vector<SPropertyKey> ColumnsOf(plat::FileDialog& dialog) const;

    CFileSelector& m_owner;
    uint8_t m_firstFolderChange = 1;
    uint8_t m_okPostedForFilter = 0;
    CFileSpec m_rememberedName;
};
