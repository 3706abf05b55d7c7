// The degas conditions: their record in every version, the single-step
// conversion, the layout the instrument family gives, the report, and the
// conditions file as a root and as a child of a document.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "chemisorption/tests/ChemiTestSupport.h"
#include "files/CFileManager.h"
#include "files/CSubsetFile.h"
#include "foundation/CBaseUnits.h"
#include "foundation/NMeta.h"
#include "gasads/conditions/CDegasCond.h"
#include "platform/os/TestFolder.h"
#include "reports/CReportModel.h"
#include "reports/CReportTypeData.h"

namespace degas_cond_test {

namespace {

using chemitest::Bytes;
using chemitest::ReadBytes;
using chemitest::Record;
using chemitest::TestDocument;

// Taking the bytes from CStr's own Write keeps the expected records in step with the string layout
// the library produces, so no test spells out that layout by hand.
std::string StringRecord(const char16_t* text)
{
    std::ostringstream out(std::ios::binary);
    CStr(text).Write(out);
    return out.str();
}

// A step table record of the given steps (soak temperature, soak time).
std::string TableRecord(std::initializer_list<std::pair<double, uint16_t>> steps, int16_t type = 0)
{
    // The type goes to the table itself, apart from the type that FixedFields writes after it. A
    // record built from both helpers therefore carries two types, and Version7 gives 1 for each.
    CDegasTable table(type);
    for (const auto& [temp, time] : steps) {
        CDegasTableEntry e;
        e.m_soakTemp = DSoakTemp(temp);
        e.m_soakTime = UISoakTime(time);
        // Inserting at the current count appends, so the entries keep the order of the list.
        // Fields other than temperature and time stay as the entry's constructor leaves them.
        table.InsertEntry(e, table.GetCount());
    }
    return Bytes(table);
}

// The fixed fields of versions 3 and later, up to the backfill flag.
Record& FixedFields(Record& r, int16_t type, double vacuum)
{
    // The order here is the record's order: type, four evacuation values, vacuum level, evacuation
    // time, heating rate and target, soak time, hold pressure, backfill flag. The values differ
    // from one another, so two fields read in swapped places would fail ExpectVersion7Values. The
    // soak time is 16 bits wide between doubles; writing it in another width would shift
    // everything after it.
    r.I16(type).F64(2.5).F64(150).F64(20).F64(10).F64(vacuum).F64(45).F64(7.5).F64(200.0).U16(90).F64(500).I16(1);
    return r;
}

// A version-7 record of type 1, two steps and backfill type 1.
std::string Version7()
{
    Record r;
    r.U8(7).Raw(StringRecord(u"Pd 300 C")).Raw(TableRecord({{120, 30}, {300, 120}}, 1));
    // The last I16 is the backfill type, which follows the flag that FixedFields ends with.
    // FixedFields returns the record by reference, so trailing values can be chained on.
    FixedFields(r, 1, 0.002).I16(1);
    return r.bytes;
}

// States what Version7 holds, so the two must be changed together. It serves for a direct read, a
// copy, a root file and a child of a document.
void ExpectVersion7Values(const CDegasCond& c)
{
    EXPECT_EQ(c.m_description.ToUtf8(), "Pd 300 C");
    EXPECT_EQ(c.m_degasType, 1);
    // The step getters below index entries 0 and 1, so a wrong count has to stop here. The ASSERT
    // returns from this helper only; the calling test goes on.
    ASSERT_EQ(c.GetStepTable().GetCount(), 2);
    EXPECT_DOUBLE_EQ(c.GetStepSoakTemp(1).GetValue(), 300.0);
    EXPECT_EQ(c.GetStepSoakTime(0).GetValue(), 30);
    EXPECT_DOUBLE_EQ(c.m_evacRampRate.GetValue(), 2.5);
    EXPECT_DOUBLE_EQ(c.m_evacTargetTemp.GetValue(), 150.0);
    EXPECT_DOUBLE_EQ(c.m_evacRate.GetValue(), 20.0);
    EXPECT_DOUBLE_EQ(c.m_unrestrictedEvac.GetValue(), 10.0);
    EXPECT_DOUBLE_EQ(c.m_vacuumLevel.GetValue(), 0.002);
    EXPECT_DOUBLE_EQ(c.m_evacTime.GetValue(), 45.0);
    EXPECT_DOUBLE_EQ(c.m_heatRampRate.GetValue(), 7.5);
    EXPECT_DOUBLE_EQ(c.m_heatTargetTemp.GetValue(), 200.0);
    EXPECT_EQ(c.m_soakTime.GetValue(), 90);
    EXPECT_DOUBLE_EQ(c.m_holdPressure.GetValue(), 500.0);
    EXPECT_EQ(c.m_backfill, 1);
    EXPECT_EQ(c.m_backfillType, 1);
}

// A root document that holds degas conditions as a child.
class Document : public CCoordSubset {
public:
    Document(Hub* hub, const CFileSpec& file) : CCoordSubset(hub, file, 4, 0)
    {
        // Called in this constructor's body, where virtual calls already reach the overrides
        // below. The parent is attached before the child is built on it.
        AttachAndRead();
        degas = std::make_unique<CDegasCond>(this);
    }
    uint16_t GetSubsetId() const override { return 3999; }
    void SetDefaults() override {}
    uint32_t GetStreamSize() const override { return 1; }
    bool ReadBody(std::istream&) override { return true; }
    bool WriteBody(std::ostream&) const override { return true; }
    int WriteToFile(CSubsetFile* file) override
    {
        const int own = CCoordSubset::WriteToFile(file);
        // The child stands on the left of the &&, so it is written even when the document's own
        // write returned 0. The result is 1 only if both succeeded.
        return degas->WriteToFile(file) && own ? 1 : 0;
    }
    std::unique_ptr<CDegasCond> degas;
};

// The manager is registered as a global pointer in SetUp and cleared in TearDown, which runs
// before the fixture's members are destroyed, so the pointer does not outlive it. The folder is
// declared first and thus destroyed last, after the manager and the document. The plain document
// has an empty option list.
struct DegasCond : ::testing::Test {
    void SetUp() override
    {
        chemitest::UseResourceTexts();
        CFileManager::SetApp(&manager);
    }
    void TearDown() override { CFileManager::SetApp(nullptr); }
    OsTempFolder folder;
    CFileManager manager{CStr(u"7310Chemi"), 1};
    TestDocument plain{{}};
};

// Temperatures shown in Celsius while it lasts.
struct ShowCelsius {
    // This initialiser runs before the constructor body changes the unit, so it holds the earlier
    // unit for the destructor to restore. Moving the read after the change would leave Celsius set
    // for later tests.
    uint16_t saved = GetBaseUnits().GetCurrentUnit(AbsTemp_T::Instance());
    ShowCelsius() { GetBaseUnits().SetCurrentUnit(AbsTemp_T::Instance(), 53); }
    ~ShowCelsius() { GetBaseUnits().SetCurrentUnit(AbsTemp_T::Instance(), saved); }
};

} // namespace

TEST_F(DegasCond, AVersion7RecordReadsEveryFieldAndIsWrittenBackByteForByte)
{
    CDegasCond cond(&plain);
    ASSERT_TRUE(ReadBytes(cond, Version7()));
    ExpectVersion7Values(cond);
    EXPECT_EQ(Bytes(cond), Version7());
    EXPECT_EQ(cond.GetStreamSize(), Version7().size());
    EXPECT_EQ(cond.GetName().ToUtf8(), "Pd 300 C");

    // The copy is given an id of its own to show that CopyFrom takes over the values but leaves
    // the target's subset id alone.
    CDegasCond copy(&plain, 4725);
    copy.CopyFrom(cond);
    ExpectVersion7Values(copy);
    EXPECT_EQ(copy.GetSubsetId(), 4725);
}

TEST_F(DegasCond, ANewObjectAndItsDefaults)
{
    CDegasCond cond(&plain);
    // Construction alone leaves the description empty, the backfill off and no steps; the single
    // step and the other defaults come from SetDefaults.
    EXPECT_TRUE(cond.m_description.IsEmpty());
    EXPECT_EQ(cond.m_backfill, 0);
    EXPECT_EQ(cond.GetStepTable().GetCount(), 0);
    cond.SetDefaults();
    EXPECT_EQ(cond.m_description, CStr(8323));
    EXPECT_EQ(cond.m_backfill, 1);
    EXPECT_EQ(cond.GetStepTable().GetCount(), 1);
    EXPECT_DOUBLE_EQ(cond.m_vacuumLevel.GetValue(), 0.01);
    EXPECT_DOUBLE_EQ(cond.m_holdPressure.GetValue(), 100.0);
    // Writes are version 7 and as long as the size says.
    const std::string bytes = Bytes(cond);
    EXPECT_EQ(uint8_t(bytes[0]), 7);
    EXPECT_EQ(bytes.size(), cond.GetStreamSize());
}

TEST_F(DegasCond, OlderVersionsReadAsTheirRecordsSay)
{
    std::string narrow = "Old conditions";
    // Narrow text takes a fixed 51 bytes: the 14 characters of "Old conditions" and 37 zero bytes.
    // The string must be resized, because the table record starts right after the field.
    narrow.resize(51, '\0');
    const std::string table = TableRecord({{100, 10}});
    // Version 3: narrow text, the vacuum level in the unit a thousand times
    // smaller, no backfill type.
    Record v3;
    // A stored level of 10.0 has to come out as 10.0 / 1000 = 0.01, the same level the version 6
    // record stores directly.
    FixedFields(v3.U8(3).Raw(narrow).Raw(table), 2, 10.0);
    // Version 6: the vacuum level in its own unit and two trailing values.
    Record v6;
    FixedFields(v6.U8(6).Raw(StringRecord(u"Six")).Raw(table), 3, 0.01).I16(1).I16(77).I16(88);
    Record v2;
    v2.U8(2).Raw(narrow).Raw(table);

    CDegasCond cond(&plain);
    // Set to 1 beforehand so that the 0 expected after the read shows that a record without a
    // backfill type resets the field and does not leave the old value.
    cond.m_backfillType = 1;
    ASSERT_TRUE(ReadBytes(cond, v3.bytes));
    EXPECT_EQ(cond.m_description.ToUtf8(), "Old conditions");
    EXPECT_EQ(cond.m_degasType, 2);
    EXPECT_DOUBLE_EQ(cond.m_vacuumLevel.GetValue(), 0.01);
    EXPECT_EQ(cond.m_backfillType, 0);

    ASSERT_TRUE(ReadBytes(cond, v6.bytes));
    EXPECT_EQ(cond.m_degasType, 3);
    EXPECT_DOUBLE_EQ(cond.m_vacuumLevel.GetValue(), 0.01);
    EXPECT_EQ(cond.m_backfillType, 1);
    // Written again: version 7 without the two trailing values.
    const std::string again = Bytes(cond);
    EXPECT_EQ(uint8_t(again[0]), 7);
    // The two dropped values, 77 and 88, are 16 bits each, which makes the 4 bytes of difference.
    EXPECT_EQ(again.size(), v6.bytes.size() - 4);

    // Version 2: the fixed fields take their defaults, type 0, backfill on.
    cond.m_evacTime = DQDEvacTime(99);
    ASSERT_TRUE(ReadBytes(cond, v2.bytes));
    EXPECT_EQ(cond.m_degasType, 0);
    EXPECT_DOUBLE_EQ(cond.m_evacTime.GetValue(), 10.0);
    EXPECT_EQ(cond.m_backfill, 1);
    EXPECT_EQ(cond.GetStepTable().GetCount(), 1);

    // Version 1: the defaults, whatever the options say.
    TestDocument both({CDegasCond::OptionStepTable, CDegasCond::OptionEvacuation});
    CDegasCond fresh(&both);
    // Both options together give a new object type 2, so the 0 after the read comes from the
    // version 1 record, which is just its version byte.
    EXPECT_EQ(fresh.m_degasType, 2);
    ASSERT_TRUE(ReadBytes(fresh, std::string(1, char(1))));
    EXPECT_EQ(fresh.m_degasType, 0);
    EXPECT_EQ(fresh.m_description, CStr(8323));
    EXPECT_EQ(fresh.GetStepTable().GetCount(), 1);
    EXPECT_EQ(fresh.m_backfill, 1);
}

TEST_F(DegasCond, AnEmptyStepTableBecomesTheSingleHeatingStep)
{
    Record r;
    r.U8(7).Raw(StringRecord(u"One step")).Raw(TableRecord({}));
    r.I16(0).F64(2.5).F64(150).F64(20).F64(10).F64(0.01).F64(45).F64(7.5).F64(123.7).U16(33).F64(500).I16(0).I16(0);
    // Must be in force before the read, because the conversion cuts the number as shown: 123.7
    // becomes 123 in Celsius, and another unit would put the cut elsewhere.
    ShowCelsius celsius;
    CDegasCond cond(&plain);
    ASSERT_TRUE(ReadBytes(cond, r.bytes));
    ASSERT_EQ(cond.GetStepTable().GetCount(), 1);
    const CDegasTableEntry& step = cond.GetStepTable().GetEntry(0);
    // The target as shown, without its fraction (the test shows Celsius).
    EXPECT_DOUBLE_EQ(step.m_soakTemp.GetValue(), 123.0);
    EXPECT_DOUBLE_EQ(step.m_spRampRate.GetValue(), 7.5);
    EXPECT_DOUBLE_EQ(step.m_svRampRate.GetValue(), 7.5);
    EXPECT_EQ(step.m_soakTime.GetValue(), 33);
}

TEST_F(DegasCond, AStepTableItsReaderRefusesLeavesOneDefaultStepAndTheRestUnread)
{
    // A count of 6: the table is refused, the stream stays good.
    Record r;
    // The table part is its version, 2, and the count, with no entries behind it. The record ends
    // there, yet the read succeeds, and the evacuation time set to 77 below survives because the
    // fields after the table are not read.
    r.U8(7).Raw(StringRecord(u"Six steps")).U8(2).U16(6);
    CDegasCond cond(&plain);
    cond.m_evacTime = DQDEvacTime(77);
    ASSERT_TRUE(ReadBytes(cond, r.bytes));
    EXPECT_EQ(cond.GetStepTable().GetCount(), 1);
    EXPECT_DOUBLE_EQ(cond.GetStepSoakTemp(0).GetValue(), 30.0);
    EXPECT_DOUBLE_EQ(cond.m_evacTime.GetValue(), 77.0);
    EXPECT_EQ(cond.m_description.ToUtf8(), "Six steps");
    // A version-2 soak temperature that shows out of range takes the nearer
    // limit; one that shows within it (the limits included) is kept (the
    // test shows Celsius, whole degrees).
    ShowCelsius celsius;
    // The limits are 20 and 450, and the test is on the rounded display while the stored value is
    // what is kept. 450.6 shows as 451 and becomes 450, but 450.4 shows as 450 and stays 450.4;
    // 19.4 shows as 19 and becomes 20, but 19.6 shows as 20 and stays 19.6.
    for (auto [stored, read] : {std::pair{500.0, 450.0}, std::pair{10.0, 20.0}, std::pair{450.6, 450.0},
                                std::pair{19.4, 20.0}, std::pair{450.4, 450.4}, std::pair{19.6, 19.6},
                                std::pair{20.0, 20.0}, std::pair{450.0, 450.0}, std::pair{123.4, 123.4}}) {
        Record entry;
        entry.U8(2).F64(stored).U16(10).U16(5);
        Record rec;
        // The I16 after the entry still belongs to the table record; FixedFields writes the type
        // of the conditions itself.
        rec.U8(7).Raw(StringRecord(u"x")).U8(2).U16(1).Raw(entry.bytes).I16(0);
        FixedFields(rec, 0, 0.01).I16(0);
        ASSERT_TRUE(ReadBytes(cond, rec.bytes)) << stored;
        EXPECT_DOUBLE_EQ(cond.GetStepSoakTemp(0).GetValue(), read) << stored;
    }
}

TEST_F(DegasCond, RefusedAndDamagedRecordsFallBackToTheDefaultsWithoutReadingPastTheirEnd)
{
    CDegasCond cond(&plain);
    // The refused inputs are an empty stream, version 0 and version 8. The explicit length of 2 is
    // needed: built from a plain C string, the second would end at its leading zero byte and
    // repeat the empty case.
    for (const std::string& bad : {std::string(), std::string("\x00\x01", 2), std::string("\x08\x01", 2)}) {
        // Cleared before each read so that the 1 expected afterwards proves the defaults were
        // applied again.
        cond.m_backfill = 0;
        EXPECT_FALSE(ReadBytes(cond, bad));
        EXPECT_EQ(cond.m_backfill, 1);
        EXPECT_EQ(cond.m_description, CStr(8323));
    }
    // Every truncation of a version-7 record fails and leaves the defaults.
    const std::string full = Version7();
    for (size_t n = 1; n < full.size(); ++n) {
        CDegasCond c(&plain);
        EXPECT_FALSE(ReadBytes(c, full.substr(0, n))) << n;
        EXPECT_EQ(c.GetStepTable().GetCount(), 1) << n;
    }
    // Random changes of every kind of record: whatever is read is written as
    // long as its size says, and once read again it stays as it is.
    std::mt19937 random(63);
    // The last read into cond was refused, so its bytes are those of the defaults. Even rounds
    // change the full record, odd rounds the default one.
    const std::string seeds[] = {full, Bytes(cond)};
    for (int round = 0; round < 20000; ++round) {
        std::string bytes = seeds[round % 2];
        const int changes = 1 + int(random() % 4);
        for (int k = 0; k < changes; ++k)
            bytes[random() % bytes.size()] = char(random());
        // About one round in three is also cut. The remainder is below the current size, so the
        // result is always shorter and may be empty.
        if (random() % 3 == 0)
            bytes.resize(random() % bytes.size());
        CDegasCond c(&plain);
        // The result is ignored on purpose: read or refused, the object must hold a usable step
        // table and write a record that can be read.
        ReadBytes(c, bytes);
        ASSERT_LE(c.GetStepTable().GetCount(), CDegasTable::MaxEntries);
        ASSERT_GE(c.GetStepTable().GetCount(), 1);
        const std::string written = Bytes(c);
        ASSERT_EQ(written.size(), c.GetStreamSize());
        CDegasCond back(&plain);
        ASSERT_TRUE(ReadBytes(back, written));
        // The comparison starts from the second write, not the first, so a value that reading
        // still adjusts does not fail the test; from then on the bytes must not change.
        const std::string settled = Bytes(back);
        CDegasCond again(&plain);
        ASSERT_TRUE(ReadBytes(again, settled));
        ASSERT_EQ(Bytes(again), settled);
    }
}

TEST_F(DegasCond, TheOptionsGiveTheTypeAndTheLayout)
{
    struct Case {
        // The list only refers to its array, which lives as long as cases because the aggregate is
        // brace-initialised in place. Filling such a member from a temporary list in a constructor
        // would leave it dangling.
        std::initializer_list<int32_t> options;
        int type;
        int layout;
    } cases[] = {
        {{}, 0, 0},
        {{CDegasCond::OptionEvacuation}, 1, 0},
        {{CDegasCond::OptionStepTable, CDegasCond::OptionEvacuation}, 2, 1},
        {{CDegasCond::OptionStepTable}, 0, 2},
        {{CDegasCond::OptionStepTable, CDegasCond::Option7600Line}, 0, 3},
    };
    for (const Case& c : cases) {
        TestDocument document(c.options);
        CDegasCond cond(&document);
        EXPECT_EQ(cond.m_degasType, c.type);
        EXPECT_EQ(cond.GetStepTable().GetDegasType(), c.type);
        EXPECT_EQ(cond.GetDegasLayout(), c.layout);
    }
}

TEST_F(DegasCond, TheReportTablesFollowTheLayout)
{
    struct Case {
        std::initializer_list<int32_t> options;
        int16_t backfill;
        int16_t backfillType;
        // The 0 in front only holds the place of the first table, which is checked by the value of
        // its first row, so the title loop starts at 1.
        std::vector<int> titles;
        int backfillText;
    } cases[] = {
        {{}, 0, 0, {0, 8349, 8350, 8351, 8473}, 1481},
        {{CDegasCond::OptionStepTable, CDegasCond::OptionEvacuation}, 1, 0, {0, 8349, 8350, 8351, 8473}, 8354},
        {{CDegasCond::OptionStepTable}, 1, 1, {0, 8337, 8350}, 8355},
        {{CDegasCond::OptionStepTable, CDegasCond::Option7600Line}, 1, 1, {0, 8350}, 0},
    };
    for (const Case& c : cases) {
        TestDocument document(c.options);
        CDegasCond cond(&document);
        ASSERT_TRUE(ReadBytes(cond, Version7()));
        // The search below finds the backfill row by its label text. If the two resource texts
        // were the same, for instance both empty, that match would mean nothing.
        ASSERT_NE(CStr(8348).Text(), CStr(8321).Text());
        // Set after the read, since reading the record stores 1 in both fields. Off gives text
        // 1481; on gives 8354 for type 0 and 8355 for type 1.
        cond.m_backfill = c.backfill;
        cond.m_backfillType = c.backfillType;
        CReportModel model;
        CReportTypeData* report = model.AddReport(CStr(u"Options"));
        cond.AddReportSection(report, &model, nullptr);
        const auto tables = chemitest::TablesOf(*report);
        ASSERT_EQ(tables.size(), c.titles.size());
        EXPECT_EQ(tables[0].rows.at(0).value, u"Pd 300 C");
        for (size_t i = 1; i < tables.size(); ++i)
            EXPECT_EQ(tables[i].title, CStr(c.titles[i]).Text()) << i;
        for (const auto& t : tables)
            for (const auto& row : t.rows)
                if (row.label == CStr(8348).Text()) {
                    EXPECT_EQ(row.value, CStr(c.backfillText).Text());
                }
    }
}

TEST_F(DegasCond, TheMemberDescriptionListsEveryMember)
{
    // Comes before DescribeObject, which relies on the registered members.
    CDegasCond::RegisterMeta();
    CDegasCond cond(&plain);
    ASSERT_TRUE(ReadBytes(cond, Version7()));
    const NMeta::STypeValue node = NMeta::DescribeObject(&cond);
    // Fourteen values and the step table.
    ASSERT_EQ(node.members.size(), 14u);
    ASSERT_EQ(node.nested.size(), 1u);
    EXPECT_EQ(node.nested[0].label, CStr(3466));
    EXPECT_EQ(node.members[0].displayText, CStr(u"\"Pd 300 C\""));
    EXPECT_EQ(node.members[1].displayText, CStr(8703));
    EXPECT_EQ(node.members[12].displayText, CStr(1480));
    EXPECT_EQ(node.members[13].displayText, CStr(3456));
}

TEST_F(DegasCond, AConditionsFileHoldsItsAttributesAndAChildOnlyItsRecord)
{
    const CFileSpec file(CStr(folder.Path("1.DEG")));
    {
        // The block ends this object's life before the same file is opened again, so the second
        // object has to get its values from the disk.
        CDegasCond cond(&manager, file, 4);
        ASSERT_TRUE(cond.IsOpen());
        ASSERT_TRUE(ReadBytes(cond, Version7()));
        // The empty file spec writes to the file the object was opened on, as reading the same
        // path back below shows.
        ASSERT_TRUE(cond.WriteTo(CFileSpec()));
        EXPECT_EQ(cond.GetRootFile()->GetAttributeText(1).ToUtf8(), "V01.00");
        EXPECT_EQ(cond.GetRootFile()->GetAttributeText(2).ToUtf8(), "DgCond");
        EXPECT_EQ(cond.GetRootFile()->GetAttributeText(4).ToUtf8(), "Pd 300 C");
    }
    {
        std::unique_ptr<CCoordSubset> again(CreateDegasCond(&manager, file, 4));
        // The unique_ptr keeps ownership through the base type; this pointer only gives access to
        // the degas members and must not be deleted.
        auto* cond = dynamic_cast<CDegasCond*>(again.get());
        ASSERT_NE(cond, nullptr);
        ExpectVersion7Values(*cond);
        // A root file labelled "7600" is of that line.
        cond->GetRootFile()->SetAttributeText(8, CStr(u"7600"));
        EXPECT_TRUE(cond->Is7600Line());
    }
    const CFileSpec docFile(CStr(folder.Path("doc.smp")));
    {
        Document doc(&manager, docFile);
        ASSERT_TRUE(doc.IsOpen());
        ASSERT_TRUE(ReadBytes(*doc.degas, Version7()));
        ASSERT_TRUE(doc.WriteTo(CFileSpec()));
        // The child was built without an explicit id and is stored under 725. The check after it
        // shows that a child leaves the kind attribute of the root file alone.
        EXPECT_EQ(doc.GetRootFile()->GetSubsetIds().count(725), 1u);
        EXPECT_NE(doc.GetRootFile()->GetAttributeText(2).ToUtf8(), "DgCond");
    }
    Document again(&manager, docFile);
    // Nothing is read explicitly here: the document's constructor builds the child, and the child
    // loads its record from the file as it is constructed.
    ExpectVersion7Values(*again.degas);
}

} // namespace degas_cond_test
