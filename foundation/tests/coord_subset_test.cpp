// Coordinated subsets over real container files: round trip, holders that
// share a file, the hand-over of unsaved data, save as, the type factory.

#include <gtest/gtest.h>

#include "files/CFileManager.h"
#include "files/CSubsetFile.h"
#include "foundation/BinaryIO.h"
#include "files/CCoordSubset.h"
#include "platform/os/TestFolder.h"

namespace coord_subset_test {

namespace {

class Sample : public CCoordSubset {
public:
    Sample(Hub* hub, const CFileSpec& fileSpec, int mode, uint16_t id = 300) : CCoordSubset(hub, fileSpec, mode, 0), m_id(id)
    {
        SetDefaults();
        AttachAndRead();
    }
    explicit Sample(CCoordSubset* parent, uint16_t id) : CCoordSubset(parent), m_id(id) { SetDefaults(); }
    uint16_t GetSubsetId() const override { return m_id; }
    void SetDefaults() override
    {
        text = CStr(u"default");
        mass = 0;
    }
    uint32_t GetStreamSize() const override { return 1 + uint32_t(text.GetStreamSize()) + 8; }
    bool ReadBody(std::istream& in) override
    {
        text.Read(in);
        mass = NBinary::GetDouble(in);
        return bool(in);
    }
    bool WriteBody(std::ostream& out) const override
    {
        text.Write(out);
        NBinary::PutDouble(out, mass);
        return bool(out);
    }
    uint16_t m_id;
    CStr text;
    double mass = 0;
};

class CoordSubset : public ::testing::Test {
protected:
    void SetUp() override { CFileManager::SetApp(&manager); }
    void TearDown() override
    {
        ResetSubsetTypes();
        CFileManager::SetApp(nullptr);
    }
    CFileSpec FileAt(const std::string& name) const { return CFileSpec(CStr(folder.Path(name))); }

    OsTempFolder folder;
    CFileManager manager{CStr(u"7310Chemi"), 1};
};

TEST_F(CoordSubset, WrittenClosedAndReadBackIsEqual)
{
    {
        Sample s(&manager, FileAt("a.smp"), 4);
        ASSERT_TRUE(s.IsOpen());
        EXPECT_TRUE(s.IsEditable());
        s.text = CStr(u"Pt on alumina");
        s.mass = 0.1234;
        EXPECT_TRUE(s.WriteTo(CFileSpec()));
    }
    EXPECT_EQ(0u, manager.OpenFiles().Size());
    Sample back(&manager, FileAt("a.smp"), 4);
    EXPECT_TRUE(back.text.Equals(CStr(u"Pt on alumina")));
    EXPECT_EQ(0.1234, back.mass);
    EXPECT_EQ(0, back.GetFileError());
}

TEST_F(CoordSubset, SecondEditorOfAFileIsRefused)
{
    Sample first(&manager, FileAt("a.smp"), 4);
    Sample second(&manager, FileAt("a.smp"), 4);
    EXPECT_TRUE(first.IsOpen());
    EXPECT_FALSE(second.IsOpen());
    EXPECT_EQ(1000, manager.GetLastError());
    EXPECT_FALSE(second.WriteTo(CFileSpec()));
    // A name in another letter case is another file to write.
    Sample other(&manager, FileAt("A.SMP"), 4);
    EXPECT_TRUE(other.IsOpen());
}

TEST_F(CoordSubset, AnotherHolderReadsTheUnsavedCopy)
{
    Sample editor(&manager, FileAt("a.smp"), 4);
    editor.text = CStr(u"saved");
    editor.WriteTo(CFileSpec());
    editor.text = CStr(u"unsaved");
    Sample viewer(&manager, FileAt("a.smp"), 5);
    ASSERT_TRUE(viewer.IsOpen());
    EXPECT_EQ(editor.GetRootFile(), viewer.GetRootFile());
    EXPECT_EQ(2, viewer.GetRootFile()->GetShareCount());
    EXPECT_TRUE(viewer.text.Equals(CStr(u"unsaved")));
    EXPECT_FALSE(viewer.IsEditable());
    EXPECT_FALSE(viewer.WriteTo(CFileSpec()));  // state 5 does not write
}

TEST_F(CoordSubset, SaveAsMovesTheSubsetToTheNewFile)
{
    Sample s(&manager, FileAt("a.smp"), 4);
    s.text = CStr(u"moved");
    ASSERT_TRUE(s.WriteTo(FileAt("b.smp")));
    EXPECT_TRUE(s.GetFileSpec().IsSamePath(FileAt("b.smp")));
    EXPECT_EQ(4, s.GetFileState());
    EXPECT_FALSE(manager.IsFileOpen(FileAt("a.smp")));
    s.text = CStr(u"again");
    EXPECT_TRUE(s.WriteTo(FileAt("B.SMP")));  // own path in other case: in place
    EXPECT_TRUE(manager.IsFileOpen(FileAt("b.smp")));
    Sample back(&manager, FileAt("c.smp"), 4);
    EXPECT_TRUE(back.ReadFrom(FileAt("b.smp"), 1));
    EXPECT_TRUE(back.text.Equals(CStr(u"again")));
}

TEST_F(CoordSubset, SavingTheDefaultDocumentWritesACopy)
{
    Sample def(&manager, FileAt("default.smp"), 4);
    CCoordSubset::s_defaultDocument = [&](uint16_t id) -> CCoordSubset* { return id == 300 ? &def : nullptr; };
    def.text = CStr(u"defaults");
    EXPECT_TRUE(def.WriteTo(FileAt("copy.smp")));
    CCoordSubset::s_defaultDocument = nullptr;
    EXPECT_TRUE(def.GetFileSpec().IsSamePath(FileAt("default.smp")));
    EXPECT_FALSE(manager.IsFileOpen(FileAt("copy.smp")));
    Sample copy(&manager, FileAt("copy.smp"), 4);
    EXPECT_TRUE(copy.text.Equals(CStr(u"defaults")));
}

TEST_F(CoordSubset, ChildrenAndPairedIds)
{
    Sample root(&manager, FileAt("a.smp"), 4);
    {
        Sample child(&root, 338);
        Sample grandchild(&child, 501);
        EXPECT_EQ(&grandchild, root.FindChild(501));
        EXPECT_EQ(&root, grandchild.GetRoot());
        EXPECT_EQ(root.GetRootFile(), grandchild.GetRootFile());
        EXPECT_EQ(4, grandchild.GetFileState());
        EXPECT_TRUE(root.MatchesSubsetId(338));
        EXPECT_FALSE(child.MatchesSubsetId(300));
        EXPECT_TRUE(grandchild.MatchesSubsetId(341));
    }
    EXPECT_EQ(nullptr, root.FindChild(338));
    CCoordSubset* none = nullptr;
    EXPECT_EQ(none, root.FindChild(999));
}

TEST_F(CoordSubset, SubsetThatIsNotOpenAnswersTwoAndDoesNotWrite)
{
    Sample loose(&manager, FileAt("no/such/folder/a.smp"), 4);
    EXPECT_FALSE(loose.IsOpen());
    CDataRequest request;
    EXPECT_EQ(2, loose.HandleRequest(HubKey(300, FileAt("x").GetFullPath()), &request));
    EXPECT_FALSE(loose.WriteTo(CFileSpec()));
    EXPECT_EQ(0, loose.WriteToFile(nullptr));
}

TEST_F(CoordSubset, FactoryPicksTheMainTypeByPriority)
{
    {
        Sample a(&manager, FileAt("multi.smp"), 4, 300);
        Sample b(&a, 400);
        Sample c(&a, 410);
        Sample d(&a, 420);
        a.WriteTo(CFileSpec());
        for (Sample* part : {&b, &c, &d}) {
            part->RefreshRegistration();
            EXPECT_TRUE(part->IsOpen());
            EXPECT_EQ(1, part->WriteToFile(a.GetRootFile()));
        }
    }
    std::vector<uint16_t> created;
    auto creator = [&](uint16_t id) {
        return [&, id](const CFileSpec& path, int) -> CCoordSubset* {
            created.push_back(id);
            return new Sample(&manager, path, 4, id);
        };
    };
    RegisterSubsetType(300, creator(300), 1);
    RegisterSubsetType(400, creator(400), 3);
    RegisterSubsetType(410, creator(410), 1);
    RegisterSubsetType(999, creator(999), 4);  // not in the file
    std::unique_ptr<CCoordSubset> main(OpenMainSubset(FileAt("multi.smp"), 0, false));
    ASSERT_TRUE(main);
    EXPECT_EQ(400, main->GetSubsetId());
    main.reset();
    RegisterSubsetType(410, creator(410), 4);  // the first registration wins
    RegisterSubsetType(420, creator(420), 4);
    main.reset(OpenMainSubset(FileAt("multi.smp"), 0, false));
    ASSERT_TRUE(main);
    EXPECT_EQ(420, main->GetSubsetId());
    EXPECT_EQ(nullptr, OpenMainSubset(FileAt("missing.smp"), 0, false));
    EXPECT_EQ(nullptr, CreateSubsetById(12345, FileAt("x.smp"), 0, false));
}

TEST_F(CoordSubset, NewFileGetsTheTypeNameAsLabel)
{
    RegisterSubsetType(300, [&](const CFileSpec& path, int) { return new Sample(&manager, path, 4, 300); }, 1);
    std::unique_ptr<CCoordSubset> s(CreateSubsetById(300, FileAt("new.smp"), 0, true));
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->GetFileLabel().Equals(CStr(u"7310Chemi")));
}

} // namespace

} // namespace coord_subset_test
