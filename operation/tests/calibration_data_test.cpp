// The calibration data of a unit: the file made with the defaults for a new
// unit, the block pushed once and fetched again on a new revision, the
// stream versions of the file and of the older subsets, the take-over of a
// newer service copy, and when a unit counts as calibrated.

#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "instrument/link/CCommPhysicalLocal.h"
#include "operation/CCalDataSS.h"
#include "instrument/demo/CSimulateManual.h"
#include "operation/tests/CalTestSupport.h"
#include "platform/app/Application.h"

namespace calibration_data_test {

using namespace caltest;

namespace {

// Google Test builds a new object for each test, so the fixture's list of sent messages and its
// folder do not carry over from one test to the next.
struct CalData : ::testing::Test, CalFixture {};

struct DemoCalData : ::testing::Test, CalFixture {
    DemoCalData() : CalFixture("dem17") {}
};

// Returns the stream without its leading version byte, so offset 0 here is the first word and the
// length is one less than the full stream size.
std::string BodyOf(const CCalData& cal)
{
    std::ostringstream out;
    cal.WriteBody(out);
    return out.str();
}

// Appends the bits low byte first by shifting, so the result does not depend on the byte order of
// the host. 1000.0f has the bits 0x447A0000 and gives the bytes 00 00 7A 44.
void PutF32(std::string& s, float v)
{
    const uint32_t bits = std::bit_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>(bits >> (8 * i)));
}

// The same low-byte-first layout for eight bytes: 31.5 has the bits 0x403F800000000000 and ends in
// 80 3F 40.
void PutF64(std::string& s, double v)
{
    const uint64_t bits = std::bit_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i)
        s.push_back(static_cast<char>(bits >> (8 * i)));
}

// Goes through the Write of CTimeStamp itself, so the streams built by hand follow its layout. The
// sizes expected below put one stamp at 18 bytes.
std::string Stamp(int64_t time)
{
    CTimeStamp t;
    t.SetFromTime64(time);
    std::ostringstream out;
    t.Write(out);
    return out.str();
}

// A stream of the calibration subset in an older version: every word i
// (in stream order) holds 1000 + i, the revision 7, the reference volume
// 31.5 and each date k the time 1.7e9 + k days.
std::string OlderStream(uint8_t version)
{
    // The version byte comes first. It decides how many words and dates follow, so a wrong count
    // shifts everything behind it.
    std::string s(1, static_cast<char>(version));
    // Version 1 has 31 words, version 2 adds the two furnace words, version 3 five more. With 2
    // bytes of revision, 8 of reference volume and 18 per date, version 1 comes to 124 + 2 + 8 +
    // 144 = 278 bytes after the version byte.
    const int words = version >= 3 ? 38 : version == 2 ? 33 : 31;
    for (int i = 0; i < words; ++i)
        PutF32(s, 1000.0f + i);
    // The revision is 16 bits, low byte first.
    s.push_back(7);
    s.push_back(0);
    PutF64(s, 31.5);
    // Version 1 ends with date 7; the two furnace dates, 8 and 9, come with version 2.
    const int dates = version >= 2 ? 10 : 8;
    for (int k = 0; k < dates; ++k)
        s += Stamp(1700000000 + 86400 * k);
    return s;
}

} // namespace

TEST_F(CalData, ANewUnitGetsAFileWithTheDefaultsWhichGoToTheUnitOnce)
{
    ASSERT_FALSE(OwnFile().FileExists());
    auto cal = Make();
    EXPECT_TRUE(cal->IsOpen());
    EXPECT_TRUE(OwnFile().FileExists());
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(sent.empty());

    // The first status pushes the block whatever its revision.
    cal->OnCalRevision(9);
    // In the list of sent messages id 1 carries the block to the unit and id 2 asks the unit for
    // its block.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 1);
    SCalBlock pushed;
    std::copy(sent[0].payload.begin(), sent[0].payload.end(), pushed.bytes.begin());
    EXPECT_EQ(pushed.GetF32(SCalBlock::MasterZero), 10.0f);
    // Compared as bits because the default is one step below 0.1f, whose bits are 0x3DCCCCCD; a
    // default written as 0.1f would fail here.
    EXPECT_EQ(pushed.GetU32(SCalBlock::Zero10), 0x3DCCCCCCu);
    EXPECT_EQ(pushed.GetF32(SCalBlock::FurnaceResistance), 6.5f);
    // This word is an integer, so it is read with GetU32 and not as a float.
    EXPECT_EQ(pushed.GetU32(136), 381564u);
    // The new file starts at revision 0, which is why a status with revision 0 further down sends
    // nothing while 3 leads to a fetch.
    EXPECT_EQ(pushed.GetRevision(), 0);

    // Afterwards the stored revision decides: equal sends nothing, another
    // one asks for the block (and never pushes it again).
    cal->OnCalRevision(0);
    EXPECT_EQ(sent.size(), 1u);
    cal->OnCalRevision(3);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].id, 2);
}

TEST_F(CalData, TheVersion3StreamHoldsTheWordsInItsOwnOrder)
{
    auto cal = Make();
    // A reference into the live data: what is set through it is what WriteBody writes.
    SCalBlock& b = cal->Block();
    // Each of the 40 words gets its own offset as its value, so a word found at the wrong place in
    // the stream tells where it came from.
    for (uint32_t offset = 0; offset < 160; offset += 4)
        b.SetF32(offset, float(offset));
    b.SetRevision(0x1234);
    cal->StoreVolumeCalibration(12.5, 0.0, 4.0);
    const std::string body = BodyOf(*cal);
    // The size is asserted before the reads, as wordAt takes its four bytes without a bounds
    // check.
    ASSERT_EQ(body.size() + 1, CCalData::kStreamSize);
    auto wordAt = [&](size_t at) {
        float v;
        // Copied instead of cast, because the stream bytes carry no alignment guarantee for a
        // float.
        std::memcpy(&v, body.data() + at, 4);
        return v;
    };
    // Pairs a place in the stream with the block offset whose word belongs there. The cases sit at
    // the edges of the runs: words 48 and 52 come before 24 to 44, 92 and 96 before 68 to 88, and
    // 144 and 148 are left out, so 152 follows 140.
    struct Case {
        size_t bodyOffset;
        float word;
    } cases[] = {{0, 0}, {4, 4}, {20, 20}, {24, 48}, {28, 52}, {32, 24}, {52, 44}, {56, 56}, {68, 92},
                 {72, 96}, {76, 68}, {96, 88}, {100, 100}, {140, 140}, {144, 152}, {148, 156}};
    for (const Case& c : cases)
        EXPECT_EQ(wordAt(c.bodyOffset), c.word) << c.bodyOffset;
    // The 38 words fill bytes 0 to 151, so the revision is at 152 and the reference volume at 154,
    // with the low byte of 0x1234 first.
    EXPECT_EQ(uint8_t(body[152]), 0x34);
    EXPECT_EQ(uint8_t(body[153]), 0x12);
    double reference;
    std::memcpy(&reference, body.data() + 154, 8);
    EXPECT_EQ(reference, 12.5);
    // StoreVolumeCalibration also dates the volume calibration; the test sets no date itself.
    EXPECT_FALSE(cal->Date(CCalData::CalDateVolume).IsEmpty());
}

TEST_F(CalData, OlderStreamsFillWhatTheyHoldAndKeepTheRest)
{
    auto cal = Make();
    // The expected words follow from their index in the stream: the furnace resistance is word 31
    // in version 2 (1031) and word 36 in version 3 (1036). Version 1 lacks it, and the default 6.5
    // stays.
    struct Case {
        uint8_t version;
        size_t size;
        float furnaceResistance;
        float word32; // the 1-range zero, which only version 3 stores
        bool date9FromStream;
    } cases[] = {{1, 1 + 278, 6.5f, -1.0f, false}, {2, 1 + 322, 1031.0f, -1.0f, true},
                 {3, 1 + 342, 1036.0f, 1010.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.version));
        // The same object serves all three versions, so it goes back to the defaults first;
        // otherwise words of the previous stream could pass for kept ones.
        cal->SetDefaults();
        // A mark that is neither a default nor a stream value: if it is still there after the
        // read, the word was left alone.
        cal->Block().SetF32(32, -1.0f);
        // Here the mark must disappear. For version 1 the test expects 48.0, so the read has to
        // put the furnace default in and not just leave the word as it was.
        cal->Block().SetF32(SCalBlock::FurnaceVoltage, -1.0f);
        // A time that occurs in none of the streams, so a date kept by the read can be told from
        // one it filled.
        CTimeStamp kept;
        kept.SetFromTime64(1234567890);
        cal->Date(CCalData::CalDateFurnaceResistance) = kept;
        cal->Date(CCalData::CalDateFurnaceVoltage) = kept;
        const std::string stream = OlderStream(c.version);
        ASSERT_EQ(stream.size(), c.size);
        std::istringstream in(stream);
        ASSERT_TRUE(cal->Read(in));
        EXPECT_EQ(cal->Block().GetF32(0), 1000.0f);
        // Word 48 is seventh in the stream, after words 0 to 20, hence 1000 + 6.
        EXPECT_EQ(cal->Block().GetF32(48), 1006.0f);
        EXPECT_EQ(cal->Block().GetF32(32), c.word32);
        EXPECT_EQ(cal->Block().GetF32(SCalBlock::FurnaceResistance), c.furnaceResistance);
        if (c.version == 1) {
            EXPECT_EQ(cal->Block().GetF32(SCalBlock::FurnaceVoltage), 48.0f);
        }
        EXPECT_EQ(cal->Block().GetRevision(), 7);
        EXPECT_EQ(cal->GetReferenceVolume(), 31.5);
        // Date 7 is the last one that version 1 holds, so this also shows that the dates are
        // aligned in the shortest stream.
        EXPECT_EQ(cal->Date(CCalData::CalDatePoScale).GetTime64(), 1700000000 + 86400 * 7);
        EXPECT_EQ(cal->Date(CCalData::CalDateFurnaceVoltage).GetTime64(),
                  c.date9FromStream ? 1700000000 + 86400 * 9 : 1234567890);
    }
    // A newer version is refused: the defaults hold.
    std::string newer = OlderStream(3);
    // Just the version byte changes; the rest is a valid version 3 stream, so the refusal must
    // come from the version alone.
    newer[0] = 4;
    std::istringstream in(newer);
    EXPECT_FALSE(cal->Read(in));
    // The last accepted stream had filled the block with values from 1000 up, so 10.0 shows that
    // the refused read itself put the defaults back.
    EXPECT_EQ(cal->Block().GetF32(SCalBlock::MasterZero), 10.0f);
}

TEST_F(CalData, RandomBlocksComeBackFromTheStreamAndTheFileUnchanged)
{
    auto cal = Make();
    // A fixed seed makes a failing round repeat on the next run.
    std::mt19937 random(71);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 20000; ++round) {
        const double reference = std::uniform_real_distribution<double>(0, 1000)(random);
        // Done before the block is replaced, so whatever it changes in the block is overwritten by
        // the model.
        cal->StoreVolumeCalibration(reference, 1.0, 2.0);
        SCalBlock model;
        // Random bytes also form NaN patterns, which do not compare equal as floats; that is why
        // the check below goes byte by byte.
        for (uint8_t& b : model.bytes)
            b = static_cast<uint8_t>(byte(random));
        cal->Block() = model;
        // Rounds 0, 500 and so on up to 19500, which makes 40 trips through the file; the others
        // use a stream in memory to keep the test quick.
        const bool throughFile = round % 500 == 0;
        if (throughFile) {
            ASSERT_TRUE(cal->SaveOwnFile());
            // Wipes the block between saving and reading, so the bytes compared afterwards must
            // come from the file. The empty file spec in the next call stands for the unit's own
            // file.
            cal->SetDefaults();
            ASSERT_TRUE(cal->ReadFrom(CFileSpec(), 3));
        } else {
            std::ostringstream out;
            ASSERT_TRUE(cal->Write(out));
            cal->SetDefaults();
            std::istringstream in(out.str());
            ASSERT_TRUE(cal->Read(in));
        }
        // Words 144, 148 and bytes 162 to 167 live only in memory and in the unit.
        for (uint32_t i = 0; i < SCalBlock::kSize; ++i)
            if (i < 144 || (i >= 152 && i < 162)) {
                ASSERT_EQ(cal->Block().bytes[i], model.bytes[i]) << round << " " << i;
            }
        ASSERT_EQ(cal->GetReferenceVolume(), reference);
    }
}

// A plain TEST, because the serial is given when the fixture is built and differs from case to
// case.
TEST(CalDataCalibrated, DemoSerialsCountAsCalibratedAndOthersByTheirDates)
{
    // A serial that starts with "dem", in upper or lower case, counts without any date; "de" is
    // too short and goes by its dates. The first five dates are enough without the Po option,
    // while the rows with it need more, depending on the variant.
    struct Case {
        const char* serial;
        int variant;
        bool po;
        // Indexes of ECalDate for the calibrations that are dated before the check.
        std::vector<int> dates;
        bool calibrated;
    } cases[] = {
        {"dem17", 1, false, {}, true},
        {"DeM", 0, false, {}, true},
        {"de", 0, false, {0, 1, 2, 3, 4}, true},
        {"de", 0, false, {0, 1, 2, 3}, false},
        {"3001", 0, true, {0, 1, 2, 3, 4}, false},       // variant 0 wants the Po dates
        {"3001", 0, true, {0, 1, 2, 3, 4, 6, 7}, true},
        {"3001", 1, true, {0, 1, 2, 3, 4}, false},       // variant 1 wants 5, 8 and 9
        {"3001", 1, true, {0, 1, 2, 3, 4, 5, 8, 9}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.serial) + " " + std::to_string(c.dates.size()));
        CalFixture f(c.serial);
        // The configuration is replaced before Make, so the data are built with the variant and
        // the option of the case.
        f.config = std::make_shared<CInstConfig7310>(1, c.variant);
        f.config->SetOptionFlag(CCalData::OptionPo, c.po ? 1 : 0);
        auto cal = f.Make();
        for (int k : c.dates)
            cal->SetDateNow(static_cast<CCalData::ECalDate>(k));
        EXPECT_EQ(cal->IsCalibrated(), c.calibrated);
    }
}

TEST_F(CalData, ABlockFromTheUnitIsStoredAndReadBackEqual)
{
    {
        auto cal = Make();
        // Uses up the push of the first status. After it the revision is compared, which the check
        // on revision 5 below depends on.
        cal->OnCalRevision(0);
        SCalBlock fromUnit = cal->Block();
        fromUnit.SetF32(SCalBlock::MasterGain, 0.0101f);
        fromUnit.SetRevision(5);
        // Takes the block over and also stores it in the own file: the second object below finds
        // the new gain and revision although nothing here calls SaveOwnFile.
        cal->OnCalBlock(fromUnit.bytes.data());
        EXPECT_EQ(cal->Block(), fromUnit);
        cal->OnCalRevision(5);
        // The count stays at the one push from above; had the old revision 0 been kept, a fetch
        // would be the second message.
        EXPECT_EQ(sent.size(), 1u); // the stored revision is the unit's now
    }
    // The first object is gone by now, so these values can only have come from the file.
    auto again = Make();
    EXPECT_EQ(again->Block().GetF32(SCalBlock::MasterGain), 0.0101f);
    EXPECT_EQ(again->Block().GetRevision(), 5);
}

TEST_F(CalData, ANewerServiceCopyIsTakenAndAnEqualOneIsNot)
{
    // The installation's folder, as the key store names it.
    const std::string folder = program.folder.Path("install");
    std::filesystem::create_directories(folder + "/hardware");
    plat::keystore::WriteString(plat::keystore::Root::LocalMachine, CInstConfig7310::InstallationKey(1).Text(),
                                u"Path", CStr(folder.c_str()).Text());
    // Made after the key is written, so the path of the service copy can be found from the
    // installation folder.
    config = std::make_shared<CInstConfig7310>(1, 1);
    const CFileSpec copy = config->GetAltCalibrationFile();
    ASSERT_FALSE(copy.IsEmpty());
    {
        auto own = Make();
        // The date and the gain go to the copy by the export, with no call that saves the own
        // file. The own file thus keeps its older dates and the copy counts as newer.
        own->SetDateNow(CCalData::CalDatePressureZero);
        own->Block().SetF32(SCalBlock::MasterGain, 0.02f);
        ASSERT_TRUE(own->ExportToFile(copy));
    }
    // Empties the message queue, so Shown() reports just what the next Make brings up.
    CLogger::Get().Reset();
    {
        auto cal = Make(true);
        EXPECT_TRUE(cal->WasServiceCopyTaken());
        EXPECT_EQ(cal->Block().GetF32(SCalBlock::MasterGain), 0.02f);
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_EQ(Shown()[0], CStr(wformat(CStr(32451)) % config->GetDisplayName()).ToUtf8());
    }
    CLogger::Get().Reset();
    // The first take-over has brought the own file level with the copy, so the same copy is no
    // longer newer and is passed over without a message.
    auto cal = Make(true);
    EXPECT_FALSE(cal->WasServiceCopyTaken());
    EXPECT_TRUE(Shown().empty());
}

TEST_F(CalData, AFileOfTheOldOwnFormatIsPutAsideAndMadeAnew)
{
    program.folder.Write("Hardware/cal3001.dat", std::string("1CAL") + std::string(300, '\x05'));
    auto cal = Make();
    EXPECT_TRUE(cal->IsOpen());
    EXPECT_EQ(cal->Block().GetF32(SCalBlock::MasterZero), 10.0f);
    // The object is released before the folder is looked at.
    cal.reset();
    EXPECT_EQ(program.folder.Read("Hardware/cal3001.dat.old").substr(0, 4), "1CAL");
    ASSERT_EQ(CLogger::Get().GetQueue().size(), 1u);
    EXPECT_EQ(CLogger::Get().GetQueue()[0].kind, 0); // logged, not shown
    auto again = Make();
    // Reading the file once more proves that the replacement on disk is complete and not just the
    // defaults in memory.
    EXPECT_TRUE(again->ReadFrom(CFileSpec(), 3));
}

// A damaged calibration file at start is told once, as the unit's
// calibration file, not as a damaged sample file.
TEST_F(CalData, ADamagedFileIsToldOnceAsTheUnitsCalibrationFile)
{
    // Two kinds of damage: a leading text followed by filler, and filler from the first byte. Both
    // must end in the same single message.
    for (const std::string& bytes : {std::string("^vZEL##&&FS") + std::string(200, '\x07'), std::string(64, '\x01')}) {
        CLogger::Get().Reset();
        program.folder.Write("Hardware/cal3001.dat", bytes);
        auto cal = Make();
        const std::vector<std::string> shown = Shown();
        // The text for a failure tests for an empty list first, since shown[0] and back() are
        // undefined on one.
        ASSERT_EQ(shown.size(), 1u) << (shown.empty() ? "" : shown[0] + " | " + shown.back());
        EXPECT_NE(shown[0].find("The calibration file "), std::string::npos) << shown[0];
        EXPECT_NE(shown[0].find("cal3001.dat"), std::string::npos) << shown[0];
        EXPECT_NE(shown[0].find(config->GetDisplayName().ToUtf8()), std::string::npos) << shown[0];
        EXPECT_EQ(shown[0].find("sample file"), std::string::npos) << shown[0];
    }
}

// --- The older subsets ------------------------------------------------------------------

namespace {

// Writes raw bodies as subset 1070 or 1079 (the older subsets only read).
class RawSubset : public CCoordSubset {
public:
    RawSubset(Hub* hub, const CFileSpec& file, uint16_t id, std::string stream)
        : CCoordSubset(hub, file, 4, 0), m_id(id), m_stream(std::move(stream))
    {
    }
    uint16_t GetSubsetId() const override { return m_id; }
    // Empty on purpose, like ReadBody below, so that attaching to a file cannot change the stream
    // that is to be written.
    void SetDefaults() override {}
    uint8_t GetVersion() const override { return static_cast<uint8_t>(m_stream[0]); }
    uint32_t GetStreamSize() const override { return static_cast<uint32_t>(m_stream.size()); }
    bool ReadBody(std::istream&) override { return true; }
    bool WriteBody(std::ostream& out) const override
    {
        out.write(m_stream.data() + 1, std::streamsize(m_stream.size() - 1));
        return bool(out);
    }

private:
    uint16_t m_id;
    std::string m_stream;
};

// Builds the older stream with words from 500 up, reference volume 42 and six dates an hour apart.
// Version 0 goes straight from the version byte to the reference volume, so it must be called with
// 0 words.
std::string SS1Stream(uint8_t version, int words)
{
    std::string s(1, static_cast<char>(version));
    for (int i = 0; i < words; ++i)
        PutF32(s, 500.0f + i);
    // Version 0 has no revision field; writing one would shift the reference volume and the dates
    // by two bytes.
    if (version > 0) {
        s.push_back(3);
        s.push_back(0);
    }
    PutF64(s, 42.0);
    for (int k = 0; k < 6; ++k)
        s += Stamp(1600000000 + 3600 * k);
    return s;
}

} // namespace

TEST_F(CalData, Subset1070VersionsFillTheirWords)
{
    // The flag decides where some words go. In version 2, stream words 8 and 9 (508, 509) land at
    // 40 and 44 with it and at 32 and 36 without it, and the pair not filled keeps its defaults.
    // Words 15 and 16 move likewise between 84/88 and 76/80.
    struct Case {
        uint8_t version;
        int words;
        bool flag;
        std::vector<std::pair<uint32_t, float>> expect;
    } cases[] = {
        // Version 0 changes no word.
        {0, 0, false, {{0, 60.0f}, {12, 10.0f}, {92, 0.01f}, {48, 10.0f}}},
        {1, 23, false, {{0, 500.0f}, {36, 509.0f}, {56, 510.0f}, {68, 1e-4f}, {40, 0.001f}, {116, 1.5f},
                        {140, 522.0f}, {92, 0.01f}}},
        {2, 27, true, {{28, 507.0f}, {40, 508.0f}, {44, 509.0f}, {32, 0.01f}, {84, 515.0f}, {88, 516.0f},
                       {76, 1e-5f}, {80, 1e-6f}, {116, 520.0f}, {112, 1.5f}}},
        {2, 27, false, {{32, 508.0f}, {36, 509.0f}, {40, 0.001f}, {76, 515.0f}, {80, 516.0f}, {84, 1e-6f},
                        {112, 520.0f}, {116, 1.5f}}},
        {3, 27, false, {{36, 509.0f}, {80, 516.0f}, {112, 520.0f}, {84, 1e-6f}, {88, 1e-7f}, {40, 0.001f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + (c.flag ? " with" : " without"));
        // A fresh block for each case, so an expected default cannot be a word left over from the
        // case before.
        SCalBlock block;
        CTimeStamp dates[6];
        double reference = 0;
        // The subset fills the block, the dates and the reference volume through what it is given
        // here, so these are declared before it and outlive it.
        CCalDataSS1 ss1(&manager, OwnFile(), c.flag, block, dates, reference);
        std::istringstream in(SS1Stream(c.version, c.words));
        ASSERT_TRUE(ss1.Read(in));
        for (const auto& [offset, value] : c.expect)
            EXPECT_EQ(block.GetF32(offset), value) << offset;
        EXPECT_EQ(reference, 42.0);
        EXPECT_EQ(dates[5].GetTime64(), 1600000000 + 3600 * 5);
        EXPECT_EQ(block.GetRevision(), c.version == 0 ? 0 : 3);
    }
    // Subset 1079 in version 1 keeps the furnace defaults.
    SCalBlock block;
    CCalDataSS2 ss2(&manager, OwnFile(), block);
    // Version 1 is six words and nothing more; the two furnace words come with version 2, as the
    // next test builds it.
    std::string v1(1, 1);
    for (int i = 0; i < 6; ++i)
        PutF32(v1, 9.0f);
    std::istringstream in(v1);
    ASSERT_TRUE(ss2.Read(in));
    EXPECT_EQ(block.GetF32(152), 6.5f);
    EXPECT_EQ(block.GetF32(156), 48.0f);
}

TEST_F(CalData, AFileOfTheOlderSubsetsIsReadThroughThemWithTheDefaultFurnaceDates)
{
    {
        std::string ss2(1, 2);
        for (int i = 0; i < 6; ++i)
            PutF32(ss2, 9.0f);
        PutF32(ss2, 7.25f);
        PutF32(ss2, 60.0f);
        // Both subsets go into the same file one after the other, so the second write has to keep
        // the first subset.
        for (const auto& [id, stream] : {std::pair<uint16_t, std::string>{1070, SS1Stream(3, 27)}, {1079, ss2}}) {
            RawSubset older(&manager, OwnFile(), id, stream);
            older.AttachAndRead();
            ASSERT_TRUE(older.WriteTo(CFileSpec())) << id;
        }
    }
    auto cal = Make();
    EXPECT_EQ(cal->Block().GetF32(0), 500.0f);
    EXPECT_EQ(cal->Block().GetF32(SCalBlock::FurnaceResistance), 7.25f);
    EXPECT_EQ(cal->Block().GetU32(136), 381564u); // words 120 to 143 keep their values
    EXPECT_EQ(cal->GetReferenceVolume(), 42.0);
    // The sixth and last date of the older stream, 1600000000 + 18000. The furnace dates have no
    // place in it and therefore fall back to the default date.
    EXPECT_EQ(cal->Date(CCalData::CalDateSampleTemp).GetTime64(), 1600000000 + 3600 * 5);
    EXPECT_TRUE(cal->Date(CCalData::CalDateFurnaceResistance).Equals(CCalData::DefaultCalibrationDate()));
    EXPECT_TRUE(cal->Date(CCalData::CalDateFurnaceVoltage).Equals(CCalData::DefaultCalibrationDate()));
    EXPECT_TRUE(Shown().empty());
}

} // namespace calibration_data_test

namespace calibration_data_test {

// A file without a calibration, a missing one and one cut short: one box
// each, naming the calibration file.
TEST_F(CalData, AnImportOfAFileWithoutCalibrationFailsAndKeepsTheData)
{
    auto cal = Make();
    cal->Block().SetF32(SCalBlock::MasterGain, 0.0111f);
    ASSERT_TRUE(cal->SaveOwnFile());
    const CFileSpec foreign((program.folder.Folder() + "Hardware/other.CAL").c_str());
    {
        // A well-formed file that holds just a subset of another id, so the import fails for want
        // of a calibration and not because of damage.
        RawSubset other(&manager, foreign, 1073, std::string(1, 1) + "abcd");
        other.AttachAndRead();
        ASSERT_TRUE(other.WriteTo(CFileSpec()));
    }
    const CFileSpec missing((program.folder.Folder() + "Hardware/none.CAL").c_str());
    // A calibration file cut short (half of it, and its first bytes only).
    const CFileSpec whole((program.folder.Folder() + "Hardware/whole.CAL").c_str());
    ASSERT_TRUE(cal->ExportToFile(whole));
    CLogger::Get().Reset();
    std::vector<CFileSpec> cut;
    for (const char* name : {"half.CAL", "start.CAL"}) {
        std::ifstream in(whole.GetFullPath().ToUtf8(), std::ios::binary);
        // The extra parentheses around the first iterator keep this line from being parsed as a
        // function declaration.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        cut.emplace_back((program.folder.Folder() + "Hardware/" + name).c_str());
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the import opens the file. "half.CAL" gets half of them, "start.CAL" the first 20.
        std::ofstream(cut.back().GetFullPath().ToUtf8(), std::ios::binary)
            << bytes.substr(0, name[0] == 'h' ? bytes.size() / 2 : 20);
    }
    for (const CFileSpec& location : {foreign, missing, cut[0], cut[1]}) {
        SCOPED_TRACE(location.GetFullPath().ToUtf8());
        CLogger::Get().Reset();
        EXPECT_FALSE(cal->ImportFromFile(location));
        // The gain differs from the default, so a failed import that fell back to the defaults
        // would show up here.
        EXPECT_EQ(cal->Block().GetF32(SCalBlock::MasterGain), 0.0111f);
        ASSERT_EQ(Shown().size(), 1u) << ::testing::PrintToString(Shown());
        EXPECT_EQ(Shown()[0], CStr(wformat(CStr(32449)) % location.GetCompactPath(54)).ToUtf8());
        EXPECT_TRUE(sent.empty());
    }
    // A file of the calibration loads, is logged and goes to the unit.
    const CFileSpec saved((program.folder.Folder() + "Hardware/saved.CAL").c_str());
    ASSERT_TRUE(cal->ExportToFile(saved));
    // Changed after the export, so the old gain can return only through the import.
    cal->Block().SetF32(SCalBlock::MasterGain, 0.5f);
    EXPECT_TRUE(cal->ImportFromFile(saved));
    EXPECT_EQ(cal->Block().GetF32(SCalBlock::MasterGain), 0.0111f);
    // The import pushes the block at once, without waiting for a status from the unit.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 1);
    // One entry in total, so the four failed imports above have left none in this log.
    ASSERT_EQ(log->entries.size(), 1u);
    EXPECT_EQ(log->entries[0].category, 1);
    EXPECT_EQ(log->entries[0].text, CStr(wformat(CStr(32458)) % saved.GetCompactPath(54)).ToUtf8());
}

} // namespace calibration_data_test

// --- With the demo unit on an in-process link ---------------------------------------------


namespace calibration_data_test {

namespace {

// Keeps the revision from the last status reply. 0xFFFF means that no reply has come yet, and the
// test waits for it to change.
struct StatusReceiver : CCommManualFENotify {
    uint16_t revision = 0xFFFF;
    void OnStatusReply(const SStatusReply* r) override { revision = r->unit.calRevision; }
};

// Runs pending work until the condition holds, for at most 400 passes, so a missing reply cannot
// hang the test. It does not report running out, so the callers check the result themselves.
void Serve(const std::function<bool()>& done)
{
    for (int i = 0; i < 400 && !done(); ++i)
        plat::Application::ProcessPending();
}

} // namespace

TEST_F(CalData, TheDemoUnitTakesTheBlockAndAnswersACalibrationWithItsNewRevision)
{
    CCommPhysicalLocal phys;
    CCommDataLink link{&phys};
    auto fe = std::make_shared<CCommManualFE>(&link);
    CSimulateManual unit(&phys.GetFarLink(), false, false, false, false);
    // Built by hand and not by Make, so that the data talk to the simulated unit over the link.
    // The locals are destroyed in reverse order, which takes the data and the unit down before the
    // link they use.
    auto cal = std::make_unique<CCalData>(config, fe, nullptr, log, false, &manager);
    // A revision the unit does not report by itself, so seeing 40 there proves that the block has
    // arrived.
    cal->Block().SetRevision(40);
    cal->OnCalRevision(0); // the first status: the block goes to the unit
    Serve([&] { return unit.GetRevision() == 40; });
    EXPECT_EQ(unit.GetRevision(), 40);
    // Compares the full block, including the bytes that the file does not store.
    EXPECT_EQ(std::memcmp(unit.GetCalBlock(), cal->Block().bytes.data(), SCalBlock::kSize), 0);

    // A furnace calibration: the unit raises its revision, the data fetch the
    // block, which carries the new revision and value.
    cal->GetChannel()->SendValue(18, 7.5);
    StatusReceiver status;
    // The status is requested only after the unit has reached 41; an earlier request could be
    // answered with 40, which equals the stored revision and would start no fetch.
    Serve([&] { return unit.GetRevision() == 41; });
    fe->RequestStatus(&status);
    Serve([&] { return status.revision != 0xFFFF; });
    ASSERT_EQ(status.revision, 41);
    cal->OnCalRevision(status.revision);
    // The fetch is answered later, over the link, so the block changes only while pending work is
    // being run.
    Serve([&] { return cal->Block().GetRevision() == 41; });
    EXPECT_EQ(cal->Block().GetRevision(), 41);
    EXPECT_EQ(cal->Block().GetF32(SCalBlock::FurnaceResistance), 7.5f);
    EXPECT_FALSE(fe->IsPending(cal.get())); // the next status asks for nothing more
}

} // namespace calibration_data_test
