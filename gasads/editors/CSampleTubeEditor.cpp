/*
 * Edits a sample tube through a set of fields chosen by template number, a compact file picker for
 * embedding in other views, and a full page that combines the two. Choosing a tube file in either
 * picker runs LoadSampleTubeFromFile, which fills the data of the tube already being edited; the
 * handler then refreshes the fields and marks the view modified. The free-space button gets its
 * numbers from one callable shared by all the field sets, and does nothing until one is set.
 * InstallSampleTubeEditors sets it and also registers the page with CSampleTube.
 */
#include "gasads/editors/CSampleTubeEditor.h"

#include <cerrno>
#include <sstream>

#include "services/CDefaults.h"
#include "files/CFileManager.h"
#include "files/CFileSelector.h"
#include "files/CFileSelectorInfo.h"
#include "files/CFileSubsystem.h"
#include "files/CComboAddBrowseCtrl.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMNumericEditField.h"
#include "foundation/CUserMessage.h"
#include "gasads/documents/CGasAdsCollectedData.h"
#include "gasads/documents/CGasAdsSample.h"
#include "gasads/documents/CSampleTube.h"
#include "numeric/CFreeSpace.h"
#include "platform/window/Window.h"

namespace tube_editor_cpp {
constexpr int32_t kTubeOptionStopperText = 1039;
constexpr int32_t kTubeOptionNonIdeality = 7181;
constexpr int32_t kTubeOptionSeal1 = 1024, kTubeOptionSeal2 = 1025;

// The callable is built on the first call, so it can be set at any point of program start. It
// begins empty, which OnFreeSpaceFromSample tests.
CSampleTubeDataEditor::FreeSpaceSource& TheFreeSpaceSource()
{
    static CSampleTubeDataEditor::FreeSpaceSource source;
    return source;
}

// The field holds a pointer to the name inside the tube's data, so the tube has to outlive the
// list. A tube without a root gets an empty file label.
CFileSelectComboField* MakeTubeList(uint32_t controlId, CSampleTube& tube)
{
    CFileSubsystem* files = CFileSubsystem::Get();
    const SDirectoryInfo folder =
        files ? SDirectoryInfo(files->GetDirectoryInfoForDocKind(CNoviceSampleTubeEditor::DocKind))
              : SDirectoryInfo(FallbackSelectorInfo());
    const CCoordSubset* root = tube.GetRoot();
    return new CFileSelectComboField(controlId, &folder, &tube.GetData().name, CStr(u"*.STB"), true,
                                     root ? root->GetFileLabel() : CStr());
}

// Layouts differ in the controls they hold, so the page asks here before it adds a field. A
// missing view or window also counts as not having the control.
bool HasTubeControl(CMMBaseView* view, uint32_t id)
{
    plat::Window* wnd = view ? view->GetWnd() : nullptr;
    return wnd && wnd->GetDlgItem(int(id)) != nullptr;
}

void ShowTubeControl(CMMBaseView* view, uint32_t id, bool show)
{
    if (plat::Window* wnd = view ? view->GetWnd() : nullptr)
        if (plat::Window* control = wnd->GetDlgItem(int(id)))
            control->Show(show);
}

bool TubeOption(const CSampleTubeData& data, int32_t key) { return data.IsOptionSet(key); }

constexpr int kTubeSelectorKind = 3, kTubeTextChooseSample = 1613, kTubeTextChoose = 2429;
constexpr int32_t kTubeSampleFolderKind = 5, kTubeSampleFolderRecord = 7;
constexpr int kTubeSampleOpenMode = 3;

// The sample whose free space the tube takes: one existing sample file.
bool ChooseFreeSpaceSample(CFileSpec& chosen)
{
    FileSelectorSettings settings = GetFileSelectorSettings(kTubeSelectorKind);
    settings.LoadTitle(kTubeTextChooseSample);
    settings.LoadOkButtonLabel(kTubeTextChoose);
    settings.SetMultiSelect(false);
    settings.SetMustExist(true);
    CFileSubsystem* files = CFileSubsystem::Get();
    CStr folder = files ? files->GetDirectoryForDocKind(kTubeSampleFolderKind) : CStr();
    if (!folder.IsEmpty() && folder.Text().back() != u'/')
        folder = folder + CStr(u"/");
    // The selector takes a writable pointer, and it gets the subsystem's own record here, not a
    // copy.
    CFileSelectorInfo* record =
        files ? const_cast<CFileSelectorInfo*>(&files->GetDirectoryInfoForDocKind(kTubeSampleFolderRecord)) : nullptr;
    CFileSelector selector(settings, folder + CStr(u"*.SMP"), record, 0);
    if (!selector.Run() || selector.IsCancelled() || selector.GetFirstSelectedFile().IsEmpty())
        return false;
    chosen = CFileSpec(selector.GetFirstSelectedFile());
    return true;
}
} // namespace tube_editor_cpp
using namespace tube_editor_cpp;

// Reads the file into a temporary tube and passes on only its data, so the edited tube keeps its
// own hub and file. The edited tube is not touched until the file has been read successfully. Any
// failure is shown to the user here, so callers only have to react to the false result.
bool LoadSampleTubeFromFile(CSampleTube& tube, const CFileSpec& file)
{
    bool ok = false;
    int code = 0;
    if (Hub* hub = CFileManager::GetApp(); hub && file.FileExists()) {
        CSampleTube read(hub, file, 3);
        ok = read.IsOpen() && read.ReadFrom(CFileSpec(), 3);
        // Has to be fetched inside this block, because the temporary tube is gone after it.
        code = read.GetFileError();
        if (ok) {
            // The data travels through its own Write and Read in memory, so exactly what those two
            // carry is transferred. Filling the existing object in place also keeps the addresses
            // that the fields are bound to.
            std::ostringstream out(std::ios::binary);
            read.GetData().Write(out);
            std::istringstream in(out.str(), std::ios::binary);
            ok = tube.GetData().Read(in);
        }
    }
    if (!ok) {
        // The code is still 0 when nothing was opened, for example for a missing file, which is
        // then reported as ENOENT.
        if (code == 0)
            code = file.FileExists() ? EIO : ENOENT;
        CUserMessage().FileErrorForSpec(code, file);
    }
    return ok;
}

// --- CSampleTubeDataEditor ---------------------------------------------------------------

void CSampleTubeDataEditor::SetFreeSpaceSource(FreeSpaceSource source) { TheFreeSpaceSource() = std::move(source); }

// The fields are bound to addresses inside the data, so it must outlive this editor and stay where
// it is. Each template gets the two check fields; the switch adds the rest, and an unknown
// template gets nothing more. The fields are only added here, and attaching them is left to the
// view that creates the editor.
CSampleTubeDataEditor::CSampleTubeDataEditor(CSampleTubeData& data, CMMBaseView* view, int templateId)
    : CSubEditor(view), m_data(data)
{
    AddField(new CMMCheckField(ExtraOption, reinterpret_cast<short*>(&data.extraOption)));
    AddField(new CMMCheckField(OmitAuxVolumes, reinterpret_cast<short*>(&data.omitAuxVolumes)));
    auto seal = [&] {
        // Seal types 0 to 2 are accepted; a 3 is set to 0 in the data itself before the radio
        // group is bound to it.
        if (data.sealType > 2)
            data.sealType = 0;
        AddField(new CMMRadioField(SealFirst, SealLast, &data.sealType));
    };
    auto freeSpace = [&](bool nonIdeality, uint32_t nonIdealityLabel) {
        AddField(new CMMNumericEditField<double>(WarmFreeSpace, &data.warmFreeSpace, WarmLabel));
        AddField(new CMMNumericEditField<double>(ColdFreeSpace, &data.coldFreeSpace, ColdLabel));
        if (nonIdeality)
            AddField(new CMMNumericEditField<double>(NonIdeality, &data.nonIdealityFactor, nonIdealityLabel));
    };
    auto button = [&] {
        auto* field = new CMMButtonField(FreeSpaceButton);
        AddField(field);
        field->SubscribeClick(this, &CSampleTubeDataEditor::OnFreeSpaceFromSample, FreeSpaceButton);
    };
    switch (templateId) {
    case 5240: {
        AddField(new CMMNumericEditField<double>(TubeVolume, &data.tubeVolume));
        if (data.stemSize > 2)
            data.stemSize = 0;
        AddField(new CMMRadioField(StemFirst, StemLast, &data.stemSize));
        const CDefaults* defaults = CDefaults::Get();
        // The system volumes appear only when the tube has them and the program is in service
        // mode; otherwise their controls are hidden.
        if (data.hasSystemData && defaults && defaults->IsServiceMode()) {
            // Four groups of three consecutive controls: for i = 1 the ids are SystemFirst + 1, +
            // 4, + 7 and + 10.
            for (int i = 0; i < 3; ++i) {
                AddField(new CMMNumericEditField<double>(SystemFirst + i, &data.systemData.warmVolumes[i]));
                AddField(new CMMNumericEditField<double>(SystemFirst + 3 + i, &data.systemData.coldVolumes[i]));
                AddField(new CMMNumericEditField<double>(SystemFirst + 6 + i, &data.systemData.auxWarmVolumes[i]));
                AddField(new CMMNumericEditField<double>(SystemFirst + 9 + i, &data.systemData.auxColdVolumes[i]));
            }
        } else {
            // Ids in this range that the layout lacks are skipped by ShowTubeControl.
            for (uint32_t id = 200; id <= 225; ++id)
                ShowTubeControl(view, id, false);
        }
        break;
    }
    case 5320:
        freeSpace(true, 0);
        // The field is added in either case; without the option it is only hidden, along with its
        // label.
        if (!TubeOption(data, kTubeOptionNonIdeality)) {
            ShowTubeControl(view, NonIdeality, false);
            ShowTubeControl(view, NonIdealityLabel, false);
        }
        seal();
        if (TubeOption(data, kTubeOptionStopperText))
            if (plat::Window* wnd = view ? view->GetWnd() : nullptr)
                if (plat::Window* control = wnd->GetDlgItem(int(SealFirst + 1)))
                    control->SetText(CStr(TextStopperCaption).Text());
        button();
        break;
    case 5322:
        freeSpace(false, 0);
        seal();
        button();
        break;
    case 5323:
        freeSpace(true, NonIdealityLabel);
        seal();
        // Both options must be set to hide the last seal button; one alone leaves it visible.
        if (TubeOption(data, kTubeOptionSeal1) && TubeOption(data, kTubeOptionSeal2))
            ShowTubeControl(view, SealLast, false);
        button();
        break;
    default: break;
    }
}

// The source fills local values first, so a cancelled choice or a sample without free space
// returns 0 and changes nothing. The non-ideality factor is taken over even on template 5322,
// which has no field for it.
int CSampleTubeDataEditor::OnFreeSpaceFromSample(zEvent*)
{
    double warm = 0, cold = 0, nonIdeality = 0;
    if (!TheFreeSpaceSource() || !TheFreeSpaceSource()(warm, cold, nonIdeality))
        return 0;
    m_data.warmFreeSpace.SetValue(warm);
    m_data.coldFreeSpace.SetValue(cold);
    m_data.nonIdealityFactor.SetValue(nonIdeality);
    if (m_view) {
        m_view->UpdateAllFields();
        m_view->SetModified(true);
    }
    return 1;
}

// --- CNoviceSampleTubeEditor ---------------------------------------------------------------

CNoviceSampleTubeEditor::CNoviceSampleTubeEditor(CMMBaseView* view, CSampleTube* tube, uint32_t controlId)
    : CSubEditor(view), m_tube(tube)
{
    // Without a view or a tube there is no list, and the other methods return early on the null
    // m_fileList.
    if (!view || !tube)
        return;
    m_fileList = MakeTubeList(controlId, *tube);
    AddField(m_fileList);
    view->AttachFields();
    m_fileList->SubscribeSelChange(this, &CNoviceSampleTubeEditor::OnTubeFileSelected, controlId);
}

// Changes only the bound text and refills the list; no tube file is loaded.
void CNoviceSampleTubeEditor::SetTubeFileName(const CStr& name)
{
    if (!m_fileList)
        return;
    m_fileList->SetBoundText(name);
    m_fileList->Refill(true);
}

int CNoviceSampleTubeEditor::OnTubeFileSelected(zEvent*)
{
    CFileSpec chosen;
    if (!m_fileList || !m_fileList->GetFile(chosen) || chosen.IsEmpty())
        return 0;
    // m_tube needs no test, since a list exists only when a tube was given. After a failed load
    // the fields are refreshed but the view is not marked modified.
    if (LoadSampleTubeFromFile(*m_tube, chosen) && m_view) {
        m_view->UpdateAllFields();
        m_view->SetModified(true);
    } else if (m_view) {
        m_view->UpdateAllFields();
    }
    return 0;
}

CNoviceSampleTubeEditor* CreateNoviceSampleTubeEditor(CMMBaseView* view, CSampleTube* tube, uint32_t controlId)
{
    return new CNoviceSampleTubeEditor(view, tube, controlId);
}

// --- CSampleTubeEditor ---------------------------------------------------------------------

CSampleTubeEditor::CSampleTubeEditor(int templateId, CSampleTube& tube, CContainer* container)
    : CMMIEditor(templateId, container, &tube, tube.GetHub(), tube.GetFileSpec()), m_tube(tube)
{
    if (HasTubeControl(this, NoviceList))
        m_novice = new CNoviceSampleTubeEditor(this, &tube, NoviceList);
    m_dataEditor = new CSampleTubeDataEditor(tube.GetData(), this, templateId);
    if (HasTubeControl(this, FileList)) {
        m_fileList = MakeTubeList(FileList, tube);
        AddField(m_fileList);
    }
    // Attaches the fields of the data editor and the page's own list; the compact picker has
    // already attached its own in its constructor.
    AttachFields();
    if (m_fileList)
        m_fileList->SubscribeSelChange(this, &CSampleTubeEditor::OnTubeFileSelected, FileList);
    QueryLockMask();
}

CSampleTubeEditor::~CSampleTubeEditor() = default;

int CSampleTubeEditor::OnTubeFileSelected(zEvent*)
{
    CFileSpec chosen;
    if (!m_fileList || !m_fileList->GetFile(chosen) || chosen.IsEmpty())
        return 0;
    if (LoadSampleTubeFromFile(m_tube, chosen)) {
        // Other views in the container may show the same tube, so all of them are refreshed;
        // without a container only this page is.
        if (CContainer* container = GetContainer())
            container->UpdateAllViews();
        else
            UpdateAllFields();
        SetModified(true);
    } else {
        UpdateAllFields();
    }
    return 0;
}

bool ReadFreeSpaceOfChosenSample(double& warm, double& cold, double& nonIdeality)
{
    CFileSpec chosen;
    if (!ChooseFreeSpaceSample(chosen))
        return false;
    // The sample lives only until this function returns. The collected data belongs to it, so the
    // three numbers are copied out before then.
    const std::unique_ptr<CGasAdsSample> sample = CreateGasAdsSample(chosen, kTubeSampleOpenMode);
    CGasAdsCollectedData* data = sample && sample->IsOpen() ? sample->GetCollectedData() : nullptr;
    // Collected data without a free space give nothing to take.
    const std::shared_ptr<CFreeSpace> freeSpace = data ? data->MakeFreeSpace() : nullptr;
    if (!freeSpace)
        return false;
    warm = freeSpace->GetValue(true);
    cold = freeSpace->GetColdValue(true);
    nonIdeality = data->GetNonidealityFactor();
    return true;
}

// Has to run before a tube is asked to open its page or the free-space button is used. The
// container arrives as a void pointer and is cast straight back, so whoever opens a page must pass
// a CContainer.
void InstallSampleTubeEditors()
{
    CSampleTubeDataEditor::SetFreeSpaceSource(ReadFreeSpaceOfChosenSample);
    CSampleTube::SetEditorOpener([](CSampleTube& tube, int templateId, void* container) {
        new CSampleTubeEditor(templateId, tube, static_cast<CContainer*>(container)); // the frame owns it
    });
}
