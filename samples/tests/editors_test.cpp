// The forms of the common sample objects on real dialogs: the report-options
// editor's check list, the pressure-range fields and the user-parameter
// layouts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/CFileManager.h"
#include "files/CComboAddBrowseCtrl.h"
#include "forms/CMMButtonField.h"
#include "forms/CContainer.h"
#include "forms/CMMFormDialog.h"
#include "files/CFileSubsystem.h"
#include "foundation/Hub.h"
#include "foundation/CLogger.h"
#include "forms/CMMListBoxBase.h"
#include "forms/CMMNumericEditField.h"
#include "platform/app/Application.h"
#include "platform/listitems/ListItemHeight.h"
#include "platform/os/TestFolder.h"
#include "platform/res/Resources.h"
#include "platform/window/Frame.h"
#include "samples/CReportSelectDlg.h"
#include "reports/CReportTypeBase.h"
#include "samples/CPressureRange.h"
#include "samples/CPressureRangeSubEditor.h"
#include "samples/CROBaseEditor.h"
#include "samples/CReportOptionsBase.h"
#include "samples/CUserParameter.h"
#include "foundation/tests/EnglishNumbers.h"

namespace editors_test {

namespace {

// Puts the sample objects' edit forms on real windows: a dialog is built from the text templates,
// the object under test adds its fields, pending messages are pumped and the controls are read
// back. FormsOfSampleObjects keeps the one dialog a test has open; OptionsPages builds on it and
// opens report options in a CContainer frame. For that it installs program-wide state: the file
// manager, the file subsystem, the main window provider and the attribute caches. Closing order
// matters: frames go first, then the options they show, then the services those options use.
constexpr int OptionsTemplate = 990771;
constexpr int RangeTemplate = 990772;
constexpr int ParamEditTemplate = 990773;
constexpr int ParamShowTemplate = 990774;

// The frame is a function-local static set by a lambda, so the templates are loaded and the window
// is created once, on the first call, and later tests share both. A template error is reported
// against the test that happens to call first; the frame is created all the same.
plat::MainFrame& EditorFrame()
{
    static plat::MainFrame* frame = [] {
        std::string error;
        // The ids here must agree with the template constants and with the ids the tests look up.
        // Templates flagged child become pages inside a container frame, popup ones are opened as
        // dialogs. 990773 and 990774 use the same ids 2184 to 2189, but in the second the names
        // are static texts, which gives AddFields two layouts to handle. Control 1300 is the one
        // LockedOptionsEditor adds a field for.
        if (!plat::res::LoadText(R"(
dialog 990771 "Report options" size 240 160 flags child
  control combo 1171 "" 130 24 100 80 flags tabstop
  control checklist 1221 "" 7 7 120 80 flags tabstop border
  control button 1220 "Options..." 130 7 60 14 flags tabstop
  control check 1174 "Title" 7 90 40 10 flags tabstop
  control edit 1175 "" 50 90 100 12 flags tabstop
  control check 1176 "Graphic" 7 105 40 10 flags tabstop
  control edit 1177 "" 50 105 100 12 flags tabstop
  control button 1178 "Browse" 155 105 40 14 flags tabstop
  control check 1300 "Own setting" 7 120 60 10 flags tabstop
end
dialog 990772 "Range" size 200 60 flags popup sysmenu
  control edit 601 "" 7 7 60 12 flags tabstop
  control static 602 "" 70 7 30 12
  control edit 603 "" 7 24 60 12 flags tabstop
  control static 604 "" 70 24 30 12
end
dialog 990773 "Parameters" size 200 80 flags popup sysmenu
  control edit 2184 "" 7 7 60 12 flags tabstop
  control edit 2185 "" 7 22 60 12 flags tabstop
  control edit 2186 "" 7 37 60 12 flags tabstop
  control edit 2187 "" 70 7 50 12 flags tabstop
  control edit 2188 "" 70 22 50 12 flags tabstop
  control edit 2189 "" 70 37 50 12 flags tabstop
  control check 2190 "" 125 7 10 10 flags tabstop
  control check 2191 "" 125 22 10 10 flags tabstop
  control check 2192 "" 125 37 10 10 flags tabstop
end
dialog 990775 "Type options" size 120 40 flags child
  control edit 1301 "" 7 7 60 12 flags tabstop
end
dialog 990774 "Parameters shown" size 200 80 flags popup sysmenu
  control static 2184 "" 7 7 60 12
  control static 2185 "" 7 22 60 12
  control static 2186 "" 7 37 60 12
  control edit 2187 "" 70 7 50 12 flags tabstop
  control edit 2188 "" 70 22 50 12 flags tabstop
  control edit 2189 "" 70 37 50 12 flags tabstop
  control static 2193 "Parameters" 7 55 60 12
end
)",
                                 &error))
            ADD_FAILURE() << error;
        auto* f = new plat::MainFrame;
        f->Create(u"Editor test", 0, {0, 0, 800, 600});
        f->Show(true);
        return f;
    }();
    return *frame;
}

// Several rounds, so that a message posted while one round is handled can still be handled in the
// next; the fixed count keeps the wait bounded.
void PumpEditors()
{
    for (int i = 0; i < 5; ++i)
        plat::Application::ProcessPending();
}

// A report type reduced to what the editor's list needs: an id, a program switch and an options
// template, all given by the test. The remaining overrides return fixed answers, and nothing is
// read from or written to a stream.
class OptionsReportType : public CReportTypeBase {
public:
    // The cast gives the null pointer a type, so that the constructor taking a subset is chosen.
    OptionsReportType(uint16_t id, int programSwitch, int optionsTemplate)
        : CReportTypeBase(static_cast<CCoordSubset*>(nullptr), programSwitch), m_id(id), m_template(optionsTemplate)
    {
    }
    // Derived from the report id, so types with different ids also differ here: type 20 gives
    // 7120, type 30 gives 7130.
    uint16_t GetSubsetId() const override { return uint16_t(7100 + m_id); }
    void SetDefaults() override {}
    uint32_t GetStreamSize() const override { return 1; }
    bool ReadBody(std::istream&) override { return true; }
    bool WriteBody(std::ostream&) const override { return true; }
    int GetTypeTextId() const override { return 0; }
    uint16_t GetReportId() const override { return m_id; }
    // Type 20 is named "Type 20"; the check list test recognises the row by this text.
    void GetName(CStr& out) const override { out = CStr(u"Type ") + CStr(std::to_string(m_id)); }
    CReportTypeBase* CreateNew(CCoordSubset*) const override { return nullptr; }
    CStr GetReportClassText() const override { return CStr(); }
    CStr GetErrorTitle() const override { return CStr(); }
    int GetReportCount() const override { return 1; }
    // In the check list test type 20 returns 990775 and type 30 returns 0, and the Options button
    // is expected to be on for the first and off for the second.
    int GetOptionsTemplateId() const override { return m_template; }
    uint16_t m_id;
    int m_template;
};

class EditorOptions : public CReportOptionsBase {
public:
    EditorOptions() : CReportOptionsBase(static_cast<CCoordSubset*>(nullptr)) { SetDefaults(); }
    uint16_t GetSubsetId() const override { return 901; }
    uint8_t GetVersion() const override { return 4; }
};

class FormsOfSampleObjects : public ::testing::Test {
protected:
    EnglishNumbers numbers; // the tests type "0.9" as an English user does
    void SetUp() override { EditorFrame(); }
    // Also runs when an ASSERT has left the test early, so a dialog still open is closed here and
    // its pending messages are handled before the next test.
    void TearDown() override
    {
        if (dialog)
            dialog->Destroy();
        PumpEditors();
        // The option query is static, shared by all report types; without the reset the filter set
        // by the check list test would hide types in later tests.
        CReportTypeBase::SetOptionQuery(nullptr);
    }
    // Must be null whenever no dialog is open, because TearDown destroys whatever it points to.
    CMMFormDialog* dialog = nullptr;
};

} // namespace

// Runs one range, 0.1 to 0.5, through both kinds: kind 1 must give fields from 0 to 1 with
// precision 9, kind 0 fields from 0 to 380000 with precision 0.
TEST_F(FormsOfSampleObjects, PressureRangeFieldsTakeTheKindsLimits)
{
    struct Case {
        int16_t kind;
        double max;
        int precision;
    };
    for (const Case& c : {Case{1, 1.0, 9}, Case{0, 380000, 0}}) {
        CPressureRange range(0.1, 0.5, c.kind);
        dialog = new CMMFormDialog(&EditorFrame(), RangeTemplate);
        ASSERT_TRUE(dialog->CreateModeless(&EditorFrame()));
        CPressureRangeSubEditor* sub = range.CreateSubEditor(dialog, 601, 602, 603, 604);
        dialog->AttachFields();
        PumpEditors();
        for (CMMNumericEditField<double>* f : {sub->GetFromField(), sub->GetToField()}) {
            EXPECT_EQ(f->GetMin(), 0);
            EXPECT_EQ(f->GetMax(), c.max);
            EXPECT_EQ(f->GetFormatter()->GetRawFormatB().precision, c.precision);
        }
        // The first bound above the second marks the edited field.
        EXPECT_TRUE(sub->GetOrder()->Check(sub->GetFromField()));
        // Each text lies above the upper bound but inside the kind's own limit (0.9 below 1.0, 900
        // below 380000), so it is the order of the two bounds that fails and not the range of the
        // field. The qualified call writes straight to the edit control, past any SetText of the
        // field class.
        sub->GetFromField()->plat::Edit::SetText(c.kind ? u"0.9" : u"900");
        EXPECT_FALSE(sub->GetOrder()->Check(sub->GetFromField()));
        EXPECT_TRUE(sub->GetFromField()->HasError());
        // Zero is the lower limit of both kinds and cannot exceed the second bound, so the same
        // check must pass again and also take the error mark off the field.
        sub->GetFromField()->plat::Edit::SetText(u"0");
        EXPECT_TRUE(sub->GetOrder()->Check(sub->GetFromField()));
        EXPECT_FALSE(sub->GetFromField()->HasError());
        dialog->Destroy();
        // Cleared because TearDown would otherwise destroy this dialog a second time.
        dialog = nullptr;
        PumpEditors();
    }
}

// Shows the same parameter list in both layouts: the editing one disables the rows of parameters
// not in use, the showing one hides them.
TEST_F(FormsOfSampleObjects, UserParameterLayouts)
{
    CUserParameterList list;
    list.SetDefaults();
    // The flag is inverted: zero means in use. Item 1 is the second row, whose controls are 2185
    // and 2188 (2184 + 1 and 2187 + 1); item 0 keeps its default and is expected to be off.
    list.ItemAt(1).m_flag = 0;
    dialog = new CMMFormDialog(&EditorFrame(), ParamEditTemplate);
    ASSERT_TRUE(dialog->CreateModeless(&EditorFrame()));
    ASSERT_NE(list.AddFields(dialog), nullptr);
    dialog->AttachFields();
    PumpEditors();
    // A checked box (flag set: not in use) disables its row.
    EXPECT_FALSE(dialog->FindField(2184)->IsEnabled());
    EXPECT_TRUE(dialog->FindField(2185)->IsEnabled());
    EXPECT_TRUE(dialog->FindField(2188)->IsEnabled());
    dialog->Destroy();
    PumpEditors();

    // The list is unchanged, so item 0 is still out of use and its name 2184 must now be hidden,
    // while item 1 shows its name in the static text 2185.
    dialog = new CMMFormDialog(&EditorFrame(), ParamShowTemplate);
    ASSERT_TRUE(dialog->CreateModeless(&EditorFrame()));
    ASSERT_NE(list.AddFields(dialog), nullptr);
    PumpEditors();
    EXPECT_FALSE(dialog->GetDlgItem(2184)->IsVisible());
    EXPECT_TRUE(dialog->GetDlgItem(2185)->IsVisible());
    EXPECT_EQ(dialog->GetDlgItem(2185)->GetText(), list.ItemAt(1).m_name.Text());
    EXPECT_TRUE(dialog->GetDlgItem(2193)->IsVisible());
    // Takes the last used parameter out. ShowUserParameters reads the flags again for the open
    // dialog, and with no row left the heading 2193 has to disappear too.
    list.ItemAt(1).m_flag = 1;
    list.ShowUserParameters(dialog);
    EXPECT_FALSE(dialog->GetDlgItem(2193)->IsVisible());
}


namespace {

// Serves both as the template the page is built from and as the id by which the test finds the
// child in the frame.
constexpr int TypeOptionsTemplate = 990775;

// The options page of a report type, in a child of the editor frame.
class TypeOptionsPage : public CMMIEditor {
public:
    TypeOptionsPage(CContainer* c, CCoordSubset* type)
        : CMMIEditor(TypeOptionsTemplate, c, type, nullptr, CFileSpec())
    {
    }
};

// A report type whose options have a page of their own.
class PagedReportType : public OptionsReportType {
public:
    using OptionsReportType::OptionsReportType;
    // The new page is handed its container in the constructor and no pointer is kept here. The
    // count tells the test how often a page was really built, which the number of children alone
    // would not show.
    uint16_t Edit(void* container) override
    {
        ++edits;
        new TypeOptionsPage(static_cast<CContainer*>(container), this);
        return 1;
    }
    int edits = 0;
};

// Another holder of the options' file: answers the status query.
struct Holder : CBaseMMI {
    explicit Holder(Hub* hub) : CBaseMMI(hub) {}
    // The request is cast only after its code has been compared, since the code is what tells the
    // request's type. The status is written only with answer 1; with answer 2 the request goes
    // back untouched, so a status of 2 then has no effect.
    int OnRequest(const HubKey&, CBaseRequest* r) override
    {
        if (r->m_code == CBaseRequest::CodeStatusQuery && answer == 1)
            static_cast<CodeRequest*>(r)->m_value = status;
        return answer;
    }
    int answer = 2;
    uint16_t status = 0;
};

// A derived options page that adds a lockable field of its own after the
// base page's fields, and applies the holders' lock mask to it.
class LockedOptionsEditor : public CROBaseEditor {
public:
    static constexpr uint32_t OwnSettingId = 1300;
    // The order counts: the base constructor has already added the common fields, then the own
    // field is added, made lockable and attached, and the mask is queried last. Queried earlier,
    // the answer would come before this field was registered for locking.
    LockedOptionsEditor(CReportOptionsBase* options, CContainer* c) : CROBaseEditor(OptionsTemplate, options, c)
    {
        auto* check = new CMMCheckField(OwnSettingId, &m_shadow);
        AddField(check);
        // The field is locked when the mask shares a bit with 2: status 2 locks it (2 & 2 = 2),
        // while 5 and 8 do not (both give 0).
        AddLockableField(check, 2);
        AttachFields();
        QueryLockMask();
    }

private:
    // The check field is given this member's address, so it has to live as long as the page. Its
    // initialiser runs before the constructor body, so the field finds 1 there.
    short m_shadow = 1;
};

// The attribute cache of the options folder: every listed file with its
// description as the display text.
struct OptionsFolderCache : CFolderAttrCacheBase {
    // The folder is copied but the file list is held by pointer: files a test adds later show up
    // in the next listing, and the list must outlive the cache's use.
    OptionsFolderCache(const CStr& folder, const std::vector<std::pair<CStr, CStr>>* files)
        : folder(folder), files(files)
    {
    }
    const CStr& GetFolder() const override { return folder; }
    bool IsValid() const override { return true; }
    // Both attribute lists are ignored, so each file comes back, in the order the test added them;
    // the combo test depends on that order.
    int ListFiles(std::vector<FileListRow>& out, const std::vector<FileAttrValue>&,
                  const std::vector<FileAttrValue>&) override
    {
        for (const auto& [name, description] : *files) {
            FileListRow row;
            row.fileName = name;
            row.description = description;
            out.push_back(row);
        }
        return 0;
    }
    void GetFileAttributes(const CFileSpec&, std::vector<FileAttrValue>&) override {}
    CStr GetFileAttribute(const CFileSpec&, uint16_t) override { return CStr(); }
    int64_t GetCachedFileTime(const CFileSpec&) override { return 0; }
    bool SetFileAttribute(const CFileSpec&, const FileAttrValue&) override { return false; }
    CStr folder;
    const std::vector<std::pair<CStr, CStr>>* files;
};

// Options held by a report-options file of their own; their editor frame
// shows the page that `makePage` builds (the base page by default).
class FileOptions : public CReportOptionsBase {
public:
    // Reading starts in this constructor's body, after the base part is complete, so virtual calls
    // made from it reach the overrides of this class.
    FileOptions(Hub* hub, const CFileSpec& file) : CReportOptionsBase(hub, file, 4, 0) { AttachAndRead(); }
    uint16_t GetSubsetId() const override { return 901; }
    uint8_t GetVersion() const override { return 4; }
    // The container arrives as an untyped pointer and must really be a CContainer. The page is
    // remembered so that Open can return it; if the hook builds none, the result is 0.
    uint16_t Edit(void* container) override
    {
        auto* c = static_cast<CContainer*>(container);
        page = makePage ? makePage(c) : new CROBaseEditor(OptionsTemplate, this, c);
        return page ? 1 : 0;
    }
    // Has to be set before Open, because the page is built while the frame is being created.
    std::function<CROBaseEditor*(CContainer*)> makePage;
    // Recorded by Edit and never deleted here; the tests use it only while its frame is open.
    CROBaseEditor* page = nullptr;
};

class OptionsPages : public FormsOfSampleObjects {
protected:
    void SetUp() override
    {
        FormsOfSampleObjects::SetUp();
        // Editor frames open in the program's main window.
        CLogger::SetMainWindowProvider([] { return static_cast<plat::Window*>(&EditorFrame()); });
        CFileManager::SetApp(&manager);
        CContainer::Services() = SContainerServices{};
        // The fixture's manager and the subsystem's own manager both get such a factory, so a
        // listing through either one shows the files in `listed`.
        manager.SetAttributeCacheFactory([this](const CStr& f, const std::vector<FileAttrValue>&) {
            return std::make_unique<OptionsFolderCache>(f, &listed);
        });
        files = std::make_unique<CFileSubsystem>(CStr(u"7310Chemi"));
        CFileSubsystem::Set(files.get());
        // The combo lists the folder through the program's file manager.
        files->GetFileManager().SetAttributeCacheFactory([this](const CStr& f, const std::vector<FileAttrValue>&) {
            return std::make_unique<OptionsFolderCache>(f, &listed);
        });
    }
    // Takes things down from the outside in: frames first, then a pump so their last messages
    // still find the options alive, then the options, and only then the services. The base class
    // comes last and resets what it shares with the other tests.
    void TearDown() override
    {
        for (CContainer* c : open)
            c->Destroy();
        PumpEditors();
        open.clear();
        ownedOptions.clear();
        CContainer::Services() = SContainerServices{};
        // The global pointer is cleared before the subsystem is destroyed, so it does not point to
        // a dead object in between.
        CFileSubsystem::Set(nullptr);
        files.reset();
        CFileManager::SetApp(nullptr);
        CLogger::SetMainWindowProvider(nullptr);
        FormsOfSampleObjects::TearDown();
    }
    // The options in their editor frame (as stored, when they can be); the
    // page it shows.
    CROBaseEditor* Open(FileOptions& options)
    {
        // Stores changes a test made beforehand, such as SetTitleShown(0), so that the page opens
        // on saved options; the flags test expects it to start unmodified.
        options.WriteTo(CFileSpec());
        auto* c = new CContainer(&options, false);
        // ASSERT macros need a function returning void, so the checks here are EXPECTs and the
        // callers test the returned page for null themselves.
        EXPECT_TRUE(c->CreateFrame({0, 0, 700, 500}));
        open.push_back(c);
        PumpEditors();
        EXPECT_NE(options.page, nullptr);
        EXPECT_EQ(c->IndexOfView(options.page), 0);
        return options.page;
    }
    CFileSpec At(const char* name) const { return CFileSpec(CStr(folder.Path(name))); }
    // Options that outlive the frames opened on them: the frames close in
    // the tear-down, after the test body ended.
    FileOptions& NewOptions(const CFileSpec& file)
    {
        // Held through unique_ptr, so the returned reference stays valid when the vector grows:
        // only the pointers move.
        ownedOptions.push_back(std::make_unique<FileOptions>(&manager, file));
        return *ownedOptions.back();
    }

    OsTempFolder folder;
    // Declared before the options, which are registered with it, so member destruction also
    // releases the options first.
    CFileManager manager{CStr(u"7310Chemi"), 1};
    std::unique_ptr<CFileSubsystem> files;
    // Pairs of file name and description, the description being the text shown in the combo.
    std::vector<std::pair<CStr, CStr>> listed;
    std::vector<std::unique_ptr<FileOptions>> ownedOptions;
    // Frames for TearDown to destroy; a test that closes them itself must empty this list as well.
    std::vector<CContainer*> open;
};

} // namespace

TEST_F(OptionsPages, CheckListItemsActOnTheirOwnTypeAndOptionsOpenInOneChildOfTheFrame)
{
    // Turns off switch 5 alone: type 10 carries it and is left out of the check list, while types
    // 20 and 30 use switch 0 and stay.
    CReportTypeBase::SetOptionQuery([](int programSwitch) { return programSwitch != 5; });
    FileOptions& options = NewOptions(At("current.RPO"));
    CReportListBase& list = options.GetReportList();
    list.SetOwnsItems(1);
    list.Add(new OptionsReportType(10, 5, 0)); // hidden: its switch is off
    auto* paged = new PagedReportType(20, 0, TypeOptionsTemplate);
    list.Add(paged);
    list.Add(new OptionsReportType(30, 0, 0));
    CROBaseEditor* editor = Open(options);
    ASSERT_NE(editor, nullptr);
    CMMCheckListBoxField* checks = editor->GetReportListField();
    ASSERT_EQ(checks->GetCount(), 2);
    EXPECT_EQ(checks->GetItemText(0).Text(), u"Type 20");

    // Row 0 is type 20 although type 10 comes first in the report list. A page that used the row
    // number as list index would select type 10 here, hence the check that 10 stays unselected.
    checks->ToggleCheck(0);
    PumpEditors();
    EXPECT_TRUE(options.IsReportSelected(20));
    EXPECT_FALSE(options.IsReportSelected(10));
    checks->ToggleCheck(1);
    PumpEditors();
    EXPECT_TRUE(options.IsReportSelected(30));
    checks->ToggleCheck(0);
    PumpEditors();
    EXPECT_FALSE(options.IsReportSelected(20));

    // Options of type 20 open in a child of the frame, once; type 30 has none.
    CContainer* frame = editor->GetContainer();
    ASSERT_NE(frame, nullptr);
    checks->SetCurSel(0, true);
    // The selection was set from code, so the handler is called directly to bring the Options
    // button up to date.
    editor->OnListSelectionChanged(nullptr);
    EXPECT_TRUE(editor->FindField(CROBaseEditor::EditButton)->IsEnabled());
    editor->OnEdit(nullptr);
    ASSERT_EQ(frame->GetChildCount(), 1);
    EXPECT_GE(frame->FindChild(TypeOptionsTemplate), 0);
    // A second request with the child still open must find it by its template id: the child count
    // stays 1 and `edits` stays 1.
    editor->OnEdit(nullptr);
    EXPECT_EQ(frame->GetChildCount(), 1);
    EXPECT_EQ(paged->edits, 1);
    checks->SetCurSel(1, true);
    editor->OnListSelectionChanged(nullptr);
    EXPECT_FALSE(editor->FindField(CROBaseEditor::EditButton)->IsEnabled());
    // Called although the button is disabled: the handler itself must add no child for a type
    // without options.
    editor->OnEdit(nullptr);
    EXPECT_EQ(frame->GetChildCount(), 1);
}

TEST_F(OptionsPages, TitleAndGraphicControlsFollowTheirFlags)
{
    FileOptions& options = NewOptions(At("flags.RPO"));
    // Cleared before the page exists, so the title edit 1175 must already be off at opening, while
    // the picture flag is left at its default and 1177 is on.
    options.SetTitleShown(0);
    CROBaseEditor* editor = Open(options);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->IsModified());
    EXPECT_FALSE(editor->FindField(1175)->IsEnabled());
    EXPECT_TRUE(editor->FindField(1177)->IsEnabled());
    // No report type was added to these options, so there is no row whose options could be edited.
    EXPECT_FALSE(editor->FindField(1220)->IsEnabled());
    // The picture flag off: its controls go off with it.
    static_cast<CMMCheckField*>(editor->FindField(CROBaseEditor::GraphicCheck))->SetCheck(0);
    // SetCheck changes the box itself; OnClicked then runs what a user's click would, which is
    // where the dependent controls are switched.
    static_cast<CMMCheckField*>(editor->FindField(CROBaseEditor::GraphicCheck))->OnClicked();
    EXPECT_FALSE(editor->FindField(1177)->IsEnabled());
    EXPECT_FALSE(editor->FindField(1178)->IsEnabled());
}

TEST_F(OptionsPages, TheHoldersLockMaskReachesTheLockableFieldsAtOpeningAndLater)
{
    const CFileSpec file = At("locked.RPO");
    struct Case {
        int answer;
        uint16_t status;
        bool enabled;
    };
    // The own field locks on bit 2. Answer 1 with status 2 shares it and locks, answer 1 with
    // status 5 gives 5 & 2 = 0 and does not, and answer 2 leaves the status unwritten, so the
    // field stays enabled even though the holder has 2.
    for (const Case& c : {Case{1, 2, false}, Case{1, 5, true}, Case{2, 2, true}}) {
        SCOPED_TRACE(c.status);
        Holder holder(&manager);
        // Registered under the full path of the options' file before the page opens, so the page's
        // status query already finds this holder. The key is kept for the later notifications.
        const HubKey key = holder.Register(0, file.GetFullPath(), 1);
        holder.answer = c.answer;
        holder.status = c.status;
        FileOptions& options = NewOptions(file);
        options.GetReportList().SetOwnsItems(1);
        options.GetReportList().Add(new OptionsReportType(20, 0, 0));
        options.GetReportList().Add(new OptionsReportType(30, 0, 0));
        // Captures the options by reference, which holds because they stay on the heap in
        // `ownedOptions` until the end of this case.
        options.makePage = [&options](CContainer* frame) { return new LockedOptionsEditor(&options, frame); };
        CROBaseEditor* editor = Open(options);
        ASSERT_NE(editor, nullptr);
        CMMField* own = editor->FindField(LockedOptionsEditor::OwnSettingId);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->IsEnabled(), c.enabled);
        // A later status that shares no bit enables it again; one that does
        // locks it, and the title keeps following its flag.
        CodeRequest changed(0, StatusChangedCode);
        changed.m_value = 8;
        // The request travels as its address in an integer, so `changed` has to stay alive until
        // Notify returns.
        holder.GetHub()->Notify(&holder, key, reinterpret_cast<intptr_t>(&changed));
        EXPECT_TRUE(own->IsEnabled());
        options.SetTitleShown(0);
        // 2 & 2 is not zero, so the own field must be locked now in all three cases, whatever its
        // state at opening.
        changed.m_value = 2;
        holder.GetHub()->Notify(&holder, key, reinterpret_cast<intptr_t>(&changed));
        EXPECT_FALSE(own->IsEnabled());
        EXPECT_FALSE(editor->FindField(1175)->IsEnabled());

        CMMCheckListBoxField* checks = editor->GetReportListField();
        ASSERT_EQ(checks->GetCount(), 2);
        // Compared with a fresh measurement of the same text on the same control, so the check
        // does not depend on a particular font size.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(plat::GetListItemHeight(*checks, i),
                      plat::MeasureListItemText(*checks, checks->GetItemText(i).Text()));
        // Each case cleans up after itself: frames first, then the options, both before `holder`
        // leaves scope. The next case can then open the same file with its own holder alone.
        for (CContainer* frame : open)
            frame->Destroy();
        open.clear();
        PumpEditors();
        ownedOptions.clear();
    }
}

TEST_F(OptionsPages, OptionsFileComboListsTheFolderAndLoadsThePickedFile)
{
    // The report-options files (document kind 4) are listed from their folder record.
    CFileSelectorInfo* record = files->FindDirectoryInfo(CFileSubsystem::DirectoryKindForCode(6));
    ASSERT_NE(record, nullptr);
    // x.RPO is never created; the record takes a file spec, and its folder part is what names the
    // directory to list.
    record->folder = At("x.RPO");
    for (const char* name : {"first", "second"}) {
        // Lives for one pass of the loop: it writes its file and is gone before the page opens,
        // leaving the stored file for the combo to load.
        FileOptions stored(&manager, At((std::string(name) + ".RPO").c_str()));
        stored.SetDescription(CStr(std::string(name) + " setup"));
        stored.TitleText() = CStr(std::string("Title of ") + name);
        ASSERT_TRUE(stored.WriteTo(CFileSpec()));
        listed.emplace_back(CStr(std::string(name) + ".RPO"), stored.GetDescription());
    }

    OsTempFolder elsewhere;
    // Kept in another folder, so the first combo entry must come from the open options themselves
    // and not from the listing.
    FileOptions& options = NewOptions(CFileSpec(CStr(elsewhere.Path("current.RPO"))));
    CROBaseEditor* editor = Open(options);
    ASSERT_NE(editor, nullptr);
    CFileSelectComboField* combo = editor->GetFileCombo();
    ASSERT_NE(combo, nullptr);
    std::vector<std::u16string> items;
    for (int i = 0; i < combo->GetCount(); ++i)
        items.push_back(combo->GetItemText(i).Text());
    // The options' own description first, then the files of the folder.
    EXPECT_EQ(items, (std::vector<std::u16string>{options.GetDescription().Text(), u"first setup", u"second setup",
                                                  u"\u2022 Browse..."}));
    EXPECT_FALSE(editor->IsModified());

    // Entry 2 is "second setup", after the options' own description and "first setup". Selecting
    // from code is followed by the reflected SelChange, which makes the field act as on a user's
    // pick.
    combo->plat::ComboBox::SetCurSel(2);
    combo->OnReflect(plat::Notify::SelChange);
    PumpEditors();
    // The picked file is read into the options object already open, replacing title and
    // description, and the page counts this as a change.
    EXPECT_EQ(options.TitleText().ToUtf8(), "Title of second");
    EXPECT_EQ(options.GetDescription().ToUtf8(), "second setup");
    EXPECT_TRUE(editor->IsModified());
    // The page shows what was read.
    EXPECT_EQ(CStr(editor->FindField(CROBaseEditor::TitleEdit)->GetText()).ToUtf8(), "Title of second");
}

} // namespace editors_test
