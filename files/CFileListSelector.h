#pragma once
// The file-selector settings and the selector that lets the user pick a
// list of sample files, with the folder records of the file subsystem.
// Only what the report options need of them stands here so far: the
// dialog itself is run through a runner that the file subsystem's window
// layer installs (and tests replace); without one the pick is cancelled.

#include <cstdint>
#include <functional>
#include <vector>

#include "files/CFileSubsystem.h"
#include "files/CFileSelector.h"
#include "foundation/FilePath.h"
#include "foundation/CStr.h"

class CFileListSelector : public CFileSelector {
public:
    // The runner shows the dialog: it may change the list and answers false
    // when the user cancelled.
    using Runner = std::function<bool(CFileListSelector&, std::vector<CStr>& files)>;

    CFileListSelector(const FileSelectorSettings& settings, std::vector<CStr>& files, uint32_t flags,
                      const CFileSpec& folder, const SDirectoryInfo* record, int maxFiles);

    // Runs the dialog; afterwards the chosen names are in the list (at most
    // the maximum) unless the user cancelled.
    bool Run() override;

    const FileSelectorSettings& GetSettings() const { return m_settings; }
    uint32_t GetFlags() const { return m_flags; }
    const CFileSpec& GetFolder() const { return m_folder; }
    int GetMaxFiles() const { return m_maxFiles; }

    static void SetRunner(Runner runner);

    // The picking of the form, on the caller's list (edited in place).
    // Adds the selected folder files before the first selected picked row
    // (at the front for none); past the maximum text 2722 is shown once and
    // the rest is left out. 0 when nothing was selected.
    int AddPicked(const std::vector<CStr>& selectedPaths, int firstSelectedPicked = -1);
    // Removes the selected picked rows; 0 when none was selected.
    int RemovePicked(std::vector<int> selectedRows);
    // Up and down arrow keys on picked row r move it; other keys answer 0.
    int OnKey(int virtualKey, int row);
    // A folder file already picked is left out of the folder list.
    bool IsPicked(const CStr& path) const;
    void UpdateButtons();
    bool IsAddEnabled() const { return m_addEnabled; }
    bool IsRemoveEnabled() const { return m_removeEnabled; }
    const std::vector<CStr>& Picked() const { return m_files; }
    std::vector<CStr>& PickedFiles() { return m_files; }
    // Shows the list selector's own form on this selector's list (the
    // program's runner); false when cancelled (the list is then as before).
    static bool RunForm(CFileListSelector& selector, std::vector<CStr>& files);

private:
    FileSelectorSettings m_settings;
    std::vector<CStr>& m_files;
    uint32_t m_flags;
    CFileSpec m_folder;
    int m_maxFiles;
    bool m_addEnabled = true;
    bool m_removeEnabled = false;
};
