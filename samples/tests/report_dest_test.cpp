// Report destinations: the stored record by version, and the dialogs that
// edit them (path checks, file types, copies, Cancel).

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "forms/CMMEditField.h"
#include "forms/CMMListBoxBase.h"
#include "forms/CMMSpinButtonField.h"
#include "foundation/BinaryIO.h"
#include "platform/app/Application.h"
#include "platform/os/TestFolder.h"
#include "platform/res/Resources.h"
#include "platform/window/Frame.h"
#include "files/CReportDest.h"
#include "files/CReportDestSubEditor.h"

namespace report_dest_test {

namespace {

// The static pointer makes the lambda run once, on the first call, so later calls get the same
// shown frame. The frame is not deleted here and so outlives the dialogs that take it as their
// parent.
plat::MainFrame& DestFrame()
{
    static plat::MainFrame* frame = [] {
        auto* f = new plat::MainFrame;
        f->Create(u"Destination test", 0, {0, 0, 800, 600});
        f->Show(true);
        return f;
    }();
    return *frame;
}

// Handles the pending messages in five rounds, so that messages posted by one round still get a
// later one.
void PumpDest()
{
    for (int i = 0; i < 5; ++i)
        plat::Application::ProcessPending();
}

// Collects the item data in box order and not the shown texts, so the type checks do not depend on
// the language of the resources.
std::vector<uint32_t> TypeItems(CMMComboBoxField* box)
{
    std::vector<uint32_t> items;
    for (int i = 0; i < box->GetCount(); ++i)
        items.push_back(box->GetItemData(i));
    return items;
}

} // namespace

TEST(ReportDest, FileNamesOfNewAndDefaultDestinations)
{
    // Even an empty file spec ends up with a name pattern. The comparison heeds case, so it tells
    // the constructor's "*.rep" from the "*.RPT" that SetDefaults puts in its place.
    CReportDest fresh(0, CFileSpec(), 1, 1, 0, 1);
    EXPECT_EQ(fresh.GetFileSpec().GetFileName().Text(), u"*.rep");
    fresh.SetDefaults();
    EXPECT_EQ(fresh.GetFileSpec().GetFileName().Text(), u"*.RPT");
    EXPECT_EQ(fresh.m_output, 0);
}

TEST(ReportDest, CurrentRecordRoundTripsAndNewerIsRefused)
{
    CReportDest d(2, CFileSpec(CStr(u"/data/reports/*.xls")), 1, 3, 1, 1);
    d.m_exportChoice = 4;
    std::ostringstream out(std::ios::binary);
    ASSERT_TRUE(d.Write(out));
    // The announced stream size must match the written bytes exactly, strings included.
    EXPECT_EQ(out.str().size(), d.GetStreamSize());
    CReportDest back;
    std::istringstream in(out.str());
    ASSERT_TRUE(back.Read(in));
    EXPECT_EQ(back.m_kind, 2);
    EXPECT_EQ(back.m_copies, 3);
    EXPECT_EQ(back.m_fileType, 1);
    EXPECT_EQ(back.m_exportChoice, 4);
    EXPECT_EQ(back.GetFileSpec().GetFullPath().Text(), u"/data/reports/*.xls");

    std::string newer = out.str();
    // The version is the first byte of the record, so this changes nothing else. The refused read
    // also leaves the defaults behind, not the path that was read just before.
    newer[0] = 7;
    std::istringstream in7(newer);
    EXPECT_FALSE(back.Read(in7));
    EXPECT_EQ(back.GetFileSpec().GetFileName().Text(), u"*.RPT");
}

TEST(ReportDest, OldVersions)
{
    // Version 1: a dropped byte, the kind, the file name.
    std::ostringstream v1(std::ios::binary);
    NBinary::Put<uint8_t>(v1, 1);
    NBinary::Put<uint8_t>(v1, 0x55);
    NBinary::Put<uint16_t>(v1, 1);
    CFileSpec(CStr(u"/r/a.rep")).Write(v1);
    // Seven copies and output 1 differ from the values expected after the read, so the checks show
    // that fields a version 1 record lacks are reset and not kept.
    CReportDest d(0, CFileSpec(), 1, 7, 0, 1);
    std::istringstream in1(v1.str());
    ASSERT_TRUE(d.Read(in1));
    EXPECT_EQ(d.m_output, 0);
    EXPECT_EQ(d.m_copies, 1);
    EXPECT_EQ(d.m_kind, 1);

    // Version 4 holds no export fields: those before reading stay.
    std::ostringstream v4(std::ios::binary);
    NBinary::Put<uint8_t>(v4, 4);
    NBinary::Put<int16_t>(v4, 1);
    NBinary::Put<uint16_t>(v4, 2);
    NBinary::Put<uint16_t>(v4, 2);
    CFileSpec(CStr(u"/r/b.rep")).Write(v4);
    // File type 4, export 0 and choice 9 are set before the read and must all come through it
    // unchanged.
    CReportDest e(0, CFileSpec(), 1, 1, 4, 0);
    e.m_exportChoice = 9;
    std::istringstream in4(v4.str());
    ASSERT_TRUE(e.Read(in4));
    EXPECT_EQ(e.m_copies, 2);
    EXPECT_EQ(e.m_fileType, 4);
    EXPECT_EQ(e.m_export, 0);
    EXPECT_EQ(e.m_exportChoice, 9);

    // Version 3 carries a text after the file name.
    std::ostringstream v3(std::ios::binary);
    NBinary::Put<uint8_t>(v3, 3);
    NBinary::Put<int16_t>(v3, 1);
    NBinary::Put<uint16_t>(v3, 0);
    NBinary::Put<uint16_t>(v3, 1);
    CFileSpec(CStr(u"/r/c.rep")).Write(v3);
    CStr(u"dropped").Write(v3);
    // A marker after the record. The text must be read and thrown away, or the next byte taken
    // from the stream would belong to it and not be 0x66.
    NBinary::Put<uint8_t>(v3, 0x66);
    std::istringstream in3(v3.str());
    ASSERT_TRUE(e.Read(in3));
    EXPECT_EQ(in3.get(), 0x66);
}

class DestDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        DestFrame();
        // This folder stays empty, so a library installed on the machine cannot add a file type to
        // the lists. The setting belongs to the class and not to a dialog, which is why TearDown
        // clears it again.
        CReportDestSubEditor::SetPdfLibraryFolder(CStr(noPdf.Path("")));
    }
    void TearDown() override
    {
        if (dialog)
            dialog->Destroy();
        PumpDest();
        CReportDestSubEditor::SetPdfLibraryFolder(CStr());
    }
    OsTempFolder folder;
    OsTempFolder noPdf;
    // A test stores its open dialog here, so that TearDown destroys it even when an ASSERT leaves
    // the test early. A test that destroys the dialog itself must set this back to null.
    CMMFormDialog* dialog = nullptr;
};

TEST_F(DestDialogs, TypedNameLosesTheExtensionOfItsTypeAndBadPathsBlockOk)
{
    // The name ends in .rep but the file type is 1. Opening the dialog brings the two into line,
    // and the extension becomes .xls.
    CReportDest d(2, CFileSpec(CStr(folder.Path("*.rep"))), 1, 1, 1, 1);
    auto* dlg = new CReportDestDlg(&DestFrame(), &d, false, false);
    dialog = dlg;
    ASSERT_TRUE(dlg->CreateModeless(&DestFrame()));
    PumpDest();
    CReportDestSubEditor* sub = dlg->GetSubEditor(0);
    EXPECT_EQ(d.GetFileSpec().GetExtension().Text(), u".xls");
    EXPECT_TRUE(sub->GetNameField()->GetText().IsEmpty());  // "*" names are not shown

    // The qualified call goes straight to the base class and passes by any override in the field.
    // The record takes the text over when OnPathChanged runs: it keeps "abc.xls" while the field
    // shows "abc".
    sub->GetNameField()->plat::Edit::SetText(u"abc.xls");
    sub->OnPathChanged();
    EXPECT_EQ(d.GetFileSpec().GetFileName().Text(), u"abc.xls");
    EXPECT_EQ(sub->GetNameField()->GetText().Text(), u"abc");
    EXPECT_FALSE(sub->GetNameField()->HasError());
    EXPECT_TRUE(dlg->CanClose());

    // A wildcard is accepted in the stored pattern but not in a typed name. The error on the field
    // is what keeps the dialog from closing.
    sub->GetNameField()->plat::Edit::SetText(u"a*b");
    sub->OnPathChanged();
    EXPECT_TRUE(sub->GetNameField()->HasError());
    EXPECT_FALSE(dlg->CanClose());

    sub->GetNameField()->plat::Edit::SetText(u"abc");
    // A good name in a folder that does not exist is an error too, and it is shown on the name
    // field. Pointing back to the existing folder clears it without a change to the name.
    sub->FolderText() = CStr(folder.Path("missing/"));
    sub->OnPathChanged();
    EXPECT_TRUE(sub->GetNameField()->HasError());
    sub->FolderText() = CStr(folder.Path(""));
    sub->OnPathChanged();
    EXPECT_FALSE(sub->GetNameField()->HasError());
}

TEST_F(DestDialogs, FileTypesByModeAndPdfLibrary)
{
    CReportDest report(0, CFileSpec(CStr(folder.Path("*.rep"))), 1, 1, 0, 1);
    CReportDest exported(0, CFileSpec(CStr(folder.Path("*.rep"))), 1, 1, 0, 1);
    auto* dlg = new CReportDestDlg(&DestFrame(), &report, &exported);
    dialog = dlg;
    ASSERT_TRUE(dlg->CreateModeless(&DestFrame()));
    PumpDest();
    // Type 3 is absent from both lists because the library folder is empty. The second
    // destination, the export, does not offer type 0 either.
    EXPECT_EQ(TypeItems(dlg->GetSubEditor(0)->GetFileTypeField()), (std::vector<uint32_t>{0, 1, 2, 4}));
    EXPECT_EQ(TypeItems(dlg->GetSubEditor(1)->GetFileTypeField()), (std::vector<uint32_t>{1, 2, 4}));
    EXPECT_EQ(exported.m_fileType, 1);  // a stored report file shows as Excel
    ASSERT_NE(dlg->GetExportChoiceField(), nullptr);
    dlg->Destroy();
    dialog = nullptr;
    PumpDest();

    // An empty file with the library's name is enough to bring in type 3, so its presence is what
    // counts here. File and folder are both in place before the next dialog is created.
    folder.Write("libquickpdf.so", "");
    CReportDestSubEditor::SetPdfLibraryFolder(CStr(folder.Path("")));
    auto* withPdf = new CReportDestDlg(&DestFrame(), &report, true, false);
    dialog = withPdf;
    ASSERT_TRUE(withPdf->CreateModeless(&DestFrame()));
    PumpDest();
    EXPECT_EQ(TypeItems(withPdf->GetSubEditor(0)->GetFileTypeField()), (std::vector<uint32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(withPdf->GetExportChoiceField(), nullptr);
}

TEST_F(DestDialogs, CopiesStayInRangeAndCancelPutsBackWhatChanged)
{
    CReportDest d(0, CFileSpec(CStr(folder.Path("*.rep"))), 1, 1, 0, 1);
    // The dialog edits d directly, so the values to compare with after Cancel must be copied
    // first.
    const CReportDest before(d);
    auto* dlg = new CReportDestDlg(&DestFrame(), &d, true, false);
    dialog = dlg;
    ASSERT_TRUE(dlg->CreateModeless(&DestFrame()));
    PumpDest();
    CReportDestSubEditor* sub = dlg->GetSubEditor(0);
    // The kind is changed in the record behind the dialog's back, so the enable states have to be
    // applied by hand. Kind 1 uses the copies and not the folder.
    d.m_kind = 1;
    sub->ApplyEnableStates();
    EXPECT_TRUE(sub->GetCopiesField()->IsEnabled());
    EXPECT_FALSE(sub->GetFolderField()->IsEnabled());
    // The copies are held between 1 and 10: 15 is committed as 10, and 0 below becomes 1.
    sub->GetCopiesField()->plat::Edit::SetText(u"15");
    sub->GetCopiesField()->CommitChange();
    EXPECT_EQ(d.m_copies, 10);
    sub->GetCopiesField()->plat::Edit::SetText(u"0");
    sub->GetCopiesField()->CommitChange();
    EXPECT_EQ(d.m_copies, 1);
    sub->GetCopiesField()->plat::Edit::SetText(u"4");
    sub->GetCopiesField()->CommitChange();
    d.m_kind = 2;
    sub->FolderText() = CStr(u"/tmp/");
    sub->OnPathChanged();
    EXPECT_EQ(d.m_copies, 4);
    // CanCancel does more than answer: it puts kind 0, one copy and the first path back into d.
    EXPECT_TRUE(dlg->CanCancel());
    EXPECT_EQ(d.m_kind, before.m_kind);
    EXPECT_EQ(d.m_copies, before.m_copies);
    EXPECT_TRUE(d.GetFileSpec().IsSamePath(before.GetFileSpec()));
}

TEST_F(DestDialogs, TypingIntoTheCopiesCommitsAfterAPause)
{
    CReportDest d(1, CFileSpec(CStr(folder.Path("*.rep"))), 1, 1, 0, 1);
    auto* dlg = new CReportDestDlg(&DestFrame(), &d, true, false);
    dialog = dlg;
    ASSERT_TRUE(dlg->CreateModeless(&DestFrame()));
    PumpDest();
    CMMSpinButtonField<unsigned short>* copies = dlg->GetSubEditor(0)->GetCopiesField();
    // Typing only marks a commit as pending. The text is read when the time runs out, so the 7 set
    // after this call is what gets committed.
    copies->OnTyped(nullptr);
    EXPECT_TRUE(copies->IsCommitPending());
    copies->plat::Edit::SetText(u"7");
    // Called directly, so that the test need not wait for the timer.
    copies->OnTimeOut();
    EXPECT_EQ(d.m_copies, 7);
    EXPECT_FALSE(copies->IsCommitPending());
}

} // namespace report_dest_test
