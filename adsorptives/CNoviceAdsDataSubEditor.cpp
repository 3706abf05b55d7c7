/*
 * Lets the user replace an adsorptive's data by picking a file from the adsorptive folder. The
 * sub-editor creates the picker, bound to the record's own description, and registers it with the
 * view. A pick runs OnFileChosen, which reads the file into the record through
 * ReadAdsorptiveFromFile and, if that works, refreshes the view and marks it modified.
 */
#include "adsorptives/CNoviceAdsDataSubEditor.h"

#include <cerrno>

#include "files/CSubsetFile.h"
#include "foundation/CUserMessage.h"
#include "adsorptives/AdsorptiveFolder.h"
#include "adsorptives/CAdsorptiveDataSubset.h"

CAdsorptiveFileSelectCombo::CAdsorptiveFileSelectCombo(uint32_t controlId, CStr* boundText)
    : CFileSelectComboField(controlId, nullptr, boundText, CStr(u"*.ADP"), false, CStr())
{
    // The base was given no folder, so it is set here, before the folder path is used as the key
    // of the time entry.
    m_folderRecord = GetAdsorptiveDirectoryInfo();
    m_folderTimes.clear();
    m_folderTimes[GetFolderPath().Text()] = 0;
}

void CAdsorptiveFileSelectCombo::Fill()
{
    // The bound description selects its file; one the folder does not hold
    // is shown first, without a file.
    const bool bound = m_boundText && !m_boundText->IsEmpty();
    bool matched = false;
    const std::vector<SFolderFileRow> rows = ListFolderFileRows(m_folderRecord.folder);
    for (const SFolderFileRow& row : rows)
        matched = matched || (bound && row.description.Equals(*m_boundText));
    if (bound && !matched)
        AddItemWithData(*m_boundText, 0xFFFFFFFFu, true);
    bool first = true;
    for (const SFolderFileRow& row : rows) {
        if (row.file.GetExtensionNoDot().CompareNoCase(CStr(u"ADP")) != 0)
            continue;
        bool pass = true;
        for (const RequiredAttribute& r : m_required) {
            const CStr value = GetFileAttributeOf(row, r.id);
            // An attribute the file does not have never excludes it; only a value that contradicts
            // the requirement does.
            if (!value.IsEmpty() && value.Equals(r.text) != r.expected)
                pass = false;
        }
        if (!pass || !AcceptFile(row.file))
            continue;
        // With a bound text the row showing it is selected, otherwise the first row that passes.
        // Clearing matched after a successful add keeps a second file with the same description
        // from being selected too.
        const bool select = bound ? matched && row.description.Equals(*m_boundText) : first;
        if (AddFileItem(row.description, row.file.GetFullPath(), select) >= 0 && select)
            matched = false;
        first = false;
    }
}

CAdsorptiveFileSelectCombo* CreateAdsorptiveFilePicker(uint32_t controlId, CStr* boundText)
{
    return new CAdsorptiveFileSelectCombo(controlId, boundText);
}

bool ReadAdsorptiveFromFile(CAdsorptiveDataSubset& adsorptive, const CFileSpec& file, plat::Window*)
{
    if (adsorptive.ReadFrom(file, 3))
        return true;
    int code = adsorptive.GetFileError();
    // A failed read may leave no error code, and the message needs one: EIO if the file exists,
    // ENOENT if it does not.
    if (code == 0)
        code = file.FileExists() ? EIO : ENOENT;
    CUserMessage().FileErrorForSpec(code, file);
    return false;
}

CNoviceAdsDataSubEditor::CNoviceAdsDataSubEditor(CMMBaseView* view, CAdsorptiveDataSubset* adsorptive,
                                                 uint32_t controlId)
    : CSubEditor(view), m_adsorptive(adsorptive),
      m_picker(CreateAdsorptiveFilePicker(controlId, &adsorptive->Data().Description))
{
    AddField(m_picker);
    if (m_view) {
        m_view->AddLockableField(m_picker, LockMask);
        m_view->UpdateAllFields();
    }
    // Subscribed after the first field update, so selection changes during that update do not
    // reach OnFileChosen and read a file.
    m_picker->SubscribeSelChange(this, &CNoviceAdsDataSubEditor::OnFileChosen, controlId);
}

int CNoviceAdsDataSubEditor::OnFileChosen(zEvent*)
{
    CFileSpec file;
    if (!m_picker->GetSelectedFile(file, false) || file.IsEmpty())
        return 0;
    // On failure the user has already been told, and the view is neither refreshed nor marked
    // modified.
    if (!ReadAdsorptiveFromFile(*m_adsorptive, file, m_view ? m_view->GetWnd() : nullptr))
        return 0;
    if (m_view) {
        m_view->UpdateAllFields();
        m_view->SetModified(true);
    }
    return 0;
}

CNoviceAdsDataSubEditor* CreateNoviceAdsDataSubEditor(CMMBaseView* view, CAdsorptiveDataSubset* adsorptive,
                                                      uint32_t controlId)
{
    return new CNoviceAdsDataSubEditor(view, adsorptive, controlId);
}
