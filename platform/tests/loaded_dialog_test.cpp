#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QTreeWidget>
#include <QWidget>

#include <new>

#include "platform/res/Resources.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/Hook.h"
#include "platform/window/ListView.h"
#include "platform/window/Navigation.h"
#include "platform/window/ProgressBar.h"
#include "platform/app/Application.h"

namespace loaded_dialog_test {

using namespace plat;

std::shared_ptr<res::DialogTemplate> SmallTemplate()
{
    auto t = std::make_shared<res::DialogTemplate>();
    t->caption = "Loaded";
    t->cx = 160;
    t->cy = 60;
    t->flags = {"popup"};
    auto add = [&](const char* kind, int id, const char* text, int x, std::vector<std::string> flags = {}) {
        res::ControlTemplate c;
        c.kind = kind;
        c.id = id;
        c.text = text;
        c.x = x;
        c.y = 10;
        c.cx = 50;
        c.cy = 14;
        c.flags = std::move(flags);
        t->controls.push_back(c);
    };
    add("edit", 100, "", 5, {"tabstop"});
    add("progress", 101, "", 5);
    add("button", IDOK, "OK", 60, {"default", "tabstop"});
    add("button", IDCANCEL, "Cancel", 110, {"tabstop"});
    return t;
}

// Counts its initialisations and activations; OK and Cancel end it.
struct Counting : Dialog {
    int inits = 0, activations = 0;
    bool OnInitDialog() override
    {
        ++inits;
        return Dialog::OnInitDialog();
    }
    void OnActivated() override { ++activations; }
};

struct LoadedDialog : ::testing::Test {
    void TearDown() override { Dialog::SetModalHook(nullptr); }
};

// The programs keep their forms in function-local statics, and a form may
// still be loaded and shown when the program ends: its destructor then runs
// after the application object is gone and must leave the native window alone
// (on the old code this test program ended on a segmentation fault).
TEST_F(LoadedDialog, AFormStillShownWhenTheProgramEndsLeavesItsWindowAlone)
{
    static Counting kept;
    if (!kept.IsLoaded()) {
        kept.SetOwnTemplate(SmallTemplate());
        ASSERT_TRUE(kept.Load());
    }
    kept.ShowModeless();
    EXPECT_TRUE(kept.IsShownFlag());
}

TEST_F(LoadedDialog, IsMadeOnceAndKeepsItsControlsBetweenShowings)
{
    Counting d;
    d.SetOwnTemplate(SmallTemplate());
    EXPECT_EQ(d.ShowModal(), -1);  // not loaded yet
    ASSERT_TRUE(d.Load());
    EXPECT_TRUE(d.IsLoaded());
    EXPECT_FALSE(d.IsVisible());
    EXPECT_EQ(d.inits, 1);
    EXPECT_TRUE(d.Load());  // a second load changes nothing
    EXPECT_EQ(d.inits, 1);

    // A modal showing ends with the dialog hidden, still loaded, its text kept.
    Dialog::SetModalHook([](Dialog& dlg) {
        dlg.GetDlgItem(100)->SetText(u"kept");
        dlg.OnOK();
    });
    EXPECT_EQ(d.ShowModal(), IDOK);
    EXPECT_TRUE(d.IsLoaded());
    EXPECT_FALSE(d.IsVisible());
    EXPECT_EQ(d.GetDlgItem(100)->GetText(), u"kept");
    Dialog::SetModalHook([](Dialog& dlg) { dlg.OnCancel(); });
    EXPECT_EQ(d.ShowModal(), IDCANCEL);
    EXPECT_EQ(d.inits, 1);
    EXPECT_EQ(d.activations, 2);

    // Modeless: EndDialog hides it instead of destroying it.
    d.ShowModeless();
    EXPECT_TRUE(d.IsVisible());
    EXPECT_EQ(d.activations, 3);
    d.OnCommand(IDCANCEL, Notify::Clicked, nullptr);
    EXPECT_FALSE(d.IsVisible());
    EXPECT_TRUE(d.IsLoaded());
}

// A control's id goes with it: a control made later (often where a removed
// one was) answers to its own id only, and the dialog's look-up by id finds
// each control of its template until the dialog goes.
TEST_F(LoadedDialog, AControlsIdGoesWithTheControl)
{
    for (int round = 0; round < 50; ++round) {
        Counting d;
        d.SetOwnTemplate(SmallTemplate());
        ASSERT_TRUE(d.Load());
        for (int id : {100, 101, static_cast<int>(IDOK), static_cast<int>(IDCANCEL)}) {
            Window* item = d.GetDlgItem(id);
            ASSERT_NE(item, nullptr) << id;
            EXPECT_EQ(item->GetId(), id);
        }
        const int first = 500 + round, second = 600 + round;
        auto made = std::make_unique<Window>();
        ASSERT_TRUE(made->CreateChild(&d, first, {0, 0, 10, 10}));
        EXPECT_EQ(d.GetDlgItem(first), made.get());
        made->Destroy();
        made = std::make_unique<Window>();
        ASSERT_TRUE(made->CreateChild(&d, second, {0, 0, 10, 10}));
        EXPECT_EQ(d.GetDlgItem(first), nullptr);
        EXPECT_EQ(d.GetDlgItem(second), made.get());
        EXPECT_EQ(made->GetId(), second);
        made->Destroy();
        EXPECT_EQ(d.GetDlgItem(second), nullptr);
        // Parts of controls have no id of their own, wherever they are made.
        for (int i = 0; i < 4; ++i)
            new QWidget(d.Widget());
        EXPECT_EQ(d.GetDlgItem(first), nullptr);
        EXPECT_EQ(d.GetDlgItem(second), nullptr);
    }
}

// A control whose native window had every connection cut before it went (a
// list view does that) leaves its id to no other window: a part made after
// it where it was answers to no id. The freed place is taken back on purpose:
// first a plain widget's, which the test holds itself, so that the part is
// made exactly where the control was every time; then the list view's own
// native window's, asked back from the allocator (which hands a place just
// freed out again first; one that holds freed places back, as a memory
// checker does, leaves nothing to take there).
TEST_F(LoadedDialog, AListViewsIdGoesWithItsNativeWindow)
{
    Counting d;
    d.SetOwnTemplate(SmallTemplate());
    ASSERT_TRUE(d.Load());
    {
        alignas(QWidget) unsigned char place[sizeof(QWidget)];
        auto* control = new (place) QWidget(d.Widget());
        SetWidgetId(control, 699);
        ASSERT_EQ(d.GetDlgItem(699) ? d.GetDlgItem(699)->Widget() : nullptr, control);
        QObject::disconnect(control, nullptr, nullptr, nullptr); // as a list view cuts its list's
        control->~QWidget();
        auto* part = new (place) QWidget(d.Widget());
        EXPECT_EQ(d.GetDlgItem(699), nullptr);
        part->~QWidget();
    }
    int takenBack = 0;
    for (int round = 0; round < 20; ++round) {
        const int id = 700 + round;
        auto list = std::make_unique<ListView>();
        ASSERT_TRUE(list->Create(&d, id, {0, 0, 40, 40}));
        ASSERT_NE(d.GetDlgItem(id), nullptr);
        void* const was = list->Widget();
        list.reset();
        std::vector<void*> blocks;
        for (int i = 0; i < 4096 && (blocks.empty() || blocks.back() != was); ++i)
            blocks.push_back(::operator new(sizeof(QTreeWidget)));
        QWidget* part = nullptr;
        if (blocks.back() == was) {
            ++takenBack;
            blocks.pop_back();
            static_assert(sizeof(QWidget) <= sizeof(QTreeWidget));
            part = new (was) QWidget(d.Widget());
        }
        EXPECT_EQ(d.GetDlgItem(id), nullptr) << id;
        if (part) {
            part->~QWidget();
            ::operator delete(was);
        }
        for (void* b : blocks)
            ::operator delete(b);
    }
    RecordProperty("listViewPlacesTakenBack", takenBack);
}

// A dialog the user cannot resize is resized by its program (a More/Less
// button), and stays fixed; its close box answers with Cancel.
TEST_F(LoadedDialog, AFixedDialogTakesTheSizeItsProgramSetsAndItsCloseBoxCancels)
{
    struct Closing : Counting {
        int cancels = 0;
        void OnCancel() override
        {
            ++cancels;
            Counting::OnCancel();
        }
    } d;
    d.SetOwnTemplate(SmallTemplate());
    ASSERT_TRUE(d.Load());
    const Rect before = d.GetClientRect();
    d.SetDialogSize({before.Width() + 40, before.Height() + 120});
    EXPECT_EQ(d.GetClientRect().Height(), before.Height() + 120);
    EXPECT_EQ(d.GetClientRect().Width(), before.Width() + 40);
    d.Move(Rect::FromSize(0, 0, before.Width(), before.Height()));  // the user's size stays out of reach
    EXPECT_EQ(d.GetClientRect().Height(), before.Height() + 120);
    Dialog::SetModalHook([](Dialog& dlg) { static_cast<Closing&>(dlg).PressCloseBox(); });
    EXPECT_EQ(d.ShowModal(), IDCANCEL);
    EXPECT_EQ(d.cancels, 1);
    EXPECT_TRUE(d.IsLoaded());
}

// A label made in code leads its "&" letter to the control it is given.
TEST_F(LoadedDialog, ALabelMadeInCodeLeadsItsMnemonicToItsControl)
{
    Dialog d;
    d.SetOwnTemplate(SmallTemplate());
    ASSERT_TRUE(d.Load());
    Static label;
    Edit box;
    ASSERT_TRUE(label.Create(&d, ControlKind::Static, 200, u"&From", Rect::FromSize(5, 40, 40, 12), ""));
    ASSERT_TRUE(box.Create(&d, ControlKind::Edit, 201, u"", Rect::FromSize(50, 40, 40, 14)));
    EXPECT_EQ(label.MnemonicTarget(), nullptr);
    label.SetMnemonicTarget(&box);
    EXPECT_EQ(label.MnemonicTarget(), &box);
    d.ShowModeless();
    ActivateTopLevel(&d);
    PostMnemonic(&label);
    Application::ProcessPending();
    EXPECT_TRUE(box.HasFocus());
    d.Hide();
}

TEST_F(LoadedDialog, TheLoadedDialogShownLastHearsWhenANestedModalRunEnds)
{
    Counting tool, other;
    tool.SetOwnTemplate(SmallTemplate());
    other.SetOwnTemplate(SmallTemplate());
    ASSERT_TRUE(tool.Load());
    ASSERT_TRUE(other.Load());
    tool.ShowModeless();
    EXPECT_EQ(tool.activations, 1);

    // A passing modal dialog (made and destroyed) ends: the tool window is active again.
    Dialog::SetModalHook([](Dialog& dlg) { dlg.OnOK(); });
    Dialog passing;
    passing.SetOwnTemplate(SmallTemplate());
    EXPECT_EQ(passing.DoModal(), IDOK);
    EXPECT_EQ(tool.activations, 2);

    // A loaded modal dialog's run ends: the same.
    EXPECT_EQ(other.ShowModal(), IDOK);
    EXPECT_EQ(other.activations, 1);
    EXPECT_EQ(tool.activations, 3);

    // Hidden, it hears nothing.
    tool.Hide();
    EXPECT_EQ(passing.DoModal(), IDOK);
    EXPECT_EQ(tool.activations, 3);
}

TEST_F(LoadedDialog, TheProgressBarTakesARealMaximum)
{
    Dialog d;
    d.SetOwnTemplate(SmallTemplate());
    ASSERT_TRUE(d.Load());
    Window* bar = d.GetDlgItem(101);
    const struct {
        double maximum, value, shownValue, fraction;
    } cases[] = {
        {2.5, 1.25, 1.25, 0.5}, {0.3, 0.1, 0.1, 1.0 / 3}, {10, -1, 0, 0}, {10, 11, 10, 1}, {0, 5, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maximum);
        ASSERT_TRUE(SetProgressMaximum(bar, c.maximum));
        ASSERT_TRUE(SetProgressValue(bar, c.value));
        EXPECT_DOUBLE_EQ(ProgressMaximum(bar), c.maximum);
        EXPECT_DOUBLE_EQ(ProgressValue(bar), c.shownValue);
        EXPECT_NEAR(ProgressFraction(bar), c.fraction, 1e-4);
    }
    // A smaller maximum pulls the value in.
    SetProgressMaximum(bar, 4);
    SetProgressValue(bar, 3);
    SetProgressMaximum(bar, 2);
    EXPECT_DOUBLE_EQ(ProgressValue(bar), 2);
    // Other controls are refused.
    EXPECT_FALSE(SetProgressMaximum(d.GetDlgItem(100), 1));
    EXPECT_FALSE(SetProgressValue(nullptr, 1));
    EXPECT_DOUBLE_EQ(ProgressValue(d.GetDlgItem(100)), 0);
}

} // namespace loaded_dialog_test
