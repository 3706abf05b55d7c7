/*
 * Checks that the material database is written with default contents when its file is missing, and
 * that opening an existing file leaves that file untouched. The fixture installs its own file
 * manager and the defaults before a database is created, and takes them down in reverse order.
 */
#include "app/tests/ShellTestFixture.h"

#include "services/CDefaults.h"
#include "app/CMaterial.h"
#include "chemisorption/documents/Metal.h"
#include "files/CFileManager.h"

namespace material_test {

namespace {

struct Material : ShellTestFixture {
    CFileManager manager{CStr(u"7310Chemi"), 1};
    void SetUp() override
    {
        ShellTestFixture::SetUp();
        CFileManager::SetApp(&manager);
        CDefaults::Create(CFileSpec(CStr::FromUtf8(ProgramFile())));
    }
    void TearDown() override
    {
        // Also runs after a test has destroyed the database itself, so a second call in a row has
        // to do no harm.
        DestroyMaterialDatabase();
        CDefaults::Destroy();
        CFileManager::SetApp(nullptr);
        ShellTestFixture::TearDown();
    }
};

TEST_F(Material, AMissingDatabaseIsWrittenWithItsLabelAndDefaultTable)
{
    const std::string path = tmp.Path("GASDATA.MDB");
    ASSERT_FALSE(std::filesystem::exists(path));
    CMaterial* db = CreateMaterialDatabase({0, CStr(u"7310Chemi"), 1});
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(db->IsOpen());
    ASSERT_TRUE(std::filesystem::exists(path));
    DestroyMaterialDatabase();

    // Read back by a new object: the label and the ten default metals.
    CMaterial again(&manager, CFileSpec(CStr::FromUtf8(path)), 4);
    EXPECT_EQ(again.GetFileLabel(), CStr(u"7310Chemi"));
    MetalTable builtIn;
    builtIn.SetDefaults();
    // Stops the test on a wrong count, since the next check reads row 0.
    ASSERT_EQ(again.Metals().GetTable().GetCount(), 10u);
    EXPECT_EQ(again.Metals().GetTable().GetRow(0).GetName(), builtIn.GetRow(0).GetName());
}

TEST_F(Material, AnExistingDatabaseIsReadNotRewritten)
{
    CreateMaterialDatabase({0, CStr(u"7310Chemi"), 1});
    DestroyMaterialDatabase();
    const auto written = std::filesystem::last_write_time(tmp.Path("GASDATA.MDB"));
    const auto size = std::filesystem::file_size(tmp.Path("GASDATA.MDB"));
    CMaterial* db = CreateMaterialDatabase({0, CStr(u"7310Chemi"), 1});
    EXPECT_EQ(db->Metals().GetTable().GetCount(), 10u);
    EXPECT_EQ(std::filesystem::file_size(tmp.Path("GASDATA.MDB")), size);
    // The size alone would miss a rewrite with the same contents; the write time shows that too.
    EXPECT_EQ(std::filesystem::last_write_time(tmp.Path("GASDATA.MDB")), written);
}

} // namespace

} // namespace material_test
