/*
 * Opens sample documents on shared files and checks how their status, access, saving and reports
 * behave, often with several holders on one file. The status lives both in the document and as
 * text in attribute 3 of the file, so many checks compare the two after a change, a save or a
 * close. The mode number given to each document decides what it may write and which other holders
 * it tolerates. Where a test needs an existing file, a document in mode 4 creates and saves it
 * first. The report tests hand their samples over to the generator, which then decides when they
 * are deleted.
 */
#include <filesystem>

#include "foundation/Format.h"
#include "reports/OpenReportFrame.h"
#include "reports/CReportTextData.h"
#include "reports/CReportFont.h"
#include "samples/tests/SampleFixture.h"

namespace sample_base_test {

using namespace sampletest;

namespace {

struct SampleBase : SampleFixture {
    // Keeps the file object alive between documents, so that the
    // attributes in memory can be read after a document is gone.
    Holder keeper{&manager};
    // The hold must be given back with ReleaseFile on the same keeper. Until then the file object
    // stays in memory.
    CSubsetFile* Keep(const CFileSpec& fspec) { return manager.OpenFile(&keeper, fspec, 3, 0, 2); }
};

// Creating the observer is enough to be told of saves; no test registers it by hand.
struct SavedObserver : CBaseEvtNotify<CSampleBase> {
    std::vector<CStr> saved;
    void OnSampleSaved(const CFileSpec& documentSpec, const CFileSpec&) override
    {
        saved.push_back(documentSpec.GetFullPath());
    }
};

} // namespace

TEST_F(SampleBase, NewEditingDocumentWritesItsHeader)
{
    // The file does not exist yet. Opening it in mode 4 creates it and fills in the header at
    // once, without a save.
    TestSample sample(&manager, FileAt("new.smp"), 4);
    ASSERT_TRUE(sample.IsOpen());
    CSubsetFile* file = sample.GetRootFile();
    EXPECT_EQ(sample.GetStatus(), 8);
    EXPECT_EQ(file->GetAttributeText(1), CStr(u"V01.00"));
    EXPECT_EQ(file->GetAttributeText(2), CStr(u"Sample"));
    EXPECT_EQ(file->GetAttributeText(3), CStr(u"8"));
    // The status is stored as decimal text, so the starting status 8 appears as "8".
    EXPECT_EQ(file->GetAttributeText(4), CStr(u"$"));
    EXPECT_EQ(file->GetAttributeText(9), CStr(1833));
}

TEST_F(SampleBase, SetStatusKeepsTheFirstSavedStatusUntilSaved)
{
    const CFileSpec fspec = FileAt("status.smp");
    CSubsetFile* file = nullptr;
    {
        TestSample sample(&manager, fspec, 4);
        file = Keep(fspec);
        ASSERT_EQ(file->GetAttributeText(3), CStr(u"8"));
        // Attribute 3 follows each change at once, while the saved status remembers the value from
        // before the first one. The second change must not replace that 8 with 2, or closing
        // unsaved would go back to the wrong status.
        sample.SetStatus(2);
        EXPECT_EQ(sample.GetSavedStatus(), 8);
        EXPECT_EQ(file->GetAttributeText(3), CStr(u"2"));
        sample.SetStatus(1);
        EXPECT_EQ(sample.GetSavedStatus(), 8);
        EXPECT_EQ(file->GetAttributeText(3), CStr(u"1"));
    }
    // Destroyed unsaved: the saved status goes back.
    EXPECT_EQ(file->GetAttributeText(3), CStr(u"8"));
    {
        TestSample sample(&manager, fspec, 4);
        sample.SetStatus(2);
        // An empty file spec saves to the document's own file. The save also clears the remembered
        // status, so the destructor has nothing to put back and the 2 stays.
        ASSERT_TRUE(sample.WriteTo(CFileSpec()));
        EXPECT_EQ(sample.GetSavedStatus(), 0);
    }
    EXPECT_EQ(file->GetAttributeText(3), CStr(u"2"));
    // Gives up the last hold, so that the next document has to take the status from the stored
    // file.
    manager.ReleaseFile(&keeper, file);

    // Reopened: the status comes from attribute 3.
    TestSample again(&manager, fspec, 4);
    EXPECT_EQ(again.GetStatus(), 2);
}

TEST_F(SampleBase, StatusAttributeIsWrittenByMode)
{
    struct Case {
        int mode;
        uint16_t status;
        bool written;
    };
    // Mode 5 writes status 2 but not 1, modes 4 and 10 write the status given here, and mode 3
    // does not write it.
    const Case cases[] = {{5, 2, true}, {5, 1, false}, {4, 1, true}, {10, 4, true}, {3, 2, false}};
    for (const Case& c : cases) {
        const CFileSpec fspec = FileAt("mode" + std::to_string(c.mode) + "_" + std::to_string(c.status) + ".smp");
        {
            // The creator must be gone before the next document opens the file, or its vote could
            // refuse some of the modes.
            TestSample creator(&manager, fspec, 4);
            creator.WriteTo(CFileSpec());
        }
        TestSample sample(&manager, fspec, c.mode);
        ASSERT_TRUE(sample.IsOpen()) << c.mode;
        CSubsetFile* file = sample.GetRootFile();
        file->SetAttributeText(3, CStr(u"77"));
        CSampleBase& base = sample;
        base.SetStatus(c.status);
        // SetStatus may have written the attribute already. Putting back 77, which is no status in
        // the table, leaves WriteHeader as the only call that can make the comparison true.
        file->SetAttributeText(3, CStr(u"77"));
        base.WriteHeader(file);
        EXPECT_EQ(file->GetAttributeText(3) == CStr(std::to_string(c.status)), c.written) << c.mode << " " << c.status;
        EXPECT_EQ(file->GetAttributeText(4), CStr(u"$"));
    }
}

TEST_F(SampleBase, HoldersOfOneFileVoteByModeAndClosingFlag)
{
    struct Case {
        int wanted;
        int own;
        bool closing;
        bool accepted;
    };
    // Read each row as the newcomer's mode, the present holder's mode, the holder's closing flag
    // and the outcome. Mode 5 beside an editor in mode 4 is refused until that editor is closing.
    // Mode 10 gets in beside mode 4 but not beside another 10.
    const Case cases[] = {
        {4, 4, false, false}, {4, 8, false, false}, {5, 5, false, false}, {5, 4, false, false},
        {5, 4, true, true},   {8, 4, false, false}, {8, 4, true, true},   {8, 8, false, false},
        {5, 10, false, true}, {8, 3, false, true},  {4, 3, false, true},  {10, 10, false, false},
        {10, 4, false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        const CFileSpec fspec = FileAt("vote" + std::to_string(n++) + ".smp");
        {
            TestSample creator(&manager, fspec, 4);
            creator.WriteTo(CFileSpec());
        }
        TestSample own(&manager, fspec, c.own);
        ASSERT_NE(own.GetRootFile(), nullptr) << c.own;
        // The flag must be set before the second document opens, because the present holder gives
        // its vote during that opening.
        own.SetClosing(c.closing);
        TestSample wanted(&manager, fspec, c.wanted);
        EXPECT_EQ(wanted.GetRootFile() != nullptr, c.accepted)
            << "wanted " << c.wanted << " own " << c.own << " closing " << c.closing;
    }
}

TEST_F(SampleBase, StatusRequestsAreAnsweredOnlyInModes4And9)
{
    int n = 0;
    for (int mode : {3, 4, 5, 9, 10}) {
        const CFileSpec fspec = FileAt("req" + std::to_string(n++) + ".smp");
        {
            TestSample creator(&manager, fspec, 4);
            creator.WriteTo(CFileSpec());
        }
        TestSample sample(&manager, fspec, mode);
        ASSERT_TRUE(sample.IsOpen()) << mode;
        const uint16_t before = sample.GetStatus();
        Holder asker(&manager);
        // The asker needs its own hold on the file to send requests about it, and it releases the
        // hold before the next mode is tried.
        CSubsetFile* file = manager.OpenFile(&asker, fspec, 3, 0, 3);
        ASSERT_NE(file, nullptr);
        const bool answers = mode == 4 || mode == 9;

        CodeRequest query(0, CSampleBase::RequestGetStatus);
        query.SetCodes(0, 0, nullptr);
        // Ask gives 1 when a holder answered and 2 when none did. Without an answer the value in
        // the request stays 0.
        EXPECT_EQ(manager.Ask(&asker, file->GetFileKey(), &query), answers ? 1 : 2) << mode;
        EXPECT_EQ(query.m_value, answers ? before : 0) << mode;

        CodeRequest change(0, CSampleBase::RequestSetStatus);
        // The first code carries the wanted status. In the modes that do not answer, the sample
        // keeps the status it had.
        change.SetCodes(64, 0, nullptr);
        EXPECT_EQ(manager.Ask(&asker, file->GetFileKey(), &change), answers ? 1 : 2) << mode;
        EXPECT_EQ(sample.GetStatus(), answers ? 64 : before) << mode;
        manager.ReleaseFile(&asker, file);
    }
}

TEST_F(SampleBase, RecordingHolderAsksTheEditorToSetTheStatus)
{
    const CFileSpec fspec = FileAt("rec.smp");
    TestSample editor(&manager, fspec, 4);
    editor.WriteTo(CFileSpec());
    // An editor that is not closing refuses a holder in mode 5. The flag is raised just long
    // enough to let the recorder in.
    editor.SetClosing(true);
    TestSample recorder(&manager, fspec, 5);
    ASSERT_TRUE(recorder.IsOpen());
    editor.SetClosing(false);
    // The recorder's change reaches the open editor too, so both documents and the file agree on
    // 2. The recorder remembers no earlier status, so it has none to put back when it closes.
    recorder.SetStatus(2);
    EXPECT_EQ(editor.GetStatus(), 2);
    EXPECT_EQ(recorder.GetRootFile()->GetAttributeText(3), CStr(u"2"));
    EXPECT_EQ(recorder.GetSavedStatus(), 0);

    // Mode 5 saves only the collected data and the log.
    const int writes = recorder.writes;
    EXPECT_TRUE(recorder.WriteTo(CFileSpec()));
    EXPECT_EQ(recorder.collectedWrites, 1);
    EXPECT_EQ(recorder.writes, writes);
}

// An editor opened during a run and closed unsaved leaves the status the
// run set: the run's save after it keeps the sample complete.
TEST_F(SampleBase, AnEditorClosedUnsavedDuringARunKeepsTheRunsStatus)
{
    const CFileSpec fspec = FileAt("run.smp");
    {
        TestSample creator(&manager, fspec, 4);
        creator.WriteTo(CFileSpec());
    }
    {
        TestSample recorder(&manager, fspec, 5);
        ASSERT_TRUE(recorder.IsOpen());
        // Goes straight to the attribute and not through SetStatus. The editor opened below must
        // pick the value up from the file.
        recorder.GetRootFile()->SetAttributeText(3, CStr(u"2")); // under analysis
        ASSERT_TRUE(recorder.WriteTo(CFileSpec()));
        {
            TestSample editor(&manager, fspec, 4);
            ASSERT_TRUE(editor.IsOpen());
            EXPECT_EQ(editor.GetStatus(), CSampleBase::StatusUnderAnalysis);
            // Changes the status while the editor is open. The editor has to learn of it, as the
            // value it opened with is now out of date.
            recorder.SetStatus(CSampleBase::StatusComplete);
            EXPECT_EQ(editor.GetStatus(), CSampleBase::StatusComplete);
        }
        // The editor has just been destroyed unsaved. Had it put back the status it opened with,
        // this save would store the sample as under analysis for good.
        ASSERT_TRUE(recorder.WriteTo(CFileSpec()));
    }
    TestSample again(&manager, fspec, 4);
    EXPECT_EQ(again.GetStatus(), CSampleBase::StatusComplete);
}

// A document whose file another holder refuses to share records why and
// reports it: text 2060 for a holder that would create or fill the file
// (modes 5 and 8), 2064 for another editor (4 and 10). A file that cannot be had for
// another reason (its folder is missing) is no refusal: the file tells its
// own error, once.
TEST_F(SampleBase, DocumentWithoutFileRecordsWhyAndReportsIt)
{
    struct Case {
        int mode;
        int detail;
        int text;
        int holderMode;
    };
    const CFileSpec held = FileAt("held.smp");
    const CFileSpec missing = FileAt("missing/folder/x.smp");
    // Each case gives the newcomer's mode, the refusal code, the message text and the holder's
    // mode. Mode 10 needs a holder in mode 10, because a holder in mode 4 would let it in.
    for (const Case& c : {Case{5, 2, 2060, 4}, Case{8, 2, 2060, 4}, Case{4, 3, 2064, 4}, Case{10, 3, 2064, 10}}) {
        TestSample holder(&manager, held, c.holderMode);
        ASSERT_TRUE(holder.IsOpen());
        // Drops earlier messages, so that the counts below cover this document alone.
        ClearBoxes();
        TestSample sample(&manager, held, c.mode);
        EXPECT_FALSE(sample.IsOpen());
        EXPECT_TRUE(sample.IsOpenRefused());
        EXPECT_EQ(sample.GetOpenRefusal().code, c.detail) << c.mode;
        EXPECT_EQ(sample.ReportOpenError(), 0);
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(CStr(Boxes()[0]), CStr(wformat(CStr(c.text)) % held.GetFullPath())) << c.mode;
        // A document without a file cannot be saved, and the attempt returns false.
        EXPECT_FALSE(sample.WriteTo(CFileSpec()));

        ClearBoxes();
        TestSample lost(&manager, missing, c.mode);
        EXPECT_FALSE(lost.IsOpen());
        EXPECT_FALSE(lost.IsOpenRefused()) << c.mode;
        lost.ReportOpenError();
        // The file has already told its own error, so ReportOpenError must not add a second box or
        // blame another holder.
        EXPECT_EQ(Boxes().size(), 1u) << c.mode;
        for (const auto& box : Boxes())
            EXPECT_NE(CStr(box), CStr(wformat(CStr(c.text)) % missing.GetFullPath())) << c.mode;
        EXPECT_FALSE(lost.WriteTo(CFileSpec()));
    }
    TestSample reader(&manager, missing, 3);
    EXPECT_FALSE(reader.IsOpenRefused());
}

TEST_F(SampleBase, AccessFollowsTheUserMaskAndTheStoredStatus)
{
    TestSample sample(&manager, FileAt("access.smp"), 4);
    sample.SetStatus(2);
    // The document now has status 2 and the file 8. A user mask that matches either of them gives
    // access, and mask 1 matches neither.
    sample.GetRootFile()->SetAttributeText(3, CStr(u"8"));
    CSampleBase::SetUserStatusMaskSource([] { return 2u; });
    EXPECT_TRUE(sample.IsAccessAllowed());
    CSampleBase::SetUserStatusMaskSource([] { return 8u; });
    EXPECT_TRUE(sample.IsAccessAllowed());  // from attribute 3
    CSampleBase::SetUserStatusMaskSource([] { return 1u; });
    EXPECT_FALSE(sample.IsAccessAllowed());
    // The source is shared by all samples, so it is removed before the next test.
    CSampleBase::SetUserStatusMaskSource(nullptr);
}

TEST_F(SampleBase, SavingTellsObserversAndLogs)
{
    SavedObserver observer;
    TestSample sample(&manager, FileAt("saved.smp"), 4);
    COptionKeyNotify::SetOption(COptionKeyNotify::SwitchUserAccounts);
    CTimeStamp now;
    sample.AddLogEntry(now, CStr(u"changed"));
    ASSERT_TRUE(sample.WriteTo(CFileSpec()));
    // One save sends one notice, with the full path of the document.
    ASSERT_EQ(observer.saved.size(), 1u);
    EXPECT_EQ(observer.saved[0], sample.GetFileSpec().GetFullPath());
    ASSERT_EQ(sample.GetSampleLog()->GetEntries().size(), 1u);

    // A second document, in mode 3, reads the log while the first is still open, so the entry must
    // have gone into the file with the save.
    TestSample reread(&manager, FileAt("saved.smp"), 3);
    ASSERT_EQ(reread.GetSampleLog()->GetEntries().size(), 1u);
    EXPECT_EQ(reread.GetSampleLog()->GetEntries()[0].m_text, CStr(u"changed"));
}

// A run that opens no report deletes the sample at once; one that opens a
// report keeps the sample with it (the report is made again of it when
// the units change) and deletes it with the report.
TEST_F(SampleBase, ReportRunsDeleteTheSampleOnEveryPath)
{
    std::vector<std::shared_ptr<CReportModel>> opened;
    // Collects the models passed to it, so the test can look at them and decide when they are
    // released. The lambda refers to a local vector and must be removed before that vector goes.
    GetOpenReportFrameObserver() = [&](const std::shared_ptr<CReportModel>& model, const CReportDest*,
                                       const CFileSpec&) { opened.push_back(model); };
    struct Case {
        bool options;
        int selected;
        int made;
        int result;
        int text;
    };
    // No answer to the options ends silently, no selected report gives text 2201, and a selection
    // that makes no report gives text 1568. Only the last case opens a report, which holds both
    // reports made.
    const Case cases[] = {{false, 1, 1, 0, 0}, {true, 0, 1, 0, 2201}, {true, 1, 0, 0, 1568}, {true, 1, 2, 1, 0}};
    int n = 0;
    // Declared outside the loop because the last sample outlives it and sets this flag when it is
    // finally deleted.
    bool lastDeleted = false;
    for (const Case& c : cases) {
        ClearBoxes();
        bool& deleted = lastDeleted;
        deleted = false;
        // Created on the heap because the generator takes the sample over. The test must not
        // delete it.
        auto* sample = new TestSample(&manager, FileAt("rep" + std::to_string(n++) + ".smp"), 4, &deleted);
        sample->optionsAnswer = c.options;
        sample->selectedReports = c.selected;
        sample->reportsMade = c.made;
        EXPECT_EQ(GenerateReportsForSample(sample, nullptr, true), c.result);
        EXPECT_EQ(deleted, c.result == 0);
        if (c.text)
            EXPECT_EQ(CountBoxes(c.text), 1);
        else
            EXPECT_TRUE(Boxes().empty());
    }
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->GetReportCount(), 2);
    EXPECT_EQ(opened[0]->GetTitle().Left(CStr(2656).GetLength()), CStr(2656));
    // Made again of the same sample, and the sample goes with the report.
    ASSERT_TRUE(opened[0]->GetRemake());
    // The first call fetches the stored function and the second runs it. It needs the sample that
    // the opened report has kept alive.
    std::shared_ptr<CReportModel> again = opened[0]->GetRemake()();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetReportCount(), 2);
    EXPECT_EQ(again->GetTitle().Text(), opened[0]->GetTitle().Text());
    EXPECT_FALSE(lastDeleted);
    // The remade model is still held at this point, so it is the opened report that keeps the
    // sample, and releasing that one deletes it.
    opened.clear();
    EXPECT_TRUE(lastDeleted);
    GetOpenReportFrameObserver() = nullptr;
}

TEST_F(SampleBase, ReportHeadingIsLinkedBelowThePreviousItem)
{
    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"R"));
    // With no previous item the heading stands at its fixed place, from 30 to 775, and has no
    // links. The second heading gets the first as its previous item and is tied to it.
    CReportTextData* first = AddReportHeading(2656, report, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetFont().m_own.size, 18);
    EXPECT_EQ(first->GetRect().left, 30);
    EXPECT_EQ(first->GetRect().right, 775);
    EXPECT_TRUE(first->HasNoLinks());
    CReportTextData* second = AddReportHeading(2657, report, first);
    EXPECT_FALSE(second->HasNoLinks());
}

} // namespace sample_base_test
