/*
 * Checks how containers and tables turn themselves into byte records and back, down to single
 * bytes and the state of the stream. Sample and Item supply a body and a size, while the inherited
 * Read and Write deal with the version byte in front of it, so a record written by one version can
 * be read by another. The table tests compare whole records byte for byte, and the BinaryIO tests
 * run two ways of reading over the same bytes and expect no difference. Each test builds its own
 * objects and streams, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/BinaryIO.h"
#include "foundation/CStr.h"
#include "foundation/TDynamicTable.h"

namespace datacontainer_test {

namespace {

std::string Bytes(std::initializer_list<int> b)
{
    // The cast lets 0xFF be written as a plain int, and zero bytes stay in the string because it
    // carries its own length.
    std::string s;
    for (int x : b) s += char(x);
    return s;
}

// Version 1 stored a number; version 2 added a name; version 3 a flag.
class Sample : public CDataContainer {
public:
    // The members' own initialisers run first and SetDefaults then overwrites them, so a fresh
    // Sample holds 7, dflt and 1. Called from the constructor, the virtual function is this
    // class's own, even when a derived class overrides it.
    explicit Sample(uint8_t version = 3) : m_classVersion(version) { SetDefaults(); }
    void SetDefaults() override { number = 7; name = CStr(u"dflt"); flag = 1; }
    uint8_t GetVersion() const override { return m_classVersion; }
    // acceptsAlso is a switch for the tests and not part of the record: SetDefaults leaves it
    // alone and WriteBody does not store it.
    bool AcceptsVersion(uint8_t v) const override { return v == acceptsAlso; }
    uint32_t GetStreamSize() const override
    {
        // One byte for the version in front of the body and four for the number. The conditions
        // below have to mirror those in WriteBody: a version 1 record takes 5 bytes, and version 3
        // adds the name's own size and 2.
        uint32_t size = 1 + 4;
        if (m_classVersion >= 2) size += name.GetStreamSize();
        if (m_classVersion >= 3) size += 2;
        return size;
    }
    // Goes by the version found in the record, not by the class's own, so that version must be
    // known before the body is read. A field the record lacks is not touched and keeps what it
    // held. A stream that runs short stays failed, so the one test at the end covers the earlier
    // reads too.
    bool ReadBody(std::istream& in) override
    {
        number = NBinary::Get<int32_t>(in);
        if (GetStoredVersion() >= 2) name.Read(in);
        if (GetStoredVersion() >= 3) flag = NBinary::Get<int16_t>(in);
        return bool(in);
    }
    bool WriteBody(std::ostream& out) const override
    {
        NBinary::Put<int32_t>(out, number);
        if (m_classVersion >= 2) name.Write(out);
        if (m_classVersion >= 3) NBinary::Put<int16_t>(out, flag);
        return bool(out);
    }
    int32_t number = 0;
    CStr name;
    int16_t flag = 0;
    uint8_t acceptsAlso = 0;

private:
    uint8_t m_classVersion;
};

std::string Written(const CBaseDataContainer& c)
{
    std::ostringstream out;
    c.Write(out);
    return out.str();
}

struct Rec12 {
    int32_t a = 0;
    int16_t b = 0;
    uint8_t c[6] = {};
    bool operator==(const Rec12&) const = default;
};

} // namespace

} // namespace datacontainer_test

// Stands outside datacontainer_test because a specialisation belongs in a scope that encloses its
// template, and before the first table of Rec12, which needs it. Size has to equal what Write puts
// out, 4 + 2 + 6 = 12, and Read has to take the fields in the same order.
template <>
struct TRecordImage<datacontainer_test::Rec12> {
    using Rec12 = datacontainer_test::Rec12;
    static constexpr uint32_t Size = 12;
    static void Write(std::ostream& out, const Rec12& r)
    {
        NBinary::Put<int32_t>(out, r.a);
        NBinary::Put<int16_t>(out, r.b);
        for (uint8_t x : r.c) NBinary::Put<uint8_t>(out, x);
    }
    static void Read(std::istream& in, Rec12& r)
    {
        r.a = NBinary::Get<int32_t>(in);
        r.b = NBinary::Get<int16_t>(in);
        for (uint8_t& x : r.c) x = NBinary::Get<uint8_t>(in);
    }
};

namespace datacontainer_test {

TEST(DataContainer, ReadsOlderVersionsAndSizesExactly)
{
    // A version 3 reader takes its own version and both older ones. A version 1 body ends after
    // the number, so name and flag must still be the reader's defaults, not the n and 9 set in the
    // writer.
    for (uint8_t v : {1, 2, 3}) {
        Sample writer(v);
        writer.number = 42;
        writer.name = CStr(u"n");
        writer.flag = 9;
        std::string bytes = Written(writer);
        EXPECT_EQ(bytes.size(), writer.GetStreamSize()) << int(v);
        EXPECT_EQ(uint8_t(bytes[0]), v);
        Sample reader(3);
        std::istringstream in(bytes);
        EXPECT_TRUE(reader.Read(in)) << int(v);
        EXPECT_EQ(reader.GetStoredVersion(), v);
        EXPECT_EQ(reader.number, 42);
        EXPECT_EQ(reader.name.Text(), v >= 2 ? u"n" : u"dflt");
        EXPECT_EQ(reader.flag, v >= 3 ? 9 : 1);
    }
}

TEST(DataContainer, FailedRecordsLeaveDefaults)
{
    Sample s(1);
    s.number = 5;
    // acceptsAlso is 0 here, so AcceptsVersion would say yes to this version byte; a record of
    // version 0 is refused all the same. The number goes from 5 to its default 7, not back to 5.
    std::istringstream zero(Bytes({0, 1, 2, 3, 4}));
    EXPECT_FALSE(s.Read(zero));
    EXPECT_EQ(s.number, 7);
    EXPECT_EQ(zero.tellg(), 1);                      // only the version byte

    Sample newer(2);
    newer.number = 3;
    std::string v2 = Written(newer);
    Sample old(1);
    old.number = 5;
    std::istringstream in1(v2);
    EXPECT_FALSE(old.Read(in1));
    EXPECT_EQ(old.number, 7);
    // The version byte is remembered even though the record was refused.
    EXPECT_EQ(old.GetStoredVersion(), 2);
    // Once version 2 is let in, ReadBody also reads the name, although this object is itself of
    // version 1.
    old.acceptsAlso = 2;
    std::istringstream in2(v2);
    EXPECT_TRUE(old.Read(in2));
    EXPECT_EQ(old.number, 3);

    Sample cut(3);
    // Three bytes are the version and half of the number. With 99 set beforehand, the 7 can come
    // from nothing but the reset after the failed read.
    std::istringstream shortIn(Written(newer).substr(0, 3));
    cut.number = 99;
    EXPECT_FALSE(cut.Read(shortIn));
    EXPECT_EQ(cut.number, 7);
}

TEST(DataContainer, SnapshotsRestoreAndAreNotCopied)
{
    Sample s;
    s.number = 1;
    s.RestoreSnapshot();                             // empty stack: nothing
    EXPECT_EQ(s.number, 1);
    s.PushSnapshot();
    s.number = 2;
    s.name = CStr(u"changed");
    s.RestoreSnapshot();
    EXPECT_EQ(s.number, 1);
    EXPECT_EQ(s.name.Text(), u"dflt");
    EXPECT_TRUE(s.HasSnapshot());
    // A restore does not use up the snapshot, so a second one brings back 1 again.
    s.number = 3;
    s.RestoreSnapshot();
    EXPECT_EQ(s.number, 1);
    Sample copy(s);
    EXPECT_FALSE(copy.HasSnapshot());
    EXPECT_EQ(copy.GetStoredVersion(), s.GetStoredVersion());
    s.DropSnapshot();
    EXPECT_FALSE(s.HasSnapshot());
}

// Doubles read in bulk answer what reading them one by one answers: the
// values, the state of the stream and where it stands, for whole records,
// records cut anywhere (inside a value too), runs longer than one read and
// streams that failed before.
TEST(BinaryIO, DoublesReadInBulkAsOneByOne)
{
    for (size_t count : {size_t(0), size_t(1), size_t(7), size_t(256), size_t(257), size_t(2000)}) {
        std::ostringstream out(std::ios::binary);
        for (size_t i = 0; i < count; ++i)
            NBinary::PutDouble(out, 1.5 * double(i) - 7.25);
        out << "tail";
        const std::string whole = out.str();
        // Half of the bytes plus 3 always ends inside a value when there are any: 7 doubles give
        // 31 bytes, three values and 7 bytes of the fourth. The cut at count * 8 takes off just
        // the tail, which is there to show a bulk read that goes too far.
        for (size_t cut : {whole.size(), count * 8, count * 8 / 2 + 3, size_t(5), size_t(0)}) {
            for (bool failedBefore : {false, true}) {
                const std::string bytes = whole.substr(0, std::min(cut, whole.size()));
                std::istringstream one(bytes, std::ios::binary), bulk(bytes, std::ios::binary);
                if (failedBefore) {
                    one.setstate(std::ios::failbit);
                    bulk.setstate(std::ios::failbit);
                }
                // 99.0 is not among the values written, so an element that the bulk read leaves
                // untouched shows up.
                std::vector<double> expected(count), got(count, 99.0);
                for (double& v : expected)
                    v = NBinary::GetDouble(one);
                NBinary::GetDoubles(bulk, got.data(), count);
                const std::string where = std::to_string(count) + " cut " + std::to_string(cut);
                EXPECT_EQ(got, expected) << where;
                EXPECT_EQ(bool(bulk), bool(one)) << where;
                EXPECT_EQ(bulk.eof(), one.eof()) << where;
                // tellg answers -1 on a failed stream, so the state is compared first and cleared
                // before the positions are.
                one.clear();
                bulk.clear();
                EXPECT_EQ(bulk.tellg(), one.tellg()) << where;
            }
        }
    }
}

// A field read answers what istream::read of its bytes answers: the value,
// the state of the stream and where it stands, for records cut anywhere,
// streams that failed or ended before, streams tied to another and streams
// that throw on failure.
TEST(BinaryIO, FieldsReadAsTheStreamReadsTheirBytes)
{
    // The reference: the first byte is the lowest, so 0x81, 0x02 gives 0x0281. A read that gets
    // fewer bytes than asked for answers 0, not the part that arrived.
    auto byRead = [](std::istream& in, size_t size) -> uint64_t {
        unsigned char bytes[8] = {};
        if (!in.read(reinterpret_cast<char*>(bytes), std::streamsize(size)))
            return 0;
        uint64_t u = 0;
        for (size_t i = 0; i < size; ++i)
            u |= uint64_t(bytes[i]) << (8 * i);
        return u;
    };
    auto byGet = [](std::istream& in, size_t size) -> uint64_t {
        switch (size) {
        case 1: return NBinary::Get<uint8_t>(in);
        case 2: return NBinary::Get<uint16_t>(in);
        case 4: return NBinary::Get<uint32_t>(in);
        default: return NBinary::Get<uint64_t>(in);
        }
    };
    enum Before { Nothing, Failed, Ended, Tied, Throws };
    // Several bytes have the top bit set, so a sign extended by mistake would change the value.
    // Three fields of 4 need 12 bytes, one more than there are here, so even the uncut text ends
    // inside the third.
    const std::string whole = Bytes({0x81, 0x02, 0xF3, 0x04, 0x05, 0x06, 0x07, 0xF8, 0x09, 0x0A, 0x0B});
    // Declared outside the loops because it must outlive the streams tied to it. A formatted or
    // unformatted read flushes the tied stream before it starts.
    std::ostringstream tie;
    for (size_t size : {1, 2, 4, 8}) {
        for (size_t cut = 0; cut <= whole.size(); ++cut) {
            for (Before before : {Nothing, Failed, Ended, Tied, Throws}) {
                const std::string bytes = whole.substr(0, cut);
                std::istringstream ref(bytes, std::ios::binary), got(bytes, std::ios::binary);
                for (std::istringstream* in : {&ref, &got}) {
                    if (before == Failed)
                        in->setstate(std::ios::failbit);
                    if (before == Ended)
                        in->setstate(std::ios::eofbit);
                    if (before == Tied)
                        in->tie(&tie);
                    if (before == Throws)
                        in->exceptions(std::ios::failbit);
                }
                const std::string where = std::to_string(size) + " cut " + std::to_string(cut) + " case "
                                        + std::to_string(int(before));
                for (int field = 0; field < 3; ++field) {
                    // Where a read throws, its 99 stays in place, so the values still agree when
                    // both sides throw. The loop goes on after a failure to check that later
                    // fields fail alike.
                    uint64_t expected = 99, value = 99;
                    bool refThrew = false, gotThrew = false;
                    try {
                        expected = byRead(ref, size);
                    } catch (const std::ios::failure&) {
                        refThrew = true;
                    }
                    try {
                        value = byGet(got, size);
                    } catch (const std::ios::failure&) {
                        gotThrew = true;
                    }
                    ASSERT_EQ(gotThrew, refThrew) << where;
                    EXPECT_EQ(value, expected) << where;
                    EXPECT_EQ(got.rdstate(), ref.rdstate()) << where;
                }
                ref.exceptions(std::ios::goodbit);
                got.exceptions(std::ios::goodbit);
                ref.clear();
                got.clear();
                EXPECT_EQ(got.tellg(), ref.tellg()) << where;
            }
        }
    }
}

TEST(DynamicTable, StoresCountDefaultAndItems)
{
    TDynamicTable<Rec12> t;
    // 1 byte of version, 2 of count and 12 for the default item, which is stored even when the
    // table is empty.
    EXPECT_EQ(t.GetStreamSize(), 15u);
    EXPECT_EQ(Written(t), Bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    TDynamicTable<int16_t> s;
    s.SetDefaultItem(-1);
    s.Append(0x102);
    s.Append(3);
    // Version 1, count 2, default item -1, then the items 0x102 and 3, each number low byte first:
    // 1 + 2 + 2 + 2 * 2 = 9 bytes.
    EXPECT_EQ(Written(s), Bytes({1, 2, 0, 0xFF, 0xFF, 2, 1, 3, 0}));
    EXPECT_EQ(s.GetStreamSize(), 9u);
    EXPECT_EQ(s.ItemAt(2), -1);                      // outside: the default item
    EXPECT_EQ(s[500], -1);
}

TEST(DynamicTable, ReadingResizesToTheStoredCount)
{
    TDynamicTable<int16_t> stored;
    stored.SetDefaultItem(9);
    for (int16_t v : {10, 11, 12}) stored.Append(v);
    std::string bytes = Written(stored);

    // One table shrinks from five items to three and the next grows from one to three. The default
    // item comes from the record as well.
    TDynamicTable<int16_t> five;
    for (int i = 0; i < 5; ++i) five.Append(int16_t(i));
    std::istringstream in5(bytes);
    ASSERT_TRUE(five.Read(in5));
    EXPECT_EQ(five.GetCount(), 3);
    EXPECT_EQ(five[2], 12);
    EXPECT_EQ(five.GetDefaultItem(), 9);

    TDynamicTable<int16_t> one;
    one.Append(1);
    std::istringstream in1(bytes);
    ASSERT_TRUE(one.Read(in1));
    EXPECT_EQ(one.GetCount(), 3);
    EXPECT_EQ(one[0], 10);
    EXPECT_EQ(one[1], 11);

    // A short record: the count stays and every item becomes the default.
    TDynamicTable<int16_t> cut;
    cut.SetDefaultItem(4);
    cut.Append(1);
    cut.Append(2);
    // The last item lacks one byte. By then the count has been taken from the record, so the table
    // ends with 3 items and not the 2 it had.
    std::istringstream shortIn(bytes.substr(0, bytes.size() - 1));
    EXPECT_FALSE(cut.Read(shortIn));
    EXPECT_EQ(cut.GetCount(), 3);
}

TEST(DynamicTable, SizeRemoveAndDefaults)
{
    TDynamicTable<int32_t> t;
    t.SetDefaultItem(5);
    EXPECT_EQ(t[0], 5);
    EXPECT_EQ(t.SetSize(4), 4);
    t[1] = 8;
    // Resets the items to the default item but keeps both the count and the default item itself.
    t.SetDefaults();
    EXPECT_EQ(t.GetCount(), 4);
    for (uint16_t i = 0; i < 4; ++i) EXPECT_EQ(t[i], 5);
    t[2] = 1;
    // Setting the size the table already has leaves its items alone.
    EXPECT_EQ(t.SetSize(4), 4);
    EXPECT_EQ(t[2], 1);
    EXPECT_FALSE(t.RemoveAt(4));
    EXPECT_TRUE(t.RemoveAt(2));
    EXPECT_EQ(t.GetCount(), 3);
    EXPECT_EQ(t.SetSize(0), 0);
    t[7] = 6;                                        // writes through to the default item
    EXPECT_EQ(t.GetDefaultItem(), 6);
}

namespace {
struct Item : public CDataContainer {
    int32_t value = 0;
    bool failOnRead = false;
    void SetDefaults() override { value = -1; }
    uint32_t GetStreamSize() const override { return 5; }
    // Refuses 666 even though its bytes are all there, which lets a test make one item in the
    // middle of a table fail.
    bool ReadBody(std::istream& in) override { value = NBinary::Get<int32_t>(in); return bool(in) && value != 666; }
    bool WriteBody(std::ostream& out) const override { NBinary::Put<int32_t>(out, value); return bool(out); }
};
} // namespace

TEST(DynamicTable, DataContainerItemsStoreTheirOwnRecords)
{
    TDynamicTableDC<Item> t;
    Item a, b, c;
    a.value = 1; b.value = 666; c.value = 3;
    t.Append(a); t.Append(b); t.Append(c);
    std::string bytes = Written(t);
    EXPECT_EQ(bytes.size(), t.GetStreamSize());
    // After the version and the count comes a five-byte record of value 0. The first item holds 1,
    // so this is the default item, stored ahead of the items with a version byte of its own.
    EXPECT_EQ(bytes.substr(0, 5 + 5), Bytes({1, 3, 0, 0, 0, 1, 0, 0, 0, 0}));

    TDynamicTableDC<Item> r;
    // The first item reads as 1 before the second fails, so the equality at the end shows that
    // items already read are given up too.
    std::istringstream in(bytes);
    EXPECT_FALSE(r.Read(in));                        // the second item fails
    EXPECT_EQ(r.GetCount(), 3);
    EXPECT_EQ(r[0].value, r.GetDefaultItem().value); // table fell back to defaults
}

TEST(PtrTable, OwningTablesDestroyWhatTheyRemove)
{
    struct Counted {
        int* deaths;
        ~Counted() { ++*deaths; }
    };
    int deaths = 0;
    {
        PtrTable<Counted> owning(true);
        owning.Append(new Counted{&deaths});
        owning.Append(new Counted{&deaths});
        owning.Append(nullptr);
        EXPECT_TRUE(owning.RemoveAt(0));
        EXPECT_EQ(deaths, 1);
        PtrTable<Counted> other;
        // Lives on the stack, so it may go only into a table that does not own its entries.
        Counted keep{&deaths};
        other.Append(&keep);
        // The target stays a table that does not own. Had ownership come along, RemoveAt below
        // would destroy an object that owning still holds. The source counts 2 entries, one of
        // them null, and the copy counts 1.
        other = owning;
        EXPECT_EQ(other.GetCount(), 1);
        EXPECT_EQ(owning.GetCount(), 2);
        other.RemoveAt(0);                           // not owning: nothing destroyed
        EXPECT_EQ(deaths, 1);
    }
    EXPECT_EQ(deaths, 3);                            // the owned one and the stack one
}

} // namespace datacontainer_test
