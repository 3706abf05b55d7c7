#include "reports/OpenReportFrame.h"

#include "services/IMainFrame.h"
#include "foundation/FilePath.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "foundation/QuestionDefault.h"
#include "platform/res/Resources.h"
#include "platform/window/MessageBox.h"
#include "reports/CRSysView.h"
#include "reports/CReportFrame.h"
#include "reports/CReportModel.h"
#include "files/CFileSubsystem.h"
#include "files/CFileSelectorInfo.h"
#include "files/CReportDest.h"

namespace {
// The folders a user's files go to.
constexpr int kSampleFolder = 1, kReportFolder = 10;
// "%s exists. Replace it?"
constexpr int kTextReplaceFile = 1502;

// The destination's file name with a "*" in its name replaced by the
// sample's name (whatever followed the "*" is dropped); a destination
// without a name takes the sample's, and one without a folder the user's
// folder for the kind: a report file the reports' folder, any other file
// the folder of the sample it reports (else the samples' folder). Never
// the folder the program happens to run in.
CFileSpec ReportFileSpecFor(const CReportDest& dest, const CFileSpec& sampleSpec, bool reportFile)
{
    CFileSpec fspec = dest.GetFileSpec();
    const std::u16string& name = fspec.GetName().Text();
    const size_t star = name.find(u'*');
    if (star != std::u16string::npos)
        fspec.SetName(CStr(name.substr(0, star) + sampleSpec.GetName().Text()));
    if (fspec.GetName().IsEmpty())
        fspec.SetName(sampleSpec.GetName().IsEmpty() ? CStr(u"REPORT") : sampleSpec.GetName());
    if (fspec.GetFolderPath().IsEmpty()) {
        CStr folder;
        if (reportFile)
            folder = CFileSubsystem::GetDirectoryInfo(kReportFolder).GetBrowseFolder();
        else if (!sampleSpec.GetFolderPath().IsEmpty())
            folder = sampleSpec.GetFolderPath();
        if (folder.IsEmpty())
            folder = CFileSubsystem::GetDirectoryInfo(kSampleFolder).GetBrowseFolder();
        fspec.SetFolder(folder);
    }
    return fspec;
}

const char16_t* ExtensionOfFileType(uint16_t type)
{
    switch (type) {
    case CReportDest::Rep: return u"*.REP";
    case CReportDest::Xls: return u"*.XLS";
    case CReportDest::Xml: return u"*.XML";
    case CReportDest::Pdf: return u"*.PDF";
    case CReportDest::Txt: return u"*.TXT";
    case CReportDest::Ecd: return u"*.ECD";
    default: return nullptr;
    }
}
} // namespace

CFileSpec ReportFileOf(const CReportDest& dest, const CFileSpec& sampleSpec)
{
    CFileSpec fspec = ReportFileSpecFor(dest, sampleSpec, dest.GetFileType() == CReportDest::Rep);
    if (const char16_t* extension = ExtensionOfFileType(dest.GetFileType()))
        fspec.SetExtension(CStr(extension));
    return fspec;
}

void OpenReportFrame(IMainFrame* mainWindow, std::shared_ptr<CReportModel> model, const CReportDest& dest,
                     const CFileSpec& sampleSpec)
{
    auto* frame = new CReportFrame;
    std::shared_ptr<CReportModel> kept = model;
    if (!frame->LoadReport(mainWindow, std::move(model), dest.GetKind()))
        return;
    if (dest.GetKind() == CReportDest::Printer) {
        for (int i = 0; i < dest.GetCopies(); ++i)
            frame->GetView()->PrintAllReports();
    } else if (dest.GetKind() == CReportDest::File) {
        if (dest.GetFileType() == CReportDest::Rep && kept->IsSaveNoteShown()) {
            plat::MessageBoxRequest note;
            note.owner = frame;
            note.text = plat::res::String16(3077);
            note.icon = plat::MsgIcon::Information;
            plat::ShowMessageBox(note);
        }
        const CFileSpec target = ReportFileOf(dest, sampleSpec);
        bool write = true;
        if (target.FileExists()) {
            // Enter keeps the file there.
            const CNoByDefault keep;
            write = CUserMessage().AskYesNo(CStr(wformat(CStr(kTextReplaceFile)) % target.GetFullPath()), frame) ==
                    CUserMessage::AnswerYes;
        }
        if (write)
            frame->GetView()->ExportToFile(target); // a failed save is reported there
    }
    if (dest.GetKind() == CReportDest::Printer || dest.GetKind() == CReportDest::File) {
        frame->Post(CReportFrame::CloseRequest);
        return;
    }
    // Save as starts in the reports' folder.
    CFileSpec fspec = ReportFileSpecFor(dest, sampleSpec, true);
    fspec.SetExtension(CStr(u"*.REP"));
    frame->SetDefaultSavePath(fspec.GetFullPath());
    // Shown on top of the windows already open.
    frame->Show();
    frame->Activate();
    frame->Layout(); // the client area has its size once shown
    // The first report was laid out before the window had its size: it is
    // laid out again at the size it is shown at.
    if (kept->GetReportCount() > 0 && frame->GetView()->IsShownReport(kept->GetReport(0)))
        frame->GetView()->ShowReport(kept->GetReport(0));
    frame->GrowToShowHeader();
}

OpenReportFrameObserver& GetOpenReportFrameObserver()
{
    static OpenReportFrameObserver observer;
    return observer;
}

void OpenReportFrame(plat::Window* mainWindow, std::shared_ptr<CReportModel> model, const CReportDest* destination,
                     const CFileSpec& sampleSpec)
{
    if (GetOpenReportFrameObserver()) {
        GetOpenReportFrameObserver()(model, destination, sampleSpec);
        return;
    }
    const CReportDest screen;
    OpenReportFrame(dynamic_cast<IMainFrame*>(mainWindow), std::move(model), destination ? *destination : screen,
                    sampleSpec);
}
