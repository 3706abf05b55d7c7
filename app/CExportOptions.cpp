/*
 * Loads and saves the export choices in the profile, lets the user change them in a dialog, and
 * runs a batch report over a list of files with the result. RunBatchReport classifies the files,
 * calls EditExportOptions, then builds one report model for each file that opens.
 * EditExportOptions reads the profile into the options and the destination first, and writes them
 * back only after a confirmed dialog with useSaved set. Documents and report windows are reached
 * through functions that must be set beforehand; without a document opener the batch skips each
 * file.
 */
#include "app/CExportOptions.h"

#include <cstdlib>

#include "services/CDefaults.h"
#include "app/CMainFrameBase.h"
#include "forms/CMMButtonField.h"
#include "foundation/CDataContainer.h"
#include "foundation/CIniFile.h"
#include "foundation/CLogger.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "reports/CReportModel.h"
#include "reports/CReportHeaderData.h"
#include "foundation/CTimeStamp.h"
#include "platform/app/Application.h"
#include "reports/CReportTypeData.h"
#include "files/CReportDest.h"
#include "platform/window/MessageBox.h"
#include "platform/os/Text.h"
#include "reports/OpenReportFrame.h"

namespace {

constexpr int kExportTextBatchTitle = 2436;
constexpr int kExportTextBatchWritten = 2437;
constexpr int kExportTextBatchLogged = 2438;
constexpr int kExportTextReportTime = 6870;
constexpr int kExportMaxDirectoryText = 520;

// The destination kind last written in this run, 0 at the start. Kind 4 is remembered here
// although WriteProfile keeps it out of the profile.
uint16_t& ExportDestinationKindOfRun()
{
    static uint16_t kind = 0;
    return kind;
}

// Null when there are no defaults, so each caller tests the result and works on without stored
// values.
CIniFile* ExportProfile()
{
    CDefaults* defaults = CDefaults::Get();
    return defaults ? defaults->GetProfile() : nullptr;
}

// An integer key of section "private"; the default when it is missing or
// not a number.
long ReadExportInt(const CIniFile& profile, const char16_t* key, long def)
{
    CStr text;
    profile.GetStringIn(1, CStr(key), text, 32, CStr());
    const std::string narrow = text.ToUtf8();
    if (narrow.empty())
        return def;
    char* end = nullptr;
    // strtol stops at the first character that is no digit: "12abc" gives 12, while "abc" leaves
    // end at the start of the text and gives def.
    long value = std::strtol(narrow.c_str(), &end, 10);
    return end == narrow.c_str() ? def : value;
}

NReportSeams::DocumentOpener& BatchDocumentOpener()
{
    static NReportSeams::DocumentOpener opener;
    return opener;
}
NReportSeams::ReportFrameOpener& BatchFrameOpener()
{
    static NReportSeams::ReportFrameOpener opener;
    return opener;
}

// Empty by default, in which case EditExportOptions shows the modal dialog.
std::function<bool(CExportOptionsEditor&)>& ExportEditorRunner()
{
    static std::function<bool(CExportOptionsEditor&)> runner;
    return runner;
}

} // namespace

void SetExportEditorRunnerForTesting(std::function<bool(CExportOptionsEditor&)> runner)
{
    ExportEditorRunner() = std::move(runner);
}

// ---- CExportOptions ----

uint16_t CExportOptions::GetCurrentDestinationKind() { return ExportDestinationKindOfRun(); }
void CExportOptions::SetCurrentDestinationKind(uint16_t kind) { ExportDestinationKindOfRun() = kind; }

// Options {1,0,1,0,0,1} with word 0 give 1 + 4 + 32 = 37. A nonzero option byte counts as one set
// bit, whatever its value.
uint32_t CExportOptions::Pack() const
{
    uint32_t packed = 0;
    for (int n = 0; n < OptionCount; ++n)
        if (options[size_t(n)])
            packed |= 1u << n;
    // A negative word keeps its 16-bit pattern: -1 becomes 0xFFFF0000 here, and Unpack turns it
    // back into -1.
    packed |= uint32_t(uint16_t(word)) << 16;
    return packed;
}

// The reverse of Pack: 37 sets options 0, 2 and 5 to 1 and the others to 0. Bits 6 to 15 are
// ignored.
void CExportOptions::Unpack(uint32_t packed)
{
    for (int n = 0; n < OptionCount; ++n)
        options[size_t(n)] = (packed >> n) & 1u;
    word = int16_t(uint16_t(packed >> 16));
}

void CExportOptions::ReadFlags()
{
    // The present state, packed, is the default, so a missing or unreadable key leaves the choices
    // as they are.
    if (CIniFile* profile = ExportProfile())
        Unpack(uint32_t(ReadExportInt(*profile, u"ExportFlags", long(Pack()))));
    // Called without a profile too, so an override can count on it after each ReadFlags.
    OnFlagsRead();
}

void CExportOptions::WriteFlags()
{
    // Must come before Pack, since the base version clears the word that Pack would otherwise
    // store. The word in this object stays 0 afterwards.
    OnWritingFlags();
    if (CIniFile* profile = ExportProfile())
        profile->WriteStringIn(1, CStr(u"ExportFlags"), CStr(std::to_string(Pack())));
}

// Each setting falls back to what the destination already holds, and a stored number outside its
// range is ignored, so a damaged profile cannot bring in an unknown kind, type or count.
void CExportOptions::ReadProfile(CReportDest& destination)
{
    ReadFlags();
    // The kind of this run goes in first as the fallback; a valid stored ExportDest then replaces
    // it.
    destination.SetKind(GetCurrentDestinationKind());
    CIniFile* profile = ExportProfile();
    if (!profile)
        return;
    long kind = ReadExportInt(*profile, u"ExportDest", destination.GetKind());
    if (kind >= 0 && kind <= 4)
        destination.SetKind(uint16_t(kind));
    CStr folder;
    profile->GetStringIn(1, CStr(u"ExportDirectory"), folder, kExportMaxDirectoryText + 1,
                         destination.GetFileSpec().GetFolderPath());
    destination.FileSpec().SetFolder(folder);
    long type = ReadExportInt(*profile, u"ExportType", destination.GetFileType());
    if (type >= 0 && type <= 4)
        destination.SetFileType(uint16_t(type));
    // Only 1 to 9 copies are taken: a stored 0 or 12 leaves the present count.
    long copies = ReadExportInt(*profile, u"ExportCopies", destination.GetCopies());
    if (copies >= 1 && copies <= 9)
        destination.SetCopies(uint16_t(copies));
}

void CExportOptions::WriteProfile(const CReportDest& destination)
{
    WriteFlags();
    // Done before the profile test, so the kind is remembered for the run even when nothing can be
    // stored.
    SetCurrentDestinationKind(destination.GetKind());
    CIniFile* profile = ExportProfile();
    if (!profile)
        return;
    // Kind 4 serves the run but is never stored.
    if (destination.GetKind() < 5 && destination.GetKind() != 4)
        profile->WriteStringIn(1, CStr(u"ExportDest"), CStr(std::to_string(destination.GetKind())));
    profile->WriteStringIn(1, CStr(u"ExportDirectory"), destination.GetFileSpec().GetFolderPath());
    // Values that ReadProfile would refuse are not written; the key then keeps its earlier value.
    if (destination.GetFileType() < 5)
        profile->WriteStringIn(1, CStr(u"ExportType"), CStr(std::to_string(destination.GetFileType())));
    if (destination.GetCopies() >= 1 && destination.GetCopies() <= 9)
        profile->WriteStringIn(1, CStr(u"ExportCopies"), CStr(std::to_string(destination.GetCopies())));
}

// ---- the dialog ----

CExportOptionsEditor::CExportOptionsEditor(CReportDest& destination, CExportOptions& options, bool enableOptions,
                                           bool tie, int templateId, const CStr& caption)
    : CMessageFormDlg(CLogger::MainWindow(), templateId, false, caption), m_destination(destination),
      m_options(options), m_enableOptions(enableOptions), m_tie(tie)
{
    // The fields get the addresses of m_flags elements, so that array must stay a member with a
    // fixed place for as long as the dialog lives. The index is the option number: option 2
    // belongs to box 120.
    for (int n = 0; n < CExportOptions::OptionCount; ++n) {
        m_flags[size_t(n)] = options.options[size_t(n)] ? 1 : 0;
        AddField(new CMMCheckField(uint32_t(ControlOf[n]), &m_flags[size_t(n)]));
    }
}

bool CExportOptionsEditor::OnInitDialog()
{
    bool result = CMessageFormDlg::OnInitDialog();
    // Disables the boxes of options 1 to 4. Box 125 (option 0) stays usable, and box 121 is left
    // to UpdateTiedBox.
    if (!m_enableOptions)
        for (int id : {120, 122, 123, 124})
            if (auto* box = GetDlgItem(id))
                box->Enable(false);
    UpdateTiedBox();
    return result;
}

// With a tie, box 121 appears and disappears with the check of box 120; without one it stays in
// place but disabled. Hiding it does not clear its check, which CanClose still reads.
void CExportOptionsEditor::UpdateTiedBox()
{
    auto* tied = GetDlgItem(121);
    if (!tied)
        return;
    if (m_tie) {
        auto* box120 = GetDlgItemAs<plat::Button>(120);
        tied->Show(box120 && box120->GetCheck() != 0);
    } else {
        tied->Enable(false);
    }
}

bool CExportOptionsEditor::OnCommand(int id, int code, plat::Window* ctrl)
{
    bool handled = CMessageFormDlg::OnCommand(id, code, ctrl);
    // Reacts to each notification of box 120, whatever its code, because the update only
    // recomputes the state of box 121 and may be repeated freely.
    if (id == 120)
        UpdateTiedBox();
    return handled;
}

// Here the choices reach the caller's options. A refusal by the base class comes first and leaves
// them untouched. An editor runner that only sets Flag() changes nothing in the options until this
// has run.
bool CExportOptionsEditor::CanClose()
{
    if (!CMessageFormDlg::CanClose())
        return false;
    for (int n = 0; n < CExportOptions::OptionCount; ++n) {
        auto* box = GetDlgItemAs<plat::Button>(ControlOf[n]);
        // Without a box in the template the flag keeps the value from the constructor, so the
        // option passes through unchanged.
        if (box)
            m_flags[size_t(n)] = box->GetCheck() ? 1 : 0;
        m_options.options[size_t(n)] = m_flags[size_t(n)] ? 1 : 0;
    }
    (void)m_destination;
    return true;
}

bool EditExportOptions(CReportDest& destination, CExportOptions& options, bool useSaved, bool enableOptions,
                       bool tie, int templateId, const CStr& caption)
{
    // Read even when the saved options are not wanted, because the destination settings come from
    // the profile too. A cancelled dialog leaves both objects with what was read.
    options.ReadProfile(destination);
    if (!useSaved) {
        // The dialog defaults: options 0 and 2 on, option 5 on only with a tie.
        options.options = {1, 0, 1, 0, 0, uint8_t(tie ? 1 : 0)};
        options.word = 0;
    }
    CExportOptionsEditor editor(destination, options, enableOptions, tie, templateId, caption);
    const bool confirmed = ExportEditorRunner() ? ExportEditorRunner()(editor) : editor.RunModal();
    if (!confirmed)
        return false;
    // Choices made from the defaults are not stored, so they cannot replace the saved ones.
    if (useSaved)
        options.WriteProfile(destination);
    return true;
}

// ---- batch reports ----

SExportFileKinds ClassifyExportFiles(const std::vector<CFileSpec>& files)
{
    SExportFileKinds kinds;
    const CFileSpec smp(u"*.SMP"), mth(u"*.MTH"), anc(u"*.ANC");
    for (const CFileSpec& file : files) {
        // One sample file settles all three flags, whatever came before it, so the search ends.
        if (file.MatchesPattern(smp)) {
            kinds = {true, true, true};
            break;
        }
        // After the first .MTH or .ANC file only a .SMP file can still change the result. The
        // order therefore counts: .MTH then .ANC sets methodOrSample, .ANC then .MTH does not.
        if (kinds.any)
            continue;
        if (file.MatchesPattern(mth)) {
            kinds.any = true;
            kinds.methodOrSample = true;
        } else if (file.MatchesPattern(anc)) {
            kinds.any = true;
        }
    }
    return kinds;
}

bool RunBatchReport(const std::vector<CFileSpec>& files, CReportDest& destination, CExportOptions& options,
                    int templateId, const CStr& caption)
{
    const SExportFileKinds kinds = ClassifyExportFiles(files);
    // The kinds steer the dialog: methodOrSample uses the saved options, sample enables the boxes,
    // any ties box 121 to box 120. With .ANC files alone the dialog starts from the defaults, with
    // the boxes of options 1 to 4 disabled.
    if (!EditExportOptions(destination, options, kinds.methodOrSample, kinds.sample, kinds.any, templateId,
                           caption))
        return false;
    plat::Window* main = CLogger::MainWindow();
    // Also ends here when there is no main window, as the cast of a null pointer is null. The
    // dialog has run by then and may have stored its choices.
    if (!dynamic_cast<CMainFrameBase*>(main))
        return false;
    std::u16string written, reported;
    for (const CFileSpec& file : files) {
        // A file that does not open is passed over and appears in neither of the two lists.
        std::unique_ptr<CDataContainer> document = NReportSeams::OpenSubsetFile(file);
        if (!document)
            continue;
        reported += (reported.empty() ? std::u16string() : std::u16string(u", ")) + plat::ShownText(file.GetFullPath().Text());
        auto model = std::make_shared<CReportModel>();
        const CStr title(wformat(CStr(kExportTextBatchTitle).Text()) % file.GetFileName());
        model->SetTitle(title);
        CReportTypeData* report = model->AddReport(title);
        // The report's header: its title (naming the file, which the
        // settings below give whole), the program, the time, the page.
        if (CReportHeaderData* header = report ? report->AddHeaderItem() : nullptr) {
            header->SetTopTextShown(true);
            header->SetHeaderText(title);
            if (auto* program = plat::Application::Instance())
                header->SetProgramCell(CStr::FromUtf8(program->Name()));
            header->SetPageCell(1);
            header->AddInfoPair(CStr(kExportTextReportTime), CTimeStamp().FormatLocale());
        }
        // (a document reads the on/off choices by their number)
        document->AddToReport(report, model.get(), options.options.data(), 0);
        // The document is destroyed at the end of this pass, while an opener that keeps the shared
        // model keeps that alive. Nothing in the model may point into the document.
        NReportSeams::OpenReportFrame(main, model, destination, file);
        if (destination.GetKind() == CReportDest::File) {
            // Looked up after the opener has run, so that a file it writes is already on disk and
            // can be named in the note.
            const CFileSpec target = ReportFileOf(destination, file);
            if (target.FileExists())
                written += u"\n" + plat::ShownText(target.GetFullPath().Text());
        }
    }
    if (!reported.empty())
        CUserMessage().Log(CStr(wformat(CStr(kExportTextBatchLogged)) % CStr(reported)));
    // Reports written to files say which files, and where.
    if (!written.empty()) {
        plat::MessageBoxRequest note;
        note.owner = main;
        note.text = CStr(wformat(CStr(kExportTextBatchWritten)) % CStr(written)).Text();
        note.icon = plat::MsgIcon::Information;
        plat::ShowMessageBox(note);
    }
    // False means a cancelled dialog or no suitable main window; a run in which no file opened
    // still returns true.
    return true;
}

BatchReportAction MakeBatchReportAction(int templateId, const CStr& caption)
{
    // The id and the caption are captured by value, so the action can outlive the caller's
    // arguments.
    return [templateId, caption](const std::vector<CFileSpec>& files, CReportDest& destination,
                                 CExportOptions& options) {
        return RunBatchReport(files, destination, options, templateId, caption);
    };
}

// ---- seams ----

namespace NReportSeams {

void SetDocumentOpener(DocumentOpener opener) { BatchDocumentOpener() = std::move(opener); }

std::unique_ptr<CDataContainer> OpenSubsetFile(const CFileSpec& file)
{
    return BatchDocumentOpener() ? BatchDocumentOpener()(file) : nullptr;
}

void SetReportFrameOpener(ReportFrameOpener opener) { BatchFrameOpener() = std::move(opener); }
bool IsReportFrameOpenerSet() { return bool(BatchFrameOpener()); }
bool IsDocumentOpenerSet() { return bool(BatchDocumentOpener()); }

void OpenReportFrame(plat::Window* parent, std::shared_ptr<CReportModel> model, const CReportDest& destination,
                     const CFileSpec& file)
{
    // Without an opener nothing is shown and the model is released when its last holder lets go.
    if (BatchFrameOpener())
        BatchFrameOpener()(parent, std::move(model), destination, file);
}

} // namespace NReportSeams
