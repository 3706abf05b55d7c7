#pragma once
// A combo of the files of a folder whose list may end with a Browse entry
// ("• " and text 2840, item data -1, no path) that opens the program's file
// dialog. List item i and entry i of the path list belong together; an
// item that stands for no file has an empty path. Attribute filters limit
// the files the subclasses list.

#include <cstdint>
#include <vector>

#include "files/CFileSubsystem.h"
#include "forms/CMMListBoxBase.h"
#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"

class CComboAddBrowseCtrl : public CMMComboBoxField {
public:
    static constexpr int BrowseTextId = 2840;
    static constexpr uint32_t NoFileData = 0xFFFFFFFFu;  // -1

    CComboAddBrowseCtrl(uint32_t controlId, CStr* selectionText, const SDirectoryInfo& folder, const CStr& mask);
    ~CComboAddBrowseCtrl() override;

    void SetBrowseOption(bool on) { m_browseOption = on; }
    bool GetBrowseOption() const { return m_browseOption; }
    void AddAttributeFilter(uint16_t attributeId, const CStr& text, bool mustEqual);
    void AddAttributeFilter(uint16_t attributeId, int flagValue);
    // Whether a file passes every attribute filter.
    bool PassesFilters(const CFileSpec& file) const;

    // The control's text is committed.
    virtual void CommitText(const CStr& text);
    // Refills when a watched folder changed; the base does nothing.
    virtual bool RefreshIfFolderChanged() { return false; }
    // True when the folder's time moved since the last check.
    bool HasFolderChanged();
    // The creator of files the dialog may name; the base makes none.
    virtual bool CanCreateFiles() const { return false; }
    virtual bool CreateNewFile(const CFileSpec&) { return false; }

    // Text without the Browse entry's leading bullet.
    CStr GetItemText(int index) override;
    int CommitChange() override;

    const std::vector<CStr>& GetPaths() const { return m_paths; }
    CStr GetSelectionText() const { return m_selectionText ? *m_selectionText : CStr(); }
    const SDirectoryInfo& GetFolderRecord() const { return m_folder; }

protected:
    // Appends the Browse entry (while the option is on) and remembers the
    // selected index.
    void CompleteList();
    // The Browse entry was chosen: runs the file dialog and adds the chosen
    // file (its attribute as text). Answers true when a file was added.
    bool HandleBrowse(uint16_t attributeId);
    void RememberSelection() { m_remembered = GetCurSel(); }

    CStr* m_selectionText;
    SDirectoryInfo m_folder;
    CStr m_mask;
    std::vector<CStr> m_paths;
    int m_remembered = -1;

private:
    struct SAttributeFilter {
        uint16_t id;
        CStr text;
        bool mustEqual;
    };
    std::vector<SAttributeFilter> m_filters;
    bool m_browseOption = true;
    int64_t m_folderTime = 0;
};
