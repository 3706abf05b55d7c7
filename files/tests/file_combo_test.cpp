// File-choosing combos: the data files of a folder from its attribute
// cache, the Browse entry through the file dialog (scripted), required
// attributes, and the rebuild when the folder changed.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "files/CFileManager.h"
#include "files/CComboAddBrowseCtrl.h"
#include "forms/CMMFormDialog.h"
#include "forms/tests/FormsFixture.h"
#include "platform/os/TestFolder.h"
#include "platform/res/Resources.h"
#include "platform/window/Controls.h"

namespace file_combo_test {

using namespace formstest;

namespace {

const char* const ComboTemplates = R"(
dialog 990820 "Combos" size 200 80 flags popup sysmenu
  control combo 3001 "" 10 10 150 80 flags tabstop
  control button 1 "OK" 90 60 50 14 flags default tabstop
end
)";

// The attribute cache of the test folder: one row per listed file.
struct Cache : CFolderAttrCacheBase {
    // One file as the cache reports it: display serves as the row's description and as attribute
    // 4, filter as its type name, and attributes holds further values by id.
    struct Row {
        CStr name, display, filter;
        std::map<uint16_t, CStr> attributes;
    };
    // Keeps a pointer to the caller's rows, not a copy, so a row that a test adds later is in the
    // next listing.
    Cache(const CStr& folder, std::vector<Row>* rows) : folder(folder), rows(rows) {}
    const CStr& GetFolder() const override { return folder; }
    bool IsValid() const override { return true; }
    // Returns the rows unfiltered and ignores both attribute lists, so a file missing from a combo
    // was not left out here.
    int ListFiles(std::vector<FileListRow>& out, const std::vector<FileAttrValue>&,
                  const std::vector<FileAttrValue>&) override
    {
        for (const Row& r : *rows) {
            FileListRow row;
            row.fileName = r.name;
            row.description = r.display;
            row.typeName = r.filter;
            out.push_back(row);
        }
        return 0;
    }
    void GetFileAttributes(const CFileSpec&, std::vector<FileAttrValue>&) override {}
    // An unknown file and an attribute the row lacks both give the same default value, so a caller
    // cannot tell them apart.
    CStr GetFileAttribute(const CFileSpec& file, uint16_t id) override
    {
        CStr value;
        for (const Row& r : *rows)
            if (r.name.Equals(file.GetFileName())) {
                if (id == 4)
                    value = r.display;
                else if (auto it = r.attributes.find(id); it != r.attributes.end())
                    value = it->second;
            }
        return value;
    }
    int64_t GetCachedFileTime(const CFileSpec&) override { return 0; }
    bool SetFileAttribute(const CFileSpec&, const FileAttrValue&) override { return false; }
    CStr folder;
    std::vector<Row>* rows;
};

struct Form : CMMFormDialog {
    Form() : CMMFormDialog(nullptr, 990820) {}
};

class FileCombo : public FormTest<Form> {
protected:
    void SetUp() override
    {
        LoadTemplates();
        // SetUp runs for each test, but the templates need loading once per process. The flag is
        // set before the load, so a failed load is not repeated by later tests.
        static bool loaded = false;
        if (!loaded) {
            loaded = true;
            std::string error;
            ASSERT_TRUE(plat::res::LoadText(ComboTemplates, &error)) << error;
        }
        MainFrame();
        CFileManager::SetApp(&manager);
        manager.SetAttributeCacheFactory([this](const CStr& f, const std::vector<FileAttrValue>&) {
            return std::make_unique<Cache>(f, &rows);
        });
        // x.MTH is never created; the path just places the record in the test folder.
        record.folder = CFileSpec(CStr(folder.Path("x.MTH")));
        for (const char* name : {"a.MTH", "b.MTH", "c.ADP"})
            Touch(name);
        rows = {{CStr(u"a.MTH"), CStr(u"Method A"), CStr(u""), {}},
                {CStr(u"b.MTH"), CStr(u"Method B"), CStr(u""), {}},
                {CStr(u"c.ADP"), CStr(u"Adsorptive"), CStr(u""), {}}};
    }
    void TearDown() override
    {
        // The form closes first, while the record, the bound text and the manager its field works
        // with still exist. The runner and the manager pointer are static and would otherwise
        // refer to objects of a finished test.
        Close();
        CComboAddBrowseCtrl::SetBrowseRunner(nullptr);
        CFileManager::SetApp(nullptr);
    }
    void Touch(const std::string& name) { std::ofstream(folder.Path(name)) << "x"; }
    std::vector<std::u16string> Items(CMMComboBoxField* c)
    {
        std::vector<std::u16string> v;
        for (int i = 0; i < c->GetCount(); ++i)
            v.push_back(c->GetItemText(i).Text());
        return v;
    }
    // The user picks an item of the list.
    void Pick(CMMComboBoxField* c, int index)
    {
        // Two steps: the base class call moves the selection, and the reflected notification makes
        // the field act on it as it would for a user.
        c->plat::ComboBox::SetCurSel(index);
        c->OnReflect(plat::Notify::SelChange);
    }
    CFileSelectComboField* Make()
    {
        // The field gets pointers to record and bound, so tests read the chosen text from bound.
        // It has to be added before Open, which creates the form with its fields.
        auto* combo = Add(new CFileSelectComboField(3001, &record, &bound, CStr(u"*.MTH"), false, CStr()));
        Open();
        return combo;
    }

    OsTempFolder folder;
    CFileManager manager{CStr(u"7310Chemi"), 1};
    std::vector<Cache::Row> rows;
    SDirectoryInfo record;
    CStr bound;
};

// The entry as a fill writes it, with a bullet. Just after a file was added through it, the entry
// stands without one.
const std::u16string Browse = u"\u2022 Browse...";

} // namespace

TEST_F(FileCombo, ListsTheFilesOfThePatternThenTheBrowseEntry)
{
    CFileSelectComboField* combo = Make();
    // c.ADP has a row and exists on disk, but does not match *.MTH.
    EXPECT_EQ(Items(combo), (std::vector<std::u16string>{u"Method A", u"Method B", Browse}));
    EXPECT_EQ(combo->GetCurSel(), 0); // the first file while nothing is bound
    CFileSpec file;
    EXPECT_TRUE(combo->GetSelectedFile(file, false));
    EXPECT_EQ(file.GetFileName(), CStr(u"a.MTH"));
    // The bound string receives the display text, while the file itself comes from
    // GetSelectedFile.
    EXPECT_EQ(bound, CStr(u"Method A"));
    EXPECT_EQ(combo->Paths().size(), 2u); // the Browse entry has no path
}

TEST_F(FileCombo, BrowseAddsTheChosenFileBeforeTheBrowseEntryAndCancelGoesBack)
{
    CFileSelectComboField* combo = Make();
    // Moves off the default selection 0, so that going back after a cancel can be told from a
    // reset to the first file.
    Pick(combo, 1);
    ASSERT_EQ(combo->GetCurSel(), 1);
    std::vector<SComboBrowseRequest> requests;
    bool accept = false;
    const std::string chosen = folder.Path("z.MTH");
    // The file gets no row in the cache and so has no display text; the combo lists it by its file
    // name.
    Touch("z.MTH");
    // The path is filled in even when accept is false, so the cancelled run also shows that the
    // combo ignores it then.
    CComboAddBrowseCtrl::SetBrowseRunner([&](const SComboBrowseRequest& r, CStr& out) {
        requests.push_back(r);
        out = CStr(chosen);
        return accept;
    });
    Pick(combo, 2); // the Browse entry
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].settings.title, CStr(1613));
    EXPECT_EQ(requests[0].settings.okLabel, CStr(2429));
    EXPECT_TRUE(requests[0].mustExist);
    EXPECT_EQ(requests[0].initialFile.GetFileName(), CStr(u"*.MTH"));
    EXPECT_EQ(combo->GetCurSel(), 1); // cancelled: back to Method B
    EXPECT_EQ(Items(combo).size(), 3u);

    accept = true;
    // After the cancel the Browse entry is still at index 2. Accepting puts z.MTH at 2, where the
    // selection ends up, and moves the entry to 3.
    Pick(combo, 2);
    EXPECT_EQ(Items(combo), (std::vector<std::u16string>{u"Method A", u"Method B", u"z.MTH", u"Browse..."}));
    EXPECT_EQ(combo->GetCurSel(), 2);
    EXPECT_EQ(bound, CStr(u"z.MTH"));
    CFileSpec file;
    EXPECT_TRUE(combo->GetSelectedFile(file, false));
    EXPECT_EQ(file.GetFullPath(), CStr(chosen));
    // The next refill puts the bullet back.
    combo->Refill(true);
    EXPECT_EQ(Items(combo).back(), Browse);
}

TEST_F(FileCombo, AChangedFolderRebuildsTheListAtTheNextRefill)
{
    CFileSelectComboField* combo = Make();
    combo->Refill(false); // nothing changed since the first fill
    // A new row alone does not count as a change: the refill without force keeps two files and the
    // Browse entry, 3 items, until the folder's own time differs.
    rows.push_back({CStr(u"d.MTH"), CStr(u"Method D"), CStr(u""), {}});
    combo->Refill(false);
    EXPECT_EQ(Items(combo).size(), 3u);
    Touch("d.MTH");
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(folder.Path("d.MTH")).parent_path();
    // Sets the folder's time 5 seconds ahead, because a coarse file system clock could give the
    // new file the same time as the first fill.
    fs::last_write_time(dir, fs::last_write_time(dir) + std::chrono::seconds(5));
    combo->Refill(false);
    EXPECT_EQ(Items(combo), (std::vector<std::u16string>{u"Method A", u"Method B", u"Method D", Browse}));
}

TEST_F(FileCombo, FilterAndRequiredAttributesDecideWhatIsListed)
{
    // The combo below asks for 7310, which drops b with its 7460. Of the added files, e fails the
    // required attribute 9 = 1 with its 0, and f passes.
    rows[0].filter = CStr(u"7310");
    rows[1].filter = CStr(u"7460");
    rows.push_back({CStr(u"e.MTH"), CStr(u"Method E"), CStr(u"7310"), {{9, CStr(u"0")}}});
    rows.push_back({CStr(u"f.MTH"), CStr(u"Method F"), CStr(u"7310"), {{9, CStr(u"1")}}});
    auto* combo = Add(new CFileSelectComboField(3001, &record, &bound, CStr(u"*.MTH"), true, CStr(u"7310")));
    combo->AddRequiredAttributeNumber(9, 1);
    // Set before Open, so that the first fill already meets a text that belongs to no listed file.
    bound = CStr(u"Elsewhere");
    Open();
    // The bound text first and selected, then a (no attribute 9) and f (9 = 1).
    EXPECT_EQ(Items(combo), (std::vector<std::u16string>{u"Elsewhere", u"Method A", u"Method F", Browse}));
    EXPECT_EQ(combo->GetCurSel(), 0);
}

} // namespace file_combo_test
