/*
 * Edits a caller's list of picked files through an exchangeable dialog. Run hands the installed
 * runner a copy of the list and takes the result over on success; RunForm, which fits as a runner,
 * lets the form work on the selector's list while the dialog is open. m_files is a reference to
 * the caller's vector, so AddPicked, RemovePicked and OnKey change that vector directly.
 */
#include "files/CFileListSelector.h"

#include <algorithm>
#include <map>

#include "files/filedialog/CFileListSelectorForm.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "platform/window/Window.h"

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
    : CFileSelector(settings), m_settings(settings), m_files(files), m_flags(flags), m_folder(folder), m_maxFiles(maxFiles)
{
}

bool CFileListSelector::Run()
{
    std::vector<CStr> chosen = m_files;
    // Without an installed runner the pick counts as cancelled, and the caller's list stays as it
    // was.
    if (!TheRunner() || !TheRunner()(*this, chosen)) {
        m_cancelled = true;
        return false;
    }
    // A negative maximum means no limit; with 3 allowed and 5 chosen the first 3 stay.
    if (m_maxFiles >= 0 && chosen.size() > size_t(m_maxFiles))
        chosen.resize(size_t(m_maxFiles));
    m_files = std::move(chosen);
    m_cancelled = false;
    return true;
}

void CFileListSelector::SetRunner(Runner runner) { TheRunner() = std::move(runner); }

bool CFileListSelector::IsPicked(const CStr& path) const
{
    return std::any_of(m_files.begin(), m_files.end(), [&](const CStr& f) { return f.CompareNoCase(path) == 0; });
}

int CFileListSelector::AddPicked(const std::vector<CStr>& selectedPaths, int firstSelectedPicked)
{
    if (selectedPaths.empty())
        return 0;
    if (!m_settings.IsMultiSelect())
        return 1;
    std::vector<CStr> gathered;
    for (const CStr& path : selectedPaths) {
        // The gathered files count too, as they are not in m_files yet: with a maximum of 10, 8
        // picked and 4 selected, two are added.
        if (m_maxFiles >= 0 && int(m_files.size() + gathered.size()) >= m_maxFiles) {
            CUserMessage().Error(CStr(wformat(CStr(2722)) % m_maxFiles));
            break;
        }
        gathered.push_back(path);
    }
    const size_t at = firstSelectedPicked >= 0 && size_t(firstSelectedPicked) < m_files.size()
        ? size_t(firstSelectedPicked)
        : 0;
    m_files.insert(m_files.begin() + std::ptrdiff_t(at), gathered.begin(), gathered.end());
    UpdateButtons();
    return 1;
}

int CFileListSelector::RemovePicked(std::vector<int> selectedRows)
{
    if (selectedRows.empty())
        return 0;
    // From the highest row down, so an erase does not shift a row still to come: 3 goes before 1.
    // The rows must differ, as a row given twice would take its neighbour too.
    std::sort(selectedRows.rbegin(), selectedRows.rend());
    for (int row : selectedRows)
        if (row >= 0 && size_t(row) < m_files.size())
            m_files.erase(m_files.begin() + row);
    UpdateButtons();
    return 1;
}

int CFileListSelector::OnKey(int virtualKey, int row)
{
    if (virtualKey != plat::Key::Up && virtualKey != plat::Key::Down)
        return 0;
    if (row < 0 || size_t(row) >= m_files.size())
        return 1;
    if (virtualKey == plat::Key::Up && row > 0)
        std::swap(m_files[size_t(row)], m_files[size_t(row) - 1]);
    else if (virtualKey == plat::Key::Down && size_t(row) + 1 < m_files.size())
        std::swap(m_files[size_t(row)], m_files[size_t(row) + 1]);
    return 1;
}

void CFileListSelector::UpdateButtons()
{
    m_addEnabled = m_maxFiles < 0 || int(m_files.size()) < m_maxFiles;
    m_removeEnabled = !m_files.empty();
}

bool CFileListSelector::RunForm(CFileListSelector& selector, std::vector<CStr>& files)
{
    // The form edits m_files, so its content is set aside here and put back below on either
    // outcome; an accepted list leaves through files.
    const std::vector<CStr> kept = selector.m_files;
    selector.m_files = files;
    selector.SetFolder(selector.m_folder.GetFolderPath());
    short useList = short(selector.m_flags != 0);
    CFileListSelectorForm form(selector, &useList);
    const bool ok = form.RunModal();
    if (ok) {
        files = selector.m_files;
        selector.m_flags = uint32_t(useList);
    }
    selector.m_files = kept;
    return ok;
}
