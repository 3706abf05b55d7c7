// The degas conditions holder: the record it read goes back to the file
// unchanged, as a file of its own and as a child of a document.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "files/CFileManager.h"
#include "files/CSubsetFile.h"
#include "gasads/CDegasCond.h"
#include "platform/os/TestFolder.h"

namespace degas_cond_test {

namespace {

std::string Bytes(const CDataContainer& object)
{
    std::ostringstream out(std::ios::binary);
    object.Write(out);
    return out.str();
}

bool ReadBytes(CDataContainer& object, const std::string& bytes)
{
    std::istringstream in(bytes, std::ios::binary);
    return object.Read(in);
}

// A version-7 record: the description "Pd 300 C" as a string record, then
// bytes this holder does not interpret (a NUL among them).
std::string Version7Record()
{
    std::string r(1, char(7));
    CStr description(u"Pd 300 C");
    std::ostringstream out(std::ios::binary);
    description.Write(out);
    r += out.str();
    r += std::string("\x02\x00\xff\x10\x00\x7f tail", 11);
    return r;
}

// A root document that holds degas conditions as a child.
class Document : public CCoordSubset {
public:
    Document(Hub* hub, const CFileSpec& file) : CCoordSubset(hub, file, 4, 0)
    {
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
        return degas->WriteToFile(file) && own ? 1 : 0;
    }
    std::unique_ptr<CDegasCond> degas;
};

struct DegasCond : ::testing::Test {
    void SetUp() override { CFileManager::SetApp(&manager); }
    void TearDown() override { CFileManager::SetApp(nullptr); }
    OsTempFolder folder;
    CFileManager manager{CStr(u"7310Chemi"), 1};
};

} // namespace

TEST_F(DegasCond, ANewObjectHoldsTheVersionOneRecord)
{
    CDegasCond cond(static_cast<Hub*>(nullptr), CFileSpec(), 0);
    EXPECT_EQ(Bytes(cond), std::string(1, char(1)));
    EXPECT_EQ(cond.GetStreamSize(), 1u);
    EXPECT_EQ(cond.GetSubsetId(), 725);
    EXPECT_TRUE(cond.GetName().IsEmpty());
}

TEST_F(DegasCond, RecordsAreKeptByteForByteOrRefused)
{
    const std::string v7 = Version7Record();
    std::string narrow(1, char(3));
    narrow += "Old conditions";
    narrow.resize(1 + 51, '\0');
    narrow += std::string("\x01\x00", 2);
    struct Case {
        const char* what;
        std::string record;
        bool taken;
        const char16_t* name;
    } cases[] = {
        {"version 7", v7, true, u"Pd 300 C"},
        {"version 3, narrow description", narrow, true, u"Old conditions"},
        {"version 1 alone", std::string(1, char(1)), true, u""},
        {"empty", std::string(), false, u""},
        {"version 0", std::string("\x00\x01\x02", 3), false, u""},
        {"version 8", std::string("\x08\x01\x02", 3), false, u""},
    };
    for (const Case& c : cases) {
        CDegasCond cond(static_cast<Hub*>(nullptr), CFileSpec(), 0);
        ASSERT_TRUE(ReadBytes(cond, v7));
        EXPECT_EQ(ReadBytes(cond, c.record), c.taken) << c.what;
        EXPECT_EQ(Bytes(cond), c.taken ? c.record : std::string(1, char(1))) << c.what;
        EXPECT_EQ(cond.GetStreamSize(), Bytes(cond).size()) << c.what;
        EXPECT_EQ(cond.GetName().Text(), c.name) << c.what;
    }
}

TEST_F(DegasCond, ASnapshotRestoresTheRecordAndCopyTakesTheValuesOnly)
{
    CDegasCond cond(static_cast<Hub*>(nullptr), CFileSpec(), 0);
    ASSERT_TRUE(ReadBytes(cond, Version7Record()));
    cond.PushSnapshot();
    cond.SetDefaults();
    cond.RestoreSnapshot();
    EXPECT_EQ(Bytes(cond), Version7Record());

    CDegasCond other(static_cast<Hub*>(nullptr), CFileSpec(), 0, 4725);
    other.CopyFrom(cond);
    EXPECT_EQ(Bytes(other), Version7Record());
    EXPECT_EQ(other.GetSubsetId(), 4725);
}

TEST_F(DegasCond, AConditionsFileIsWrittenBackUnchanged)
{
    const CFileSpec file(CStr(folder.Path("1.DEG")));
    {
        CDegasCond cond(&manager, file, 4);
        ASSERT_TRUE(cond.IsOpen());
        ASSERT_TRUE(ReadBytes(cond, Version7Record()));
        ASSERT_TRUE(cond.WriteTo(CFileSpec()));
        EXPECT_EQ(cond.GetRootFile()->GetAttributeText(2).ToUtf8(), "DgCond");
        EXPECT_EQ(cond.GetRootFile()->GetAttributeText(4).ToUtf8(), "Pd 300 C");
    }
    {
        CCoordSubset* made = CreateDegasCond(&manager, file, 4);
        std::unique_ptr<CCoordSubset> again(made);
        ASSERT_NE(dynamic_cast<CDegasCond*>(made), nullptr);
        EXPECT_EQ(Bytes(*again), Version7Record());
        EXPECT_EQ(again->GetName().ToUtf8(), "Pd 300 C");
    }
}

TEST_F(DegasCond, AChildOfADocumentReadsAndWritesItsOwnBlock)
{
    const CFileSpec file(CStr(folder.Path("doc.smp")));
    {
        Document doc(&manager, file);
        ASSERT_TRUE(doc.IsOpen());
        ASSERT_TRUE(ReadBytes(*doc.degas, Version7Record()));
        ASSERT_TRUE(doc.WriteTo(CFileSpec()));
        EXPECT_EQ(doc.GetRootFile()->GetSubsetIds().count(725), 1u);
    }
    Document again(&manager, file);
    EXPECT_EQ(Bytes(*again.degas), Version7Record());
}

} // namespace degas_cond_test
