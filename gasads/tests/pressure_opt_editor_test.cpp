// The pressure-options page, offscreen: the two dose modes excluding each
// other, the fields each template holds, the high-pressure group, and the
// lock of a sample under analysis with and without option 7178.

#include <gtest/gtest.h>

#include "files/CFileManager.h"
#include "gasads/editors/CGasAdsPressureOptEditor.h"
#include "gasads/tests/GasAdsTestSupport.h"
#include "platform/os/TestFolder.h"
#include "platform/window/Window.h"

namespace pressure_opt_editor_test {

using chemitest::TestDocument;

namespace {

// Builds the page without a file manager and with an empty file, so nothing here can report a
// sample under analysis; the lock is tested further down with a real manager.
struct Page {
    explicit Page(std::initializer_list<int32_t> options = {}, bool hideHighPressure = false,
                  int templateId = CGasAdsPressureOptEditor::TemplateId)
        : document(options), record(&document),
          editor(templateId, nullptr, record, nullptr, CFileSpec(), hideHighPressure)
    {
    }
    // Reads the control's own flag, because the page stays offscreen in these tests. The item is
    // used without a null check, so the id must belong to the template in use.
    bool Shown(int id) { return editor.GetWnd()->GetDlgItem(id)->IsShownFlag(); }
    // These three members are built in declaration order, whatever order the initializer list has.
    // The record takes the document's address and the editor takes the record, so moving the
    // editor up would hand it an object that is not built yet. Destruction runs the other way
    // round.
    TestDocument document;
    CGasAdsPressureOpt record;
    CGasAdsPressureOptEditor editor;
};

// Answers status queries for the sample file with whatever `status` holds when the query arrives,
// which lets a test choose the analysis state.
struct Holder : CBaseMMI {
    explicit Holder(Hub* hub) : CBaseMMI(hub) {}
    int OnRequest(const HubKey&, CBaseRequest* r) override
    {
        // The code is tested before the downcast, since only a status query is treated as a
        // CodeRequest. Other requests are left untouched and still answered with 1.
        if (r->m_code == CBaseRequest::CodeStatusQuery)
            static_cast<CodeRequest*>(r)->m_value = status;
        return 1;
    }
    uint16_t status = 0;
};

} // namespace

// Goes from low-pressure dose to alternative dose and back, so the exclusion is checked in both
// directions. Option 1052 makes the alternative dose group visible.
TEST(PressureOptionsPage, TheTwoDoseModesExcludeEachOther)
{
    Page page({1052});
    CMMCheckField* low = page.editor.GetLowPressDoseBox();
    CMMCheckField* alt = page.editor.GetAltDoseBox();
    ASSERT_NE(low, nullptr);
    ASSERT_NE(alt, nullptr);
    low->SetCheck(true);
    // The test calls the click handler itself after setting the check; the expectations below
    // describe the state after both steps.
    low->OnClicked();
    EXPECT_EQ(page.record.useLowPressDose, 1);
    EXPECT_TRUE(page.editor.FindField(11622)->IsEnabled());
    EXPECT_FALSE(page.editor.FindField(11638)->IsEnabled());

    // Only the alternative box is touched here. The cleared low-pressure box, its zeroed record
    // flag and the disabled 11622 must therefore come from the page's handling of this click.
    alt->SetCheck(true);
    alt->OnClicked();
    EXPECT_EQ(page.record.useAltDose, 1);
    EXPECT_EQ(page.record.useLowPressDose, 0);
    EXPECT_FALSE(low->IsChecked());
    EXPECT_FALSE(page.editor.FindField(11622)->IsEnabled());
    EXPECT_TRUE(page.editor.FindField(11638)->IsEnabled());

    low->SetCheck(true);
    low->OnClicked();
    EXPECT_EQ(page.record.useLowPressDose, 1);
    EXPECT_EQ(page.record.useAltDose, 0);
    EXPECT_FALSE(alt->IsChecked());
}

TEST(PressureOptionsPage, FieldsFollowTheTemplateAndTheOptions)
{
    struct Case {
        int templateId;
        std::initializer_list<int32_t> options;
        bool decantsShown;
    };
    // The template is the same in both cases; option 1052 alone decides whether the decants are
    // shown.
    for (const Case& c : {Case{CGasAdsPressureOptEditor::TemplateId, {}, false},
                          Case{CGasAdsPressureOptEditor::TemplateId, {1052}, true}}) {
        Page page(c.options, false, c.templateId);
        // The field is found even while it is hidden. The null check has to stop the test, because
        // the next line goes through the pointer to the window.
        CMMField* decants = page.editor.FindField(11638);
        ASSERT_NE(decants, nullptr);
        EXPECT_EQ(decants->GetWnd()->IsShownFlag(), c.decantsShown);
        // The alternative dose switch is not lockable; the decants are.
        EXPECT_FALSE(page.editor.IsLockable(page.editor.GetAltDoseBox()));
        EXPECT_TRUE(page.editor.IsLockable(decants));
        EXPECT_FALSE(page.editor.IsLockable(page.editor.FindField(11622)));
        EXPECT_TRUE(page.editor.IsLockable(page.editor.GetLowPressDoseBox()));
        EXPECT_EQ(page.editor.GetPreferredFirstField(), page.editor.GetLowPressDoseBox());
    }
    // Without the groups: the tolerances alone besides the low-pressure dose.
    Page plain({}, false, CGasAdsPressureOptEditor::TemplateIdNoAltDose);
    // Null here means something else than hidden: with this template the page holds no such field,
    // so code that looks one up must be ready for null.
    EXPECT_EQ(plain.editor.GetAltDoseBox(), nullptr);
    EXPECT_EQ(plain.editor.FindField(11604), nullptr);
    EXPECT_EQ(plain.editor.FindField(11624), nullptr);
    EXPECT_NE(plain.editor.FindField(11627), nullptr);
    EXPECT_NE(plain.editor.FindField(11632), nullptr);
}

TEST(PressureOptionsPage, TheHighPressureSwitchHidesTheDelayGroup)
{
    // The constructor flag hides the group from the start, before any call on the page.
    Page page({}, true);
    for (int id : {11604, 11605, 11606})
        EXPECT_FALSE(page.Shown(id)) << id;
    // The argument means "hide", like the constructor flag, so false brings the three controls
    // back.
    page.editor.ShowHighPressureGroup(false);
    for (int id : {11604, 11605, 11606})
        EXPECT_TRUE(page.Shown(id)) << id;
}

TEST(PressureOptionsPage, UnderAnalysisOption7178KeepsTheTolerancesAndTheDelayEditable)
{
    OsTempFolder folder;
    CFileManager manager{CStr(u"7310Chemi"), 1};
    // The test writes nothing at this path. It serves as the name that the holder registers and
    // the editor is given, and the two must be equal for the query to reach the holder.
    const CFileSpec file(CStr::FromUtf8(folder.Path("s.SMP")));
    struct Case {
        bool mask5;
        uint16_t status;
        bool tolerancesEnabled;
        bool boxesEnabled;
    };
    // Status 8 leaves everything editable with or without 7178. Status 2 is where the option
    // matters: it frees the tolerances and the delay but not the boxes. Statuses 1 and 4 lock both
    // groups even with the option.
    const Case cases[] = {
        {false, 2, false, false}, {true, 2, true, false}, {true, 1, false, false},
        {true, 8, true, true},    {false, 8, true, true}, {true, 4, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mask5) + " status " + std::to_string(c.status));
        Holder holder(&manager);
        holder.Register(0, file.GetFullPath(), 1);
        // Registration and status must both be in place before the editor is built, since the
        // fields are examined straight after its construction.
        holder.status = c.status;
        // Both lists contain 1052, so two passes with the same status differ in option 7178 alone.
        TestDocument document(c.mask5 ? std::initializer_list<int32_t>{7178, 1052} : std::initializer_list<int32_t>{1052});
        CGasAdsPressureOpt record(&document);
        // Must be set before the editor reads the record. With the box unchecked, 11622 would be
        // disabled whatever the status, and its check below would say nothing about the lock.
        record.useLowPressDose = 1;
        CGasAdsPressureOptEditor editor(CGasAdsPressureOptEditor::TemplateId, &manager, record, nullptr, file, false);
        for (int id : {11627, 11632, 11604})
            EXPECT_EQ(editor.FindField(id)->IsEnabled(), c.tolerancesEnabled) << id;
        for (int id : {11621, 11624})
            EXPECT_EQ(editor.FindField(id)->IsEnabled(), c.boxesEnabled) << id;
        // The dose follows its box; the decants follow the unchecked
        // alternative dose and are locked with the boxes.
        EXPECT_EQ(editor.FindField(11622)->IsEnabled(), c.boxesEnabled);
        EXPECT_FALSE(editor.FindField(11638)->IsEnabled());
    }
}

} // namespace pressure_opt_editor_test
