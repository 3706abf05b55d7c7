#include "files/CFileListSelector.h"

#include <map>

namespace {
CFileListSelector::Runner& TheRunner()
{
    static CFileListSelector::Runner runner;
    return runner;
}

} // namespace

CFileListSelector::CFileListSelector(const FileSelectorSettings& settings, std::vector<CStr>& files,
                                     uint32_t flags, const CFileSpec& folder, const SDirectoryInfo* /*record*/,
                                     int maxFiles)
    : m_settings(settings), m_files(files), m_flags(flags), m_folder(folder), m_maxFiles(maxFiles)
{
}

void CFileListSelector::Run()
{
    std::vector<CStr> chosen = m_files;
    if (!TheRunner() || !TheRunner()(*this, chosen)) {
        m_cancelled = true;
        return;
    }
    if (m_maxFiles >= 0 && chosen.size() > size_t(m_maxFiles))
        chosen.resize(size_t(m_maxFiles));
    m_files = std::move(chosen);
    m_cancelled = false;
}

void CFileListSelector::SetRunner(Runner runner) { TheRunner() = std::move(runner); }
