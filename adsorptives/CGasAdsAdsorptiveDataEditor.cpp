/*
 * Wires the gas mixture button into the adsorptive page and lists the adsorptive files in a combo
 * box that opens the chosen one on demand. The page's constructor creates the button, ties it to
 * the dosing radio group and then applies the lock state; a click checks the record and sets the
 * message. The combo box fills itself after a successful attach and stores in each file item an
 * index into m_rows, which GetSelectedAdsorptive follows back to the file.
 */
#include "adsorptives/CGasAdsAdsorptiveDataEditor.h"

#include "files/CFileManager.h"
#include "forms/CMMButtonField.h"
#include "foundation/CUnitsType.h"
#include "adsorptives/CGasAdsAdsorptiveData.h"
#include "platform/window/Window.h"
#include "adsorptives/AdsorptiveFolder.h"

namespace gas_adsorptive_editor_cpp {
constexpr int kDosingFirst = 140;
constexpr uint16_t kMixtureMode = 4;

bool IsAdsorptiveFile(const CFileSpec& file)
{
    // The last dot and what follows it are compared without regard to case. For "N2.adp" the dot
    // is at 2 and the length is 6, so the last 4 characters, ".adp", match. A path without a dot
    // is refused.
    const CStr path = file.GetFullPath();
    const int dot = path.FindLast(CStr(u"."));
    return dot >= 0 && path.Right(path.GetLength() - dot).CompareNoCase(CStr(u".ADP")) == 0;
}
} // namespace gas_adsorptive_editor_cpp
using namespace gas_adsorptive_editor_cpp;

TFormatter<double>& GetGasMixturePercentFormatter()
{
    // Built on the first call; callers share this one object by reference, so a change made
    // through it shows everywhere.
    static TFormatter<double> formatter(0.0, 100.0, 0.0, SNumberFormat::Fixed(8, 4), SNumberFormat::Fixed(0, 4),
                                        CUnitsList(Percentage_T::Instance()));
    return formatter;
}

// --- CGasAdsAdsorptiveDataEditor ----------------------------------------------------------

CGasAdsAdsorptiveDataEditor::CGasAdsAdsorptiveDataEditor(int templateId, CGasAdsAdsorptiveData* adsorptive,
                                                         CContainer* container, int flag)
    : CAdsorptiveDataEditor(templateId, adsorptive, container, flag != 0), m_gas(adsorptive)
{
    plat::Window* wnd = GetWnd();
    // Without a record or a window the button is not created and GetMixtureButton answers null, as
    // it does when the template lacks the control.
    if (!adsorptive || !wnd)
        return;
    if (wnd->GetDlgItem(int(MixtureButton))) {
        m_mixture = new CMMButtonField(MixtureButton);
        AddField(m_mixture);
        AddLockableField(m_mixture, adsorptive->GetEditLockMask());
        m_mixture->SubscribeClick(this, &CGasAdsAdsorptiveDataEditor::OnMixture, MixtureButton);
        if (CMMRadioField* dosing = GetDosingField()) {
            // Enabled exactly while the group holds the mixture mode.
            for (int button : {kDosingFirst, kDosingFirst + 1, kDosingFirst + 3})
                dosing->DisableWhenSelected(m_mixture, button);
            dosing->EnableWhenSelected(m_mixture, kDosingFirst + 4);
        }
    }
    AttachFields();
    if (CMMRadioField* dosing = GetDosingField())
        dosing->ApplyRules();
    if (Hub* hub = Binding().GetHub()) {
        CodeRequest request(0, CBaseRequest::CodeStatusQuery);
        // The answer comes back in the request itself, so m_value is read only when Ask returns
        // nonzero.
        if (hub->Ask(&Binding(), GetHubKey(), &request) != 0)
            ApplyLockMask(request.m_value, true);
    }
}

CGasAdsAdsorptiveDataEditor::~CGasAdsAdsorptiveDataEditor() = default;

int CGasAdsAdsorptiveDataEditor::OnMixture(zEvent*)
{
    CheckMixtureState();
    return 1;
}

void CGasAdsAdsorptiveDataEditor::CheckMixtureState()
{
    const bool missing = m_gas && m_gas->GetDosingMode() == kMixtureMode && !m_gas->IsGasMixture();
    if (missing && !m_mixtureErrorRaised) {
        m_mixtureErrorRaised = true;
        ShowMessage(CStr(TextMixtureMissing));
    } else if (!missing && !m_mixtureErrorRaised) {
        ShowMessage(CStr());
    } else if (!missing) {
        ShowMessage(CStr(TextMixtureMissing));
    }
}

// --- CAdsorptiveComboBox ---------------------------------------------------------------

CAdsorptiveComboBox::CAdsorptiveComboBox(uint32_t controlId, CStr& boundText)
    : CMMComboBoxField(controlId), m_bound(boundText)
{
}

CAdsorptiveComboBox::~CAdsorptiveComboBox() = default;

bool CAdsorptiveComboBox::Attach(CMMBaseView* view)
{
    const bool ok = CMMComboBoxField::Attach(view);
    if (ok)
        Fill();
    return ok;
}

void CAdsorptiveComboBox::Fill()
{
    m_rows.clear();
    for (const SFolderFileRow& row : ListFolderFileRows(GetAdsorptiveDirectoryInfo().folder))
        m_rows.push_back({row.file, row.description});
    // The earlier notification state is put back at the end, so a caller that had switched
    // notifications off does not find them on.
    const bool notify = NotificationsEnabled();
    EnableNotifications(false);
    ResetContent();
    int matched = -1;
    if (!m_bound.IsEmpty())
        for (size_t i = 0; i < m_rows.size(); ++i)
            if (IsAdsorptiveFile(m_rows[i].file) && m_rows[i].display.Text() == m_bound.Text())
                matched = int(i);
    if (matched < 0) {
        // Appended last so that the indexes of the file rows do not shift. Its name has no .ADP
        // extension, so the loop below skips it. An empty bound text also ends up here.
        m_rows.push_back({CFileSpec(CStr(u"**default**")), m_bound});
        const int item = AddString(m_bound);
        SetItemData(item, DefaultItem);
        SetCurSel(item, true);
    }
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (!IsAdsorptiveFile(m_rows[i].file))
            continue;
        const int item = AddString(m_rows[i].display);
        // The data is the row index, not the list position: rows a.adp, b.txt, c.adp give two
        // items with data 0 and 2.
        SetItemData(item, uint32_t(i));
        if (int(i) == matched)
            SetCurSel(item, true);
    }
    EnableNotifications(notify);
}

CGasAdsAdsorptiveData* CAdsorptiveComboBox::GetSelectedAdsorptive()
{
    const int selection = GetCurSel();
    m_lastSelection = selection;
    m_lastItemData = -1;
    if (selection < 0)
        return nullptr;
    const uint32_t data = GetItemData(selection);
    if (data == DefaultItem)
        return nullptr;
    m_lastItemData = int(data);
    if (m_loaded && m_loaded->GetName().Text() == GetItemText(selection).Text())
        return m_loaded.get();
    // The combo box owns the loaded object, so a pointer returned earlier dangles from here on.
    // Callers must neither delete it nor keep it across another pick.
    m_loaded.reset();
    if (data < m_rows.size()) {
        Hub* hub = CFileManager::GetApp();
        if (CFileSubsystem* files = CFileSubsystem::Get())
            hub = &files->GetFileManager();
        auto read = std::make_unique<CGasAdsAdsorptiveData>(hub, m_rows[data].file, 3,
                                                            CGasAdsAdsorptiveData::AdsorptiveFileId, CStr(u"N2"));
        ++m_opened;
        // A file that did not open is dropped and the answer is null, though the attempt still
        // counts in m_opened.
        if (read->IsOpen())
            m_loaded = std::move(read);
    }
    return m_loaded.get();
}
