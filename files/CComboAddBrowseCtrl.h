#pragma once
// Combo fields that choose a data file of one kind from a list instead of
// a file dialog: the data files of a folder, followed by a Browse entry that
// opens the program's file dialog (a file chosen there is added before the
// Browse entry and selected). The list is rebuilt when the folder changed.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "files/CFileListSelector.h"
#include "forms/CMMListBoxBase.h"
#include "foundation/FilePath.h"

// Whether a file that does not exist yet may be chosen and created.
class CComboBrowseCreate {
public:
    virtual ~CComboBrowseCreate() = default;
    virtual bool AllowCreate() { return false; }
    // An object the combo deletes at once; null here.
    virtual void* Create(const CFileSpec&) { return nullptr; }
};

// What the Browse entry asks of the file dialog.
struct SComboBrowseRequest {
    FileSelectorSettings settings;   // title 1613, OK label 2429, one file
    bool mustExist = true;
    CFileSpec initialFile;           // the folder with "*" and the pattern's extension
    CStr pattern;                    // the file type shown
    const CFileSelector* producers = nullptr; // the accepted instrument families
};

class CComboAddBrowseCtrl : public CMMComboBoxField {
public:
    static constexpr int BrowseTextId = 2840;
    // The item data of an entry that names no file (the Browse entry, the
    // bound name shown first).
    static constexpr uint32_t NoFileItem = 0xFFFFFFFFu;
    // Runs the file dialog; answers false when the user cancelled, else the
    // chosen file in `chosen`. Installed by the file dialog's owner; without
    // one the dialog counts as cancelled.
    using BrowseRunner = std::function<bool(const SComboBrowseRequest&, CStr& chosen)>;
    static void SetBrowseRunner(BrowseRunner runner);

    CComboAddBrowseCtrl(uint32_t controlId, CStr* boundText, const SDirectoryInfo* folderRecord, const CStr& pattern);
    ~CComboAddBrowseCtrl() override;

    virtual bool GetFile(CFileSpec& out);
    virtual void Refresh() { AddBrowseEntry(); }
    bool GetSelectedFile(CFileSpec& out, bool search);
    bool GetSelectedFileOrBound(CFileSpec& out) { return GetSelectedFile(out, true); }
    bool FoldersChanged();
    void SetCreatePolicy(std::shared_ptr<CComboBrowseCreate> policy) { m_create = std::move(policy); }

    bool Attach(CMMBaseView* view) override;
    bool OnReflect(int code) override;
    virtual void OnDropDown() {}
    virtual void OnEditChange();

    // The Browse item as the list shows it (a bullet, a blank and the text).
    CStr GetBrowseItemText() const;
    // Whether the item at index is the Browse entry.
    // While Browse runs (its file dialog, or the return to the entry chosen
    // before when it is cancelled).
    bool IsBrowsing() const { return m_inBrowse; }
    // Whether the last choice was Browse and the user cancelled it (the
    // entry chosen before is shown again).
    bool WasBrowseCancelled() const { return m_browseCancelled; }
    bool IsBrowseItem(int index) { return index >= 0 && index < GetCount() && ItemTextWithoutPrefix(index).Equals(m_browseText); }
    const std::vector<CStr>& Paths() const { return m_paths; }
    int GetLastSelection() const { return m_lastSelection; }

protected:
    void AddBrowseEntry();
    // Runs the Browse handling when the Browse entry is selected.
    void OnBrowse();
    CStr GetFolderPath() const;
    // The text of an item without the Browse prefix.
    CStr ItemTextWithoutPrefix(int index);

    std::vector<CStr> m_paths;
    CStr* m_boundText;
    CStr m_browseText;
    CStr m_pattern;
    SDirectoryInfo m_folderRecord; // a copy of the folder record of the file kind
    bool m_library = false;
    int m_lastSelection = -1;
    std::map<std::u16string, int64_t> m_folderTimes;
    std::shared_ptr<CComboBrowseCreate> m_create;
    bool m_browseShown = true;
    struct RequiredAttribute {
        bool expected;
        CStr text;
        uint16_t id;
    };
    std::vector<RequiredAttribute> m_required;
    bool m_inBrowse = false;
    bool m_browseCancelled = false;
};

class CFileSelectComboField : public CComboAddBrowseCtrl {
public:
    CFileSelectComboField(uint32_t controlId, const SDirectoryInfo* folderRecord, CStr* boundText, const CStr& pattern,
                          bool showBoundValue, const CStr& attributeFilter);

    bool GetFile(CFileSpec& out) override { return GetSelectedFile(out, false); }
    void Refresh() override { Refill(false); }
    virtual void Fill();
    virtual bool AcceptFile(const CFileSpec&) { return true; }

    void Refill(bool force);
    void SetBrowseEnabled(bool on) { m_browseShown = on; }
    void SetBoundText(const CStr& text);
    void AddRequiredAttribute(bool expected, const CStr& text, uint16_t id) { m_required.push_back({expected, text, id}); }
    void AddRequiredAttributeNumber(uint16_t id, int number);
    void SetLeadingEntry(const CStr& text)
    {
        m_leadingShown = true;
        m_leadingText = text;
    }

    void OnDropDown() override { Refill(true); }
    bool OnSelectionChanged() override;
    void UpdateControl() override { Refill(true); }
    // Appends a path and an item for it; answers the item's index.
    int AddFileItem(const CStr& text, const CStr& path, bool select);

protected:
    void FillFromFolder();

    bool m_showBound;
    CStr m_filter;
    bool m_leadingShown = false;
    CStr m_leadingText;
};

class CMethodCombo : public CFileSelectComboField {
public:
    static constexpr int DefaultMethodTextId = 1833;
    CMethodCombo(uint32_t controlId, CStr* boundText, uint16_t defaultMethodType, const CStr& attributeFilter);
    void Fill() override;

private:
    uint16_t m_defaultType;
};
