#pragma once
// The program's file selector: the file types it offers (its type list),
// the type names it accepts or excludes and the status bits a file must
// carry. (The dialogs that show it come with the file dialog; this is the
// part the dialogs, its item filter and its callers share.)

#include <cstdint>
#include <vector>

#include "files/CFAttrSubset.h"
#include "files/FileListRow.h"
#include "files/FileSelectorSettings.h"
#include "foundation/FilePath.h"
#include "foundation/CStr.h"
#include "files/CReportDest.h"

class CFileManager;
class CFileSelectorInfo;
namespace plat { class Window; }

// The file types a selector offers, in display order, with the current
// mask. A mask is one pattern ("*.SMP") or several joined by "; ".
class CFileTypeList {
public:
    struct Entry {
        CStr name;
        CStr mask;
    };
    // Adds the entry unless the same name and mask (ignoring case) is listed.
    bool Add(const CStr& name, const CStr& mask);
    void InsertFirst(const Entry& entry);
    void Clear() { m_entries.clear(); }
    size_t Count() const { return m_entries.size(); }
    const Entry& At(size_t i) const { return m_entries.at(i); }
    bool Contains(const CStr& name, const CStr& mask) const;
    // The name of the first single-pattern entry with the file's extension.
    CStr TypeNameFor(const CStr& file) const;
    // True when the file's extension is that of any entry's mask.
    bool MatchesAnyType(const CStr& file) const;
    // 1-based position of the first entry with the current mask's extension
    // (1 when none).
    int IndexOfCurrentType() const;
    CStr currentMask;

    // The extension of a path or mask, upper case, without the dot.
    static std::u16string ExtensionOf(const CStr& path);

private:
    std::vector<Entry> m_entries;
};

class CFileSelector {
public:
    CFileSelector() = default;
    explicit CFileSelector(const FileSelectorSettings& settings, uint32_t statusMask = 0);
    // The selector of a choice: the initial folder and name (the folder
    // record's folder when the path has none), the status bits a file must
    // carry (0: any but hidden ones), the description field's text and the
    // owner of the dialogs (the main window when null).
    CFileSelector(const FileSelectorSettings& settings, const CStr& initialPath, CFileSelectorInfo* folderRecord,
                  uint32_t statusMask, const CStr& description = CStr(), plat::Window* parent = nullptr);
    virtual ~CFileSelector() = default;

    // Shows the dialog of the kind (the list form for kinds 11 and 12, else
    // the file dialog) and then, when the settings ask for it, the
    // destination dialog. True when the user chose and confirmed.
    virtual bool Run();

    // The first call empties the type list made at construction; codes
    // outside 1..57 add nothing.
    void AddFileType(int32_t code);
    void AddFileTypeFor(const CStr& file);
    void SetFileTypes(const std::vector<int32_t>& codes, const CStr& combinedName);
    void AddCombinedType(const CStr& name);
    void AddAllFilesType();
    void AddAcceptedTypeName(const CStr& text) { m_acceptedTypeNames.push_back({0, text, 0}); }
    void ExcludeTypeName(const CStr& text) { m_excludedValues.push_back({0, text, 0}); }
    void AddExcludedValue(const FileAttrValue& value) { m_excludedValues.push_back(value); }
    // Files written by the instrument families of that group are not offered.
    void AcceptFamilyGroup1() { AcceptFamilyGroup(1); }
    void AcceptFamilyGroup2() { AcceptFamilyGroup(2); }
    void AcceptFamilyGroup4() { AcceptFamilyGroup(4); }
    void AcceptFamilyGroup5() { AcceptFamilyGroup(5); }
    uint32_t GetAcceptedFamilies() const { return m_families; }
    void SkipStatusCheck() { m_skipStatusCheck = 1; }
    bool IsCancelled() const { return m_cancelled; }

    // A typed name without extension gets the current type's extension.
    CStr CompleteExtension(const CStr& path) const;

    const CFileTypeList& GetTypeList() const { return m_typeList; }
    const std::vector<FileAttrValue>& GetAcceptedTypeNames() const { return m_acceptedTypeNames; }
    const std::vector<FileAttrValue>& GetExcludedValues() const { return m_excludedValues; }
    uint32_t GetStatusMask() const { return m_statusMask; }
    const FileSelectorSettings& Settings() const { return m_settingsCopy; }
    uint8_t IsFastPropertiesOnly() const { return m_fastPropertiesOnly; }
    std::vector<CStr>& SelectedFiles() { return m_selectedFiles; }
    const CStr& GetFirstSelectedFile() const;

    // What the dialogs of the selector share.
    CFileTypeList& TypeList() { return m_typeList; }
    CReportDest& GetDestination() { return m_destination; }
    CFileSelectorInfo* GetFolderRecord() const { return m_folderRecord; }
    const CStr& GetFolder() const { return m_folder; }
    void SetFolder(const CStr& folder) { m_folder = folder; }
    CStr& FileName() { return m_fileName; }
    CStr& Description() { return m_description; }
    const CFileSpec& GetInitialSpec() const { return m_initialSpec; }
    plat::Window* GetParent() const { return m_parent; }
    bool IsWildcardChoice() const { return m_wildcardChoice; }
    uint8_t IsSkipStatusCheck() const { return m_skipStatusCheck; }
    void SetFastPropertiesOnly(uint8_t on) { m_fastPropertiesOnly = on; }
    void SetSelectAllOnOk();
    uint8_t& SelectAllOnOk() { return m_selectAllOnOk; }
    const CStr& GetSavedFileName() const { return m_savedFileName; }
    // The folder record follows the type of a chosen file (the record of
    // the directory kind of the type named like the file's).
    void FollowTypeWithFolderRecord(const CStr& file);
    // The files of the folder with their attributes, for the list form.
    std::vector<FileListRow>& Entries() { return m_entries; }
    void RefreshEntries();
    // Takes the folder of a path when it exists and differs; true then.
    bool SetFolderFromSpec(const CStr& path);
    // The default extension: the initial name's, else the file mask's.
    CStr DefaultExtension() const;

protected:
    void AcceptFamilyGroup(int32_t group);
    bool RunFileDialog();
    bool RunDestinationDialog(bool severalFiles);

    CFileSelectorInfo* m_folderRecord = nullptr;
    CStr m_folder;
    CStr m_fileName;
    CStr m_description;
    CStr m_savedFileName;
    CFileSpec m_initialSpec;
    CReportDest m_destination;
    CReportDest m_savedDestination;
    plat::Window* m_parent = nullptr;
    std::vector<FileListRow> m_entries;
    uint8_t m_selectAllOnOk = 0;
    bool m_wildcardChoice = false;

    FileSelectorSettings m_settingsCopy;
    CFileTypeList m_typeList;
    std::vector<FileAttrValue> m_acceptedTypeNames;
    std::vector<FileAttrValue> m_excludedValues;
    std::vector<CStr> m_selectedFiles;
    uint32_t m_statusMask = 0;
    uint32_t m_families = 0;
    uint8_t m_typeListIsDefault = 1;
    uint8_t m_fastPropertiesOnly = 0;
    uint8_t m_skipStatusCheck = 0;
    bool m_cancelled = false;
};
