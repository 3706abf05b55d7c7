// The gas-adsorption sample and method documents: what a sample file holds
// and how it is read back, method targets, saves under analysis, the
// producer fix-ups, the member description, the imports of older files and
// the exports.

#include <gtest/gtest.h>

#include <limits>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "chemisorption/tests/ChemiTestSupport.h"
#include "files/CFileManager.h"
#include "files/CSubsetFile.h"
#include "foundation/Format.h"
#include "foundation/NMeta.h"
#include "gasads/conditions/CDegasCond.h"
#include "gasads/conditions/CGasAdsAnalysisCond.h"
#include "gasads/reports/CGasAdsReportOpt.h"
#include "gasads/documents/CGasAdsSample.h"
#include "gasads/documents/CSampleTube.h"
#include "gasads/documents/HIshFileData.h"
#include "platform/os/TestFolder.h"
#include "samples/CSampleLog.h"

namespace gasads_sample_test {
namespace {

using chemitest::MessageRecorder;

CPressureData Point(double pressure, int16_t minutes)
{
    // The pressure goes into both m_values[0] and m_values[3], and m_values[2] is 1.0 for every
    // point, so points differ only in pressure and time. The minutes are kept in m_kind.
    CPressureData row;
    row.m_values[0] = pressure;
    row.m_values[2] = 1.0;
    row.m_values[3] = pressure;
    row.m_kind = minutes;
    return row;
}

struct GasAdsSample : ::testing::Test {
    void SetUp() override
    {
        chemitest::UseResourceTexts();
        // The manager is made known as the application's before the parts and documents are
        // registered and before any sample is created.
        CFileManager::SetApp(&manager);
        RegisterGasAdsSampleParts();
        RegisterGasAdsConditions();
        RegisterGasAdsSampleDocuments();
    }
    // The manager is a member of the fixture and dies with it, so the global pointer has to be
    // cleared first.
    void TearDown() override { CFileManager::SetApp(nullptr); }

    CFileSpec File(const std::string& name) { return CFileSpec(CStr(folder.Path(name))); }
    std::unique_ptr<CGasAdsSample> NewSample(const std::string& name)
    {
        // Mode 4 is used here to create a new file; the tests open an existing one with mode 3.
        // The failure is only noted, not fatal, because a function that returns a value cannot use
        // ASSERT.
        auto sample = CreateGasAdsSample(File(name), 4);
        EXPECT_TRUE(sample->IsOpen());
        return sample;
    }
    // Points at the given relative pressures (Po 760), the first
    // `adsorption` of them adsorption points, the last measured over the
    // sample.
    static void AddPoints(CGasAdsSample& sample, std::initializer_list<double> relative, uint16_t adsorption)
    {
        // A relative pressure of 0.1 is stored as 76, and the points are measured at minute 0, 1,
        // 2 and so on. Calling it twice on one sample would append more rows, and the times would
        // start at 0 again.
        CGasAdsCollectedData& data = *sample.GetCollectedData();
        int16_t minute = 0;
        for (double r : relative)
            data.GetPressureTable().GetTable().Append(Point(r * 760.0, minute++));
        // Points past this number count as desorption: with five points and a value of 3, the last
        // two do.
        data.GetPressureTable().SetAdsorptionPoints(adsorption);
        data.GetPoAndTPart().havePoOverSample = 1;
    }

    // The folder is declared before the manager, so the manager is destroyed first and the folder
    // outlives it.
    OsTempFolder folder;
    CFileManager manager{CStr(u"7310Chemi"), 1};
};

std::string Attribute(CGasAdsSample& sample, uint16_t id) { return sample.GetRootFile()->GetAttributeText(id).ToUtf8(); }

} // namespace

TEST_F(GasAdsSample, EveryMemberIsWrittenAsItsOwnSubsetAndReadBack)
{
    const CFileSpec file = File("a.SMP");
    {
        auto sample = NewSample("a.SMP");
        ASSERT_NE(sample->GetReportOptions(), nullptr);
        ASSERT_NE(sample->GetAdsorptive(), nullptr);
        // The adsorptive is no copy: the sample hands out the very object that its analysis
        // conditions own.
        EXPECT_EQ(sample->GetAdsorptive(), sample->GetAnalysisConditions()->adsorptive.get());
        sample->GetInfo()->SetDescriptionAt(1, CStr(u"Alumina 3"));
        sample->GetSampleTube()->GetData().name = CStr(u"9 mm bulb");
        sample->GetDegasConditions()->m_description = CStr(u"300 C, 6 h");
        sample->GetAnalysisConditions()->description = CStr(u"BET 5 points");
        sample->GetReportOptions()->SetDescription(CStr(u"Summary"));
        // An empty file spec means that the sample is saved to its own file.
        ASSERT_TRUE(sample->WriteTo(CFileSpec()));
        // The file's attributes repeat the kind (2), the status (3) and the first description (4)
        // as texts, outside the subsets that hold the members.
        EXPECT_EQ(Attribute(*sample, 2), "Sample");
        EXPECT_EQ(Attribute(*sample, 3), "8");
        EXPECT_EQ(Attribute(*sample, 4), "Alumina 3");
        EXPECT_EQ(Attribute(*sample, 7), "Dirty");
        const auto ids = sample->GetRootFile()->GetSubsetIds();
        for (uint16_t id : {300, 301, 1021, 725, 302, 304, 303, 705})
            EXPECT_EQ(ids.count(id), 1u) << id;
    }
    // The first sample went out of scope above, so what is found here has come from the file and
    // not from an object still in memory.
    auto again = CreateGasAdsSample(file, 3);
    ASSERT_TRUE(again->IsOpen());
    EXPECT_EQ(again->GetInfo()->GetDescriptionAt(1).ToUtf8(), "Alumina 3");
    EXPECT_EQ(again->GetSampleTube()->GetData().name.ToUtf8(), "9 mm bulb");
    EXPECT_EQ(again->GetDegasConditions()->m_description.ToUtf8(), "300 C, 6 h");
    EXPECT_EQ(again->GetAnalysisConditions()->description.ToUtf8(), "BET 5 points");
    EXPECT_EQ(again->GetReportOptions()->GetDescription().ToUtf8(), "Summary");
    EXPECT_EQ(again->GetStatus(), CSampleBase::StatusNoData);
    // The degas block of the sample file is written as version 7.
    CDegasCond degas(&manager, file, 3);
    // The degas conditions can also be opened as a document of their own straight from the sample
    // file, which gives access to the stored version.
    ASSERT_TRUE(degas.IsOpen());
    EXPECT_EQ(degas.GetStoredVersion(), CDegasCond::CurrentVersion);
    // ReadFromFile reads the same again.
    again->GetInfo()->SetDescriptionAt(1, CStr(u"changed"));
    // The changed description was never saved, so reading again must bring back the stored one.
    // The answer 1 stands for success; a failed read answers 0.
    EXPECT_EQ(again->ReadFromFile(again->GetRootFile()), 1);
    EXPECT_EQ(again->GetInfo()->GetDescriptionAt(1).ToUtf8(), "Alumina 3");
}

TEST_F(GasAdsSample, AMethodTargetInAnyCaseTakesEmptyDataStatus8AndKindMethod)
{
    for (const char* target : {"m1.MTH", "m2.mth", "m3.Mth"}) {
        auto sample = NewSample(std::string("s_") + target + ".SMP");
        // The sample starts with two points and the status Complete, so that the emptying done by
        // the save can be seen.
        AddPoints(*sample, {0.1, 0.2}, 2);
        sample->SetStatus(CSampleBase::StatusComplete);
        ASSERT_TRUE(sample->WriteTo(File(target))) << target;
        // The save to a method changes the open document too, not just the file: its own status is
        // now NoData.
        EXPECT_EQ(sample->GetStatus(), CSampleBase::StatusNoData) << target;
        EXPECT_EQ(Attribute(*sample, 2), "Method") << target;
        EXPECT_EQ(Attribute(*sample, 3), "8") << target;
        // The collected data are opened from the target itself, which shows that the points were
        // left out of the file.
        CGasAdsCollectedData written(&manager, File(target), 3);
        EXPECT_EQ(written.GetPointCount(), 0) << target;
    }
    // A method writes its new-sample-ID template as well, and reads it first.
    const CFileSpec method = File("m.MTH");
    {
        auto made = CreateGasAdsMethod(method, 4, false);
        ASSERT_TRUE(made->IsOpen());
        EXPECT_EQ(made->GetSubsetId(), CGasAdsSample::MethodId);
        made->GetIdTemplate().SetIdTemplate(CStr(u"BET-~~~"));
        ASSERT_TRUE(made->WriteTo(CFileSpec()));
        // The template for new sample IDs is a subset of its own in the method's file.
        EXPECT_EQ(made->GetRootFile()->GetSubsetIds().count(NewSampleIDControl::SubsetId), 1u);
    }
    auto read = CreateGasAdsMethod(method, 3, true);
    ASSERT_TRUE(read->IsOpen());
    EXPECT_EQ(read->GetIdTemplate().GetIdTemplate().ToUtf8(), "BET-~~~");
}

TEST_F(GasAdsSample, SavingASampleUnderAnalysisStoresStoppedOnlyWhenItHasPoints)
{
    // Under analysis is never stored as such: with points the file gets 1024, without them 8, the
    // value a new sample without data has.
    for (bool points : {true, false}) {
        auto sample = NewSample(points ? "p.SMP" : "n.SMP");
        if (points)
            AddPoints(*sample, {0.1, 0.2}, 2);
        sample->SetStatus(CSampleBase::StatusUnderAnalysis);
        ASSERT_TRUE(sample->WriteTo(CFileSpec()));
        EXPECT_EQ(Attribute(*sample, 3), points ? "1024" : "8");
    }
}

TEST_F(GasAdsSample, AReadWhoseConditionsFailResetsAllButTubeAndDegasAndAnswers0)
{
    auto sample = NewSample("f.SMP");
    sample->GetInfo()->SetDescriptionAt(1, CStr(u"kept?"));
    sample->GetSampleTube()->GetData().name = CStr(u"tube");
    sample->GetDegasConditions()->m_description = CStr(u"degas");
    sample->GetReportOptions()->SetDescription(CStr(u"options"));
    ASSERT_TRUE(sample->WriteTo(CFileSpec()));
    // Taking the analysis conditions out of an otherwise complete file makes just that part of the
    // read fail.
    sample->GetRootFile()->DeleteSubset(CGasAdsAnalysisCond::SubsetId);
    EXPECT_EQ(sample->ReadFromFile(sample->GetRootFile()), 0);
    // The expected description comes from a newly created sample, so the test does not depend on
    // what the default text is.
    const auto defaults = NewSample("defaults.SMP");
    EXPECT_EQ(sample->GetInfo()->GetDescriptionAt(1).ToUtf8(), defaults->GetInfo()->GetDescriptionAt(1).ToUtf8());
    EXPECT_TRUE(sample->GetReportOptions()->GetDescription().ToUtf8() != "options");
    // The tube and the degas conditions are left out of the reset and keep their texts.
    EXPECT_EQ(sample->GetSampleTube()->GetData().name.ToUtf8(), "tube");
    EXPECT_EQ(sample->GetDegasConditions()->m_description.ToUtf8(), "degas");
}

TEST_F(GasAdsSample, A7180FileOfAPentaroIsRewrittenAs7600WhenOpened)
{
    const CFileSpec file = File("old.SMP");
    {
        auto sample = NewSample("old.SMP");
        sample->GetCollectedData()->SetModelId(CStr(u"Pentaro 2"));
        // Set so that the clearing can be seen: the fix-up on opening has to bring this option
        // back to 0.
        sample->GetSampleTube()->GetData().extraOption = 1;
        ASSERT_TRUE(sample->WriteTo(CFileSpec()));
    }
    // The file is turned into an old one after the sample is closed, by overwriting attributes 0
    // and 8 directly. Opening it must change both, and it does so even in mode 3, without a call
    // of WriteTo.
    ASSERT_TRUE(manager.SetFileAttribute(file, 0, CStr(u"7180")));
    ASSERT_TRUE(manager.SetFileAttribute(file, 8, CStr(u"7180")));
    auto again = CreateGasAdsSample(file, 3);
    ASSERT_TRUE(again->IsOpen());
    EXPECT_EQ(Attribute(*again, 0), "7600");
    EXPECT_EQ(Attribute(*again, 8), "7600");
    EXPECT_EQ(again->GetSampleTube()->GetData().extraOption, 0);
}

TEST_F(GasAdsSample, TheMemberDescriptionHasSixChildrenAlsoWithoutMembers)
{
    auto open = NewSample("d.SMP");
    const NMeta::STypeValue tree = NMeta::DescribeObject(open.get());
    // The number of children is fixed, so code that picks a child by its index works for an open
    // and for a closed document alike.
    ASSERT_EQ(tree.members.size(), 6u);
    EXPECT_EQ(tree.members[1].label.Text(), CStr(8650).Text());
    // The collected data are described by their own registered description.
    EXPECT_EQ(tree.members[5].label.Text(), CStr(3438).Text());
    EXPECT_FALSE(tree.members[5].IsLeaf());

    // A document whose file did not open has no tube: its child is empty.
    auto closed = CreateGasAdsSample(File("missing/folder/x.SMP"), 3);
    ASSERT_FALSE(closed->IsOpen());
    ASSERT_EQ(closed->GetSampleTube(), nullptr);
    // The label is there even without a tube; only the value and the display text are empty, and
    // the child is a leaf.
    const NMeta::STypeValue empty = NMeta::DescribeObject(closed.get());
    ASSERT_EQ(empty.members.size(), 6u);
    EXPECT_EQ(empty.members[1].label.Text(), CStr(8650).Text());
    EXPECT_TRUE(empty.members[1].valueText.IsEmpty());
    EXPECT_TRUE(empty.members[1].displayText.IsEmpty());
    EXPECT_TRUE(empty.members[1].IsLeaf());
}

// ---- imports ------------------------------------------------------------------------

namespace {
// The bytes are copied with memcpy because the fields lie at odd offsets such as 193, where a
// float may not be accessed directly. The offset is not checked and must leave room for four
// bytes.
void PutF32(std::string& r, size_t at, float v) { std::memcpy(&r[at], &v, 4); }
void PutI16(std::string& r, size_t at, int16_t v) { std::memcpy(&r[at], &v, 2); }

void WriteFile(const std::string& path, const std::string& bytes)
{
    // Binary mode keeps the bytes as they are, and an older file of the same name is replaced, so
    // a test may use one name for many records.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// An SI record of kind 3 whose Po readings are averaged and whose
// conditions block holds the given target pressures (stored times Po).
std::string SiRecord(std::initializer_list<float> readings, int16_t count, std::initializer_list<float> targets)
{
    // All fields not set below stay zero.
    std::string r(LegacyRecordSize, '\0');
    r[0] = 3;
    r[0x2B7] = 1;
    PutF32(r, 193, 1.0f); // the sample's mass: the points' amounts are numbers
    // The count is passed apart from the readings, so that a test can make the two disagree. It
    // takes two bytes, and the readings follow directly at 0xB88.
    PutI16(r, 0xB86, count);
    size_t at = 0xB88;
    for (float v : readings) {
        PutF32(r, at, v);
        at += 4;
    }
    const size_t block = 0x290;
    // Offset 0x290 + 39 is 0x2B7, the byte that was set to 1 above.
    r[block + 39] = 1; // Po measured: the targets are divided by the mean
    // The block's point count (0x2E7) is taken from the word at 0x6D2.
    PutI16(r, 0x6D2, int16_t(targets.size()));
    // The block's point count, at 0x2E7, is block + 87 and two bytes long, so the targets begin at
    // block + 89.
    at = block + 89;
    for (float v : targets) {
        PutF32(r, at, v);
        at += 4;
    }
    return r;
}

std::vector<double> Targets(CGasAdsSample& sample)
{
    std::vector<double> values;
    const CPressureTable& table = sample.GetAnalysisConditions()->pressureTable;
    // m_values[1] is where the pressure table of the conditions keeps the target.
    for (uint16_t i = 0; i < table.GetCount(); ++i)
        values.push_back(table.GetAt(i).m_values[1]);
    return values;
}
} // namespace

TEST_F(GasAdsSample, TheKindOfAForeignFileFollowsItsExtensionThenItsNamePrefixInAnyCase)
{
    MessageRecorder recorder;
    std::string sk(LegacyRecordSize, '\0');
    // A zero-filled record with kind 3 is enough to be accepted; what the test looks at is the
    // choice of the reader, not the values.
    sk[0] = 3;
    WriteFile(folder.Path("sk0042.dat"), sk);
    WriteFile(folder.Path("SI0042.mgd"), std::string(19604, '\0'));
    WriteFile(folder.Path("notes.txt"), "text");
    auto sample = NewSample("i.SMP");
    CStr messages;
    ASSERT_EQ(sample->ImportForeignFile(messages, File("sk0042.dat")), 1);
    EXPECT_EQ(sample->GetCollectedData()->GetModelId().ToUtf8(), "7525");
    EXPECT_EQ(sample->GetStatus(), CSampleBase::StatusComplete);

    // An ".mgd" file is an MGD record whatever its name begins with.
    messages = CStr();
    ASSERT_EQ(sample->ImportForeignFile(messages, File("SI0042.mgd")), 1);
    // The extension is looked at first: had the prefix SI decided, the model would be the one
    // given here.
    EXPECT_NE(sample->GetCollectedData()->GetModelId().ToUtf8(), "7180/7520");
    EXPECT_EQ(sample->GetStatus(), CSampleBase::StatusComplete);

    messages = CStr();
    // Neither the extension nor the prefix is known. The refusal also undoes the Complete left by
    // the import before it, so the sample does not keep a status without a valid import behind it.
    EXPECT_EQ(sample->ImportForeignFile(messages, File("notes.txt")), 0);
    EXPECT_EQ(messages.Text(), CStr(wformat(CStr(6603)) % File("notes.txt").GetCompactPath(54)).Text());
    EXPECT_EQ(sample->GetStatus(), CSampleBase::StatusNoData);
}

TEST_F(GasAdsSample, AnMgdFileOrRecordThatCannotBeReadWholeIsRefusedWithItsPath)
{
    MessageRecorder recorder;
    // One byte short of the 19604 that an MGD record needs.
    WriteFile(folder.Path("short.MGD"), std::string(19603, '\1'));
    // This name has no extension, so its prefix alone makes it an SI record. The other two names
    // in the list below, absent.MGD and SK0404, are never written.
    WriteFile(folder.Path("SI0007"), std::string(100, '\1'));
    auto sample = NewSample("m.SMP");
    for (const char* name : {"short.MGD", "absent.MGD", "SI0007", "SK0404"}) {
        CStr messages;
        EXPECT_EQ(sample->ImportForeignFile(messages, File(name)), 0) << name;
        // A cut .MGD file or record is read but is not in the format; the
        // absent ones cannot be read.
        const std::string n = name;
        // Three messages are told apart: 6639 for an MGD file of the wrong size, 6640 for a short
        // SI record and 6638 for a file that is not there.
        const int text = n == "short.MGD" ? 6639 : n == "SI0007" ? 6640 : 6638;
        EXPECT_EQ(messages.Text(), CStr(wformat(CStr(text)) % File(name).GetCompactPath(54)).Text()) << name;
        EXPECT_EQ(sample->GetStatus(), CSampleBase::StatusNoData) << name;
        EXPECT_EQ(sample->GetCollectedData()->GetPointCount(), 0) << name;
    }
}

// A damaged record whose points are not numbers (NaN or infinite pressures
// or amounts) is refused as a short one is; the same record with numbers
// imports.
TEST_F(GasAdsSample, ARecordWithPointsThatAreNotNumbersIsRefusedWithItsPath)
{
    MessageRecorder recorder;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Builds an MGD record with two points. The count is at 8600, the pressures 100 and p1 follow
    // at 8604, the amounts q0 and 2 start at 12604, and the mass is at 8520.
    auto mgd = [](float p1, float q0, float mass) {
        std::string r(19604, '\0');
        PutI16(r, 8600, 2);
        PutF32(r, 8520, mass);
        PutF32(r, 8604, 100.0f);
        PutF32(r, 8608, p1);
        PutF32(r, 12604, q0);
        PutF32(r, 12608, 2.0f);
        return r;
    };
    // The same for an SK record: the pressures 0.1 and p1 start at 745, the amounts q0 and 2 at
    // 1750, right behind the two count words, and the mass is at 193.
    auto sk = [](float p1, float q0, float mass) {
        std::string r(LegacyRecordSize, '\0');
        r[0] = 3;
        PutI16(r, 1746, 2);
        PutI16(r, 1748, 2);
        PutF32(r, 193, mass);
        PutF32(r, 745, 0.1f);
        PutF32(r, 749, p1);
        PutF32(r, 1750, q0);
        PutF32(r, 1754, 2.0f);
        return r;
    };
    // In nomass.MGD each stored number is finite, but with a mass of 0 the amounts derived from it
    // are not, so the record is refused all the same.
    struct Case {
        const char* name;
        std::string record;
        bool imports;
    } cases[] = {
        {"good.MGD", mgd(200.0f, 1.0f, 1.0f), true},
        {"nan.MGD", mgd(nan, 1.0f, 1.0f), false},
        {"inf.MGD", mgd(200.0f, -inf, 1.0f), false},
        {"nomass.MGD", mgd(200.0f, 1.0f, 0.0f), false},
        {"SK0001.dat", sk(0.2f, 1.0f, 1.0f), true},
        {"SK0002.dat", sk(nan, 1.0f, 1.0f), false},
        {"SK0003.dat", sk(0.2f, inf, 1.0f), false},
    };
    // One sample goes through all the cases on purpose: nan.MGD comes right after good.MGD, so a
    // refusal must also remove the two points and the status of the import before it.
    auto sample = NewSample("n.SMP");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(folder.Path(c.name), c.record);
        CStr messages;
        EXPECT_EQ(sample->ImportForeignFile(messages, File(c.name)), c.imports ? 1 : 0);
        if (c.imports) {
            EXPECT_EQ(sample->GetCollectedData()->GetPointCount(), 2);
            EXPECT_EQ(sample->GetStatus(), CSampleBase::StatusComplete);
            continue;
        }
        // The message is searched for and not compared as a whole, so other text may stand beside
        // it. Its number is 6638, the one for a file that cannot be read, although the size of
        // this record is right.
        EXPECT_TRUE(messages.Text().find(CStr(wformat(CStr(6638)) % File(c.name).GetCompactPath(54)).Text())
                    != std::u16string::npos)
            << messages.ToUtf8();
        EXPECT_EQ(sample->GetStatus(), CSampleBase::StatusNoData);
        EXPECT_EQ(sample->GetCollectedData()->GetPointCount(), 0);
    }
}

TEST_F(GasAdsSample, ARefusedHishFileAnswers0WithTheReadersText)
{
    MessageRecorder recorder;
    auto sample = NewSample("h.SMP");
    CStr messages;
    EXPECT_EQ(sample->ImportForeignFile(messages, File("run.HIsh")), 0);
    // The file is never written, and the expected text is asked from the reader itself for the
    // same path, so the import must pass that text on unchanged.
    EXPECT_EQ(messages.Text(), HIshFileData(File("run.HIsh")).GetErrorText(File("run.HIsh")).Text());
    // Without this check two empty texts would also count as equal.
    EXPECT_FALSE(messages.IsEmpty());
    EXPECT_EQ(sample->GetStatus(), CSampleBase::StatusNoData);
}

TEST_F(GasAdsSample, TheAveragedPoReadingsStayWithinTheirRoom)
{
    MessageRecorder recorder;
    struct Case {
        const char* what;
        std::string record;
        std::vector<double> targets;
    };
    // 20 readings of 6 and, past the list's room, readings of 1000.
    std::string crowded = SiRecord({}, 30000, {0.6f, 1.2f});
    // These 20 readings take 80 bytes from 0xB88 on and fill the list's room. The values of 1000
    // behind them, up to 0xC00, would raise the mean if the count of 30000 were followed.
    for (size_t i = 0; i < 20; ++i)
        PutF32(crowded, 0xB88 + 4 * i, 6.0f);
    for (size_t at = 0xB88 + 80; at + 4 <= 0xC00; at += 4)
        PutF32(crowded, at, 1000.0f);
    // The targets are divided by the mean reading: 2 and 4 give 3, so 0.6 and 1.2 become 0.2 and
    // 0.4. For the crowded record the mean is 6, which gives 0.1 and 0.2.
    const Case cases[] = {
        {"2 and 4", SiRecord({2.0f, 4.0f}, 2, {0.6f, 1.2f}), {0.2, 0.4}},
        {"a count beyond the room", crowded, {0.1, 0.2}},
        // No readings: Po is entered, and the stored Po (0) leaves the values.
        {"a negative count", SiRecord({2.0f, 4.0f}, -3, {0.6f, 1.2f}), {0.6, 1.2}},
    };
    auto sample = NewSample("po.SMP");
    for (const Case& c : cases) {
        WriteFile(folder.Path("SI_PO.DAT"), c.record);
        CStr messages;
        ASSERT_EQ(sample->ImportForeignFile(messages, File("SI_PO.DAT")), 1) << c.what;
        const std::vector<double> targets = Targets(*sample);
        // The sizes must agree before the loop runs, since it uses one index for both lists.
        ASSERT_EQ(targets.size(), c.targets.size()) << c.what;
        // The targets were stored as floats, so 0.6 is not exact and the comparison needs a
        // tolerance.
        for (size_t i = 0; i < targets.size(); ++i)
            EXPECT_NEAR(targets[i], c.targets[i], 1e-6) << c.what;
    }
}

TEST_F(GasAdsSample, AnSkRecordNamesItsGasByCode)
{
    MessageRecorder recorder;
    auto sample = NewSample("g.SMP");
    // Code 0 stands for N2 and 1 for Kr; 7 is looked up as Oth.
    for (auto [code, gas] : {std::pair{0, "N2"}, {1, "Kr"}, {7, "Oth"}}) {
        std::string r(LegacyRecordSize, '\0');
        r[0] = 3;
        r[0x2CD] = char(code);
        WriteFile(folder.Path("SKGAS.DAT"), r);
        CStr messages;
        ASSERT_EQ(sample->ImportForeignFile(messages, File("SKGAS.DAT")), 1);
        // Without an adsorptive library the name looked up is reported.
        EXPECT_NE(messages.Text().find(CStr(wformat(CStr(6600)) % CStr::FromUtf8(gas)).Text()), std::u16string::npos)
            << gas;
    }
}

TEST_F(GasAdsSample, DamagedAndTruncatedRecordsOfEveryKindImportWithoutReadingPastThem)
{
    MessageRecorder recorder;
    auto sample = NewSample("r.SMP");
    // The fixed seed gives the same records in each run, so a kind and round named in a failure
    // can be produced again.
    std::mt19937 random(63);
    struct Kind {
        const char* name;
        size_t size;
    };
    const Kind kinds[] = {{"SI_R.DAT", LegacyRecordSize}, {"SK_R.DAT", LegacyRecordSize},
                          {"SM_R.DAT", LegacyRecordSize}, {"R.MGD", 19604}};
    for (const Kind& kind : kinds) {
        std::string base(kind.size, '\0');
        base[0] = 3;
        for (int round = 0; round < 150; ++round) {
            std::string r = base;
            // Counts, kinds and texts at random places, whole random stretches now and then.
            const int changes = 1 + int(random() % 40);
            // Between 1 and 40 single bytes are changed; a place may be hit more than once.
            for (int k = 0; k < changes; ++k)
                r[random() % r.size()] = char(random());
            // Every fifth round also overwrites a stretch of up to 400 bytes, which ends early
            // when it reaches the end of the record.
            if (round % 5 == 0)
                for (size_t i = random() % r.size(), n = 0; i < r.size() && n < 400; ++i, ++n)
                    r[i] = char(random());
            // Every seventh round cuts the record to a random length, always below the full one
            // and possibly zero.
            if (round % 7 == 0)
                r.resize(random() % r.size());
            WriteFile(folder.Path(kind.name), r);
            CStr messages;
            const int answer = sample->ImportForeignFile(messages, File(kind.name));
            // Only a cut record has a known answer. One of full size may be accepted or refused,
            // depending on which bytes were hit, so for it just the point count is checked.
            if (r.size() < kind.size) {
                EXPECT_EQ(answer, 0) << kind.name << " " << round;
            }
            EXPECT_LE(sample->GetCollectedData()->GetPointCount(), 2000) << kind.name;
        }
    }
}

// ---- exports ------------------------------------------------------------------------

namespace {
pugi::xml_document Xml(CGasAdsSample& sample)
{
    std::ostringstream out;
    // The export goes to a stream and is parsed again, so text that is not well-formed XML fails
    // here before a test looks at its nodes.
    EXPECT_TRUE(sample.WriteXml(out));
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(out.str().c_str()));
    return doc;
}

std::vector<std::string> DataIds(const pugi::xml_document& doc)
{
    std::vector<std::string> ids;
    // pugixml returns empty nodes for missing children, so a document without collected data gives
    // an empty list and no error.
    for (pugi::xml_node data : doc.child("root").child("collectedData").children("data"))
        ids.push_back(data.attribute("id").value());
    return ids;
}
} // namespace

TEST_F(GasAdsSample, TheXmlExportListsDesorptionPointsOnlyFromTwoOn)
{
    struct Case {
        std::initializer_list<double> points;
        std::vector<std::string> ids;
        size_t adsorptionPoints;
    };
    // Both samples have 3 adsorption points. Four points leave one for desorption, which is not
    // listed; five leave two, and the second block appears.
    const Case cases[] = {
        {{0.1, 0.5, 0.9, 0.5}, {"AdsorptionData"}, 3},
        {{0.1, 0.5, 0.9, 0.5, 0.1}, {"AdsorptionData", "DesorptionData"}, 3},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own file, x1.SMP and then x2.SMP, so no points are carried over.
        auto sample = NewSample("x" + std::to_string(++n) + ".SMP");
        AddPoints(*sample, c.points, 3);
        const pugi::xml_document doc = Xml(*sample);
        EXPECT_EQ(std::string(doc.child("root").child("type").text().get()), "GasAdsSample");
        EXPECT_EQ(DataIds(doc), c.ids);
        // child() returns the first match, and the adsorption block comes first in both expected
        // lists.
        pugi::xml_node adsorption = doc.child("root").child("collectedData").child("data");
        size_t count = 0;
        for (pugi::xml_node point : adsorption.children("point")) {
            ++count;
            std::vector<std::string> names;
            for (pugi::xml_node child : point.children())
                names.push_back(child.name());
            EXPECT_EQ(names, (std::vector<std::string>{"volumeAdsorbed", "quantityDosed", "relativePressure",
                                                       "measuredPressure", "elapsedTime"}));
        }
        EXPECT_EQ(count, c.adsorptionPoints);
        // A sample ID of 0 exports an empty ID.
        pugi::xml_node id = doc.child("root").child("sampleInformation").child("sampleId");
        // The node itself must be there: pugixml gives an empty text for a missing node too, so
        // the next check alone could not tell the two apart.
        ASSERT_TRUE(id);
        EXPECT_STREQ(id.text().get(), "");
    }
}

TEST_F(GasAdsSample, AnExportThatCannotBeWrittenShowsThePathAndWritesNothing)
{
    MessageRecorder recorder;
    auto sample = NewSample("e.SMP");
    AddPoints(*sample, {0.1, 0.2, 0.4, 0.6}, 4);
    // The folder "gone" is never created, so neither file can be opened for writing.
    const CFileSpec xml = File("gone/e.xml");
    const CFileSpec als = File("gone/e.ALS");
    EXPECT_FALSE(sample->ExportXml(xml));
    EXPECT_FALSE(sample->WriteAlphaSFile(als));
    // Both exports report the same message, 2647, each with its own full path and in the order of
    // the calls.
    const std::vector<std::u16string> expected = {CStr(wformat(CStr(2647)) % xml.GetFullPath()).Text(),
                                                  CStr(wformat(CStr(2647)) % als.GetFullPath()).Text()};
    EXPECT_EQ(recorder.Texts(), expected);
    // A failed export must not create the missing folder either.
    EXPECT_FALSE(std::filesystem::exists(folder.Path("gone")));

    // A file that can be written is written in place of the old one.
    WriteFile(folder.Path("e.xml"), "old");
    ASSERT_TRUE(sample->ExportXml(File("e.xml")));
    pugi::xml_document doc;
    // The text "old" has no root element and would not load, so a successful load shows that the
    // content was replaced.
    EXPECT_TRUE(doc.load_file(folder.Path("e.xml").c_str()));
}

TEST_F(GasAdsSample, TheAlphaSFileGivesThePointAtRelativePressure04TheValue1)
{
    MessageRecorder recorder;
    auto sample = NewSample("a.SMP");
    AddPoints(*sample, {0.1, 0.2, 0.4, 0.6, 0.8}, 5);
    ASSERT_TRUE(sample->WriteAlphaSFile(File("a.ALS")));
    std::ifstream in(folder.Path("a.ALS"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 5u);
    // The third point, at 0.4, is the reference: its amount divided by itself gives 1. Each line
    // holds the relative pressure, a tab and the value.
    EXPECT_EQ(lines[2], "0.4\t1");
    EXPECT_TRUE(recorder.Texts().empty());

    // Without points: the message, and no file.
    auto empty = NewSample("b.SMP");
    // The answer is true although no file is written, so a caller cannot conclude from it that the
    // file exists.
    EXPECT_TRUE(empty->WriteAlphaSFile(File("b.ALS")));
    EXPECT_EQ(recorder.Texts(), std::vector<std::u16string>{CStr(wformat(CStr(7361)) % File("b.ALS").GetFullPath()).Text()});
    EXPECT_FALSE(std::filesystem::exists(folder.Path("b.ALS")));
}

TEST_F(GasAdsSample, SettingsAreCopiedOnlyIntoASampleWithoutDataUnlessForced)
{
    const CFileSpec source = File("src.SMP");
    {
        auto from = NewSample("src.SMP");
        from->GetInfo()->SetDescriptionAt(1, CStr(u"from"));
        from->GetSampleTube()->GetData().name = CStr(u"src tube");
        from->GetDegasConditions()->m_description = CStr(u"src degas");
        from->GetAnalysisConditions()->description = CStr(u"src conditions");
        ASSERT_TRUE(from->WriteTo(CFileSpec()));
    }
    auto into = NewSample("into.SMP");
    // The status alone marks the sample as having data; no points are added. That is enough for
    // the unforced copy to be refused.
    into->SetStatus(CSampleBase::StatusComplete);
    EXPECT_EQ(into->CopySettingsFrom(source, 0), 0);
    // A refused copy must leave the members as they were; 1 as the second argument forces it.
    EXPECT_NE(into->GetSampleTube()->GetData().name.ToUtf8(), "src tube");
    EXPECT_EQ(into->CopySettingsFrom(source, 1), 1);
    EXPECT_EQ(into->GetInfo()->GetDescriptionAt(1).ToUtf8(), "from");
    EXPECT_EQ(into->GetSampleTube()->GetData().name.ToUtf8(), "src tube");
    EXPECT_EQ(into->GetDegasConditions()->m_description.ToUtf8(), "src degas");
    EXPECT_EQ(into->GetAnalysisConditions()->description.ToUtf8(), "src conditions");
    // The status and the file's own type stay.
    EXPECT_EQ(into->GetStatus(), CSampleBase::StatusComplete);
}

TEST_F(GasAdsSample, ANewSampleFromAMethodWithItsOwnNumberingTakesTheNextNameAndAdvancesTheMethod)
{
    const CFileSpec method = File("numbered.MTH");
    const std::string out = folder.Path("out");
    std::filesystem::create_directories(out);
    {
        auto made = CreateGasAdsMethod(method, 4, false);
        ASSERT_TRUE(made->IsOpen());
        // A reference into the method document: the settings made through it are what WriteTo
        // saves below.
        NewSampleIDControl& own = made->GetIdTemplate();
        own.SetOwnSettings(true);
        own.SetOwnSequence(true);
        own.SetDataFolder(CStr(out));
        own.SetIdTemplate(CStr(u"S-~~~"));
        own.SetFileNameTemplate(CStr(u"Run $"));
        // With counter 4, the three places of S-~~~ give S-004, and the $ in the file name
        // template is replaced by that ID, which makes "Run S-004".
        own.SetCounter(4);
        ASSERT_TRUE(made->WriteTo(CFileSpec()));
    }
    auto sample = NewSample("new.SMP");
    CFileSpec proposed;
    proposed.SetFileName(CStr(u"*.SMP"));
    // The call does three things: it fills in the folder and name of the proposed file, returns a
    // template that still holds the number used, and moves the method's counter on.
    const std::unique_ptr<NewSampleIDControl> id = sample->MakeNewSampleIdTemplate(proposed, method);
    ASSERT_NE(id, nullptr);
    // The folder comes from the method's own settings, since the proposed spec held nothing but a
    // pattern. Comparing as paths keeps the form of the separators out of the result.
    EXPECT_EQ(std::filesystem::path(proposed.GetFullPath().ToUtf8()).parent_path(), std::filesystem::path(out));
    EXPECT_EQ(proposed.GetName().ToUtf8(), "Run S-004");
    EXPECT_EQ(id->GetCounter(), 4u);
    EXPECT_EQ(id->FormatSampleId().ToUtf8(), "S-004");
    // The method's own counter moved on and was saved with it.
    auto read = CreateGasAdsMethod(method, 3, true);
    ASSERT_TRUE(read->IsOpen());
    EXPECT_EQ(read->GetIdTemplate().GetCounter(), 5u);
}

} // namespace gasads_sample_test
