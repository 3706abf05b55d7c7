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
#include "files/FileSelectorSettings.h"
#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"

class CFileSelector {
public:
    virtual ~CFileSelector() = default;
    void AcceptFamilyGroup1() { m_families |= 1u << 1; }
    void AcceptFamilyGroup2() { m_families |= 1u << 2; }
    void AcceptFamilyGroup5() { m_families |= 1u << 5; }
    uint32_t GetAcceptedFamilies() const { return m_families; }
    bool IsCancelled() const { return m_cancelled; }

protected:
    uint32_t m_families = 0;
    bool m_cancelled = false;
};

class CFileListSelector : public CFileSelector {
public:
    // The runner shows the dialog: it may change the list and answers false
    // when the user cancelled.
    using Runner = std::function<bool(CFileListSelector&, std::vector<CStr>& files)>;

    CFileListSelector(const FileSelectorSettings& settings, std::vector<CStr>& files, uint32_t flags,
                      const CFileSpec& folder, const SDirectoryInfo* record, int maxFiles);

    // Runs the dialog; afterwards the chosen names are in the list (at most
    // the maximum) unless the user cancelled.
    void Run();

    const FileSelectorSettings& GetSettings() const { return m_settings; }
    uint32_t GetFlags() const { return m_flags; }
    const CFileSpec& GetFolder() const { return m_folder; }
    int GetMaxFiles() const { return m_maxFiles; }

    static void SetRunner(Runner runner);

private:
    FileSelectorSettings m_settings;
    std::vector<CStr>& m_files;
    uint32_t m_flags;
    CFileSpec m_folder;
    int m_maxFiles;
};
