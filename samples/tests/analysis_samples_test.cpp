/*
 * Drives the analysis samples list without a window: ports take sample files, the list gets its
 * documents from the registered factories, and its record is written and read back. Assigning
 * gives a port both a file and a document; releasing drops the documents but keeps the files, so
 * the list can still be written or loaded again. Several refusals are checked twice, by the false
 * answer and by the number of the message box raised.
 */
#include <fstream>
#include <sstream>

#include "foundation/Format.h"
#include "samples/CAnalysisSamplesData.h"
#include "samples/tests/SampleFixture.h"

namespace analysis_samples_test {

using namespace sampletest;

namespace {

struct AnalysisSamples : SampleFixture {
    void SetUp() override
    {
        SampleFixture::SetUp();
        RegisterSubsetType(TestSample::SubsetId,
                           [this](const CFileSpec& fspec, int mode) -> CCoordSubset* {
                               return new TestSample(&manager, fspec, mode);
                           },
                           1);
        // The gas-adsorption list makes documents of type 300.
        RegisterSubsetType(300,
                           [this](const CFileSpec& fspec, int mode) -> CCoordSubset* {
                               return new TestSample(&manager, fspec, mode);
                           },
                           1);
    }
    void TearDown() override
    {
        // The factories hold this fixture and its manager, so they are dropped before the base
        // class takes its part down.
        ResetSubsetTypes();
        // The chooser is shared state and a test's own one refers to that test's locals; this
        // replacement captures nothing and answers false.
        CAnalysisSamplesData::Services().chooseFiles = [](const CFileSpec&, uint32_t, bool, std::vector<CFileSpec>&) {
            return false;
        };
        SampleFixture::TearDown();
    }
    // A sample file on disk with a status in attribute 3.
    CFileSpec MakeSampleFile(const std::string& name)
    {
        const CFileSpec fspec = FileAt(name);
        TestSample sample(&manager, fspec, 4);
        sample.WriteTo(CFileSpec());
        return fspec;
    }
};

} // namespace

TEST_F(AnalysisSamples, SinglePortListsAndInactivePorts)
{
    CAnalysisSamplesData one(TestSample::SubsetId, 1, 5, 72);
    EXPECT_TRUE(one.IsSinglePortMode());
    EXPECT_EQ(one.GetSelectedPort(), 0u);
    one.SelectPort(1);
    EXPECT_EQ(one.GetSelectedPort(), 0u);

    CAnalysisSamplesData three(TestSample::SubsetId, 3, 5, 72);
    EXPECT_FALSE(three.IsSinglePortMode());
    const CFileSpec a = MakeSampleFile("a.smp");
    ASSERT_TRUE(three.AssignPort(0, a));
    three.SetPortState(0, 7);
    // Selecting one port of several makes the others inactive: their getters answer empty or 0, a
    // flag set on them reads back 0, and they take no file.
    three.SelectPort(2);
    // Port 0 now reads as empty and does not count against port 2.
    EXPECT_TRUE(three.GetPortFileSpec(0).IsEmpty());
    EXPECT_EQ(three.GetPortState(0), 0);
    EXPECT_TRUE(three.CheckNotUsedByOtherPort(2, a));
    three.SetPortFlag(0, 1);
    EXPECT_EQ(three.GetPortFlagRef(0), 0);
    EXPECT_FALSE(three.AssignPort(1, a));
}

TEST_F(AnalysisSamples, RecordHoldsOneFileSpecPerPortAndDropsDeletedFiles)
{
    const CFileSpec a = MakeSampleFile("a.smp");
    const CFileSpec b = MakeSampleFile("b.smp");
    CGasAnalysisSamplesData list(3, 5, 72);
    ASSERT_TRUE(list.AssignPort(0, a));
    ASSERT_TRUE(list.AssignPort(2, b));
    // Only the documents go; the record written next still names a.smp for port 0 and b.smp for
    // port 2.
    list.ReleaseAllSamples();
    std::ostringstream out(std::ios::binary);
    ASSERT_TRUE(list.Write(out));
    const std::string bytes = out.str();
    EXPECT_EQ(bytes.size(), list.GetStreamSize());
    EXPECT_EQ(uint8_t(bytes[0]), 1);
    EXPECT_EQ(uint8_t(bytes[1]), 1);
    EXPECT_EQ(uint8_t(bytes.back()), 1);  // the gas-adsorption list's closing byte

    // Removed between writing and reading, so the record names a file that is gone. Port 2 comes
    // back empty with one box; port 1 was empty all along and adds none.
    std::filesystem::remove(b.GetNativePath());
    CGasAnalysisSamplesData back(3, 5, 72);
    std::istringstream in(bytes, std::ios::binary);
    ASSERT_TRUE(back.Read(in));
    EXPECT_TRUE(back.GetPortFileSpec(0).IsSamePath(a));
    EXPECT_TRUE(back.GetPortFileSpec(1).IsEmpty());
    EXPECT_TRUE(back.GetPortFileSpec(2).IsEmpty());
    EXPECT_EQ(CountBoxes(3147), 1);

    // A wrong closing byte fails the read.
    std::string bad = bytes;
    bad.back() = 2;
    std::istringstream badIn(bad, std::ios::binary);
    EXPECT_FALSE(back.Read(badIn));
}

TEST_F(AnalysisSamples, AssigningChecksTheStatusAndTheOtherPorts)
{
    // A new file has no attribute 3: it counts as 8.
    CChemStatAnalysisSamplesData chemi(2);
    // The last argument is the mask of accepted statuses. A new file's 8 is not in 1, so this list
    // refuses it; 72 is 64 + 8, so the list below takes the same file.
    CAnalysisSamplesData strict(TestSample::SubsetId, 2, 5, 1);
    const CFileSpec fresh = FileAt("fresh.smp");
    EXPECT_FALSE(strict.AssignPort(0, fresh));
    EXPECT_EQ(CountBoxes(1518), 1);

    CAnalysisSamplesData list(TestSample::SubsetId, 2, 5, 72);
    ASSERT_TRUE(list.AssignPort(0, fresh));
    EXPECT_TRUE(fresh.FileExists());  // the new sample was written
    EXPECT_TRUE(list.IsPortAssigned(0));
    EXPECT_EQ(list.CountLoadedSamples(), 1);
    EXPECT_EQ(list.GetSamplesLoaded(), 1);

    EXPECT_FALSE(list.AssignPort(1, fresh));
    EXPECT_EQ(CountBoxes(2604), 1);

    // A port that holds a sample loads nothing else.
    const CFileSpec other = MakeSampleFile("other.smp");
    // Holding the old document keeps its address from being reused, so the comparison below cannot
    // match a new one by chance.
    auto before = list.GetSampleAt(0).lock();
    list.LoadSampleAt(0, other, 4, true, 0);
    EXPECT_EQ(list.GetSampleAt(0).lock(), before);
}

TEST_F(AnalysisSamples, ChoosingMoreFilesThanPortsChangesNothing)
{
    const CFileSpec a = MakeSampleFile("a.smp");
    const CFileSpec b = MakeSampleFile("b.smp");
    CAnalysisSamplesData list(TestSample::SubsetId, 3, 5, 72);
    CAnalysisSamplesData::Services().chooseFiles = [&](const CFileSpec&, uint32_t mask, bool,
                                                       std::vector<CFileSpec>& chosen) {
        EXPECT_EQ(mask, 72u);
        chosen = {a, b};
        return true;
    };
    // From port 2 of three only one place is left for two files. The count is checked before
    // anything is assigned, so even a.smp, which would fit, is not taken.
    EXPECT_FALSE(list.ChooseSampleFiles(2, true));
    EXPECT_EQ(CountBoxes(2605), 1);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(list.GetPortFileSpec(i).IsEmpty());

    EXPECT_TRUE(list.ChooseSampleFiles(1, true));
    EXPECT_TRUE(list.GetPortFileSpec(1).IsSamePath(a));
    EXPECT_TRUE(list.GetPortFileSpec(2).IsSamePath(b));
}

TEST_F(AnalysisSamples, LoadingSetsTheLoadedFlagAndReportsMissingDocuments)
{
    const CFileSpec a = MakeSampleFile("a.smp");
    CAnalysisSamplesData list(TestSample::SubsetId, 2, 5, 72);
    ASSERT_TRUE(list.AssignPort(0, a));
    // The status is written to the file before the release, so the 1 found after loading must come
    // from disk. Loading does not apply the mask: 1 is not in 72, yet the sample is taken.
    list.GetSampleAt(0).lock()->SetStatus(1);  // holds data
    list.GetSampleAt(0).lock()->WriteTo(CFileSpec());
    list.ReleaseAllSamples();
    EXPECT_EQ(list.CountLoadedSamples(), 0);
    EXPECT_EQ(list.LoadSamples(3), 1);
    EXPECT_EQ(list.GetSampleAt(0).lock()->GetStatus(), 1);

    CAnalysisSamplesData missing(TestSample::SubsetId, 1, 5, 72);
    // The folder does not exist, so no document can be opened there. This failure and the unknown
    // type below have different boxes, and neither leaves a sample or sets the loaded flag.
    missing.LoadSampleAt(0, FileAt("nofolder/x.smp"), 4, false, 0);
    EXPECT_EQ(CountBoxes(2646), 1);
    missing.LoadSampleAt(0, FileAt("gone.smp"), 4, false, 9999);  // no such type
    EXPECT_EQ(CountBoxes(1397), 1);
    EXPECT_EQ(missing.CountLoadedSamples(), 0);
    EXPECT_EQ(missing.GetSamplesLoaded(), 0);
}

} // namespace analysis_samples_test
