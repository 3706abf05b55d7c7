/*
 * Connects the lower layers of the program to its dialogs, main window, documents and reports by
 * filling in callbacks, so that those layers call back here instead of depending on the main
 * window. InstallProgramServices sets the callbacks, InstallFrameServices hands over the frame and
 * its menu, and RemoveProgramServices clears both groups again. The callbacks look up the main
 * window at the moment they run and have a fallback answer for when there is none. Script samples
 * share one path: a file is opened for a family, checked, then used for reports or copied into a
 * new script.
 */
#include "app/ProgramServices.h"

#include "app/AnalysisSampleServices.h"

#include <sstream>

#include "app/CExportOptions.h"
#include "app/CMainFrameBase.h"
#include "services/COptionKeyNotify.h"
#include "app/CProblemDiagnosticDlg.h"
#include "services/CDefaults.h"
#include "services/CInstLog.h"
#include "app/ScriptSampleCommands.h"
#include "app/ShellReports.h"
#include "adsorptives/CAdsorptiveDataSubset.h"
#include "files/CFileManager.h"
#include "files/CFileSelector.h"
#include "files/CFileSubsystem.h"
#include "files/CFileTypeData.h"
#include "files/FileSelectorSettings.h"
#include "files/filedialog/ProgramFileDialogs.h"
#include "forms/CContainer.h"
#include "forms/CEventServer.h"
#include "foundation/CLogger.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "foundation/NMeta.h"
#include "app/AnalyzerUnitSystem.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CInstrumentSystemBase.h"
#include "instrument/link/CCommPhysicalLocal.h"
#include "platform/fontdialog/FontDialog.h"
#include "reports/CRSysView.h"
#include "reports/CReportImageWin.h"
#include "reports/CReportModel.h"
#include "reports/CReportTypeBase.h"
#include "reports/CRptRichEditCtrl.h"
#include "reports/OpenReportFrame.h"
#include "scripts/CScrAnalysisCond.h"
#include "scripts/CScrAnalysisCondEditor.h"
#include "scripts/CScrAnlScript.h"
#include "scripts/CScrAnlScriptSubedit.h"
#include "scripts/CScrFamily.h"
#include "scripts/CScrSample.h"
#include "scripts/CScrShowIfData.h"
#include "scripts/DScr7310WaitPressure.h"
#include "files/CReportDest.h"
#include "samples/CSampleBase.h"
#include "samples/SampleObjectsMeta.h"
#include "reports/CBaseReport.h"
#include "servicetests/ServiceTestReports.h"
#include "servicetests/ServiceTestRuns.h"

namespace program_services {

// Selects the directory entry whose browse folder the script file dialog starts in.
constexpr int kScriptsFolderKind = 3;
constexpr int kSavedReportsFolderKind = 4;
// Text id of the message shown when no script can be taken from the chosen file; the file's
// compacted path is filled into it.
constexpr int kTextFileFailed = 2719;

// Adapter for the report view's dialog hook: it has the signature the hook needs, and the file
// argument is ignored because the selector already carries its own settings.
bool RunReportSaveDialog(CFileSelector& selector, const CFileSpec&) { return selector.Run(); }

// The same kind of adapter for the script editor; the window argument is not used.
bool RunScriptEditorDialog(CFileSelector& selector, plat::Window*) { return selector.Run(); }

// Open (settings kind 1) or save (kind 2) of a calibration file.
bool ChooseCalibrationFile(bool save, const CStr& title, const CFileSpec& proposed, CFileSpec& chosen)
{
    // The settings kind and mustExist change together: saving uses kind 2 and accepts a new name,
    // opening uses kind 1 and demands an existing file.
    FileSelectorSettings settings = GetFileSelectorSettings(save ? 2 : 1);
    settings.SetTitle(title);
    settings.mustExist = save ? 0 : 1;
    CFileSelector selector(settings, proposed.GetFullPath(), nullptr, 0);
    if (!selector.Run())
        return false;
    const CStr file = selector.GetFirstSelectedFile();
    // A dialog that ends with success but without a file name counts as cancelled. In both cases
    // chosen keeps the value the caller gave it, so the caller must test the result before using
    // it.
    if (file.IsEmpty())
        return false;
    chosen = CFileSpec(file);
    return true;
}

// The file manager belongs to the file subsystem, so callers must not delete it. The result is
// null while no subsystem exists, and the callers here pass that null on unchecked.
Hub* FileHub()
{
    CFileSubsystem* files = CFileSubsystem::Get();
    return files ? &files->GetFileManager() : nullptr;
}

// --- the main window's services to the editor container -----------------------------------

void InstallContainerServices()
{
    // This is a reference to the one shared service table, so the assignments below take effect at
    // once for the containers that use it.
    SContainerServices& s = CContainer::Services();
    s.isSampleDocument = [](CCoordSubset* document) { return dynamic_cast<CSampleBase*>(document) != nullptr; };
    // Access is a question for samples alone: a document of another type, or a null one, fails the
    // cast and is allowed.
    s.isAccessAllowed = [](CCoordSubset* document) {
        auto* sample = dynamic_cast<CSampleBase*>(document);
        return !sample || sample->IsAccessAllowed();
    };
    // The destination is a local object handed over by address, so it is valid only until
    // GenerateReportsForFile returns.
    s.generateReportsForFile = [](const CFileSpec& file) {
        const CReportDest destination(CReportDest::Screen, CFileSpec(), 1, 1, 0, 1);
        GenerateReportsForFile(file, &destination, false);
    };
    // Documents that are not samples have no such log here, and the entry is dropped silently.
    s.addSampleLogEntry = [](CCoordSubset* document, const CTimeStamp& time, const CStr& text) {
        if (auto* sample = dynamic_cast<CSampleBase*>(document))
            sample->AddLogEntry(time, text);
    };
    // The settings of a document as its meta description tells them.
    s.describeSettings = [](CCoordSubset* document) {
        return document ? NMeta::DescribeObject(document) : NMeta::STypeValue();
    };
    // A new document's first Save, and the Save As of a file of another
    // type, choose the file through the main window's Save As.
    s.saveAs = [](CContainer& container, int) {
        // Without a main window there is nobody to choose the file, and the answer is 0.
        CMainFrameBase* main = CMainFrameBase::Get();
        if (!main)
            return 0;
        const int result = main->SaveDocumentAs(&container, true);
        // The modified flag is cleared before message 16 is posted, so that its handler finds the
        // old container without unsaved changes. Other results leave the container as it is and
        // are passed back unchanged.
        if (result == 2) {
            // Saved into a new window: the old one goes.
            container.SetModified(false);
            container.Post(16);
        }
        return result;
    };
    s.dropCachedAttributes = [](const CFileSpec& file) {
        if (CMainFrameBase* main = CMainFrameBase::Get())
            main->DropCachedAttributes(file);
    };
}

// --- reports --------------------------------------------------------------------------------

void InstallReportSeams()
{
    // A report type is offered only while its program switch is set.
    CReportTypeBase::SetOptionQuery([](int programSwitch) { return COptionKeyNotify::IsOptionSet(programSwitch) != 0; });
    // The model is shared and moved on to the frame; the destination goes by address and is
    // borrowed from the caller.
    NReportSeams::SetReportFrameOpener([](plat::Window* parent, std::shared_ptr<CReportModel> model,
                                          const CReportDest& destination, const CFileSpec& file) {
        OpenReportFrame(parent, std::move(model), &destination, file);
    });
    // The raw pointer from OpenMainSubset is owned from the first line, so a document that was
    // created but did not open is destroyed on the way out and the caller sees plain null.
    NReportSeams::SetDocumentOpener([](const CFileSpec& file) -> std::unique_ptr<CDataContainer> {
        std::unique_ptr<CCoordSubset> subset(OpenMainSubset(file, 3, true));
        if (!subset || !subset->IsOpen())
            return nullptr;
        return subset;
    });
    NListFilesSeams::SetStatusTypeQuery([](const CFileSpec& file) {
        CMainFrameBase* main = CMainFrameBase::Get();
        return main && main->IsStatusFileType(file);
    });
    // The stored status goes through MapStatusValue first; the text is looked up for the mapped
    // value, not for the raw one.
    NListFilesSeams::SetStatusTextProvider([](int status) { return GetStatusText(MapStatusValue(status)); });
    // The path is both input and output: it is where browsing starts, and it is overwritten only
    // when a file name was chosen.
    CReportImageWin::s_browseForPictureFile = [](plat::Window*, CStr& path) {
        const CFileSpec chosen = BrowseForPictureFile(CFileSpec(path));
        if (chosen.GetFileName().IsEmpty())
            return false;
        path = chosen.GetFullPath();
        return true;
    };
    // Translates the character format to a font for the dialog and back again. The format is
    // changed only after the dialog was accepted; on cancel it stays exactly as it came in.
    CRptRichEditCtrl::s_chooseFont = [](plat::CharFormat& format) {
        plat::LogFont font;
        font.face = format.face;
        // Twips (1440 per inch) become pixels at 96 per inch, and adding 720, half the divisor,
        // rounds to the nearest pixel. For 240 twips, 23760 / 1440 gives 16, stored as -16 because
        // a negative height means character height rather than cell height.
        font.height = -((format.heightTwips * 96 + 720) / 1440);
        font.weight = (format.effects & plat::CharFormat::EffectBold) ? 700 : 400;
        font.italic = (format.effects & plat::CharFormat::EffectItalic) ? 1 : 0;
        font.underline = (format.effects & plat::CharFormat::EffectUnderline) ? 1 : 0;
        font.strikeOut = (format.effects & plat::CharFormat::EffectStrikeOut) ? 1 : 0;
        plat::FontDialog dialog(font, plat::FontFlags::ScreenFonts | plat::FontFlags::InitToLogFont |
                                          plat::FontFlags::Effects);
        dialog.SetColor(format.color);
        if (dialog.DoModal(CLogger::MainWindow()) != 1)
            return false;
        const plat::LogFont& chosen = dialog.GetLogFont();
        // The bits are added to the mask, so attributes the caller had already marked stay marked.
        format.mask |= plat::CharFormat::MaskFace | plat::CharFormat::MaskSize | plat::CharFormat::MaskBold |
                       plat::CharFormat::MaskItalic | plat::CharFormat::MaskUnderline |
                       plat::CharFormat::MaskStrikeOut | plat::CharFormat::MaskColor;
        format.face = chosen.face;
        // The dialog may return either sign of height, so the sign is dropped before converting
        // back. One pixel is 15 twips, so sizes return as multiples of 15: 16 pixels give 240
        // again, while 200 twips went in as 13 pixels and come back as 195.
        const int32_t pixels = chosen.height < 0 ? -chosen.height : chosen.height;
        format.heightTwips = (pixels * 1440 + 48) / 96;
        // The font has a range of weights but the format has a single bold bit, so 600 and above
        // count as bold. A semibold choice of 600 therefore becomes 700 when the dialog is next
        // opened.
        format.effects = (chosen.weight >= 600 ? plat::CharFormat::EffectBold : 0u) |
                         (chosen.italic ? plat::CharFormat::EffectItalic : 0u) |
                         (chosen.underline ? plat::CharFormat::EffectUnderline : 0u) |
                         (chosen.strikeOut ? plat::CharFormat::EffectStrikeOut : 0u);
        format.color = dialog.GetColor();
        return true;
    };
}

// --- scripts ----------------------------------------------------------------------------------

// Opens a file as a script sample of the family, for reading only; null
// (reported by the document) when it is none.
std::unique_ptr<CScrSample> OpenScriptSample(const CFileSpec& file, uint32_t family)
{
    auto sample = std::make_unique<CScrSample>(family, FileHub(), file, 3, 0);
    // A sample that did not open is destroyed here, so callers need only a null test and never
    // receive a closed sample.
    if (!sample->IsOpen())
        return nullptr;
    return sample;
}

// Lets the user pick a script sample file and returns a new script holding its steps, owned by the
// caller. Null means either a cancelled dialog, which is silent, or a file without a usable
// script, which is reported over the parent window.
std::unique_ptr<CScrAnlScript> ReadScriptFromFile(plat::Window* parent, uint32_t family)
{
    FileSelectorSettings settings = GetFileSelectorSettings(3);
    settings.LoadTitle(2080);
    settings.multiSelect = 0;
    settings.mustExist = 1;
    settings.showDestinationDialog = 0;
    // The family's pattern serves twice, as the dialog's filter and as the initial file name, so
    // the dialog starts in the scripts folder showing that family's files.
    const CStr pattern = CScrSample::SamplePattern(family);
    settings.SetFileMask(pattern);
    CFileSpec initial;
    initial.SetFolder(CFileSubsystem::GetDirectoryInfo(kScriptsFolderKind).GetBrowseFolder());
    initial.SetFileName(pattern);
    CFileSelector selector(settings, initial.GetFullPath(), nullptr, 0, CStr(), parent);
    if (!selector.Run() || selector.GetFirstSelectedFile().IsEmpty())
        return nullptr;
    const CFileSpec file(selector.GetFirstSelectedFile());
    std::unique_ptr<CScrSample> sample = OpenScriptSample(file, family);
    // Two cases share one message: the file did not open as a sample of this family, or it opened
    // but holds no conditions. The order matters, since the second test uses the sample.
    if (!sample || !sample->GetConditions()) {
        CUserMessage().Error(CStr(wformat(CStr(kTextFileFailed)) % file.GetCompactPath(54)), parent);
        return nullptr;
    }
    // A copy of the sample's step list, through its stored form.
    std::stringstream stream;
    sample->GetConditions()->GetStepList().Write(stream);
    auto script = std::make_unique<CScrAnlScript>(family);
    // Reading has to begin at the start of what Write has just stored. The script built from it
    // shares nothing with the sample, which is closed when this function ends.
    stream.seekg(0);
    if (!script->Read(stream)) {
        CUserMessage().Error(CStr(wformat(CStr(kTextFileFailed)) % file.GetCompactPath(54)), parent);
        return nullptr;
    }
    return script;
}

// The document kinds of a script family: the sample files, conditions and
// report options that the main window offers and the factory makes.
void RegisterScriptSampleKindsWithFrame(uint32_t family)
{
    // The family's own registration comes first and does not depend on the window. Offering the
    // kinds in the main window is the extra step, done only for families 0 and 1 and only while a
    // main window exists.
    RegisterScriptSampleKinds(family);
    CMainFrameBase* main = CMainFrameBase::Get();
    if (!main || family > 1)
        return;
    const uint16_t document = CScrSample::DocumentId(family);
    // Here the document id stands for both document and file kind. The two calls below keep the
    // same document id and change only the kind, which ties conditions and report options to the
    // sample document.
    main->RegisterFileType(document, document, CScrSample::SamplePattern(family), false, false);
    main->RegisterFileType(document, CScrSample::ConditionsId(family), CScrSample::ConditionsPattern(family), false,
                           false);
    main->RegisterFileType(document, CScrSample::ReportOptionsId(family), CScrSample::ReportOptionsPattern(family),
                           false, false);
}

void InstallScriptSeams()
{
    // The switch is queried whenever the source is called, not once at installation.
    SetScrProgramSwitch11Source([] { return COptionKeyNotify::IsOptionSet(11) != 0; });
    CScrAnlScriptSubedit::SetScriptFileReader(&ReadScriptFromFile);
    SetRegisterScriptSampleKindsHook(&RegisterScriptSampleKindsWithFrame);
    // The history arrives as 16-bit values and is widened element by element, because the receiver
    // takes a vector of 32-bit ones.
    SetShowIfHistoryHook([](uint32_t family, const std::vector<uint16_t>& history) {
        SetShowIfHistory(family, std::vector<uint32_t>(history.begin(), history.end()));
    });
    // The family may have been filled before (a unit started earlier in the
    // run): its kinds are registered now.
    if (GetScriptFamily(0).GetKindCount() != 0)
        RegisterScriptSampleKindsWithFrame(0);
}

// --- the unit's service commands ------------------------------------------------------------

SScriptFamilyContext ScriptFamilyContext(uint32_t family)
{
    SScriptFamilyContext context;
    context.familyMask = CScrSample::SamplePattern(family);
    // The family is captured by value because the callback is used after this function has
    // returned. It opens the file anew for each call; false tells the caller that the file gave no
    // sample and the model was left untouched.
    context.generateReports = [family](const CFileSpec& file, CReportModel& model) {
        std::unique_ptr<CScrSample> sample = OpenScriptSample(file, family);
        if (!sample)
            return false;
        sample->GenerateReports(model);
        return true;
    };
    return context;
}

// The unit's problem-diagnostic settings: read from the unit's file, edited
// in the package dialog, written back on OK.
void EditProblemDiagnosticSettings(CInstrumentSystemBase& system)
{
    // Holding the shared pointer keeps the configuration alive while the dialog is open. A system
    // without a configuration has no files to edit, so nothing happens.
    const std::shared_ptr<CInstConfigBase> config = system.GetConfiguration();
    if (!config)
        return;
    const CFileSpec dataFile = config->GetFile(CInstConfigBase::FileProblemDiag);
    SProblemDiagnosticUnit unit;
    unit.serial = config->GetSerial();
    unit.files.hardwareFolder = CFileSpec(config->GetFile(CInstConfigBase::FileHardware).GetFolderPath());
    if (CDefaults* defaults = CDefaults::Get())
        unit.files.profile = defaults->GetProfileSpec();
    unit.files.informationFile = config->GetInfoFile();
    // The file the unit's instrument log writes; without a log, the name it
    // would write.
    if (const std::shared_ptr<CInstLog>& instLog = system.GetInstLog(); instLog && !instLog->GetLogFileSpec().IsEmpty()) {
        unit.files.instrumentLog = instLog->GetLogFileSpec();
    } else {
        CFileSpec log;
        log.SetFolder(config->GetFile(CInstConfigBase::FileHardware).GetFolderPath());
        // The fallback name is the serial number plus the extension, in the folder of the hardware
        // file: serial 123 gives 123.LOG.
        log.SetFileName(CStr(config->GetSerial().Text() + u".LOG"));
        unit.files.instrumentLog = log;
    }
    unit.files.calibrationFile = config->GetFile(CInstConfigBase::FileCalibration);
    // The callback refers to the system without owning it, so it may be called only while the
    // system exists.
    unit.files.rewriteInformationFile = [&system] { system.WriteUnitInformationFile(); };
    EditProblemDiagnosticFile(FileHub(), dataFile, unit);
}

// Single entry point for the unit's service menu: the offset selects the command. The script
// commands work from the family alone, so system may be null for them; the two editing commands
// need it and do nothing without it.
void RunServiceCommand(CInstrumentSystemBase* system, int32_t offset, int family)
{
    // A negative family means none was given and falls back to family 0. Without the test, -1
    // would turn into 4294967295 in the unsigned conversion.
    const uint32_t f = family < 0 ? 0u : uint32_t(family);
    switch (offset) {
    case CInstrumentSystemBase::ScriptSamplesOffset: OpenScriptSamples(f); break;
    case CInstrumentSystemBase::PrintReportsOffset: PrintScriptSampleReports(ScriptFamilyContext(f), false); break;
    case CInstrumentSystemBase::ShowReportsOffset: ShowScriptSampleReports(ScriptFamilyContext(f)); break;
    case CInstrumentSystemBase::ListSamplesOffset: ListScriptSamples(ScriptFamilyContext(f)); break;
    // Uses the same function as the print command; the final true selects saved reports.
    case CInstrumentSystemBase::OpenSavedReportsOffset: PrintScriptSampleReports(ScriptFamilyContext(f), true); break;
    case CInstrumentSystemBase::EditProblemDiagnosticOffset:
        if (system)
            EditProblemDiagnosticSettings(*system);
        break;
    case CInstrumentSystemBase::EditScheduleOffset:
        if (system)
            EditUnitSchedule(*system);
        break;
    // Unknown offsets are ignored without a message.
    default:
        break;
    }
}

} // namespace program_services

// May be called repeatedly: the first call registers the meta types and later ones return at once.
// The flag is set before the registrations, so a nested call would also return.
void RegisterProgramMetaTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterReportMetaTypes();
    RegisterSampleObjectMetaTypes();
    CAdsorptiveDataSubset::RegisterMeta();
    RegisterSampleMetaTypes();
}

// Sets the callbacks for the whole program. Whatever is installed here needs its counterpart in
// RemoveProgramServices, or the hook would outlive the services behind it.
void InstallProgramServices()
{
    namespace p = program_services;
    CRSysView::SetSaveDialogRunner(&p::RunReportSaveDialog);
    SetScrEditorFileDialog(&p::RunScriptEditorDialog);
    CInstrumentSystemBase::SetCalibrationFileChooser(&p::ChooseCalibrationFile);
    InstallAnalyzerUnitSystem();
    InstallAnalysisSampleServices();
    InstallServiceTestReports();
    InstallServiceTestRuns();
    p::InstallContainerServices();
    p::InstallReportSeams();
    p::InstallScriptSeams();
    CInstrumentSystemBase::SetServiceCommandRunner(&p::RunServiceCommand);
    CSampleBase::SetUserStatusMaskSource([] {
        CMainFrameBase* main = CMainFrameBase::Get();
        // Without a main window the mask has every bit set, so it filters out no status.
        return main ? main->GetUserStatusMask() : 0xFFFFFFFFu;
    });
    // The files a document makes from itself are named by the file-type
    // table, while the main window is there to offer them.
    CCoordSubset::s_fileTypeMask = [](int32_t code) {
        return CMainFrameBase::Get() ? CFileTypeData::FindByCode(code).mask : CStr();
    };
}

// Both objects are handed over by address and not owned, so they must stay alive until
// RemoveProgramServices has reset the two pointers.
void InstallFrameServices(CMainFrameBase& frame, zMenu& menu)
{
    CCommPhysicalLocalBase::SetFrameWindow(&frame);
    CInstConfigBase::SetMenuServer(&menu);
}

// Undoes InstallProgramServices and InstallFrameServices by setting the hooks to null or calling
// the matching remove function. Meta types and the file types already registered with the main
// window are not withdrawn.
void RemoveProgramServices()
{
    RemoveServiceTestReports();
    RemoveServiceTestRuns();
    CCommPhysicalLocalBase::SetFrameWindow(nullptr);
    CInstConfigBase::SetMenuServer(nullptr);
    CSampleBase::SetUserStatusMaskSource(nullptr);
    CCoordSubset::s_fileTypeMask = nullptr;
    CInstrumentSystemBase::SetServiceCommandRunner(nullptr);
    SetShowIfHistoryHook(nullptr);
    SetRegisterScriptSampleKindsHook(nullptr);
    CScrAnlScriptSubedit::SetScriptFileReader(nullptr);
    SetScrProgramSwitch11Source(nullptr);
    CRptRichEditCtrl::s_chooseFont = nullptr;
    CReportImageWin::s_browseForPictureFile = nullptr;
    NListFilesSeams::SetStatusTextProvider(nullptr);
    NListFilesSeams::SetStatusTypeQuery(nullptr);
    NReportSeams::SetDocumentOpener(nullptr);
    NReportSeams::SetReportFrameOpener(nullptr);
    CReportTypeBase::SetOptionQuery(nullptr);
    // Replacing the whole table with a default one clears its callbacks together, so a service
    // added to the table later needs no line of its own here.
    CContainer::Services() = SContainerServices();
    RemoveAnalyzerUnitSystem();
    RemoveAnalysisSampleServices();
    CInstrumentSystemBase::SetCalibrationFileChooser(nullptr);
    SetScrEditorFileDialog(nullptr);
    CRSysView::SetSaveDialogRunner(nullptr);
}
