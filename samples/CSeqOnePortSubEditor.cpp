/*
 * Keeps the list of sample entries for one port, shows it with details of the selected entry, and
 * stores it in sequence files. The button handlers change the caller's sequence directly and then
 * call RefreshView. The family of an entry's file (1, 2 or 5) decides which CSeqPortConfig method
 * makes, prepares or describes it. Dialogs and document windows are reached through the
 * replaceable functions of GetServices. An open sample window blocks changes through UpdateEnable,
 * and OnContainerDestroyed reloads its entry once the window goes.
 */
#include "samples/CSeqOnePortSubEditor.h"

#include <algorithm>
#include <cerrno>
#include <fstream>

#include "services/IMainFrame.h"
#include "files/CFileSubsystem.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMListBoxBase.h"
#include "foundation/BinaryIO.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "samples/CAnalysisSamplesData.h"
#include "files/CReportDest.h"
#include "files/CReportDestSubEditor.h"
#include "samples/CSampleBase.h"

namespace seq_one_port {
constexpr uint8_t kSequenceFileVersion = 3;
constexpr int kEntryPathChars = 54;
// Both masks are sets of status bits: 5 is 1 + 4 and 72 is 8 + 64. Files and dialogs must use the
// same pair, so they are kept in one place.
constexpr uint32_t kGasDataStatusMask = 5;
constexpr uint32_t kGasAcceptedStatusMask = 72;
constexpr int kTextNoExport = 3148;

// Answers false for an empty path or when no family test is installed; callers then find no
// matching family and take none of their branches.
bool IsFamily(const CFileSpec& file, int group)
{
    const auto& isFamily = CAnalysisSamplesData::Services().isFamilyGroup;
    return !file.IsEmpty() && isFamily && isFamily(file, group);
}

const CFileSpec& SelectedFile(const CAnalysisSamplesData& entry)
{
    return entry.GetPortFileSpec(entry.GetSelectedPort());
}

// The entry hands out a weak reference, so this is false both for a sample never loaded and for
// one released since.
bool EntryHoldsSample(const CAnalysisSamplesData& entry)
{
    return !entry.GetSampleAt(entry.GetSelectedPort()).expired();
}
} // namespace seq_one_port

using namespace seq_one_port;

// ---- the sequence file -----------------------------------------------------------

bool WriteSequenceFile(const CFileSpec& fileSpec, const CPortSequence& sequence)
{
    // Truncates an existing file at once, so a write that fails later does not leave the former
    // content behind.
    std::ofstream out(fileSpec.GetNativePath(), std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    // The count is stored as u16. The loop uses the same capped number, so the count and the
    // records that follow always agree, with 65535 entries at most.
    const size_t count = std::min<size_t>(sequence.size(), 0xFFFF);
    NBinary::Put<uint8_t>(out, kSequenceFileVersion);
    NBinary::Put<uint16_t>(out, uint16_t(count));
    for (size_t i = 0; i < count && out; ++i) {
        const CAnalysisSamplesData& entry = *sequence[i];
        // Two flags tell the reader which kind of entry to make before it reads the record: group
        // 2 gives 1, 0, group 5 gives 0, 1, and anything else 0, 0.
        NBinary::Put<int16_t>(out, entry.IsSelectedFamilyGroup2() ? 1 : 0);
        NBinary::Put<int16_t>(out, entry.IsSelectedFamilyGroup5() ? 1 : 0);
        if (!entry.Write(out))
            return false;
    }
    // Closing flushes the buffer, so an error that appears only then, such as a full disk, is
    // still seen by the test below. An earlier stream error also stays set and gives false.
    out.close();
    return !out.fail();
}

void ReadSequenceFile(const CFileSpec& fileSpec, CPortSequence& sequence, uint32_t port, uint32_t portCount,
                      CSeqPortConfig& config)
{
    // Cleared before the file is looked at: a missing or unreadable file gives an empty sequence,
    // not the former one.
    sequence.clear();
    if (!fileSpec.FileExists())
        return;
    std::ifstream in(fileSpec.GetNativePath(), std::ios::binary);
    if (!in)
        return;
    uint8_t version = NBinary::Get<uint8_t>(in);
    // An empty file is taken as version 1. Reading the count then fails in turn, so the loop does
    // not run and the sequence stays empty.
    if (!in) {
        version = 1;
        in.clear();
    }
    if (version != 0) {
        const uint16_t count = NBinary::Get<uint16_t>(in);
        for (uint32_t i = 0; i < count && in; ++i) {
            std::shared_ptr<CAnalysisSamplesData> entry;
            // The flags grew with the versions: version 1 has none, version 2 the first, version 3
            // both. Reading a flag an older file lacks would shift the stream into the entry
            // record.
            if (version >= 2)
                entry = NBinary::Get<int16_t>(in) != 0
                            ? config.MakeGasList(portCount, kGasDataStatusMask, kGasAcceptedStatusMask)
                            : config.MakeChemiList(portCount);
            else
                entry = config.MakeChemiList(portCount);
            // The second flag wins: the entry made from the first one is replaced.
            if (version >= 3 && NBinary::Get<int16_t>(in) != 0)
                entry = config.MakeGroup5List(portCount);
            // Without an entry object the length of its record is unknown and the next one cannot
            // be found, so reading ends here. Entries already read are kept.
            if (!entry || !in)
                break;
            entry->SelectPort(port);
            entry->Read(in);
            entry->LoadSamples(4);
            // Tested only after the record was read, so the stream already stands at the next
            // entry and skipping this one is harmless to the rest.
            if (!EntryHoldsSample(*entry))
                continue;
            // A window still showing this sample is closed, as an open one would keep the list
            // buttons disabled in UpdateEnable.
            if (CContainer* window = entry->FindOpenContainer(entry->GetSelectedPort()))
                CAnalysisSamplesData::Services().close(window);
            sequence.push_back(entry);
        }
    }
    if (!sequence.empty())
        PrepareSequence(sequence, port, config);
}

// The first entry speaks for the whole sequence: its family alone picks the method, and the other
// entries are not looked at here. With a file of no known family nothing is prepared.
void PrepareSequence(CPortSequence& sequence, uint32_t port, CSeqPortConfig& config)
{
    if (sequence.empty() || !sequence.front())
        return;
    const CFileSpec& first = SelectedFile(*sequence.front());
    if (IsFamily(first, 1))
        config.PrepareChemiSequence(sequence, port);
    else if (IsFamily(first, 2))
        config.PrepareGasSequence(sequence, port);
    else if (IsFamily(first, 5))
        config.PrepareGroup5Sequence(sequence, port);
}

// ---- the editor ----------------------------------------------------------------------

CSeqOnePortSubEditor::Services& CSeqOnePortSubEditor::GetServices()
{
    // Made on the first call and returned by reference, so a caller can replace single functions
    // and the change holds for every editor.
    static Services services = [] {
        Services s;
        // Until the program's file dialog is installed the dialog counts as cancelled.
        s.chooseFiles = [](const FileRequest& request, std::vector<CFileSpec>& chosen) {
            // Only the sample selector (kind 3) is passed on. Kinds 1 and 2, used to open and save
            // a sequence, return false, which the handlers treat as a cancel.
            if (request.selectorKind != 3)
                return false;
            return CAnalysisSamplesData::Services().chooseFiles(request.initialFile, request.statusFilter,
                                                                request.several, chosen);
        };
        // The default makes no document, so AddSamples skips a chosen file that does not exist.
        s.createSampleDocumentFor = [](const CFileSpec&) { return std::unique_ptr<CSampleBase>(); };
        s.documentWindows = [] {
            IMainFrame* frame = IMainFrame::Get();
            return frame ? frame->DocumentWindows() : std::vector<CContainer*>();
        };
        s.editDestinations = [](CReportDest* dest, CReportDest* exportDest) {
            CReportDestDlg dialog(IMainFrame::Get(), dest, exportDest);
            // A sequence may also export nothing: "No export" (value 0), chosen.
            if (CMMComboBoxTypedField<int16_t>* choice = dialog.GetExportChoiceField())
                choice->AddItemWithData(CStr(kTextNoExport), 0, true);
            return dialog.RunModal();
        };
        return s;
    }();
    return services;
}

// The sequence and both destinations are kept as plain pointers and must outlive the editor. The
// destinations may be null, which OnReportDestClicked checks; the sequence may not, as FillList
// already reads it here.
CSeqOnePortSubEditor::CSeqOnePortSubEditor(CMMBaseView* view, CPortSequence* sequence,
                                           std::shared_ptr<CSeqFolderSource> folderSource, uint32_t port,
                                           uint32_t portCount, CReportDest* reportDest, CReportDest* exportDest,
                                           std::shared_ptr<CSeqPortConfig> config)
    : CSubEditor(view), m_folderSource(std::move(folderSource)), m_sequence(sequence),
      m_template(std::make_shared<CAnalysisSamplesData>(portCount, 1, 8)), m_port(port), m_portCount(portCount),
      m_reportDest(reportDest), m_exportDest(exportDest), m_config(std::move(config))
{
    m_template->SelectPort(port);
    m_entries = new CMMListBoxField(EntryListId);
    AddField(m_entries);
    m_entries->SubscribeSelChange(this, &CSeqOnePortSubEditor::ShowSelectedDetails, EntryListId);
    m_details = new CMMListBoxField(DetailsListId);
    AddField(m_details);
    m_append = MakeButton(AppendId, &CSeqOnePortSubEditor::OnAppendClicked);
    m_insert = MakeButton(InsertId, &CSeqOnePortSubEditor::OnInsertClicked);
    m_clear = MakeButton(ClearId, &CSeqOnePortSubEditor::OnClearClicked);
    m_remove = MakeButton(RemoveId, &CSeqOnePortSubEditor::OnRemoveClicked);
    m_edit = MakeButton(EditId, &CSeqOnePortSubEditor::OnEditClicked);
    m_save = MakeButton(SaveId, &CSeqOnePortSubEditor::OnSaveClicked);
    m_open = MakeButton(OpenId, &CSeqOnePortSubEditor::OnOpenClicked);
    // This button's pointer is not kept, since UpdateEnable never switches it.
    MakeButton(ReportDestId, &CSeqOnePortSubEditor::OnReportDestClicked);
    FillList();
}

// OnEditClicked registers this editor with sample windows that can stay open longer than it does.
// Without the removal, such a window would later notify a destroyed object.
CSeqOnePortSubEditor::~CSeqOnePortSubEditor()
{
    if (GetServices().documentWindows)
        for (CContainer* window : GetServices().documentWindows())
            window->RemoveObserver(this);
}

CMMButtonField* CSeqOnePortSubEditor::MakeButton(uint32_t id, int (CSeqOnePortSubEditor::*handler)(zEvent*))
{
    auto* button = new CMMButtonField(id);
    AddField(button);
    button->SubscribeClick(this, handler, id);
    return button;
}

bool CSeqOnePortSubEditor::HasFamily(const CFileSpec& file, int group) const { return IsFamily(file, group); }

int CSeqOnePortSubEditor::SelectedIndex() const { return m_entries->GetCurSel(); }

// With a view the update goes through all of its fields; an editor without one refreshes only
// itself.
void CSeqOnePortSubEditor::RefreshView()
{
    if (m_view)
        m_view->UpdateAllFields();
    else
        Refresh();
}

void CSeqOnePortSubEditor::Refresh()
{
    UpdateEnable(false);
    m_template->SetDefaults();
    FillList();
    // FillList sets no selection for an empty sequence, so the details are renewed explicitly;
    // otherwise those of a removed entry could stay.
    ShowSelectedDetails();
}

void CSeqOnePortSubEditor::FillList()
{
    // Read before ResetContent empties the list. The row is then limited to the new length: row 4
    // selected with 3 entries left becomes min(4, 2) = 2, and no selection becomes row 0.
    int selected = m_entries->GetCurSel();
    if (selected < 0)
        selected = 0;
    m_entries->ResetContent();
    for (size_t i = 0; i < m_sequence->size(); ++i) {
        CAnalysisSamplesData& entry = *(*m_sequence)[i];
        // Loads samples whose reference has expired before the text is made, because GetEntryText
        // passes the entry to the configuration's check.
        if (!EntryHoldsSample(entry))
            entry.LoadSamples(4);
        m_entries->InsertString(int(i), GetEntryText(i));
    }
    if (!m_sequence->empty())
        m_entries->SetCurSel(std::min<int>(selected, int(m_sequence->size()) - 1), true);
}

// An entry is checked together with the one before it, so its tick can change when its neighbour
// is moved or removed; callers therefore rebuild all rows. The two texts filled by the check are
// not used here, and without a configuration there is no tick.
CStr CSeqOnePortSubEditor::GetEntryText(size_t index) const
{
    if (index >= m_sequence->size())
        return CStr();
    const std::shared_ptr<CAnalysisSamplesData>& entry = (*m_sequence)[index];
    const std::shared_ptr<CAnalysisSamplesData> previous =
        index > 0 ? (*m_sequence)[index - 1] : std::shared_ptr<CAnalysisSamplesData>();
    CStr first, second;
    const bool accepted = m_config && m_config->CheckEntry(entry, previous, first, second);
    return CStr(accepted ? u"\u2713 " : u"     ") + SelectedFile(*entry).GetCompactPath(kEntryPathChars);
}

int CSeqOnePortSubEditor::ShowSelectedDetails(zEvent*)
{
    m_details->ResetContent();
    const int index = SelectedIndex();
    // The order matters: the index is proved valid before it is used, and the entry is proved
    // non-null before its file is read. In each of these cases the details show one empty line.
    if (index < 0 || size_t(index) >= m_sequence->size() || !(*m_sequence)[size_t(index)] ||
        SelectedFile(*(*m_sequence)[size_t(index)]).IsEmpty()) {
        m_details->AddString(CStr());
        return 0;
    }
    const CFileSpec& file = SelectedFile(*(*m_sequence)[size_t(index)]);
    if (!m_config)
        return 0;
    // Families 1 and 5 fill the list themselves, family 2 returns one text to add. For any other
    // file the list stays empty.
    if (HasFamily(file, 1))
        m_config->ListChemiEntryDetails(*m_sequence, size_t(index), m_port, m_details);
    else if (HasFamily(file, 2))
        m_details->AddString(m_config->GetGasEntryDetails(*m_sequence, size_t(index), m_port));
    else if (HasFamily(file, 5))
        m_config->ListGroup5EntryDetails(*m_sequence, size_t(index), m_port, m_details);
    return 0;
}

// In an empty sequence only appending makes sense, whatever busy says. Otherwise one open sample
// window is enough to disable all five buttons, while busy holds back only clearing and editing.
// Save and open are left as they are.
void CSeqOnePortSubEditor::UpdateEnable(bool busy)
{
    if (m_sequence->empty()) {
        m_append->Enable(true);
        for (CMMButtonField* b : {m_insert, m_remove, m_edit, m_clear})
            b->Enable(false);
        return;
    }
    bool open = false;
    for (const auto& entry : *m_sequence)
        open = open || entry->FindOpenContainer(entry->GetSelectedPort()) != nullptr;
    m_append->Enable(!open);
    m_insert->Enable(!open);
    m_remove->Enable(!open);
    m_clear->Enable(!open && !busy);
    m_edit->Enable(!open && !busy);
}

// Each chosen file passes the same steps: no duplicate, made if missing, entry by family, sample
// loaded, status accepted, sample written. A file failing one of the checks is skipped and the
// next one goes on.
void CSeqOnePortSubEditor::AddSamples(bool insert)
{
    const CStr samplesFolder = CFileSubsystem::GetDirectoryInfo(CFileSubsystem::Samples).folder.GetFolderPath();
    CFileSpec proposed(samplesFolder);
    proposed.SetFileName(CStr(u"*.SMP"));
    MakeUniqueSampleFileSpec(proposed, nullptr, nullptr);

    FileRequest request;
    request.selectorKind = 3;
    request.titleTextId = TextChooseSamples;
    request.mask = CStr(u"*.SMP");
    request.initialFile = proposed;
    request.several = true;
    request.statusFilter = m_template->GetAcceptedStatusMask();
    std::vector<CFileSpec> chosen;
    if (!GetServices().chooseFiles || !GetServices().chooseFiles(request, chosen))
        return;

    const bool wasEmpty = m_sequence->empty();
    // Taken once before the loop, then advanced by each insertion so that the chosen files keep
    // their order: with row 2 selected, two files land at 2 and 3 and the former row 2 becomes 4.
    int position = std::max(SelectedIndex(), 0);
    for (const CFileSpec& file : chosen) {
        int already = 0;
        // The sequence already holds the files accepted earlier in this loop, so the same file
        // chosen twice is refused as well.
        for (const auto& entry : *m_sequence)
            if (SelectedFile(*entry).IsSamePath(file)) {
                CUserMessage().Error(CStr(wformat(CStr(TextAlreadyInSequence)) % file.GetFileName()));
                ++already;
            }
        if (already > 0)
            continue;
        if (!file.FileExists()) {
            std::unique_ptr<CSampleBase> made =
                GetServices().createSampleDocumentFor ? GetServices().createSampleDocumentFor(file) : nullptr;
            if (!made)
                continue;
            made->WriteTo(CFileSpec());
        }
        std::shared_ptr<CAnalysisSamplesData> entry;
        if (HasFamily(file, 2))
            entry = m_config->MakeGasList(m_portCount, kGasDataStatusMask, kGasAcceptedStatusMask);
        else if (HasFamily(file, 1))
            entry = m_config->MakeChemiList(m_portCount);
        else if (HasFamily(file, 5))
            entry = m_config->MakeGroup5List(m_portCount);
        if (!entry)
            continue;
        entry->SelectPort(m_port);
        entry->LoadSampleAt(m_port, file, 4, true, 0);
        // The lock keeps the sample alive for the steps below, even after the entry has released
        // it.
        const std::shared_ptr<CSampleBase> sample = entry->GetSampleAt(m_port).lock();
        if (!sample)
            continue;
        // One common bit is enough. With a mask of 72, status 8 passes, while status 4 shares no
        // bit and is refused.
        if ((sample->GetStatus() & entry->GetAcceptedStatusMask()) == 0) {
            CUserMessage().Error(CStr(wformat(CStr(TextStatusRefused)) % sample->GetFileSpec().GetFullPath()));
            entry->ReleaseSample(m_port);
            entry->SetPortSample(m_port, nullptr);
            continue;
        }
        sample->ApplySampleId(CStr());
        if (!sample->WriteTo(file))
            return;
        // Only when the proposed name was really used does the default document of this kind make
        // its file name anew.
        if (file.IsSamePath(proposed)) {
            CFileSubsystem* files = CFileSubsystem::Get();
            if (auto* holder = files ? dynamic_cast<CSampleBase*>(files->GetDefaultDocument(entry->GetKind())) : nullptr)
                holder->MakeFileName(true, CStr());
        }
        if (entry->GetSamplesLoaded() == 0)
            continue;
        if (insert && size_t(position) <= m_sequence->size()) {
            m_sequence->insert(m_sequence->begin() + position, entry);
            ++position;
        } else {
            m_sequence->push_back(entry);
        }
    }
    // Runs only for the first entries of an empty sequence; later additions do not prepare the
    // existing ones again.
    if (wasEmpty && !m_sequence->empty())
        PrepareSequence(*m_sequence, m_port, *m_config);
    RefreshView();
}

int CSeqOnePortSubEditor::OnAppendClicked(zEvent*)
{
    AddSamples(false);
    return 0;
}

int CSeqOnePortSubEditor::OnInsertClicked(zEvent*)
{
    m_template->SetDefaults();
    // Inserting needs a selected row, as the new entries go in front of it.
    if (SelectedIndex() >= 0)
        AddSamples(true);
    return 0;
}

int CSeqOnePortSubEditor::OnClearClicked(zEvent*)
{
    CUserMessage ask;
    ask.AskYesNoById(TextAskClear, m_view ? m_view->GetWnd() : nullptr);
    if (!ask.IsYes())
        return 0;
    m_sequence->clear();
    m_entries->ResetContent();
    RefreshView();
    return 0;
}

int CSeqOnePortSubEditor::OnRemoveClicked(zEvent*)
{
    const int index = SelectedIndex();
    if (index < 0 || size_t(index) >= m_sequence->size())
        return 0;
    // Erasing drops only the sequence's share of the entry; the object lives on while another
    // holder has it.
    m_sequence->erase(m_sequence->begin() + index);
    m_entries->ResetContent();
    for (size_t i = 0; i < m_sequence->size(); ++i)
        m_entries->InsertString(int(i), GetEntryText(i));
    // The row that moved up is selected, or the new last one: removing row 3 of 4 selects row 2.
    // It is set before RefreshView because FillList takes the selection from the list.
    if (!m_sequence->empty())
        m_entries->SetCurSel(std::min<int>(index, int(m_sequence->size()) - 1), true);
    RefreshView();
    return 0;
}

int CSeqOnePortSubEditor::OnEditClicked(zEvent*)
{
    const int index = SelectedIndex();
    if (index < 0 || size_t(index) >= m_sequence->size())
        return 0;
    CAnalysisSamplesData& entry = *(*m_sequence)[size_t(index)];
    // A copy, so the comparison with the windows below does not depend on what opening the sample
    // does to the entry.
    const CFileSpec file = SelectedFile(entry);
    if (file.IsEmpty())
        return 0;
    // A sample already open is brought forward, not opened a second time.
    if (CContainer* window = entry.FindOpenContainer(entry.GetSelectedPort())) {
        CAnalysisSamplesData::Services().activate(window);
        return 0;
    }
    entry.OpenSampleWindow(m_port);
    if (GetServices().documentWindows)
        for (CContainer* window : GetServices().documentWindows()) {
            // The new window is found by its document's path. Observing it is what later brings
            // the call to OnContainerDestroyed.
            CCoordSubset* document = window->GetSubset();
            if (document && document->GetFileSpec().IsSamePath(file))
                window->AddObserver(this);
        }
    RefreshView();
    return 0;
}

CFileSpec CSeqOnePortSubEditor::InitialSequenceFile() const
{
    // Without a folder source the folder part is empty and only the mask remains.
    CFileSpec initial(m_folderSource ? m_folderSource->GetSequenceFolder() : CStr());
    initial.SetFileName(CStr(u"*.SEQ"));
    return initial;
}

int CSeqOnePortSubEditor::OnSaveClicked(zEvent*)
{
    FileRequest request;
    request.selectorKind = 2;
    request.titleTextId = TextSaveSequence;
    request.mask = CStr(u"*.SEQ");
    request.initialFile = InitialSequenceFile();
    request.mustExist = false;
    std::vector<CFileSpec> chosen;
    if (!GetServices().chooseFiles || !GetServices().chooseFiles(request, chosen) || chosen.empty())
        return 0;
    // A file that cannot be written is reported, never passed as saved.
    if (!WriteSequenceFile(chosen.front(), *m_sequence)) {
        const int code = errno != 0 ? errno : EIO;
        CUserMessage().FileErrorForSpec(code, chosen.front());
    }
    return 0;
}

int CSeqOnePortSubEditor::OnOpenClicked(zEvent*)
{
    FileRequest request;
    request.selectorKind = 1;
    request.titleTextId = TextOpenSequence;
    request.mask = CStr(u"*.SEQ");
    request.initialFile = InitialSequenceFile();
    request.mustExist = true;
    std::vector<CFileSpec> chosen;
    if (!GetServices().chooseFiles || !GetServices().chooseFiles(request, chosen) || chosen.empty())
        return 0;
    // Reached only after a file was chosen, so a cancelled dialog keeps the present entries.
    m_sequence->clear();
    ReadSequenceFile(chosen.front(), *m_sequence, m_port, m_portCount, *m_config);
    RefreshView();
    return 0;
}

int CSeqOnePortSubEditor::OnReportDestClicked(zEvent*)
{
    if (!m_reportDest || !m_exportDest || !GetServices().editDestinations)
        return 0;
    // The dialog works on the live objects, so both are copied first and put back together when it
    // is cancelled.
    const CReportDest keptReport = *m_reportDest;
    const CReportDest keptExport = *m_exportDest;
    if (!GetServices().editDestinations(m_reportDest, m_exportDest)) {
        *m_reportDest = keptReport;
        *m_exportDest = keptExport;
    }
    return 0;
}

// The sample may have been changed in its window, so the first entry with the same path drops its
// samples and loads them again from the file.
void CSeqOnePortSubEditor::OnContainerDestroyed(CContainer* window)
{
    CCoordSubset* document = window ? window->GetSubset() : nullptr;
    if (document) {
        const CFileSpec file = document->GetFileSpec();
        for (const auto& entry : *m_sequence)
            if (SelectedFile(*entry).IsSamePath(file)) {
                entry->ReleaseAllSamples();
                entry->LoadSamples(4);
                break;
            }
    }
    RefreshView();
    // With a view, RefreshView does not call this class's Refresh directly, so the buttons are set
    // here in either case.
    UpdateEnable(false);
}
