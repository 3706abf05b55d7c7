// What a gas-adsorption sample records besides its isotherm: the sample
// tube with its system volumes, the collected free space with its
// quasi-equilibrium correction, and the collected Po and temperature with
// the Po source they build; their records of every version, their legacy
// imports, their exports, and damaged records of each.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <sstream>

#include <pugixml.hpp>

#include "foundation/NMeta.h"
#include "reportdescriptions/PoTable.h"
#include "gasads/documents/CGasCollFreespace.h"
#include "gasads/documents/CGasCollPoAndT.h"
#include "gasads/documents/CSampleTube.h"
#include "gasads/documents/HIshFileData.h"
#include "gasads/tests/GasAdsTestSupport.h"
#include "numeric/GasAmount.h"
#include "reports/CReportModel.h"
#include "reports/CReportTypeData.h"

namespace collected_parts_test {

using chemitest::TestDocument;
using gasadstest::Record;

namespace {

// This is the float nearest 273.15, widened to double, about 273.149994. The double 273.15 would
// move an expected value such as 50 - 0.5 * K / 77.35 by roughly 4e-8, far beyond the 1e-12
// tolerances used below.
constexpr double K = double(273.15f);

// The string may hold zero bytes, so its size() is the true record length and can be compared with
// GetStreamSize().
std::string Bytes(const CDataContainer& object)
{
    std::ostringstream out(std::ios::binary);
    object.Write(out);
    return out.str();
}

// The result is that of Read alone. Bytes left in the stream do not count as a failure, which the
// version-five free-space test relies on when it appends two bytes.
bool ReadAll(CDataContainer& object, const std::string& bytes)
{
    std::istringstream in(bytes, std::ios::binary);
    return object.Read(in);
}

// A 3072-byte record with values put at offsets.
struct LegacyBlock {
    // Everything starts at zero, so an offset that a test does not set reads as 0. Some import
    // tests depend on that, for example for byte 0x2B6.
    uint8_t bytes[LegacyRecordSize] = {};
    void U8(size_t at, uint8_t v) { bytes[at] = v; }
    // Stores the low byte first, so 0x0102 becomes 02 01. A negative int16_t cast to uint16_t
    // keeps its bit pattern: -4 is stored as FC FF.
    void U16(size_t at, uint16_t v)
    {
        bytes[at] = uint8_t(v);
        bytes[at + 1] = uint8_t(v >> 8);
    }
    // Many offsets, such as 0xC5, are not multiples of four, so the float is copied bytewise
    // rather than written through a float pointer.
    void F32(size_t at, float f) { std::memcpy(bytes + at, &f, 4); }
    CLegacyRecordView View() const { return CLegacyRecordView(bytes); }
};

// A tube-data body of a version below 5: narrow name, stem size, volume,
// two flags, system data flag, system data (version 2, all volumes v).
Record OldTubeData(uint8_t version, uint16_t hasSystem = 0, double volumes = 1.0)
{
    // The name field is fixed at 51 bytes: 8 characters and 43 zeros. The tests expect "old tube"
    // back, so the zeros must not become part of the name.
    Record r;
    r.U8(version).Raw(std::string("old tube") + std::string(43, '\0'));
    r.U16(1).F64(2.5).U16(0).U16(0).U16(hasSystem);
    // Version 2 system data holds 13 doubles, three more than the 10 of version 1. They are
    // present even when hasSystem is 0, so a reader has to move past them to stay aligned with the
    // fields behind.
    r.U8(2);
    for (int i = 0; i < 13; ++i)
        r.F64(volumes);
    return r;
}

struct Parts : ::testing::Test {
    // Runs before each test body, because the report tests and the check of the default tube name
    // compare with texts fetched by CStr(id).
    void SetUp() override { chemitest::UseResourceTexts(); }
};

} // namespace

// --- sample tube ----------------------------------------------------------------------

TEST_F(Parts, AnEmptyTubeNameGivesA157ByteRecordAndTheSubsetOneMore)
{
    TestDocument document{{}};
    CSampleTube tube(&document);
    // A new tube carries text 6961 as its name, so the name is emptied to get a fixed length: 1
    // version byte, 7 bytes of empty name and 149 bytes of fixed fields make 157.
    tube.GetData().name = CStr();
    tube.GetData().stemSize = 2;
    tube.GetData().tubeType = CSampleTubeData::Tube7310;
    tube.GetData().coldFreeSpace = DFreespaceVolume(12.25);
    tube.GetData().sealType = 1;
    const std::string data = Bytes(tube.GetData());
    ASSERT_EQ(data.size(), 157u);
    EXPECT_EQ(tube.GetData().GetStreamSize(), 157u);
    // The subset puts one byte of its own in front of the tube data, hence 158 bytes and the
    // comparison from position 1.
    const std::string subset = Bytes(tube);
    ASSERT_EQ(subset.size(), 158u);
    EXPECT_EQ(subset.substr(1), data);
    // Byte for byte at the places of the layout (k = 1 + 7).
    EXPECT_EQ(uint8_t(data[0]), 5);
    EXPECT_EQ(uint8_t(data[1]), 0xE0);
    EXPECT_EQ(uint8_t(data[8]), 2);  // stemSize
    EXPECT_EQ(uint8_t(data[8 + 16]), 2);  // system data version
    EXPECT_EQ(uint8_t(data[8 + 121]), 1);  // tubeType
    double cold;
    // Position 8 + 131 = 139 is not a multiple of 8, so the double is copied out instead of being
    // read in place.
    std::memcpy(&cold, data.data() + 8 + 131, 8);
    EXPECT_EQ(cold, 12.25);
    EXPECT_EQ(uint8_t(data[8 + 147]), 1);  // sealType

    CSampleTube back(&document);
    ASSERT_TRUE(ReadAll(back, subset));
    EXPECT_TRUE(back.GetData().name.IsEmpty());
    EXPECT_EQ(back.GetData().coldFreeSpace.GetValue(), 12.25);
    EXPECT_EQ(back.GetData().stemSize, 2);
}

// A version 1 record stores no tube type. The type held before the read is the starting point, and
// the options of the document then adjust it.
TEST_F(Parts, VersionOneTubesTakeTheirTypeFromTheOptions)
{
    struct Case {
        std::initializer_list<int32_t> options;
        uint16_t held;
        uint16_t expected;
    } cases[] = {
        {{7182}, 1, 2},        // 0 by the option, then the program's default type 2
        {{1025}, 2, 1},        // the 7310 line
        {{1025, 7180}, 1, 1},  // kept as it was
        {{}, 0, 2},            // a held 0 becomes 2
    };
    for (const Case& c : cases) {
        TestDocument document{c.options};
        CSampleTubeData data(&document);
        // The held type has to be set before the read, since it feeds the result: held 1 with
        // option 7182 ends as 2, while held 1 with options 1025 and 7180 stays 1.
        data.tubeType = c.held;
        // The value 7.0 must disappear: a version 1 record has no free space, and the read puts
        // back 1.0 instead of keeping what was held. The tube type and the system data behave
        // differently.
        data.warmFreeSpace = DFreespaceVolume(7.0);
        ASSERT_TRUE(ReadAll(data, OldTubeData(1).bytes));
        EXPECT_EQ(data.tubeType, c.expected);
        EXPECT_EQ(data.warmFreeSpace.GetValue(), 1.0);
        EXPECT_EQ(data.name.Text(), u"old tube");
        EXPECT_EQ(data.tubeVolume.GetValue(), 2.5);
    }
}

TEST_F(Parts, AVersionThreePortVolumeLowersBothFreeSpacesWithOption7182)
{
    // The version 3 tail follows the common body in this order: tube type, warm free space, cold
    // free space, port volume, non-ideality factor, seal type.
    auto record = [](double port) {
        Record r = OldTubeData(3);
        r.U16(1).F64(10.0).F64(20.0).F64(port).F64(5e-5).U16(2);
        return r.bytes;
    };
    // With option 7182 a stored port volume of 3.0 counts as 0.23, so warm goes from 10 to 9.77. A
    // port volume of 0 or -1 takes nothing off, and without the option nothing is taken off
    // either.
    struct Case {
        std::initializer_list<int32_t> options;
        double port;
        double warm;
    } cases[] = {{{7182}, 3.0, 10.0 - 0.23}, {{7182}, 0.0, 10.0}, {{7182}, -1.0, 10.0}, {{}, 3.0, 10.0}};
    for (const Case& c : cases) {
        TestDocument document{c.options};
        CSampleTubeData data(&document);
        ASSERT_TRUE(ReadAll(data, record(c.port)));
        EXPECT_NEAR(data.warmFreeSpace.GetValue(), c.warm, 1e-12) << c.port;
        // Cold starts at 20 and must fall by the same amount as warm: 19.77 - 9.77 is still 10.
        EXPECT_NEAR(data.coldFreeSpace.GetValue() - data.warmFreeSpace.GetValue(), 10.0, 1e-12);
        EXPECT_EQ(data.nonIdealityFactor.GetValue(), 5e-5);
        EXPECT_EQ(data.sealType, 2);
    }
}

TEST_F(Parts, ARecordWithoutSystemDataKeepsTheSystemDataHeld)
{
    TestDocument document{{}};
    CSampleTubeData data(&document);
    // These values differ from those in the record, whose volumes are all 3.0, so the checks can
    // tell held data from data read.
    data.hasSystemData = 1;
    data.systemData.commonWarmVolume = DSampleTubeVolume(42.0);
    data.systemData.coldVolumes[2] = DSampleTubeVolume(8.0);
    ASSERT_TRUE(ReadAll(data, OldTubeData(1, 0, 3.0).bytes));
    // The record says 0 here, yet the flag stays 1: a record without system data changes neither
    // the volumes nor the flag that goes with them.
    EXPECT_EQ(data.hasSystemData, 1);
    EXPECT_EQ(data.systemData.commonWarmVolume.GetValue(), 42.0);
    EXPECT_EQ(data.systemData.coldVolumes[2].GetValue(), 8.0);
    // A record that holds system data replaces them.
    ASSERT_TRUE(ReadAll(data, OldTubeData(1, 1, 3.0).bytes));
    EXPECT_EQ(data.systemData.commonWarmVolume.GetValue(), 3.0);
}

TEST_F(Parts, ZoneVolumesByStemSizeWithAndWithoutTheAuxiliaryVolumes)
{
    CSampleTubeData data;
    // The stem size is the index into the per-stem volumes of the system data. With stem size 1
    // each zone adds up to 3, and omitting the auxiliary volumes takes 1 off each.
    data.stemSize = 1;
    data.tubeVolume = DSampleTubeVolume(1.0);
    EXPECT_EQ(data.GetColdZoneVolume(), 3.0);
    EXPECT_EQ(data.GetWarmZoneVolume(), 3.0);
    data.omitAuxVolumes = 1;
    EXPECT_EQ(data.GetColdZoneVolume(), 2.0);
    EXPECT_EQ(data.GetWarmZoneVolume(), 2.0);
    data.omitAuxVolumes = 0;
    // Only the entries at index 2 change, so the new sums appear once the stem size is 2: 5 + 2 =
    // 7 for the cold zone and 7 + 2 = 9 for the warm zone.
    data.systemData.coldVolumes[2] = DSampleTubeVolume(5.0);
    data.systemData.warmVolumes[2] = DSampleTubeVolume(7.0);
    data.stemSize = 2;
    EXPECT_EQ(data.GetColdZoneVolume(), 7.0);
    EXPECT_EQ(data.GetWarmZoneVolume(), 9.0);
}

TEST_F(Parts, VersionOneSystemDataHasNoColdVolumes)
{
    Record r;
    // Version 1 holds one common volume and then three groups of three doubles. In each group the
    // first is the warm volume and the third the auxiliary cold volume of that stem size.
    r.U8(1).F64(9.0);
    for (int i = 0; i < 3; ++i)
        r.F64(1.0 + i).F64(10.0 + i).F64(20.0 + i);
    CSampleTubeSystemData system;
    ASSERT_TRUE(ReadAll(system, r.bytes));
    for (int i = 0; i < 3; ++i) {
        // The cold volumes are not in the record and read as 0, so a zone volume computed from
        // such data lacks that share.
        EXPECT_EQ(system.coldVolumes[i].GetValue(), 0.0);
        EXPECT_EQ(system.warmVolumes[i].GetValue(), 1.0 + i);
        EXPECT_EQ(system.auxColdVolumes[i].GetValue(), 20.0 + i);
    }
    // The object is written in the current version, not in the one it was read from: 81 bytes were
    // read (1 + 10 * 8) and 105 are written (1 + 13 * 8). The stream size must describe the
    // latter.
    EXPECT_EQ(system.GetStreamSize(), uint32_t(Bytes(system).size()));
}

// The stem size indexes arrays of three, so the read has to bring it into 0..2 before a zone
// volume is asked for.
TEST_F(Parts, AStoredStemSizeAboveTwoReadsAsZero)
{
    CSampleTubeData data;
    data.systemData.coldVolumes[0] = DSampleTubeVolume(4.0);
    std::string bytes = Bytes(data);
    // The stem size follows the version byte and the name. The name varies in length, so its
    // stream size is asked for rather than assumed.
    const size_t at = 1 + size_t(data.name.GetStreamSize());
    // 3 is the first value out of range and 0xFFFF the largest that the word can hold.
    for (uint16_t stored : {3, 7, 0xFFFF}) {
        bytes[at] = char(stored & 0xFF);
        bytes[at + 1] = char(stored >> 8);
        CSampleTubeData back;
        ASSERT_TRUE(ReadAll(back, bytes));
        EXPECT_EQ(back.stemSize, 0);
        // The 4.0 was put at index 0 only, so the sum of 6 shows that the replaced stem size is
        // really the one used and that the fields behind it were still read from their right
        // places.
        EXPECT_EQ(back.GetColdZoneVolume(), 4.0 + 1.0 + 1.0);
    }
}

TEST_F(Parts, TheTubesEditorTemplateFollowsItsType)
{
    // Option 7180 matters for type 1 only in this table, choosing 5322 over 5323. A row with 0
    // just puts the number 0 in the option list, which leaves 7180 unset.
    for (auto [type, options, id] : {std::tuple<uint16_t, int32_t, int>{0, 0, 5240}, {2, 0, 5320}, {1, 7180, 5322},
                                     {1, 0, 5323}}) {
        TestDocument document{{options}};
        CSampleTube tube(&document);
        tube.GetData().SetTubeType(type);
        EXPECT_EQ(tube.GetEditorTemplate(), id);
    }
}

TEST_F(Parts, TheTubeReportsFollowTheTubeType)
{
    // Option 1039 is set so that the subset's seal row shows the seal. The tube data's own report
    // does not ask for it.
    TestDocument document{{1039}};
    CSampleTube tube(&document);
    tube.GetData().sealType = 1;
    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"Tube"));
    tube.AddToReport(report, model, nullptr);
    // The type is still the default 2 here. Changing it before the next call gives the third
    // table, so the tables must be read in the order of the calls.
    tube.GetData().AddToReport(report, model, nullptr);
    tube.GetData().tubeType = CSampleTubeData::Tube7600;
    tube.GetData().AddToReport(report, model, nullptr);
    const auto tables = chemitest::TablesOf(*report);
    ASSERT_EQ(tables.size(), 3u);
    const auto labels = [](const chemitest::ReportTable& t) {
        std::vector<std::u16string> out;
        for (const auto& row : t.rows)
            out.push_back(row.label);
        return out;
    };
    auto texts = [](std::initializer_list<int> ids) {
        std::vector<std::u16string> out;
        for (int id : ids)
            out.push_back(CStr(id).Text());
        return out;
    };
    // Whole label lists are compared, so a row that is added, dropped or moved fails the test.
    EXPECT_EQ(labels(tables[0]), texts({7591, 6995, 6996, 7602, 7603, 7000}));
    // The subset's seal row asks option 1039, the data's the tube type (2).
    EXPECT_EQ(tables[0].rows.back().value, CStr(7606).Text());
    EXPECT_EQ(tables[1].title, CStr(6961).Text());
    EXPECT_EQ(tables[1].rows.back().value, CStr(7606).Text());
    // For this type rows 7590 and 7601 stand where 6995 and 6996 stood, and the seal row 7000 is
    // gone.
    EXPECT_EQ(labels(tables[2]), texts({7591, 7590, 7601, 7602, 7603}));
    EXPECT_EQ(tables[2].rows[1].value, CStr(7593).Text());
}

TEST_F(Parts, DamagedTubeRecordsFailWholeAndLeaveTheDefaults)
{
    // The seed is fixed, so each run damages the same bytes and a failing round can be repeated.
    std::mt19937 random(61);
    TestDocument document{{}};
    CSampleTubeData data(&document);
    data.name = CStr(u"Tube 1");
    // The stem size and the name differ from their defaults, 1 and text 6961, so fields left over
    // from a half-finished read would be noticed.
    data.stemSize = 2;
    data.hasSystemData = 1;
    data.systemData.warmVolumes[1] = DSampleTubeVolume(3.5);
    const std::string bytes = Bytes(data);
    // Every proper prefix is tried, from the empty string up to one byte short of the whole
    // record.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        CSampleTubeData back(&document);
        EXPECT_FALSE(ReadAll(back, bytes.substr(0, cut))) << cut;
        // At later cuts the stem size and the name had already been available in full. They must
        // still be back at their defaults, so a failed read may not leave part of a record behind.
        EXPECT_EQ(back.stemSize, 1) << cut;
        EXPECT_EQ(back.name.Text(), CStr(6961).Text()) << cut;
    }
    // Damage may be accepted or refused, and both are fine. What an accepted record must keep is a
    // stem size usable as an index and a stream size equal to what is written.
    for (int round = 0; round < 20000; ++round) {
        std::string damaged = bytes;
        for (int k = 0; k < 3; ++k)
            damaged[random() % damaged.size()] = char(random());
        CSampleTubeData back(&document);
        if (ReadAll(back, damaged)) {
            EXPECT_LE(back.stemSize, 2);
            EXPECT_EQ(Bytes(back).size(), back.GetStreamSize());
        }
    }
}

// --- collected free space -------------------------------------------------------------

namespace {
// A free-space record of a version with the given kind and port volume.
std::string FreeSpaceRecord(uint8_t version, uint16_t kind, double port, double entered = 1.0)
{
    // A default part lends its tube and its quasi table, written in their current versions. Only
    // the outer record is old, so the tests see the version steps of that record alone.
    CGasCollFreespace source;
    const std::string tube = Bytes(source.tubeRecord);
    const std::string quasi = Bytes(source.quasiTable);
    Record r;
    // In both pairs of free spaces the analysis value comes first and the ambient value second.
    // The non-ideality that version 3 added sits between the pairs, so a wrong version check would
    // shift all that follows.
    r.U8(version).F64(entered).F64(1.0);
    if (version >= 3)
        r.F64(6.2e-5);
    r.F64(20.0).F64(5.0).Raw(tube).Raw(quasi);
    // The kind is the first of seven words. Fields added by versions 2, 4 and 6 follow them in
    // that order, the last being the applyNonIdeality word.
    r.U16(kind).U16(1).U16(1).U16(0).U16(0).U16(0).U16(0);
    if (version >= 2)
        r.F64(0.5);
    if (version >= 4)
        r.F64(port);
    if (version >= 6)
        r.U16(1);
    return r.bytes;
}
} // namespace

TEST_F(Parts, FreeSpaceKindsOfOlderRecordsMoveUpByOne)
{
    TestDocument document{{}};
    // One part serves all rows, since each successful read replaces the kind. Up to version 6 a
    // stored 1 becomes 2 and 6 becomes 7, while 0 stays 0. From version 7 the number is taken as
    // stored.
    CGasCollFreespace part(&document);
    for (auto [version, stored, expected] :
         {std::tuple<uint8_t, uint16_t, uint16_t>{6, 1, 2}, {6, 0, 0}, {6, 6, 7}, {7, 1, 1}, {7, 3, 3}}) {
        ASSERT_TRUE(ReadAll(part, FreeSpaceRecord(version, stored, 0.0)));
        EXPECT_EQ(part.freespaceType, expected) << int(version) << " " << stored;
    }
}

TEST_F(Parts, AVersionFourPortVolumeIsCorrectedAndTakenOffTheFreeSpaces)
{
    // In version 4 the port volume is taken off the free spaces after its own correction. With
    // option 7182, 3.0 becomes 0.23 and 6 becomes 5.77. Without the option 3.0 stays, giving 6 - 3
    // = 3 and 20 - 3 = 17. Version 5 stores the port volume as it is and takes nothing off.
    struct Case {
        std::initializer_list<int32_t> options;
        uint8_t version;
        double port;
        double entered;
        double expectedPort;
        double expectedEntered;
        double expectedMeasured;
    } cases[] = {
        {{7182}, 4, 3.0, 6.0, 0.23, 6.0 - 0.23, 20.0 - 0.23},
        {{7182}, 4, 3.0, 1.0, 0.23, 1.0, 20.0 - 0.23},  // the default entered value stays
        {{7182}, 4, 0.0, 6.0, 0.0, 6.0, 20.0},
        {{}, 4, 3.0, 6.0, 3.0, 3.0, 17.0},
        {{7182}, 3, 3.0, 6.0, 0.0, 6.0, 20.0},  // no port volume before version 4
        {{7182}, 5, 3.0, 6.0, 3.0, 6.0, 20.0},
    };
    for (const Case& c : cases) {
        TestDocument document{c.options};
        CGasCollFreespace part(&document);
        ASSERT_TRUE(ReadAll(part, FreeSpaceRecord(c.version, 0, c.port, c.entered)));
        EXPECT_NEAR(part.portVolume.GetValue(), c.expectedPort, 1e-12) << int(c.version);
        EXPECT_NEAR(part.enteredAnalysisFreeSpace.GetValue(), c.expectedEntered, 1e-12) << int(c.version);
        EXPECT_NEAR(part.measuredAnalysisFreeSpace.GetValue(), c.expectedMeasured, 1e-12) << int(c.version);
    }
}

TEST_F(Parts, ApplyingNonIdealityComesFromTheOptionBeforeVersionSix)
{
    TestDocument with{{7181}};
    CGasCollFreespace part(&with);
    std::string v5 = FreeSpaceRecord(5, 0, 0.0);
    v5 += std::string(2, '\0');  // a word that a version-5 record of another type does not hold
    // If version 5 took a word here, the two zero bytes would give 0. The result of 1 shows that
    // option 7181 decides.
    ASSERT_TRUE(ReadAll(part, v5));
    EXPECT_EQ(part.applyNonIdeality, 1);
    TestDocument without{{}};
    CGasCollFreespace other(&without);
    // This document lacks the option, so the 1 can only come from the word stored in the version 6
    // record.
    ASSERT_TRUE(ReadAll(other, FreeSpaceRecord(6, 0, 0.0)));
    EXPECT_EQ(other.applyNonIdeality, 1);
}

TEST_F(Parts, FreeSpaceObjectsOfEachKind)
{
    CGasCollFreespace part;
    // Four different values make it plain which pair a kind picks: 15 and 45 are entered, 16 and
    // 46 measured.
    part.enteredAmbientFreeSpace = DFreespaceVolume(15.0);
    part.enteredAnalysisFreeSpace = DFreespaceVolume(45.0);
    part.measuredAmbientFreeSpace = DFreespaceVolume(16.0);
    part.measuredAnalysisFreeSpace = DFreespaceVolume(46.0);
    part.portVolume = DPortVolume(0.5);
    const CChemiTemperatureInfo temperatures(77.35, 298.0);
    // Kinds 0, 1 and 6 take the measured pair and kinds 2 and 3 the entered pair. Kinds 7 and 9
    // give zeros, but still an object rather than null.
    struct Case {
        uint16_t kind;
        double warm;
        double cold;
    } cases[] = {{0, 16, 46}, {1, 16, 46}, {6, 16, 46}, {2, 15, 45}, {3, 15, 45}, {7, 0, 0}, {9, 0, 0}};
    for (const Case& c : cases) {
        auto source = part.MakeFreeSpaceSource(c.kind, 1.0, 2.0, 0.01, temperatures);
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->GetValue(false), c.warm) << c.kind;
        EXPECT_EQ(source->GetColdValue(false), c.cold) << c.kind;
        // Passing true adds the port volume of 0.5, also on top of the zeros of kinds 7 and 9.
        EXPECT_EQ(source->GetValue(true), c.warm + 0.5) << c.kind;
        EXPECT_EQ(source->GetFactor(), 0.01);
    }
    // Without a tube the entered free spaces stand for every kind but 5.
    for (uint16_t kind : {0, 1, 2, 3, 4, 6, 7}) {
        part.freespaceType = kind;
        // GetFreeSpace does not follow MakeFreeSpaceSource here: kinds 0, 1 and 6 give the entered
        // values although measured ones are held.
        const CFreeSpace f = part.GetFreeSpace(1.0, 2.0, 0.01, temperatures, false);
        EXPECT_EQ(f.GetValue(false), 15.0) << kind;
        EXPECT_EQ(f.GetColdValue(false), 45.0) << kind;
    }
    part.freespaceType = CGasCollFreespace::FromBlank;
    part.blankColdFreeSpace = 50.0;
    const CFreeSpace blank = part.GetFreeSpace(1.0, 2.0, 0.01, temperatures, false);
    EXPECT_EQ(blank.GetValue(false), 0.0);
    // The sample volume is mass over density, 1 / 2 = 0.5. At 77.35 K it displaces 0.5 * K /
    // 77.35, about 1.766, so 50 becomes about 48.234.
    EXPECT_NEAR(blank.GetColdValue(false), 50.0 - 0.5 * K / 77.35, 1e-12);
    double ambient = -1, analysis = -1;
    // Both outputs start at -1, so an output that was never written could not pass for a result.
    // The exact comparison that follows demands the same arithmetic, not merely a close one.
    FreeSpaceLessSample(ambient, analysis, 1.0, 2.0, 77.35, 50.0);
    EXPECT_EQ(blank.GetColdValue(false), analysis);
}

TEST_F(Parts, FreeSpacesFromTheTubeAndAnAnalysisTemperatureOfZero)
{
    CSampleTubeData tube;
    tube.tubeType = CSampleTubeData::Tube7600;
    tube.stemSize = 0;
    CGasCollFreespace part;
    // The part keeps a reference to this tube: the later changes to its type and non-ideality
    // factor take effect without a second call. The tube must therefore outlive its use, and it is
    // declared before the part.
    part.SetSampleTube(&tube);
    part.freespaceType = CGasCollFreespace::FromTube;
    const double vc = tube.GetColdZoneVolume(), vw = tube.GetWarmZoneVolume();
    const CFreeSpace f = part.GetFreeSpace(2.0, 4.0, 0, CChemiTemperatureInfo(77.0, 298.0), false);
    // The cold zone loses the sample volume, 2 / 4 = 0.5, and is scaled to the analysis
    // temperature, while the warm zone is scaled to 298 K. For the ambient value both zones are
    // scaled to 298 K.
    EXPECT_NEAR(f.GetColdValue(false), (vc - 0.5) * K / 77.0 + vw * K / 298.0, 1e-12);
    EXPECT_NEAR(f.GetValue(false), (vc - 0.5) * K / 298.0 + vw * K / 298.0, 1e-12);
    // The one copy of the tube formula, to the last bit.
    double ambient = -1, analysis = -1;
    // The warm zone volume is passed before the cold one. Both are doubles, so a swap would
    // compile.
    FreeSpaceFromTubeVolumes(ambient, analysis, vw, vc, 0.5, 77.0);
    EXPECT_EQ(f.GetValue(false), ambient);
    EXPECT_EQ(f.GetColdValue(false), analysis);
    // 0 K gives zero free spaces rather than a division by zero.
    for (uint16_t type : {0, 1, 2}) {
        tube.tubeType = type;
        const CFreeSpace zero = part.GetFreeSpace(2.0, 4.0, 0, CChemiTemperatureInfo(0.0, 298.0), false);
        EXPECT_EQ(zero.GetValue(false), 0.0) << type;
        EXPECT_EQ(zero.GetColdValue(false), 0.0) << type;
    }
    tube.tubeType = CSampleTubeData::Tube7310;
    // The factor of the tube applies while the free space comes from the tube. With the entered
    // kind the part falls back on its own non-ideality.
    tube.nonIdealityFactor = DNonIdeality(3e-5);
    EXPECT_EQ(part.GetNonIdeality(), 3e-5);
    part.freespaceType = CGasCollFreespace::Entered;
    EXPECT_EQ(part.GetNonIdeality(), part.nonIdeality.GetValue());
}

TEST_F(Parts, QuasiCorrectionFollowsTheReferencePointsOfTheTable)
{
    CGasCollFreespace part;
    part.freespaceType = CGasCollFreespace::Quasi;
    part.enteredAmbientFreeSpace = DFreespaceVolume(14.0);
    part.enteredAnalysisFreeSpace = DFreespaceVolume(42.0);
    part.portVolume = DPortVolume(0.25);
    // With this set, the reference free spaces come from the recorded tube in the part, not from a
    // tube given by SetSampleTube.
    part.useTubeRecord = 1;
    part.quasiTable.SetSize(2);
    // The arguments are the dosed amount, the pressure and the time in minutes.
    part.quasiTable[0] = CQuasiBrevikPoint(3.0, 100.0, 0);
    part.quasiTable[1] = CQuasiBrevikPoint(5.0, 300.0, 2);
    const CChemiTemperatureInfo T(77.35, 298.0);
    const double m = 0.5, rho = 2.0, f = 0.0075, D = 6e-5, E = 0.01;
    DoubleArray amounts, pressures, out;
    const double a[3] = {10.0, 20.0, 30.0}, p[3] = {50.0, 150.0, 400.0};
    // 59,999 ms is still minute 0; 60,000 is minute 1, whose point is the second.
    const std::vector<uint32_t> times = {59999, 60000, 600000};
    for (int i = 0; i < 3; ++i) {
        amounts.Append(a[i]);
        pressures.Append(p[i]);
    }
    part.QuasiCorrection(out, amounts, pressures, times, m, rho, f, T, D, E);
    ASSERT_EQ(out.GetCount(), 3u);
    // The formula, computed here on its own.
    auto gas = [&](double warm, double cold, double P) {
        const double t = 77.35;
        // The cold part of the free space follows from the difference between cold and warm,
        // limited to 0 up to cold. For 14.25 and 42.25 it is 28 / (1 - 77.35 / 298), about 37.8,
        // so the upper limit does not apply.
        const double fs0 = std::min(cold, (cold - warm) / (1 - t / 298.0));
        const double fs = fs0 < 0 ? 0 : fs0;
        // The cold part carries the non-ideality term, which grows with the square of the
        // pressure. Multiplying and dividing by K cancel apart from rounding, which the tolerance
        // of 1e-9 allows for.
        return P / K * (fs * P * D * (1 - E) + (cold - fs * f)) * K / 760.0;
    };
    const double vc = part.tubeRecord.GetColdZoneVolume(), vw = part.tubeRecord.GetWarmZoneVolume();
    const double refCold = vc * K / 77.35 + vw * K / 298.0 + 0.25;
    // The cold zone volume is scaled to the analysis temperature and from there to 298 K, which
    // equals vc * K / 298 up to rounding. The port volume is added to both reference values.
    const double refWarm = (vc * K / 77.35) * 77.35 / 298.0 + vw * K / 298.0 + 0.25;
    // These are the points expected per reading. Minute 0 matches the first point. Minute 1 takes
    // the next later one, at minute 2. Minute 10 lies past the end and keeps the last.
    const double pq[3] = {100.0, 300.0, 300.0}, aq[3] = {3.0, 5.0, 5.0};
    for (int i = 0; i < 3; ++i) {
        const double nFree = gas(14.25, 42.25, p[i]);
        const double nRef = gas(refWarm, refCold, pq[i]);
        // Scales the reference excess from the pressure of the table point to that of the reading,
        // with the non-ideality included. For the first reading it is 50.15 / 100.6, about 0.4985.
        const double ratio = ((p[i] * D + 1) * p[i]) / ((pq[i] * D + 1) * pq[i]);
        EXPECT_NEAR(out[i], (a[i] - ((aq[i] - nRef) * ratio + nFree)) / m, 1e-9) << i;
    }
    // A mass of 0 or a reference pressure of 0 corrects nothing.
    part.QuasiCorrection(out, amounts, pressures, times, 0.0, rho, f, T, D, E);
    // The array held three results from the call before, so it must be emptied and not just left
    // alone.
    EXPECT_EQ(out.GetCount(), 0u);
    // Only the first point loses its pressure, and the other two readings do not use that point.
    // Still the whole result is empty: there is no partial correction.
    part.quasiTable[0].pressure = 0.0;
    part.QuasiCorrection(out, amounts, pressures, times, m, rho, f, T, D, E);
    EXPECT_EQ(out.GetCount(), 0u);
    // Another kind or an empty table: nothing either.
    part.quasiTable[0].pressure = 100.0;
    // The pressure is back at 100, so the kind is the only reason left for an empty result.
    part.freespaceType = CGasCollFreespace::Entered;
    part.QuasiCorrection(out, amounts, pressures, times, m, rho, f, T, D, E);
    EXPECT_EQ(out.GetCount(), 0u);
}

TEST_F(Parts, TheQuasiTableLooksUpItsPointsByMinutes)
{
    CQuasiBrevikTable table;
    // An empty table answers 0 and does not fail. QuasiCorrection treats a reference pressure of 0
    // as a reason to correct nothing.
    EXPECT_EQ(table.PressureAtTime(0), 0.0);
    EXPECT_EQ(table.DoseAmountAtTime(5), 0.0);
    table.SetSize(2);
    table[0] = CQuasiBrevikPoint(1.0, 100.0, 0);
    table[1] = CQuasiBrevikPoint(2.0, 200.0, 10);
    EXPECT_EQ(table.PressureAtTime(0), 100.0);
    // The table steps to the first point at or after the minute and does not interpolate: minute 1
    // gives 200, not 110. Past the last point, its value stays.
    EXPECT_EQ(table.PressureAtTime(1), 200.0);
    EXPECT_EQ(table.PressureAtTime(30), 200.0);
}

TEST_F(Parts, TakingTheConditionsSetsTheEnteredAndForKindOneTheMeasuredFreeSpaces)
{
    TestDocument withPort{{7182}};
    CGasCollFreespace part(&withPort);
    // The arguments are the kind, the analysis and ambient free spaces, the flag for applying
    // non-ideality, the non-ideality and the port volume. With option 7182 the port volume of 3.0
    // is stored as 0.23.
    part.InitFromConditions(1, 40.0, 12.0, true, 5e-5, 3.0);
    EXPECT_EQ(part.freespaceType, 1);
    EXPECT_EQ(part.enteredAnalysisFreeSpace.GetValue(), 40.0);
    EXPECT_EQ(part.measuredAmbientFreeSpace.GetValue(), 12.0);
    EXPECT_EQ(part.applyNonIdeality, 1);
    EXPECT_NEAR(part.portVolume.GetValue(), 0.23, 1e-12);
    TestDocument without{{}};
    CGasCollFreespace other(&without);
    // Without option 7182 the port volume passed in is ignored, so this 0.5 has to survive the
    // call.
    other.portVolume = DPortVolume(0.5);
    other.InitFromConditions(2, 40.0, 12.0, false, 5e-5, 3.0);
    EXPECT_EQ(other.portVolume.GetValue(), 0.5);
    // Kind 2 sets the entered values only, so the measured one is still its default of 1.0.
    EXPECT_EQ(other.measuredAmbientFreeSpace.GetValue(), 1.0);
}

TEST_F(Parts, FreeSpaceImportsOfTheOlderRecords)
{
    LegacyBlock r;
    r.F32(0xC5, 0.125f);
    r.F32(0x6C1, 0.0625f);
    r.U8(0x2AD, 1);
    // The stored floats are scaled by K on import. Both factors are powers of two, so the products
    // are exact and can be compared without a tolerance.
    const double cold = double(0.125f * float(K)), warm = double(0.0625f * float(K));
    CGasCollFreespace part;
    // Three quasi points and a port volume are left in the part to show that the import clears
    // what the legacy record does not have.
    part.quasiTable.SetSize(3);
    part.portVolume = DPortVolume(1.0);
    part.ImportSk(r.View());
    EXPECT_EQ(part.measuredAnalysisFreeSpace.GetValue(), cold);
    EXPECT_EQ(part.quasiTable.GetCount(), 0);
    EXPECT_EQ(part.portVolume.GetValue(), 0.0);
    part.ImportSm(r.View());
    EXPECT_EQ(part.measuredAmbientFreeSpace.GetValue(), warm);
    EXPECT_EQ(part.freespaceType, 0);
    // Byte 0x2AD decides between the kinds: 1 gave kind 0 above, while 0 gives kind 2 and marks
    // the measured analysis value as not valid.
    r.U8(0x2AD, 0);
    part.ImportSm(r.View());
    EXPECT_EQ(part.freespaceType, 2);
    EXPECT_EQ(part.measuredAnalysisValid, 0);
    // With 4 in the first byte ImportSi leaves the measured value alone. The float at 0xC5 is
    // still in the record, so a value other than 9.0 would mean that it had been taken.
    r.U8(0, 4);
    part.measuredAnalysisFreeSpace = DFreespaceVolume(9.0);
    part.ImportSi(r.View());
    EXPECT_EQ(part.measuredAnalysisValid, 0);
    EXPECT_EQ(part.measuredAnalysisFreeSpace.GetValue(), 9.0);

    // This record is longer than the 3072 bytes of the others, so its view is given the size
    // explicitly.
    std::vector<uint8_t> mgd(19604, 0);
    const float value = 0.5f, blank = 33.0f;
    std::memcpy(mgd.data() + 0x2194, &value, 4);
    std::memcpy(mgd.data() + 0x20D6, &blank, 4);
    mgd[0x104] = 1;
    part.freespaceType = 4;
    part.ImportMgd(CLegacyRecordView(mgd.data(), mgd.size()));
    // The stored 0.5 is multiplied by 760, giving 380, whereas the blank free space of 33 is taken
    // unchanged.
    EXPECT_EQ(part.measuredAnalysisFreeSpace.GetValue(), 380.0);
    EXPECT_EQ(part.blankColdFreeSpace, 33.0);
    // The kind set before the import is kept, unlike with ImportSm, which sets it from a byte of
    // the record.
    EXPECT_EQ(part.freespaceType, 4);
}

TEST_F(Parts, FreeSpaceXmlReportsTheEnteredValuesUnderTheMeasuredKeysWhenNoneWasMeasured)
{
    CGasCollFreespace part;
    part.enteredAmbientFreeSpace = DFreespaceVolume(11.0);
    // 99 must not appear in the export. No measurement is marked valid on this part, so the
    // entered 11 is written under both keys.
    part.measuredAmbientFreeSpace = DFreespaceVolume(99.0);
    part.freespaceType = 6;
    pugi::xml_document doc;
    pugi::xml_node info = doc.append_child("sampleInformation");
    part.WriteParameterXml(info);
    EXPECT_STREQ(info.child("measuredAmbientFreeSpace").child("value").text().get(), "11");
    EXPECT_STREQ(info.child("enteredAmbientFreeSpace").child("value").text().get(), "11");
    pugi::xml_node list = info.find_child_by_attribute("selectList", "id", "freespaceType");
    ASSERT_TRUE(list);
    // The selected item still says "measured" for kind 6, so the list by itself does not tell
    // where the exported values came from.
    EXPECT_STREQ(list.find_child_by_attribute("item", "selected", "true").attribute("id").value(), "measured");
}

TEST_F(Parts, FreeSpaceTablesListTheQuasiPointsAndTheRecordedTube)
{
    CGasCollFreespace part;
    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"Collected"));
    part.AddTablesToReport(report, model, nullptr, true);
    // An empty quasi table adds no table of its own, which leaves only the recorded tube.
    ASSERT_EQ(chemitest::TablesOf(*report).size(), 1u);
    part.quasiTable.SetSize(2);
    // A second report keeps its tables apart from those of the first, so the count of 2 belongs to
    // this call alone.
    CReportTypeData* second = model.AddReport(CStr(u"Second"));
    part.AddTablesToReport(second, model, nullptr, true);
    const auto tables = chemitest::TablesOf(*second);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].title, CStr(7129).Text());
    EXPECT_EQ(tables[1].title, CStr(6961).Text());
}

TEST_F(Parts, FreeSpaceRecordsSurviveEveryTruncationAndRandomDamage)
{
    std::mt19937 random(6106);
    TestDocument document{{7182}};
    CGasCollFreespace part(&document);
    part.freespaceType = 3;
    part.quasiTable.SetSize(4);
    part.tubeRecord.name = CStr(u"recorded");
    const std::string bytes = Bytes(part);
    ASSERT_EQ(bytes.size(), part.GetStreamSize());
    CGasCollFreespace back(&document);
    ASSERT_TRUE(ReadAll(back, bytes));
    // Writing again must give the same bytes, so no field may be changed by a read of the current
    // version, even with option 7182 set.
    EXPECT_EQ(Bytes(back), bytes);
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        CGasCollFreespace cutBack(&document);
        // Kind 5 is neither the stored 3 nor the default 2. Ending at 2 shows that a failed read
        // restores the defaults and does not keep what was held.
        cutBack.freespaceType = 5;
        EXPECT_FALSE(ReadAll(cutBack, bytes.substr(0, cut))) << cut;
        EXPECT_EQ(cutBack.freespaceType, 2) << cut;  // the defaults
    }
    for (int round = 0; round < 20000; ++round) {
        std::string damaged = bytes;
        damaged[random() % damaged.size()] = char(random());
        CGasCollFreespace any(&document);
        if (ReadAll(any, damaged)) {
            // The tube nested in the part must have its stem size limited just like one read on
            // its own.
            EXPECT_LE(any.tubeRecord.stemSize, 2);
        }
    }
}

// --- collected Po and temperature -----------------------------------------------------

namespace {
std::string PoTableBytes(std::initializer_list<std::pair<double, uint16_t>> readings)
{
    // The readings go to index 0, 1 and so on in the order of the list, and an empty list gives
    // the bytes of an empty table.
    PoTable table;
    uint16_t i = 0;
    for (auto [po, minutes] : readings)
        table.SetAt(i++, po, minutes);
    return Bytes(table);
}

// A Po record of a version: the three leading doubles, the tables, the four
// words and what the version adds.
std::string PoRecord(uint8_t version, uint16_t poType, uint16_t temperatureType, double temperature = 77.0)
{
    Record r;
    // The third double is the entered temperature. Of the three tables that follow, the last is
    // the psat table, here with 500 and 510.
    r.U8(version).F64(750.0).F64(740.0).F64(temperature);
    r.Raw(PoTableBytes({{755.0, 1}})).Raw(PoTableBytes({})).Raw(PoTableBytes({{500.0, 2}, {510.0, 4}}));
    if (version >= 3)
        r.Raw(PoTableBytes({}));
    // The word added by version 2 sits between the older ones, before the temperature type, and
    // not at the end of the record.
    r.U16(poType).U16(1);
    if (version >= 2)
        r.U16(9);
    r.U16(temperatureType);
    if (version >= 4)
        r.F64(300.0);
    if (version >= 6)
        r.Raw(Bytes(CPsatVsTDC()));
    if (version >= 7)
        r.Raw(PoTableBytes({{600.0, 3}}));
    return r.bytes;
}
} // namespace

TEST_F(Parts, AVersionOnePoRecordFillsWhatLaterVersionsAdded)
{
    CGasCollPoAndT part;
    // The two fields set here fare differently. The relation of psat and T stays as held when the
    // record has none, while the time of the Po over the sample goes back to 0.
    part.psatVsT.AddPoint(600.0, 75.0);
    part.poOverSampleTime = 5;
    ASSERT_TRUE(ReadAll(part, PoRecord(1, 1, 0)));
    EXPECT_EQ(part.poOverSampleTime, 0);
    // This is 22 degrees Celsius in kelvin, 22 + double(273.15f), with the rounding of the float
    // included.
    EXPECT_EQ(part.ambientTemperature.GetValue(), 295.1499938964844);
    EXPECT_EQ(part.psatVsT.GetCount(), 1);
    EXPECT_EQ(part.eachPoTable.GetCount(), 0);
    ASSERT_EQ(part.overSourcePoTable.GetCount(), 2);
    EXPECT_EQ(part.overSourcePoTable[1].saturationPressure, 510.0);
    // A version 1 record has no table for the over-source readings, so they are filled from the
    // psat table.
    EXPECT_EQ(Bytes(part.overSourcePoTable), Bytes(part.psatTable));
}

TEST_F(Parts, PsatWithAnEnteredTemperatureBecomesCalculatedFromTBeforeVersionFive)
{
    // Kind 2 becomes 7 only if the version is below 5 and the temperature type is 0. The rows
    // change one condition at a time.
    struct Case {
        uint8_t version;
        uint16_t poType, temperatureType, expected;
    } cases[] = {{4, 2, 0, 7}, {5, 2, 0, 2}, {4, 2, 1, 2}, {7, 2, 0, 2}};
    for (const Case& c : cases) {
        CGasCollPoAndT part;
        ASSERT_TRUE(ReadAll(part, PoRecord(c.version, c.poType, c.temperatureType)));
        EXPECT_EQ(part.poType, c.expected) << int(c.version);
    }
    CGasCollPoAndT part;
    // A negative temperature of -5 is read as 0, not refused. The same record also checks that the
    // newer fields come from the record, such as 600 in its own over-source table instead of 500
    // from the psat table.
    ASSERT_TRUE(ReadAll(part, PoRecord(7, 0, 0, -5.0)));
    EXPECT_EQ(part.enteredTemperature.GetValue(), 0.0);
    EXPECT_EQ(part.poOverSampleTime, 9);
    EXPECT_EQ(part.ambientTemperature.GetValue(), 300.0);
    EXPECT_EQ(part.overSourcePoTable[0].saturationPressure, 600.0);
}

TEST_F(Parts, TheReadingsOfEachKind)
{
    CGasCollPoAndT part;
    part.enteredPo = DPoPress(760.0);
    part.intervalPoTable.SetAt(0, 750.0, 2);
    part.intervalPoTable.SetAt(1, 752.0, 4);
    part.poOverSample = DPoPress(745.0);
    part.poOverSampleTime = 3;
    // Times change from minutes to milliseconds, so 2 becomes 120000. Kinds 1 and 5 give the
    // interval readings and kind 3 the entered Po at time 0. Kind 4 gives the Po over the sample
    // if there is one, else the entered Po.
    struct Case {
        uint16_t kind;
        bool over;
        std::vector<double> values;
        std::vector<uint32_t> times;
    } cases[] = {{5, false, {750.0, 752.0}, {120000, 240000}}, {1, false, {750.0, 752.0}, {120000, 240000}},
                 {3, false, {760.0}, {0}},  {4, false, {760.0}, {0}},
                 {4, true, {745.0}, {180000}}, {0, false, {-1.0}, {7}},
                 {7, false, {-1.0}, {7}},   {9, false, {-1.0}, {7}}};
    for (const Case& c : cases) {
        part.poType = c.kind;
        part.havePoOverSample = c.over;
        DoubleArray values;
        // The -1 and the 7 are marks. Kinds 0, 7 and 9 leave both outputs untouched, so a caller
        // has to prepare them, while the other kinds replace the contents and do not append.
        values.Append(-1.0);
        std::vector<uint32_t> times = {7};
        part.GetPoReadings(values, times);
        std::vector<double> got;
        for (uint32_t i = 0; i < values.GetCount(); ++i)
            got.push_back(values[i]);
        EXPECT_EQ(got, c.values) << c.kind;
        EXPECT_EQ(times, c.times) << c.kind;
    }
}

TEST_F(Parts, ThePoSourceOfEachKindAndTemperatureSource)
{
    TestDocument document{{}};
    CGasCollPoAndT part(&document);
    part.enteredPo = DPoPress(758.0);
    part.enteredTemperature = DBathTemp(77.4);
    // 300 differs from the fixed 298 on purpose, so the checks show which of the two a document's
    // options select.
    part.ambientTemperature = DAmbientTemperature(300.0);
    part.eachPoTable.SetAt(0, 750.0, 0);
    part.eachPoTable.SetAt(1, 754.0, 10);
    // Measure and adjust without a Po over the sample: a plain measured source.
    part.poType = PoAndTDC::MeasureAndAdjust;
    // The source takes its readings from eachPoTable, whose mean is (750 + 754) / 2 = 752. The two
    // casts together tell a plain measured source from an adjusted one.
    auto source = part.MakePoSource();
    ASSERT_NE(dynamic_cast<CMeasuredPo*>(source.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CAdjustedPo*>(source.get()), nullptr);
    EXPECT_EQ(source->GetMeanPo(), 752.0);
    EXPECT_EQ(source->GetAnalysisTemperature(), 77.4);
    // Without option 1051 the ambient temperature is 298 K, in the XML too.
    EXPECT_EQ(source->GetAmbientTemperature(), 298.0);
    pugi::xml_document doc;
    pugi::xml_node info = doc.append_child("sampleInformation");
    part.WriteParameterXml(info);
    EXPECT_STREQ(info.child("ambientTemperature").child("value").text().get(), "298");
    pugi::xml_node list = info.find_child_by_attribute("selectList", "id", "PoType");
    // Measure and adjust is exported under the id "measureEach", and its readings are written with
    // elapsed times in minutes.
    EXPECT_STREQ(list.find_child_by_attribute("item", "selected", "true").attribute("id").value(), "measureEach");
    pugi::xml_node measured = info.find_child_by_attribute("data", "id", "measuredPsat");
    ASSERT_EQ(std::distance(measured.begin(), measured.end()), 2);
    EXPECT_STREQ(measured.last_child().child("elapsedTime").text().get(), "10");
    part.havePoOverSample = 1;
    // The object returned lives until the end of this statement, so the pointer from the cast must
    // not be kept.
    EXPECT_NE(dynamic_cast<CAdjustedPo*>(part.MakePoSource().get()), nullptr);
    // Calculated from T ignores the temperature type; with the relation of
    // the adsorptive the Po is its pressure at the entered temperature.
    CPsatVsT relation;
    relation.AddPoint(700.0, 77.0);
    relation.AddPoint(800.0, 78.0);
    part.SetSaturationFit(&relation);
    part.poType = PoAndTDC::CalculateFromT;
    // This type would otherwise derive the temperature from the Po. For kind CalculateFromT the
    // entered 77.4 has to remain in use.
    part.temperatureType = PoAndTDC::CalculatedFromPo;
    source = part.MakePoSource();
    ASSERT_NE(dynamic_cast<CPoFromT*>(source.get()), nullptr);
    EXPECT_EQ(source->GetAnalysisTemperature(), 77.4);
    // Entered Po with a temperature from the relation.
    part.poType = PoAndTDC::Enter;
    EXPECT_EQ(part.GetTemperatureSource(), 2);
    source = part.MakePoSource();
    double expected = 0;
    ASSERT_TRUE(relation.TemperatureAt(758.0, expected));
    EXPECT_EQ(source->GetAnalysisTemperature(), expected);
    // Without the relation no temperature can be derived from the Po, so the source falls back to
    // 0, although temperatureType has not changed.
    part.SetSaturationFit(nullptr);
    EXPECT_EQ(part.GetTemperatureSource(), 0);
    part.poType = 9;
    // An unknown kind gives null here, while MakeFreeSpaceSource returns an object of zeros for
    // one. A caller has to check this result before using it.
    EXPECT_EQ(part.MakePoSource(), nullptr);
    TestDocument withAmbient{{1051}};
    CGasCollPoAndT own(&withAmbient);
    own.ambientTemperature = DAmbientTemperature(300.0);
    EXPECT_EQ(own.MakePoSource()->GetAmbientTemperature(), 300.0);
}

TEST_F(Parts, TakingTheConditionsMovesIntervalReadingsToThePsatTable)
{
    TestDocument document{{}};
    CGasCollPoAndT part(&document);
    // This reading is moved and not copied: after the call the interval table is empty and the
    // psat table holds the 700.
    part.intervalPoTable.SetAt(0, 700.0, 1);
    PoAndTDC conditions;
    conditions.poSource = PoAndTDC::CalculateFromPsat;
    conditions.temperatureSource = PoAndTDC::CalculatedFromPo;
    conditions.bathTemperature = DBathTemp(87.0);
    part.InitFromConditions(conditions);
    EXPECT_EQ(part.intervalPoTable.GetCount(), 0);
    ASSERT_EQ(part.psatTable.GetCount(), 1);
    EXPECT_EQ(part.psatTable[0].saturationPressure, 700.0);
    EXPECT_EQ(part.enteredTemperature.GetValue(), 87.0);
    EXPECT_EQ(part.enteredPo.GetValue(), conditions.GetApplicablePo().GetValue());

    // Option 1029 rules out measuring at intervals, so a condition that asks for it ends as an
    // entered Po.
    TestDocument noInterval{{1029}};
    CGasCollPoAndT other(&noInterval);
    conditions.poSource = PoAndTDC::MeasureInterval;
    other.InitFromConditions(conditions);
    EXPECT_EQ(other.poType, PoAndTDC::Enter);
}

TEST_F(Parts, PoImportsTakeAtMostTheRecordsTwentyReadings)
{
    // The stored count is limited to 0..20. 25 gives 20, and -4, stored as 0xFFFC, must be
    // understood as a negative number and give none.
    struct Case {
        int16_t count;
        uint16_t expected;
    } cases[] = {{3, 3}, {20, 20}, {25, 20}, {-4, 0}, {0, 0}};
    for (const Case& c : cases) {
        // The SI and SK readings and the SM readings, each in a record of its own.
        LegacyBlock r, sm;
        r.U16(0xB86, uint16_t(c.count));
        sm.U16(0xB7D, uint16_t(c.count));
        for (int i = 0; i < 20; ++i) {
            // Twenty floats from 0xB88 end at 0xBD8, where the times begin, and twenty words from
            // there end at 0xC00, the end of the 3072-byte record. A 21st pressure would be read
            // from the times and a 21st time from beyond the record.
            r.F32(0xB88 + 4 * size_t(i), 700.0f + float(i));
            r.U16(0xBD8 + 2 * size_t(i), uint16_t(i * 5));
            sm.F32(0xB7F + 4 * size_t(i), 600.0f + float(i));
            sm.U16(0xBCF + 2 * size_t(i), uint16_t(i * 3));
        }
        CGasCollPoAndT part;
        part.ImportSi(r.View());
        EXPECT_EQ(part.intervalPoTable.GetCount(), c.expected) << c.count;
        EXPECT_EQ(part.poType, PoAndTDC::MeasureInterval);
        if (c.expected > 2) {
            EXPECT_EQ(part.intervalPoTable[2].saturationPressure, 702.0);
            EXPECT_EQ(part.intervalPoTable[2].elapsedTime, 10);
        }
        // The same part is imported into again, so the readings must be replaced: the time at
        // index 2 goes from 2 * 5 = 10 to 2 * 3 = 6.
        part.ImportSm(sm.View());
        EXPECT_EQ(part.intervalPoTable.GetCount(), c.expected) << c.count;
        if (c.expected > 2) {
            EXPECT_EQ(part.intervalPoTable[2].elapsedTime, 6);
        }
        part.ImportSk(r.View());
        EXPECT_EQ(part.poType, PoAndTDC::Enter);  // byte 0x2B6 is 0
        r.U8(0x2B6, 1);
        // Removes the readings of the earlier imports, so that the kind found next depends only on
        // this record's count.
        part.intervalPoTable.Clear();
        part.ImportSk(r.View());
        EXPECT_EQ(part.poType, c.expected > 0 ? PoAndTDC::MeasureInterval : PoAndTDC::Enter) << c.count;
        // With 4 in the first byte ImportSi takes no readings, although the count and the
        // pressures are still in the record, and the kind becomes the entered Po.
        r.U8(0, 4);
        part.ImportSi(r.View());
        EXPECT_EQ(part.intervalPoTable.GetCount(), 0);
        EXPECT_EQ(part.poType, PoAndTDC::Enter);
    }
}

TEST_F(Parts, PoReportListsTheSourceAndTheReadingsOfItsKind)
{
    TestDocument document{{1051}};
    CGasCollPoAndT part(&document);
    part.poType = PoAndTDC::MeasureInterval;
    part.intervalPoTable.SetAt(0, 750.0, 1);
    part.intervalPoTable.SetAt(1, 754.0, 2);
    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"Collected"));
    part.AddToReport(report, model, nullptr, true);
    const auto tables = chemitest::TablesOf(*report);
    ASSERT_EQ(tables.size(), 2u);
    ASSERT_EQ(tables[0].rows.size(), 5u);
    EXPECT_EQ(tables[0].rows[0].value, CStr(6330).Text());
    EXPECT_EQ(tables[0].rows[4].label, CStr(6252).Text());
    EXPECT_EQ(tables[1].title, CStr(6370).Text());
    // A kind outside the known range adds no table at all, not even the one that names the source.
    part.poType = 12;
    CReportTypeData* none = model.AddReport(CStr(u"None"));
    part.AddToReport(none, model, nullptr, true);
    EXPECT_TRUE(chemitest::TablesOf(*none).empty());
}

TEST_F(Parts, PoRecordsRoundTripAndSurviveEveryTruncationAndRandomDamage)
{
    std::mt19937 random(6105);
    CGasCollPoAndT part;
    // 41 is 1 version byte, three doubles, four words and the ambient temperature: 1 + 24 + 8 + 8.
    // Then come five empty tables of 15 bytes each and 5 bytes for an empty relation.
    EXPECT_EQ(Bytes(part).size(), 41u + 5 * 15u + 5u);
    part.poType = PoAndTDC::MeasureEach;
    // The first reading is placed at index 2, so the round trip also covers a table whose earlier
    // entries were never given values.
    part.eachPoTable.SetAt(2, 751.0, 7);
    part.psatVsT.AddPoint(600.0, 75.0);
    const std::string bytes = Bytes(part);
    ASSERT_EQ(bytes.size(), part.GetStreamSize());
    CGasCollPoAndT back;
    ASSERT_TRUE(ReadAll(back, bytes));
    EXPECT_EQ(Bytes(back), bytes);
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        CGasCollPoAndT cutBack;
        // 3 is neither the stored kind nor the default 0, so the check tells restored defaults
        // from held values.
        cutBack.poType = 3;
        EXPECT_FALSE(ReadAll(cutBack, bytes.substr(0, cut))) << cut;
        EXPECT_EQ(cutBack.poType, 0) << cut;
    }
    for (int round = 0; round < 20000; ++round) {
        std::string damaged = bytes;
        damaged[random() % damaged.size()] = char(random());
        CGasCollPoAndT any;
        if (ReadAll(any, damaged)) {
            // An accepted record may hold any kind number, and the calls that follow must cope
            // with it. Their results are not examined, and MakePoSource may return null.
            DoubleArray values;
            std::vector<uint32_t> times;
            any.GetPoReadings(values, times);
            any.MakePoSource();
        }
    }
}

TEST_F(Parts, TheCollectedPartsAreDescribed)
{
    // Both types are registered before anything is described or looked up by its type.
    CGasCollPoAndT::RegisterMeta();
    CGasCollFreespace::RegisterMeta();
    CGasCollPoAndT po;
    const NMeta::STypeValue poTree = NMeta::DescribeObject(&po);
    // The sum is checked and not the split, so a field may move between members and nested
    // objects, but one that is added or lost changes the number.
    EXPECT_EQ(poTree.members.size() + poTree.nested.size(), 14u);
    EXPECT_EQ(NMeta::CallLabel(NMeta::FindMetaType(typeid(CGasCollPoAndT)).label).Text(), CStr(8680).Text());
    CGasCollFreespace free;
    const NMeta::STypeValue freeTree = NMeta::DescribeObject(&free);
    EXPECT_EQ(freeTree.members.size() + freeTree.nested.size(), 17u);
    CSampleTubeData tube;
    const NMeta::STypeValue tubeTree = NMeta::DescribeObject(&tube);
    EXPECT_EQ(tubeTree.members.size() + tubeTree.nested.size(), 12u);
}

} // namespace collected_parts_test
