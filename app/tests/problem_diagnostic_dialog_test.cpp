/*
 * Drives the problem diagnostic package, the script sample reports and the contact details editor
 * without a user. Hooks answer the file and modal dialogs and take the place of the report
 * windows, and the tests then compare what was listed, written or opened. A hook has to be set
 * before the call that shows its dialog. The fixture supplies the file manager and a data folder,
 * and clears the hooks after each test.
 */
#include "app/tests/ShellTestFixture.h"

#include <zip.h>

#include <fstream>

#include "app/CProblemDiagnosticDlg.h"
#include "app/ScriptSampleCommands.h"
#include "app/CExportOptions.h"
#include "files/CFileManager.h"
#include "files/CSubsetFile.h"
#include "foundation/Hub.h"
#include "forms/CMMFormDialog.h"
#include "forms/CMMListBoxBase.h"
#include "platform/app/Application.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/Input.h"
#include "reports/CReportModel.h"
#include "files/CReportDest.h"

namespace problem_diagnostic_dialog_test {

std::vector<std::string> ZipNames(const std::string& path)
{
    std::vector<std::string> names;
    int error = 0;
    // An archive that cannot be opened gives an empty list, so the caller's check on the number of
    // entries fails.
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!z)
        return names;
    // Names come in archive index order, which the order check relies on. Each is copied into a
    // string before zip_close ends the life of libzip's pointer.
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        names.push_back(zip_get_name(z, zip_uint64_t(i), 0));
    zip_close(z);
    return names;
}

struct FileCommands : ShellTestFixture {
    CFileManager manager{CStr(u"7310Chemi"), 0};
    void SetUp() override
    {
        ShellTestFixture::SetUp();
        CFileManager::SetApp(&manager);
        CLogger::Get().Open();
        std::filesystem::create_directories(tmp.Path("data"));
    }
    void TearDown() override
    {
        // The hooks are static and may hold references to locals of the finished test, so they are
        // cleared before anything else is taken down.
        plat::FileDialog::SetShowHook(nullptr);
        plat::Dialog::SetModalHook(nullptr);
        NReportSeams::SetReportFrameOpener(nullptr);
        CFileManager::SetApp(nullptr);
        ShellTestFixture::TearDown();
    }
    // A data file of the program with status 1 in the data folder.
    void MakeDataFile(const std::string& name)
    {
        Hub quiet;
        CSubsetFile f(&quiet, CFileSpec(CStr::FromUtf8(tmp.Path("data/" + name))), HubKey(), 2);
        f.SetAttributeText(0, CStr(u"7310Chemi"));
        f.SetAttributeText(3, CStr(u"1"));
        // The attributes are set first because this call puts them on disk. A failed ASSERT leaves
        // only this helper; the calling test goes on.
        ASSERT_EQ(1, f.WriteSubset(f.GetAttributes()));
    }
    std::u16string Native(const std::string& path) { return CStr::FromUtf8(path).Text(); }
    // The next file dialog picks these names in the data folder.
    void PickNext(std::vector<std::u16string> names)
    {
        // The names are captured by value because the hook runs after PickNext has returned.
        plat::FileDialog::SetShowHook([this, names](plat::FileDialog& d) {
            d.EnterFolder(Native(tmp.Path("data")));
            d.SelectNames(names);
            d.PressOk();
        });
    }
};

TEST_F(FileCommands, FilesAddedAtLineZeroStandBeforeItReversedAndACancelWritesNothing)
{
    for (const char* name : {"z.SMP", "a.SMP", "b.SMP", "c.SMP"})
        MakeDataFile(name);
    CProblemDiagnosticData data(nullptr);
    SProblemDiagnosticUnit unit;
    unit.serial = CStr(u"1234");
    unit.files.hardwareFolder = CFileSpec(CStr::FromUtf8(tmp.Path("data/")));
    unit.files.profile = CFileSpec(CStr::FromUtf8(ProfileFile()));
    auto* dialog = new CProblemDiagnosticDlg(data, unit);
    ASSERT_TRUE(dialog->CreateModeless(nullptr));
    PickNext({u"z.SMP"});
    dialog->AddFiles();
    // Puts the insertion point on z.SMP, so the next files land before it and not after.
    dialog->SelectLine(0);
    PickNext({u"a.SMP", u"b.SMP", u"c.SMP"});
    dialog->AddFiles();
    std::vector<std::string> names;
    for (const CFileSpec& f : dialog->ChosenFiles())
        names.push_back(f.GetFileName().ToUtf8());
    EXPECT_EQ(names, (std::vector<std::string>{"c.SMP", "b.SMP", "a.SMP", "z.SMP"}));
    // One line per file and the empty last line.
    EXPECT_EQ(dialog->GetList()->GetCount(), 5);
    // Cancel in the save dialog: no archive, no user-information file.
    plat::FileDialog::SetShowHook([](plat::FileDialog& d) { d.Cancel(); });
    EXPECT_FALSE(dialog->WritePackage());
    EXPECT_FALSE(std::filesystem::exists(tmp.Path("data/UserInformation.TXT")));
    // Looks only at the top level of the folder, which is where the archive is written further
    // down.
    for (const auto& entry : std::filesystem::directory_iterator(tmp.Folder()))
        EXPECT_NE(entry.path().extension(), ".zip");
    // Written: the user information first, then the files in list order.
    const std::string zipPath = tmp.Path("pack.zip");
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        d.TypeFileName(Native(zipPath));
        d.PressOk();
    });
    ASSERT_TRUE(dialog->WritePackage());
    const auto entries = ZipNames(zipPath);
    // Six is the user information, four data files and the profile. Further entries may follow and
    // are not checked, but fewer would make begin() + 6 run past the end.
    ASSERT_GE(entries.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(entries.begin(), entries.begin() + 6),
              (std::vector<std::string>{"UserInformation.TXT", "c.SMP", "b.SMP", "a.SMP", "z.SMP", name + ".INI"}));
    dialog->RemoveAll();
    EXPECT_TRUE(dialog->ChosenFiles().empty());
    // The dialog was made with new and is not deleted here. Its destruction is deferred, so the
    // pending work is run while data and unit, from which it was built, still exist.
    dialog->DestroyLater();
    plat::Application::ProcessPending();
}

struct OpenedWindow {
    std::string file;
    std::string destination;
};

TEST_F(FileCommands, ScriptSampleReportsOneDialogForSeveralFilesAndNoneForOne)
{
    for (const char* name : {"a.SVT", "b.SVT", "c.SVT"})
        MakeDataFile(name);
    std::vector<OpenedWindow> windows;
    // Records file names without folders, in the order the windows would have opened.
    NReportSeams::SetReportFrameOpener([&](plat::Window*, std::shared_ptr<CReportModel>, const CReportDest& dest,
                                           const CFileSpec& file) {
        windows.push_back({file.GetFileName().ToUtf8(), dest.GetFileSpec().GetFileName().ToUtf8()});
    });
    int destinationDialogs = 0;
    bool confirm = true;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        ++destinationDialogs;
        // The reference cast throws for a dialog of another type, so an unexpected one cannot pass
        // unnoticed. The hook reads confirm by reference, which lets the test switch from OK to
        // Cancel later without setting a new hook.
        auto& form = dynamic_cast<CMMFormDialog&>(d);
        if (confirm)
            form.OnOK();
        else
            form.OnCancel();
    });
    int generated = 0;
    SScriptFamilyContext context;
    // Returning true reports success; the counter runs on through all three calls below.
    context.generateReports = [&generated](const CFileSpec&, CReportModel&) { ++generated; return true; };

    PickNext({u"b.SVT"});
    ShowScriptSampleReports(context);
    EXPECT_EQ(destinationDialogs, 0);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].file, "b.SVT");
    EXPECT_EQ(windows[0].destination, CReportDest().GetFileSpec().GetFileName().ToUtf8()); // the default destination

    windows.clear();
    PickNext({u"a.SVT", u"b.SVT", u"c.SVT"});
    ShowScriptSampleReports(context);
    EXPECT_EQ(destinationDialogs, 1);
    ASSERT_EQ(windows.size(), 3u);
    EXPECT_EQ(windows[0].file, "a.SVT");
    EXPECT_EQ(windows[1].file, "b.SVT");
    EXPECT_EQ(windows[2].file, "c.SVT");
    EXPECT_EQ(windows[1].destination, windows[0].destination); // one destination for all
    // One report from the single file and three from the second run; the counter is not reset
    // between them.
    EXPECT_EQ(generated, 4);

    // Cancelling the destination dialog produces nothing.
    windows.clear();
    confirm = false;
    PickNext({u"a.SVT", u"b.SVT"});
    ShowScriptSampleReports(context);
    // One dialog from the three-file run and one from this. The report count stays at 4, so the
    // cancel takes effect before any report is generated.
    EXPECT_EQ(destinationDialogs, 2);
    EXPECT_TRUE(windows.empty());
    EXPECT_EQ(generated, 4);
}

} // namespace problem_diagnostic_dialog_test

namespace problem_diagnostic_dialog_test {

// The contact details typed are kept in the unit's file from the first OK
// on (the file is made by it) and shown again the next time; a Cancel
// discards what it typed.
TEST_F(FileCommands, TheContactDetailsTypedAreKeptFromTheFirstOkAndACancelKeepsTheOldOnes)
{
    const CFileSpec dataFile(CStr::FromUtf8(tmp.Path("data/probdiag1234.dat")));
    SProblemDiagnosticUnit unit;
    unit.serial = CStr(u"1234");
    const std::u16string typed[5] = {u"Ann Lee", u"Lab 4", u"555 0100", u"ann@lab.example", u"7310 no. 12"};
    // Runs the dialog: checks what the five fields show, types the given
    // name into the first field when there is one, and ends with OK or Cancel.
    auto run = [&](const std::vector<std::u16string>& shown, const std::u16string& name, bool ok) {
        // Shows that the dialog really came up; otherwise the checks inside the hook could be
        // skipped without a failure.
        bool ran = false;
        plat::Dialog::SetModalHook([&](plat::Dialog& d) {
            auto* dialog = dynamic_cast<CProblemDiagnosticDlg*>(&d);
            if (!dialog)
                return;
            ran = true;
            for (int i = 0; i < 5; ++i) {
                plat::Window* edit = d.GetDlgItem(CProblemDiagnosticData::FieldControls[i]);
                ASSERT_NE(edit, nullptr) << i;
                EXPECT_EQ(edit->GetText(), shown[size_t(i)]) << i;
                // A given name goes into the first field; otherwise only a field that shows
                // nothing gets its typed text. In the first run all five are empty and all are
                // filled. In the later runs the name replaces field 0, and the other four yield an
                // empty text and are left alone.
                const std::u16string text = i == 0 && !name.empty() ? name : shown[size_t(i)].empty() ? typed[i] : u"";
                if (text.empty())
                    continue;
                edit->SetFocus();
                // Selects the old text so that typing replaces it instead of adding to it.
                plat::SendKey(edit, 'A', false, true);
                plat::TypeText(edit, text);
                // Leaving the field takes its text (the focus does not move
                // between the fields of an offscreen dialog).
                if (CMMField* field = dialog->FindField(uint32_t(CProblemDiagnosticData::FieldControls[i])))
                    field->CommitChange();
            }
            // Clicks the real button where there is one, so its command takes the same path as a
            // user's click.
            if (auto* button = dynamic_cast<plat::Button*>(d.GetDlgItem(ok ? 2124 : 2)))
                button->Click();
            else
                ok ? d.OnOK() : d.OnCancel();
        });
        const int answer = EditProblemDiagnosticFile(&manager, dataFile, unit);
        plat::Dialog::SetModalHook(nullptr);
        EXPECT_TRUE(ran);
        return answer;
    };
    const std::vector<std::u16string> empty(5);
    EXPECT_EQ(run(empty, u"", true), 1);
    ASSERT_TRUE(dataFile.FileExists());
    const std::vector<std::u16string> kept(std::begin(typed), std::end(typed));
    EXPECT_EQ(run(kept, u"Bo Berg", false), 0);
    std::vector<std::u16string> renamed = kept;
    renamed[0] = u"Bo Berg";
    // Still expects the old details on opening, which proves that the name typed before the Cancel
    // was not kept.
    EXPECT_EQ(run(kept, u"Bo Berg", true), 1);
    // A new object reads the file, so the comparison covers what was stored and not what a dialog
    // held in memory.
    CProblemDiagnosticData read(&manager, dataFile);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(read.m_fields[size_t(i)].Text(), renamed[size_t(i)]) << i;
}

} // namespace problem_diagnostic_dialog_test
