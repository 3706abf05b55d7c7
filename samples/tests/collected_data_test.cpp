/*
 * Checks the collected data record in two ways. As plain bytes, it is written in its current form
 * and read from that and older forms, with no sample behind it; the older bodies are built field
 * by field with RecordWriter. As part of a sample, it is written into files opened through the
 * manager, where registrations in the hub and other holders of the same file decide whether the
 * write is refused, made or merged.
 */
#include <sstream>

#include "samples/tests/RecordWriter.h"
#include "samples/tests/SampleFixture.h"

namespace collected_data_test {

using namespace sampletest;

namespace {

struct CollectedData : SampleFixture {
    // One object serves all reads of a test, so a value from an earlier read stays visible unless
    // the reader resets it.
    TestData data{static_cast<CCoordSubset*>(nullptr)};
    bool ReadRecord(const std::string& body)
    {
        // The derived record's version byte, then this head.
        std::istringstream in(std::string(1, '\x01') + body, std::ios::binary);
        return data.Read(in);
    }
};

} // namespace

TEST_F(CollectedData, EmptyTextsGiveSize94AndTheWrittenFormRoundTrips)
{
    data.SetDefaults();
    // The fixed fields take 73 bytes: 9 for version byte, marker, form number, type, unit and
    // port, 2 for the flag, 54 for three times of 18 and 8 for the identifier. The three empty
    // texts add 7 each, which makes 94.
    EXPECT_EQ(data.GetStreamSize(), 94u);
    std::ostringstream empty(std::ios::binary);
    ASSERT_TRUE(data.Write(empty));
    EXPECT_EQ(empty.str().size(), 94u);
    // Byte 0 is the derived record's version, so the marker stands at 1, the two-byte form number
    // at 2 and the type code at 4.
    EXPECT_EQ(uint8_t(empty.str()[1]), 0xE0);
    EXPECT_EQ(uint8_t(empty.str()[2]), 3);
    EXPECT_EQ(uint8_t(empty.str()[4]), 32);  // a blank type code

    data.SetInstrumentTypeCode(7);
    data.SetUnitNumber(3);
    data.SetPortNumber(2);
    data.SetModelId(CStr(u"7310"));
    data.SetApplicationName(CStr(u"palisor"));
    data.SetSerialNumber(CStr(u"SN-1"));
    data.SetRecordFlag(-1);
    data.SetStartTime(1700000000);
    data.SetEndTime(1700003600);
    // Uses all eight bytes, so an identifier cut to 32 bits would come back as 0x05060708 and
    // fail.
    data.SetSampleIdentifier(0x0102030405060708ull);
    std::ostringstream out(std::ios::binary);
    ASSERT_TRUE(data.Write(out));
    EXPECT_EQ(out.str().size(), data.GetStreamSize());

    TestData back{static_cast<CCoordSubset*>(nullptr)};
    std::istringstream in(out.str(), std::ios::binary);
    ASSERT_TRUE(back.Read(in));
    EXPECT_EQ(back.GetInstrumentTypeCode(), 7);
    EXPECT_EQ(back.GetUnitNumber(), 3);
    EXPECT_EQ(back.GetPortNumber(), 2);
    EXPECT_EQ(back.GetModelId(), CStr(u"7310"));
    EXPECT_EQ(back.GetApplicationName(), CStr(u"palisor"));
    EXPECT_EQ(back.GetSerialNumber(), CStr(u"SN-1"));
    EXPECT_EQ(back.GetRecordFlag(), -1);
    EXPECT_TRUE(back.GetStartTime().Equals(data.GetStartTime()));
    EXPECT_TRUE(back.GetEndTime().Equals(data.GetEndTime()));
    EXPECT_EQ(back.GetSampleIdentifier(), 0x0102030405060708ull);
}

TEST_F(CollectedData, OlderFormsReadByTheirMarker)
{
    // Unmarked: 65 bytes with a serial number of 24 narrow bytes.
    RecordWriter unmarked;
    // The first byte is not 0xE0, which makes the record unmarked. Its size is 1 + 2 + 24 + 2 + 2
    // * 18 = 65, and the serial number fills its field with no room for a terminator.
    unmarked.U8(5).U16(9).Narrow("ABCDEFGHIJKLMNOPQRSTUVWX", 24).U16(1).Time(2020).Time(2021);
    ASSERT_EQ(unmarked.bytes.size(), 65u);
    // These fields do not exist in the unmarked form; they are set first so that the zeros and
    // empty texts below prove the reader clears them.
    data.SetPortNumber(4);
    data.SetModelId(CStr(u"old"));
    data.SetSampleIdentifier(5);
    ASSERT_TRUE(ReadRecord(unmarked.bytes));
    EXPECT_EQ(data.GetInstrumentTypeCode(), 5);
    EXPECT_EQ(data.GetUnitNumber(), 9);
    EXPECT_EQ(data.GetSerialNumber(), CStr(u"ABCDEFGHIJKLMNOPQRSTUVWX"));
    EXPECT_EQ(data.GetPortNumber(), 0);
    EXPECT_TRUE(data.GetModelId().IsEmpty());
    EXPECT_TRUE(data.GetApplicationName().IsEmpty());
    EXPECT_EQ(data.GetSampleIdentifier(), 0u);
    EXPECT_TRUE(data.GetThirdTime().IsEmpty());
    EXPECT_EQ(data.GetStartTime().year, 2020);

    RecordWriter shortSerial;
    shortSerial.U8(5).U16(9).Narrow("SN", 24).U16(1).Time(1).Time(2);
    ASSERT_TRUE(ReadRecord(shortSerial.bytes));
    EXPECT_EQ(data.GetSerialNumber(), CStr(u"SN"));

    RecordWriter marked1;
    // Form 1 has the marker and a serial number of variable length, but no port, model or
    // application.
    marked1.U8(0xE0).U16(1).U8(65).U16(2).Text(u"S1").U16(0).Time(3).Time(4);
    ASSERT_TRUE(ReadRecord(marked1.bytes));
    EXPECT_EQ(data.GetSerialNumber(), CStr(u"S1"));
    EXPECT_EQ(data.GetPortNumber(), 0);

    data.SetSampleIdentifier(9);
    RecordWriter marked2;
    // Form 2 adds port, model and application before the serial number; the identifier still is
    // not there, so the 9 set above must become 0.
    marked2.U8(0xE0).U16(2).U8(65).U16(2).U16(3).Text(u"M").Text(u"A").Text(u"S2").U16(0).Time(5).Time(6);
    ASSERT_TRUE(ReadRecord(marked2.bytes));
    EXPECT_EQ(data.GetPortNumber(), 3);
    EXPECT_EQ(data.GetModelId(), CStr(u"M"));
    EXPECT_EQ(data.GetSampleIdentifier(), 0u);

    RecordWriter later;  // above 3: read as 3
    later.U8(0xE0).U16(9).U8(1).U16(2).U16(3).Text(u"M").Text(u"A").Text(u"S").U16(0).Time(5).Time(6).U64(44).Time(7);
    ASSERT_TRUE(ReadRecord(later.bytes));
    EXPECT_EQ(data.GetSampleIdentifier(), 44u);
    EXPECT_EQ(data.GetThirdTime().year, 7);

    std::string cut = later.bytes;
    // The missing byte belongs to the third time, the last field; a record that ends early must
    // fail, not pass with a partial time.
    cut.resize(cut.size() - 1);
    EXPECT_FALSE(ReadRecord(cut));
}

TEST_F(CollectedData, TypeLetters)
{
    // The codes sit at the edges of the ranges. Below 32, 65 is added: 0 gives 'A' and 31 gives
    // 96, which is 0x60. From 32 to 126 the code is the letter itself, and from 127 on it is 'Z'.
    const std::pair<uint8_t, char> cases[] = {{0, 'A'}, {31, char(0x60)}, {32, ' '}, {65, 'A'},
                                              {126, '~'}, {127, 'Z'}, {255, 'Z'}};
    for (auto [code, letter] : cases)
        EXPECT_EQ(CollectedDataBase::InstrumentTypeLetter(code), letter) << int(code);
}

TEST_F(CollectedData, WritesThatFailAreNotAnsweredAsSuccess)
{
    TestSample sample(&manager, FileAt("a.smp"), 4);
    ASSERT_TRUE(sample.IsOpen());

    // A target whose registration the hub refuses: nothing written, no
    // registration left.
    const CFileSpec targetSpec = FileAt("b.smp");
    Holder owner(&manager);
    CSubsetFile* target = manager.OpenFile(&owner, targetSpec, 4, 0, 2);
    ASSERT_NE(target, nullptr);
    // This holder is registered under the very key the write needs, subset 1052 of the target's
    // path, so the hub has someone to refuse the new registration.
    Holder refuser(&manager, 0);
    ASSERT_FALSE(manager.Register(&refuser, 1052, targetSpec.GetFullPath(), 1).IsNull());
    EXPECT_EQ(sample.Data().WriteToFile(target), 0);
    EXPECT_FALSE(manager.IsRegistered(&sample.Data(), HubKey(1052, targetSpec.GetFullPath())));
    EXPECT_EQ(target->GetSubsetLength(1052), 0u);

    // Accepted: written, and the registration on the other file is gone.
    manager.Unregister(&refuser, HubKey(1052, targetSpec.GetFullPath()));
    // With the refuser gone the same call succeeds, so the refusal alone stopped the first write.
    EXPECT_EQ(sample.Data().WriteToFile(target), 1);
    EXPECT_GT(target->GetSubsetLength(1052), 0u);
    EXPECT_FALSE(manager.IsRegistered(&sample.Data(), HubKey(1052, targetSpec.GetFullPath())));

    // A write the file cannot make is answered 0.
    const CFileSpec readOnlySpec = FileAt("c.smp");
    {
        // The inner scope ends this document before the file is opened again below, this time
        // read-only.
        TestSample other(&manager, readOnlySpec, 4);
        other.WriteTo(CFileSpec());
    }
    Holder reader(&manager);
    CSubsetFile* readOnly = manager.OpenFile(&reader, readOnlySpec, 3, 0, 3);
    ASSERT_NE(readOnly, nullptr);
    ASSERT_TRUE(readOnly->IsReadOnly());
    EXPECT_EQ(sample.Data().WriteToFile(readOnly), 0);
    // Both files are given back while their holders and the manager still exist.
    manager.ReleaseFile(&reader, readOnly);
    manager.ReleaseFile(&owner, target);
}

TEST_F(CollectedData, AnotherHolderOwningTheDataMakesTheWriteMerged)
{
    const CFileSpec fspec = FileAt("shared.smp");
    // The editor comes first and stays open, so the recorder finds the data already owned when it
    // writes.
    TestSample editor(&manager, fspec, 4);
    editor.WriteTo(CFileSpec());
    TestSample recorder(&manager, fspec, 10);
    ASSERT_TRUE(recorder.IsOpen());
    // The editor's collected data (state 4) owns the writing.
    EXPECT_EQ(recorder.Data().WriteToFile(recorder.GetRootFile()), 1);
    // The answer 1 is the same for a plain write; only this counter shows that the merging path
    // was taken.
    EXPECT_EQ(recorder.Data().mergedWrites, 1);
}

} // namespace collected_data_test
