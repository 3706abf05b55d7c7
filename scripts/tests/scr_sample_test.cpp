/*
 * Tests the script sample as a stored document and the path that opens chosen sample files in
 * editor windows. ScrSampleDoc covers writing and reading back, the search for a free file name,
 * copying of settings and the refusal of a file already held. ScrSampleOpen builds on it: a stub
 * replaces the file dialog and another the editor window, and OpenScriptSamples runs between the
 * two, with the values each stub saw kept for comparison. Samples are often built in inner blocks
 * because a file has to be let go before another sample can hold or read it. Both fixtures work in
 * the test's own folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "samples/CSampleLog.h"
#include "samples/tests/SampleFixture.h"
#include "scripts/CScrAnalysisCond.h"
#include "scripts/CScrAnlCommentStep.h"
#include "scripts/CScrCollectedData.h"
#include "scripts/CScrFamily.h"
#include "scripts/CScrSample.h"
#include "instrument/CScrScript7310.h"
#include "scripts/CScrReportOpt.h"
#include "scripts/CScrSampleInfo.h"

#include "files/CFileListSelector.h"
#include "files/CFileSubsystem.h"
#include "files/CSubsetFile.h"
#include "platform/window/Frame.h"
#include "platform/window/Window.h"

namespace scr_sample_test {

using namespace sampletest;

namespace {

// The last two constructor arguments used throughout are the open mode and the report flag. The
// tests take mode 8 for a new file, 3 to read back, 4 to edit and 5 to record; flag 1 lets a
// refused open show a message box.
struct ScrSampleDoc : SampleFixture {
    void SetUp() override
    {
        SampleFixture::SetUp();
        Register7310Family();
    }
    // Appends, as the index is the current step count: 0 for an empty list, 1 after the first
    // step. The sample must be open, since a refused one has no conditions.
    static void AddComment(CScrSample& sample, const char* text)
    {
        auto step = std::make_unique<CScrAnlCommentStep>();
        step->m_text = CStr(text);
        CScrAnlScript& steps = sample.GetConditions()->GetStepList();
        steps.InsertStep(std::move(step), steps.GetStepCount());
    }
    // Gives an empty text both for a list without steps and for a first step of another type, so a
    // comparison with real text fails in either case.
    static CStr FirstComment(CScrSample& sample)
    {
        CScrAnlScript& steps = sample.GetConditions()->GetStepList();
        if (steps.GetStepCount() == 0)
            return CStr();
        auto* step = dynamic_cast<CScrAnlCommentStep*>(steps.GetStep(0));
        return step ? step->m_text : CStr();
    }
    // The temporary stream closes at the end of the statement, so the file exists on disk before
    // the next call looks for it.
    void Touch(const std::string& name) const { std::ofstream(tmp.Path(name)) << "x"; }
};

// The ids are listed in the order document, sample information, conditions, report options, script
// data. Family 1 has its own ids for the document, the conditions and the report options, while
// 1051 and 1054 are common to both families.
TEST_F(ScrSampleDoc, FamilyDecidesTheSubsetIdsOfTheDocumentAndItsChildren)
{
    struct Case {
        uint32_t family;
        std::vector<uint16_t> ids;
    } cases[] = {{0, {1050, 1051, 1052, 1053, 1054}}, {1, {1620, 1051, 1621, 1622, 1054}}};
    for (const Case& c : cases) {
        CScrSample sample(c.family, &manager, FileAt("f" + std::to_string(c.family) + ".svt"), 8, 1);
        ASSERT_TRUE(sample.IsOpen());
        EXPECT_EQ(std::vector<uint16_t>({sample.GetSubsetId(), sample.GetScriptInformation()->GetSubsetId(),
                                         sample.GetConditions()->GetSubsetId(),
                                         sample.GetReportOptions()->GetSubsetId(), sample.GetScriptData()->GetSubsetId()}),
                  c.ids);
    }
}

// The inner block ends the writing sample, so that the second one reads everything from the file
// and not from shared objects.
TEST_F(ScrSampleDoc, WrittenSampleReadsBackWithStepsSegmentFromThreshold)
{
    const CFileSpec fspec = FileAt("run.svt");
    {
        CScrSample sample(0, &manager, fspec, 8, 1);
        ASSERT_TRUE(sample.IsOpen());
        AddComment(sample, "first");
        sample.GetConditions()->SetName(CStr(u"Leak test"));
        sample.GetScriptInformation()->SetShortCode(CStr(u"LK"));
        {
            auto report = std::make_unique<CScrRptData>(0);
            report->m_name = CStr(u"Table");
            sample.GetReportOptions()->GetList().InsertAt(std::move(report), 0);
        }
        sample.AddLogEntry(CTimeStamp(), CStr(u"started"));
        // An empty file spec writes to the sample's own file, the one that is read back below.
        ASSERT_TRUE(sample.WriteTo(CFileSpec()));
        EXPECT_GE(sample.GetConditions()->GetSegmentId(), CScrSample::SegmentThreshold);
        // A second write moves the steps to a new segment and drops the old.
        ASSERT_TRUE(sample.WriteTo(CFileSpec()));
    }
    CScrSample back(0, &manager, fspec, 3, 1);
    ASSERT_TRUE(back.IsOpen());
    EXPECT_EQ(back.GetConditions()->GetName().Text(), u"Leak test");
    EXPECT_EQ(FirstComment(back).Text(), u"first");
    EXPECT_EQ(back.GetScriptInformation()->GetShortCode().Text(), u"LK");
    // The test never marks the report as selected, yet after reading back it counts as such.
    EXPECT_EQ(back.CountSelectedReports(), 1);
    // These compare addresses, not contents: after reading, the sample information must use the
    // sample's own log, and the report options the recording sets inside the steps. Copies would
    // drift apart from the originals.
    EXPECT_EQ(back.GetScriptInformation()->GetSampleLog(), back.GetSampleLog());
    EXPECT_EQ(back.GetReportOptions()->GetRecordingSets(), &back.GetConditions()->GetStepList().GetRecordingSets());
    EXPECT_TRUE(Boxes().empty());
}

// A sample opened in mode 5 may be changed in memory, but its write leaves name and steps as
// stored. Reading back therefore gives "Stored" and one step instead of "Changed" and two, while
// the one log entry did reach the file.
TEST_F(ScrSampleDoc, RecordingWriteTouchesOnlyDataAndLog)
{
    const CFileSpec fspec = FileAt("rec.svt");
    uint16_t segment = 0;
    {
        CScrSample sample(0, &manager, fspec, 8, 1);
        AddComment(sample, "kept");
        sample.GetConditions()->SetName(CStr(u"Stored"));
        ASSERT_TRUE(sample.WriteTo(CFileSpec()));
        segment = sample.GetConditions()->GetSegmentId();
    }
    {
        CScrSample recorder(0, &manager, fspec, 5, 1);
        ASSERT_TRUE(recorder.IsOpen());
        recorder.GetConditions()->SetName(CStr(u"Changed"));
        AddComment(recorder, "not stored");
        recorder.AddLogEntry(CTimeStamp(), CStr(u"recorded"));
        ASSERT_TRUE(recorder.WriteTo(CFileSpec()));
        // A full write would have moved the steps to a new segment; the unchanged id shows that
        // they were not written again.
        EXPECT_EQ(recorder.GetConditions()->GetSegmentId(), segment);
    }
    CScrSample back(0, &manager, fspec, 3, 1);
    ASSERT_TRUE(back.IsOpen());
    EXPECT_EQ(back.GetConditions()->GetName().Text(), u"Stored");
    EXPECT_EQ(back.GetConditions()->GetSegmentId(), segment);
    EXPECT_EQ(back.GetConditions()->GetStepList().GetStepCount(), 1);
    EXPECT_EQ(back.GetSampleLog()->GetEntries().size(), 1u);
}

// The name is the short code AB, then TESTER cut to TEST, then the number in five digits. The
// number goes in as the start of the search and comes back as the one found: 7 stays 7 while it is
// free, and becomes 10 once 7, 8 and 9 are taken.
TEST_F(ScrSampleDoc, NewFileNameTakesTheFirstFreeNumber)
{
    CScrSample sample(0, &manager, FileAt("names.svt"), 8, 1);
    sample.GetScriptInformation()->SetShortCode(CStr(u"AB"));
    const CStr folder = CStr::FromUtf8(tmp.Path(""));
    CFileSpec name;
    uint16_t n = 7;
    ASSERT_TRUE(sample.MakeNewFileName(name, n, CStr(u"TESTER"), folder));
    EXPECT_EQ(name.GetFileName().Text(), u"ABTEST00007.SVT");
    EXPECT_EQ(n, 7);
    for (const char* taken : {"ABTEST00007.SVT", "ABTEST00008.SVT", "ABTEST00009.SVT"})
        Touch(taken);
    ASSERT_TRUE(sample.MakeNewFileName(name, n, CStr(u"TESTER"), folder));
    EXPECT_EQ(n, 10);
    EXPECT_EQ(name.GetFileName().Text(), u"ABTEST00010.SVT");
    EXPECT_TRUE(Boxes().empty());
}

// From 59999, which is taken, the search goes on at 0, also taken, and ends at 1. Passing the
// limit is announced by one box, 2392.
TEST_F(ScrSampleDoc, NewFileNameWrapsWithoutDeletingAnyFile)
{
    CScrSample sample(0, &manager, FileAt("wrap.svt"), 8, 1);
    sample.GetScriptInformation()->SetShortCode(CStr(u"AB"));
    const CStr folder = CStr::FromUtf8(tmp.Path(""));
    for (const char* taken : {"ABTEST59999.SVT", "ABTEST00000.SVT"})
        Touch(taken);
    CFileSpec name;
    uint16_t n = 59999;
    ASSERT_TRUE(sample.MakeNewFileName(name, n, CStr(u"TESTER"), folder));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(name.GetFileName().Text(), u"ABTEST00001.SVT");
    EXPECT_EQ(CountBoxes(2392), 1);
    // The old sample with number 0 is still there.
    EXPECT_TRUE(CFileSpec(CStr::FromUtf8(tmp.Path("ABTEST00000.SVT"))).FileExists());
    // A start at or past the limit wraps at once.
    ClearBoxes();
    // The answer is 1 again because the first call only proposed that name and created no file.
    n = 60000;
    ASSERT_TRUE(sample.MakeNewFileName(name, n, CStr(u"TESTER"), folder));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(CountBoxes(2392), 1);
}

// The fifth argument replaces the look at the disk, which lets a case pretend that 60,000 files
// exist. From 500 with 499 free, the search runs to 59999, wraps with one box and needs all the
// numbers up to 499. With 59999 free it ends just before the wrap, so no box appears.
TEST_F(ScrSampleDoc, NewFileNameWithEveryNumberTakenFailsAndTouchesNothing)
{
    CScrSample sample(0, &manager, FileAt("full.svt"), 8, 1);
    sample.GetScriptInformation()->SetShortCode(CStr(u"AB"));
    const CStr folder = CStr::FromUtf8(tmp.Path(""));
    // Every name is taken except the one the case leaves free (-1: none).
    struct Case {
        uint16_t start;
        int32_t free;
        bool found;
        uint16_t n;
        int wrapped;
    } cases[] = {
        {7, -1, false, 0, 1},       // all 60 000 numbers asked, none free
        {59999, -1, false, 0, 1},   // from the last number
        {60000, -1, false, 0, 1},   // from past the limit
        {500, 499, true, 499, 1},   // the only free one lies before the start
        {500, 59999, true, 59999, 0},
    };
    for (const Case& c : cases) {
        ClearBoxes();
        uint32_t asked = 0;
        std::set<std::u16string> seen;
        char freeName[32] = "";
        // Pads to five digits as the real names do: 499 gives ABTEST00499.SVT.
        if (c.free >= 0)
            std::snprintf(freeName, sizeof freeName, "ABTEST%05d.SVT", int(c.free));
        const std::u16string freeText = CStr::FromUtf8(freeName).Text();
        // The counter takes every call and the set only distinct names. If both equal the limit
        // after a failed search, no number was skipped and none was asked twice.
        auto exists = [&](const CFileSpec& fspec) {
            ++asked;
            seen.insert(fspec.GetFileName().Text());
            return fspec.GetFileName().Text() != freeText;
        };
        CFileSpec name;
        uint16_t n = c.start;
        EXPECT_EQ(sample.MakeNewFileName(name, n, CStr(u"TESTER"), folder, exists), c.found) << c.start;
        EXPECT_EQ(n, c.n) << c.start;
        EXPECT_EQ(CountBoxes(2392), c.wrapped) << c.start;
        EXPECT_EQ(CountBoxes(2393), c.found ? 0 : 1) << c.start;
        if (!c.found) {
            // Each number was looked at once, and the answer names number 0.
            EXPECT_EQ(asked, uint32_t(CScrSample::SequenceLimit)) << c.start;
            EXPECT_EQ(seen.size(), size_t(CScrSample::SequenceLimit)) << c.start;
            EXPECT_EQ(name.GetFileName().Text(), u"ABTEST00000.SVT");
        }
    }
    // A real file of number 0 survives the failing search.
    Touch("ABTEST00000.SVT");
    CFileSpec name;
    uint16_t n = 3;
    // A failed search ends with the name of number 0, so this is the file that would suffer if the
    // search cleared its result from the disk.
    EXPECT_FALSE(sample.MakeNewFileName(name, n, CStr(u"TESTER"), folder, [](const CFileSpec&) { return true; }));
    EXPECT_TRUE(CFileSpec(CStr::FromUtf8(tmp.Path("ABTEST00000.SVT"))).FileExists());
}

// An exact repeat is dropped, but texts that differ in case are separate entries, so three calls
// add two names. The list is static and shared with other tests, which is why the growth is
// measured and not the total.
TEST_F(ScrSampleDoc, FamilyTypeNamesKeepOneOfEachText)
{
    const size_t before = CScrSample::GetFamilyTypeNames(0).size();
    CScrSample::RegisterFamilyTypeName(0, CStr(u"7310-test"));
    CScrSample::RegisterFamilyTypeName(0, CStr(u"7310-test"));
    CScrSample::RegisterFamilyTypeName(0, CStr(u"7310-TEST"));
    EXPECT_EQ(CScrSample::GetFamilyTypeNames(0).size(), before + 2);
    EXPECT_TRUE(CScrSample::GetFamilyTypeNames(7).empty());
}

// With status 1, 2 or 4 the copy returns 0 and leaves the target's name alone. With StatusNoData
// it returns 1 and brings over both name and steps.
TEST_F(ScrSampleDoc, SettingsAreCopiedOnlyIntoASampleWithoutData)
{
    const CFileSpec source = FileAt("source.svt");
    {
        CScrSample sample(0, &manager, source, 8, 1);
        sample.GetConditions()->SetName(CStr(u"Copied"));
        AddComment(sample, "copied step");
        ASSERT_TRUE(sample.WriteTo(CFileSpec()));
    }
    CScrSample target(0, &manager, FileAt("target.svt"), 8, 1);
    for (uint16_t status : {uint16_t(1), uint16_t(2), uint16_t(4)}) {
        target.SetStatus(status);
        EXPECT_EQ(target.CopySettingsFrom(source, 0), 0) << status;
        EXPECT_NE(target.GetConditions()->GetName().Text(), u"Copied");
    }
    target.SetStatus(CSampleBase::StatusNoData);
    EXPECT_EQ(target.CopySettingsFrom(source, 0), 1);
    EXPECT_EQ(target.GetConditions()->GetName().Text(), u"Copied");
    EXPECT_EQ(FirstComment(target).Text(), u"copied step");
}

// The refusal is recorded in the sample whatever the flag says; the flag only decides whether box
// 2060 appears. A refused sample has no conditions, so callers must check IsOpen first.
TEST_F(ScrSampleDoc, RefusedFileIsReportedOnlyWithReportFlag)
{
    const CFileSpec fspec = FileAt("held.svt");
    {
        CScrSample first(0, &manager, fspec, 8, 1);
        ASSERT_TRUE(first.WriteTo(CFileSpec()));
    }
    for (uint16_t flag : {uint16_t(0), uint16_t(1)}) {
        ClearBoxes();
        CScrSample editor(0, &manager, fspec, 4, 1);
        ASSERT_TRUE(editor.IsOpen());
        // Drops anything the first editor may have shown, so the count below belongs to the second
        // sample alone.
        ClearBoxes();
        CScrSample second(0, &manager, fspec, 4, flag);
        EXPECT_FALSE(second.IsOpen());
        EXPECT_EQ(second.GetConditions(), nullptr);
        EXPECT_EQ(second.GetOwnOpenRefusal().kind, 2);
        EXPECT_EQ(CountBoxes(2060), flag);
    }
}

} // namespace

// ---- opening script samples from the file dialog ---------------------------


namespace scr_sample_open_test {

// The main window the editor windows open in.
plat::MainFrame& ScrSampleOpenFrame()
{
    // Created on first use and kept until the process ends, so the window pointers handed out by
    // the opener stay valid across tests.
    static plat::MainFrame* frame = [] {
        auto* f = new plat::MainFrame;
        f->Create(u"Script samples", 0, {0, 0, 800, 600});
        return f;
    }();
    return *frame;
}

struct ScrSampleOpen : ScrSampleDoc {
    std::unique_ptr<CFileSubsystem> files;
    // What the dialog stub was given on its latest run, plus the number of runs.
    struct Shown {
        FileSelectorSettings settings;
        uint32_t flags = 0;
        std::u16string folder;
        std::vector<std::u16string> typeNames;
        int runs = 0;
    } shown;

    void SetUp() override
    {
        ScrSampleDoc::SetUp();
        files = std::make_unique<CFileSubsystem>(CStr(u"7310Chemi"));
        CFileSubsystem::Set(files.get());
        CFileManager::SetApp(&manager);
        files->FindDirectoryInfo(3)->folder = FileAt("x.SVT");
        // The editor window: a plain window that records its sample and
        // deletes it (the editor container owns its document).
        SetScriptSampleWindowOpener([this](CScrSample& sample) -> plat::Window* {
            // The values are copied out first because the sample is gone after the delete below.
            opened.push_back({sample.GetFileSpec().GetFullPath().Text(), sample.GetFileState(),
                              sample.GetRootFile()->GetAttributeText(0).Text()});
            // Returning a window means having taken over the sample. An opener that returns null
            // must leave it alone, because OpenScriptSamples then releases it.
            delete &sample;
            return &ScrSampleOpenFrame();
        });
    }
    struct Opened {
        std::u16string path;
        int32_t mode;
        std::u16string typeName;
    };
    std::vector<Opened> opened;
    // The runner and the opener capture this fixture, so they are removed before it goes away. The
    // global subsystem pointer is cleared before the object behind it is destroyed.
    void TearDown() override
    {
        CFileListSelector::SetRunner(nullptr);
        SetScriptSampleWindowOpener(nullptr);
        CFileSubsystem::Set(nullptr);
        CFileManager::SetApp(&manager);
        files.reset();
        ScrSampleDoc::TearDown();
    }
    // The dialog answers with these files (false: the user cancelled).
    void Answer(std::vector<CStr> chosen, bool confirm = true)
    {
        // The answer is captured by value because the dialog runs after Answer has returned. The
        // list is filled even for a cancel, so a caller that ignored the false result would be
        // caught opening files.
        CFileListSelector::SetRunner([this, chosen, confirm](CFileListSelector& selector, std::vector<CStr>& list) {
            ++shown.runs;
            shown.settings = selector.GetSettings();
            shown.flags = selector.GetFlags();
            shown.folder = selector.GetFolder().GetFullPath().Text();
            // One test runs the dialog twice, and without the clear the names would pile up.
            shown.typeNames.clear();
            for (const FileAttrValue& value : selector.GetAcceptedTypeNames())
                shown.typeNames.push_back(value.text.Text());
            list = chosen;
            return confirm;
        });
    }
    // The local sample ends on return, which leaves the file free for others. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value.
    CStr Written(uint32_t family, const std::string& name)
    {
        CScrSample sample(family, &manager, FileAt(name), 8, 1);
        EXPECT_TRUE(sample.WriteTo(CFileSpec()));
        return FileAt(name).GetFullPath();
    }
};

// The held file sits in the middle of the answer, so the test also shows that one refusal does not
// stop the files after it. Three files are chosen, and two windows come back in the order second,
// first.
TEST_F(ScrSampleOpen, OpensAnEditorForEachChosenFileInOrder)
{
    const CStr first = Written(1, "first.SVT-093");
    const CStr second = Written(1, "second.SVT-093");
    // A file already held by an editor cannot be held by a second one.
    const CStr held = Written(1, "held.SVT-093");
    CScrSample holder(1, &files->GetFileManager(), CFileSpec(held), 4, 1);
    ASSERT_TRUE(holder.IsOpen());
    Answer({second, held, first});
    std::vector<plat::Window*> windows = OpenScriptSamples(1);
    EXPECT_EQ(shown.runs, 1);
    EXPECT_EQ(shown.settings.title.Text(), CStr(2080).Text());
    // The mask follows the family: this one for family 1, "*.SVT" for family 0.
    EXPECT_EQ(shown.settings.fileMask.Text(), u"*.SVT-093");
    EXPECT_TRUE(shown.settings.IsMultiSelect());
    EXPECT_TRUE(shown.settings.mustExist);
    EXPECT_EQ(shown.flags, 11u);
    EXPECT_EQ(shown.settings.destinationPath.Text(), u"*.SVT-093"); // the initial name
    EXPECT_EQ(shown.folder, CFileSpec(files->GetDirectoryForDocKind(3)).GetFullPath().Text());
    EXPECT_TRUE(shown.typeNames.empty()); // family 1 registers none
    EXPECT_EQ(windows.size(), 2u);
    ASSERT_EQ(opened.size(), 2u);
    const CStr expected[] = {second, first};
    for (size_t i = 0; i < opened.size(); ++i) {
        EXPECT_EQ(opened[i].path, expected[i].Text());
        EXPECT_EQ(opened[i].mode, 4);
        // Marked as a degas-accessory sample whatever the file held.
        EXPECT_EQ(opened[i].typeName, u"Smart Dorvel");
    }
    // The held file reported itself and opened nothing.
    EXPECT_EQ(CountBoxes(2060), 1);
}

// This opener sees the sample but neither keeps nor deletes it. Had OpenScriptSamples not released
// it, opening the file again in mode 4 would be refused.
TEST_F(ScrSampleOpen, ASampleWithoutAnEditorWindowIsLetGo)
{
    const CStr file = Written(0, "alone.SVT");
    Answer({file});
    SetScriptSampleWindowOpener([this](CScrSample& sample) -> plat::Window* {
        opened.push_back({sample.GetFileSpec().GetFullPath().Text(), sample.GetFileState(), CStr().Text()});
        return nullptr;
    });
    EXPECT_TRUE(OpenScriptSamples(0).empty());
    ASSERT_EQ(opened.size(), 1u);
    // The document was released: the file can be held for editing again.
    CScrSample again(0, &files->GetFileManager(), CFileSpec(file), 4, 1);
    EXPECT_TRUE(again.IsOpen());
}

// The cancelled dialog still fills in a file, so the empty result shows that the answer counts and
// not the list.
TEST_F(ScrSampleOpen, CancelOpensNothingAndFamilyZeroOffersItsTypeNames)
{
    CScrSample::RegisterFamilyTypeName(0, CStr(u"7310"));
    const CStr file = Written(0, "kept.SVT");
    Answer({file}, false);
    EXPECT_TRUE(OpenScriptSamples(0).empty());
    EXPECT_EQ(shown.settings.fileMask.Text(), u"*.SVT");
    // Every type name registered for the family, in registration order.
    std::vector<std::u16string> registered;
    // The whole list is compared, since other tests may have registered names for family 0 in the
    // same process.
    for (const CStr& name : CScrSample::GetFamilyTypeNames(0))
        registered.push_back(name.Text());
    EXPECT_EQ(shown.typeNames, registered);
    EXPECT_NE(std::find(registered.begin(), registered.end(), u"7310"), registered.end());
    EXPECT_TRUE(Boxes().empty());
    // Confirmed, a family-0 sample keeps its own type name.
    Answer({file});
    EXPECT_EQ(OpenScriptSamples(0).size(), 1u);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].typeName, u"Smart Dorvel");
}

} // namespace scr_sample_open_test

} // namespace scr_sample_test
