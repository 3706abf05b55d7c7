// The method picker of the sample information editor: the default method
// first, then the method files of the method folder; a pick reaches the
// editor's method handler with the chosen file.

#include <gtest/gtest.h>

#include <filesystem>

#include <fstream>
#include <string>

#include "files/CFileSubsystem.h"
#include "files/CComboAddBrowseCtrl.h"
#include "forms/CContainer.h"
#include "platform/app/Application.h"
#include "platform/res/Resources.h"
#include "platform/window/Controls.h"
#include "platform/window/Frame.h"
#include "samples/SmpInfoEditorBase.h"
#include "samples/tests/SampleFixture.h"

namespace method_picker_test {

using namespace sampletest;

namespace {

// Checks the method combo of a sample information page from listing to pick. SetUp points the file
// subsystem at a temporary method folder and installs a cache that supplies its rows; the test
// then opens a sample in a container frame, whose page is a RecordingInfoEditor. A selection sent
// to the combo reaches OnMethodChanged, which notes the chosen file before the normal handling
// goes on. The frame window and its template are created once and shared, while the frame on the
// sample must be destroyed before the sample.
plat::MainFrame& MethodPickerFrame()
{
    static plat::MainFrame* frame = [] {
        SetTextSource([](int id, bool* found) { return plat::res::String16(id, found); });
        std::string error;
        if (!plat::res::LoadText(R"(
dialog 990794 "Sample information with method" size 260 120 flags child
  control static 1000 "" 7 7 60 10
  control edit 1012 "" 70 7 100 12 flags tabstop
  control combo 1169 "" 7 25 150 80 flags tabstop
end
)",
                                 &error))
            ADD_FAILURE() << error;
        auto* f = new plat::MainFrame;
        f->Create(u"Method picker test", 0, {0, 0, 800, 600});
        f->Show(true);
        return f;
    }();
    return *frame;
}

// The method folder's attribute cache: one row per method file.
struct MethodFolderRows : CFolderAttrCacheBase {
    MethodFolderRows(const CStr& folder, std::vector<std::pair<CStr, CStr>> rows) : folder(folder), rows(std::move(rows)) {}
    const CStr& GetFolder() const override { return folder; }
    bool IsValid() const override { return true; }
    // The attribute arguments are ignored and all rows are returned, the one of another kind
    // included. Leaving out other.MTH is therefore up to the code that fills the picker.
    int ListFiles(std::vector<FileListRow>& out, const std::vector<FileAttrValue>&,
                  const std::vector<FileAttrValue>&) override
    {
        for (const auto& [name, display] : rows) {
            FileListRow row;
            row.fileName = name;
            row.description = display;
            // Methods of another sample kind carry another type name.
            row.typeName = name.Equals(CStr(u"other.MTH")) ? CStr(u"another kind") : typeName;
            out.push_back(row);
        }
        return 0;
    }
    void GetFileAttributes(const CFileSpec&, std::vector<FileAttrValue>&) override {}
    CStr GetFileAttribute(const CFileSpec&, uint16_t) override { return CStr(); }
    int64_t GetCachedFileTime(const CFileSpec&) override { return 0; }
    bool SetFileAttribute(const CFileSpec&, const FileAttrValue&) override { return false; }
    CStr folder;
    std::vector<std::pair<CStr, CStr>> rows;
    // Looked up each time a cache is built, so by then the program's file manager must be set and
    // the name of type 1051 registered; SetUp does both before it installs the factory.
    CStr typeName = CFileManager::GetApp()->GetTypeName(1051); // the test sample information's kind
};

// Records the file the picker names when the handler runs.
class RecordingInfoEditor : public SmpInfoEditorBase {
public:
    using SmpInfoEditorBase::SmpInfoEditorBase;
    // The file is noted before the base handler runs, so the record does not depend on whether the
    // method can then be read. Nothing is noted when the picker names no file.
    int OnMethodChanged(zEvent* event) override
    {
        CFileSpec file;
        if (GetMethodPicker() && GetMethodPicker()->GetSelectedFile(file, false))
            chosen.push_back(file.GetFileName().Text());
        return SmpInfoEditorBase::OnMethodChanged(event);
    }
    std::vector<std::u16string> chosen;
};

struct MethodPicker : SampleFixture {
    std::unique_ptr<CFileSubsystem> files;
    std::unique_ptr<TestSample> sample;
    // Stays null until the test creates it, which TearDown allows for if the test ends earlier.
    CContainer* frame = nullptr;
    void SetUp() override
    {
        SampleFixture::SetUp();
        MethodPickerFrame();
        CLogger::SetMainWindowProvider([] { return static_cast<plat::Window*>(&MethodPickerFrame()); });
        CContainer::Services() = SContainerServices{};
        manager.AddTypeName(1051, CStr(u"Test sample"));
        files = std::make_unique<CFileSubsystem>(CStr(u"7310Chemi"));
        CFileSubsystem::Set(files.get());
        CFileManager::SetApp(&manager); // the fixture's manager stays the program's
        // The methods' folder (directory 2, where method documents go); the
        // scripts' folder (directory 3) is another, which the picker and its
        // Browse never show.
        files->FindDirectoryInfo(2)->folder = CFileSpec(CStr::FromUtf8(tmp.Path("x.MTH")));
        std::filesystem::create_directories(tmp.Path("service"));
        files->FindDirectoryInfo(3)->folder = CFileSpec(CStr::FromUtf8(tmp.Path("service/x.SVT")));
        // The files exist under the names the cache lists, but their content is no method, so a
        // pick finds its file and then fails to read it.
        for (const char* name : {"bet.MTH", "other.MTH", "langmuir.MTH"})
            std::ofstream(tmp.Path(name)) << "not a method";
        manager.SetAttributeCacheFactory([](const CStr& folder, const std::vector<FileAttrValue>&) {
            return std::make_unique<MethodFolderRows>(
                folder, std::vector<std::pair<CStr, CStr>>{{CStr(u"bet.MTH"), CStr(u"BET surface")},
                                                           {CStr(u"other.MTH"), CStr(u"Other kind")},
                                                           {CStr(u"langmuir.MTH"), CStr(u"Langmuir")}});
        });
    }
    void TearDown() override
    {
        // The frame goes before the sample it shows.
        if (frame)
            frame->Destroy();
        // Messages left over from closing the frame are handled while the sample still exists.
        for (int i = 0; i < 5; ++i)
            plat::Application::ProcessPending();
        sample.reset();
        CContainer::Services() = SContainerServices{};
        CLogger::SetMainWindowProvider(nullptr);
        // The global pointer goes before the subsystem it points to, and the fixture's manager is
        // set again so that the base tear-down finds it in place.
        CFileSubsystem::Set(nullptr);
        CFileManager::SetApp(&manager);
        files.reset();
        SampleFixture::TearDown();
    }
};

} // namespace

TEST_F(MethodPicker, ListsTheDefaultMethodThenTheMethodFilesAndHandsThePickOn)
{
    sample = std::make_unique<TestSample>(&manager, FileAt("a.smp"), 4);
    CSampleInformationBase& info = *sample->GetSampleInformation();
    info.SetMethodText(CStr()); // no method chosen yet
    RecordingInfoEditor* editor = nullptr;
    // The hook captures locals of this test by reference, so it must not run once the test body
    // has ended. Here it runs while the frame is being created, and it leaves the page in
    // `editor`.
    sample->editPages = [&](CContainer* c) {
        editor = new RecordingInfoEditor(990794, &info, c);
        return uint16_t(1);
    };
    frame = new CContainer(sample.get(), false);
    ASSERT_TRUE(frame->CreateFrame({0, 0, 700, 500}));
    for (int i = 0; i < 5; ++i)
        plat::Application::ProcessPending();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(frame->GetCurrentView(), editor);

    CMethodCombo* picker = editor->GetMethodPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(editor->FindField(1169), picker);
    EXPECT_TRUE(editor->HasFieldOption(picker, CSampleInformationBase::MethodPickerFieldOption));
    std::vector<std::u16string> items;
    for (int i = 0; i < picker->GetCount(); ++i)
        items.push_back(picker->GetItemText(i).Text());
    // Three files are listed but two appear: other.MTH carries another type name. The entries are
    // thus 0 the default method, 1 BET surface, 2 Langmuir and 3 Browse.
    EXPECT_EQ(items, (std::vector<std::u16string>{CStr(CMethodCombo::DefaultMethodTextId).Text(), u"BET surface",
                                                  u"Langmuir", u"\u2022 Browse..."}));

    // Drops messages from opening the page, so the boxes searched below belong to the pick.
    ClearBoxes();
    picker->plat::ComboBox::SetCurSel(2);
    picker->OnReflect(plat::Notify::SelChange);
    // Comparing the whole vector also proves that the handler ran just once for this pick.
    EXPECT_EQ(editor->chosen, std::vector<std::u16string>{u"langmuir.MTH"});
    // The method text is the description shown in the combo, not the file name, and it is kept
    // even though the file could not be read.
    EXPECT_EQ(info.GetMethodText().ToUtf8(), "Langmuir");
    // The file is no method: the failure is reported for the chosen file.
    bool named = false;
    // One box naming the file is enough; number and wording of the messages are left open.
    for (const std::u16string& box : Boxes())
        named = named || box.find(u"langmuir.MTH") != std::u16string::npos;
    EXPECT_TRUE(named) << Boxes().size();

    // Browse opens in the methods' folder.
    std::vector<CFileSpec> starts;
    // Stands in for the file dialog: it notes the starting file and returns false, as when nothing
    // was picked, so the test does not wait for a user.
    CComboAddBrowseCtrl::SetBrowseRunner([&starts](const SComboBrowseRequest& request, CStr&) {
        starts.push_back(request.initialFile);
        return false;
    });
    picker->plat::ComboBox::SetCurSel(picker->GetCount() - 1);
    picker->OnReflect(plat::Notify::SelChange);
    // The runner is static and refers to the local `starts`, so it must be removed before the test
    // returns.
    CComboAddBrowseCtrl::SetBrowseRunner(nullptr);
    ASSERT_EQ(starts.size(), 1u);
    // Only the folders are compared, since the name of the starting file does not matter. The
    // scripts' folder, one level deeper in "service", would fail here.
    EXPECT_EQ(std::filesystem::path(starts.front().GetNativePath()).parent_path(),
              std::filesystem::path(tmp.Path("x.MTH")).parent_path())
        << starts.front().GetFullPath().ToUtf8();
}

} // namespace method_picker_test
