#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "forms/CMMButtonField.h"
#include "forms/CMMDrawView.h"
#include "forms/CMMFormView.h"
#include "forms/CMMView.h"
#include "forms/CMMViewFrame.h"
#include "forms/DialogFont.h"
#include "forms/tests/FormsFixture.h"
#include "platform/os/Files.h"
#include "platform/os/TestFolder.h"
#include "platform/res/Resources.h"
#include "platform/window/Dialog.h"
#include "platform/window/Input.h"
#include "platform/window/Navigation.h"

namespace views_test {

using namespace formstest;

namespace {

// A frame that builds the views the test asks for.
struct Frame : CMMViewFrame {
    std::function<bool(Frame&)> build;
    bool OnCreated() override { return build ? build(*this) : true; }
};

// A form view whose template buttons are fields.
struct Form : CMMFormView {
    Form(CMMViewFrame* frame, int templateId, std::initializer_list<uint32_t> ids, int top = 0)
        : CMMFormView(frame, templateId)
    {
        for (uint32_t id : ids)
            AddField(new CMMButtonField(id));
        Move(plat::Rect::FromSize(0, top, GetRect().Width(), GetRect().Height()));
        AddTabGuards();
        AttachFields();
    }
};

struct Canvas : CMMDrawView {
    using CMMDrawView::CMMDrawView;
    void Draw(plat::DC&) override {}
};

class ViewsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadTemplates();
        plat::ActivateTopLevel(&MainFrame());
        Pump();
    }
    void TearDown() override
    {
        views.clear();
        if (frame.IsCreated())
            frame.Destroy();
        Pump();
    }
    Frame frame;
    std::vector<std::unique_ptr<CMMFrameInterface>> views;
};

plat::Window* Focused() { return plat::Window::GetFocus(); }

} // namespace

TEST_F(ViewsTest, AddFieldKeepsOneFieldPerIdAndTheEndGuardLast)
{
    frame.build = [&](Frame& f) {
        views.push_back(std::make_unique<Form>(&f, 990503, std::initializer_list<uint32_t>{1101}));
        f.AddView(views.back().get());
        return true;
    };
    ASSERT_TRUE(frame.CreateFrame({}, &MainFrame()));
    auto* form = static_cast<Form*>(views[0].get());
    EXPECT_EQ(form->Fields().back()->GetControlId(), TabGuardEndId);
    // The id is listed already: the new field takes the older one's place
    // (the view owns it and deletes the older one).
    auto* second = new CMMButtonField(1101);
    form->AddField(second);
    EXPECT_EQ(form->FindField(1101), second);
    EXPECT_EQ(form->Fields()[1], second);
    form->AttachFields(); // it takes over the control the older one had
    EXPECT_NE(second->GetWnd(), nullptr);
    auto* more = new CMMButtonField(1102);
    form->AddField(more);
    const auto fields = form->Fields();
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0]->GetControlId(), TabGuardStartId);
    EXPECT_EQ(fields[2], more);
    EXPECT_EQ(fields[3]->GetControlId(), TabGuardEndId);
}

TEST_F(ViewsTest, ViewWithTwoFieldsHasNoFirstButALastField)
{
    frame.build = [&](Frame& f) {
        auto* form = new CMMFormView(&f, 990503);
        form->AddField(new CMMButtonField(1101));
        form->AddField(new CMMButtonField(1102));
        form->AttachFields();
        views.emplace_back(form);
        f.AddView(form);
        return true;
    };
    ASSERT_TRUE(frame.CreateFrame({}, &MainFrame()));
    frame.Activate();
    Pump();
    auto* form = static_cast<CMMFormView*>(views[0].get());
    EXPECT_EQ(form->FirstField(), nullptr);
    EXPECT_EQ(form->LastField(), form->FindField(1102));
}

TEST_F(ViewsTest, TabbingPastTheLastFieldReachesTheFirst)
{
    frame.build = [&](Frame& f) {
        views.push_back(std::make_unique<Form>(&f, 990503, std::initializer_list<uint32_t>{1101, 1102, 1103}));
        f.AddView(views.back().get());
        return true;
    };
    ASSERT_TRUE(frame.CreateFrame({}, &MainFrame()));
    frame.Activate();
    auto* form = static_cast<Form*>(views[0].get());
    frame.SetActiveView(form);
    form->FindField(1103)->SetFocus();
    Pump();
    ASSERT_EQ(Focused(), form->FindField(1103)->GetWnd());
    plat::SendKey(Focused(), plat::Key::Tab);
    Pump();
    EXPECT_EQ(Focused(), form->FindField(1101)->GetWnd());
    plat::SendKey(Focused(), plat::Key::Tab, true);
    Pump();
    EXPECT_EQ(Focused(), form->FindField(1103)->GetWnd());
}

TEST_F(ViewsTest, TabbingBetweenThreeViewsWrapsAndSkipsDrawingViews)
{
    frame.build = [&](Frame& f) {
        views.push_back(std::make_unique<Form>(&f, 990504, std::initializer_list<uint32_t>{1201}, 0));
        views.push_back(std::make_unique<Canvas>(&f, plat::Rect{0, 0, 10, 10}, 0));
        views.push_back(std::make_unique<Form>(&f, 990503, std::initializer_list<uint32_t>{1101, 1102}, 40));
        views.push_back(std::make_unique<Form>(&f, 990503, std::initializer_list<uint32_t>{1101, 1102, 1103}, 80));
        for (auto& v : views)
            f.AddView(v.get());
        return true;
    };
    ASSERT_TRUE(frame.CreateFrame({0, 0, 500, 300}, &MainFrame()));
    frame.Activate();
    auto* a = static_cast<Form*>(views[0].get());
    auto* b = static_cast<Form*>(views[2].get());
    auto* c = static_cast<Form*>(views[3].get());
    frame.SetActiveView(views[1].get()); // no content: not taken
    EXPECT_NE(frame.GetActiveView(), views[1].get());

    frame.SetActiveView(c);
    EXPECT_TRUE(frame.NextView());
    Pump();
    EXPECT_EQ(frame.GetActiveView(), a);
    EXPECT_EQ(Focused(), a->FindField(1201)->GetWnd());
    EXPECT_TRUE(frame.PreviousView());
    Pump();
    EXPECT_EQ(frame.GetActiveView(), c);
    EXPECT_EQ(Focused(), c->FindField(1103)->GetWnd());
    EXPECT_TRUE(frame.NextView());
    EXPECT_TRUE(frame.NextView());
    EXPECT_EQ(frame.GetActiveView(), b);

    frame.RemoveView(b);
    EXPECT_EQ(frame.GetActiveView(), nullptr);
    EXPECT_EQ(frame.Views().size(), 4u);
    EXPECT_EQ(frame.Views()[2], nullptr);
}

TEST_F(ViewsTest, FrameAnnouncesClosingAndDestructionAndMayVeto)
{
    struct Veto : Frame {
        bool allow = false;
        bool CanClose() override { return allow; }
    };
    Veto veto;
    std::vector<uint32_t> ids;
    int owner = 0;
    veto.Subscribe(EventFrame, &owner, [&](zEvent* e) {
        ids.push_back(e->id);
        return 0;
    }, 0);
    ASSERT_TRUE(veto.CreateFrame({}, &MainFrame()));
    veto.Show(true);
    veto.Close();
    Pump();
    EXPECT_TRUE(veto.IsCreated());
    EXPECT_TRUE(ids.empty());
    veto.allow = true;
    veto.Close();
    EXPECT_TRUE(PumpUntil([&] { return !veto.IsCreated(); }));
    EXPECT_EQ(ids, (std::vector<uint32_t>{FrameEventClose, FrameEventDestroy}));
}

TEST_F(ViewsTest, FrameThatBuildsNoViewsIsNotCreated)
{
    struct Empty : CMMViewFrame {};
    Empty empty;
    EXPECT_FALSE(empty.CreateFrame({}, &MainFrame()));
    EXPECT_FALSE(empty.IsCreated());
}

TEST_F(ViewsTest, RightAlignedOkThenCancelPutsCancelAtTheEdge)
{
    frame.build = [&](Frame& f) {
        auto* view = new CMMView(&f, plat::Rect{0, 0, 300, 40});
        auto* ok = new CMMButtonField(view, plat::Rect{0, 0, 60, 20}, 0, u"OK", 1, 0);
        auto* cancel = new CMMButtonField(view, plat::Rect{0, 0, 60, 20}, 0, u"Cancel", 2, 0);
        view->AddChild(ok, AlignRightChild);
        view->AddChild(cancel, AlignRightChild);
        view->Layout();
        views.emplace_back(view);
        f.AddView(view);
        return true;
    };
    ASSERT_TRUE(frame.CreateFrame({0, 0, 400, 200}, &MainFrame()));
    auto* view = static_cast<CMMView*>(views[0].get());
    const plat::Rect ok = view->FindField(1)->GetWnd()->GetRect();
    const plat::Rect cancel = view->FindField(2)->GetWnd()->GetRect();
    EXPECT_EQ(cancel.right, 300 - 10);
    EXPECT_EQ(ok.right, cancel.left - 10);
    EXPECT_EQ(cancel.top, 20 - 10);
}

TEST_F(ViewsTest, MnemonicGoesToTheMatchingControlOrToTheFrame)
{
    struct KeyFrame : Frame {
        std::vector<intptr_t> keys;
        intptr_t OnMessage(unsigned msg, uintptr_t w, intptr_t l) override
        {
            if (msg == WM_SYSCOMMAND_MSG)
                keys.push_back(l);
            return Frame::OnMessage(msg, w, l);
        }
    };
    KeyFrame kf;
    CMMButtonField* save = nullptr;
    kf.build = [&](Frame& f) {
        auto* form = new CMMFormView(&f, 990500);
        save = new CMMButtonField(1001);
        form->AddField(save);
        form->AttachFields();
        views.emplace_back(form);
        f.AddView(form);
        return true;
    };
    ASSERT_TRUE(kf.CreateFrame({0, 0, 500, 400}, &MainFrame()));
    kf.Activate();
    int clicks = 0;
    save->Subscribe(EventClick, &clicks, [&](zEvent*) { return ++clicks, 0; }, 1001);
    auto* form = static_cast<CMMFormView*>(views[0].get());
    EXPECT_TRUE(form->HandleMnemonic(u's'));
    EXPECT_TRUE(PumpUntil([&] { return clicks == 1; }));
    EXPECT_FALSE(form->HandleMnemonic(u'q'));
    EXPECT_TRUE(HandleViewAltKey(*form, *form, 'Q'));
    EXPECT_TRUE(PumpUntil([&] { return !kf.keys.empty(); }));
    EXPECT_EQ(kf.keys.front(), u'Q');
    kf.Destroy();
}

TEST_F(ViewsTest, SizeLogNamesControlsWhoseTextDoesNotFit)
{
    OsTempFolder folder;
    CMMBaseView::ConfigureSizeLog(1, CStr::FromUtf8(folder.root.string()));
    frame.build = [&](Frame& f) {
        auto* view = new CMMView(&f, plat::Rect{0, 0, 300, 40}, 4711);
        auto* wide = new CMMButtonField(view, plat::Rect{0, 0, 200, 20}, 0, u"OK", 11, 0);
        view->AddChild(wide, AlignLeftChild);
        const int text = plat::MeasureText(*wide, u"Tight").cx;
        auto* tight = new CMMButtonField(view, plat::Rect{0, 0, text + 10, 20}, 0, u"&Tight", 12, 0);
        view->AddChild(tight, AlignLeftChild);
        auto* empty = new CMMButtonField(view, plat::Rect{0, 0, 1, 20}, 0, u"", 13, 0);
        view->AddChild(empty, AlignLeftChild);
        views.emplace_back(view);
        f.AddView(view);
        return true;
    };
    ASSERT_TRUE(frame.CreateFrame({0, 0, 400, 200}, &MainFrame()));
    CMMBaseView::ConfigureSizeLog(0, CStr()); // closes the log
    std::ifstream in(folder.Path("FieldSizes.txt"));
    std::stringstream all;
    all << in.rdbuf();
    const std::string log = all.str();
    EXPECT_EQ(log.rfind(std::string(69, '-') + "\nStart:", 0), 0u) << log;
    auto* tight = static_cast<CMMView*>(views[0].get())->FindField(12)->GetWnd();
    const int need = plat::MeasureText(*tight, u"Tight").cx + 18;
    const std::string line = "Dialog 4711: Control 12: need " + std::to_string(need) + "  avail " +
                             std::to_string(tight->GetClientRect().Width()) + " \n";
    EXPECT_NE(log.find(line), std::string::npos) << log;
    EXPECT_EQ(log.find("Control 11"), std::string::npos);
    EXPECT_EQ(log.find("Control 13"), std::string::npos);
}

TEST_F(ViewsTest, DrawViewsTextAndProgressBar)
{
    frame.build = [&](Frame& f) {
        views.push_back(std::make_unique<Canvas>(&f, plat::Rect{0, 0, 0, 0}, 0));
        views.push_back(std::make_unique<Canvas>(&f, plat::Rect{0, 0, 100, 0}, 0));
        return true;
    };
    ASSERT_TRUE(frame.CreateFrame({0, 0, 300, 200}, &MainFrame()));
    auto* full = static_cast<Canvas*>(views[0].get());
    EXPECT_EQ(full->GetRect(), frame.Client()->GetClientRect());
    EXPECT_EQ(static_cast<Canvas*>(views[1].get())->GetRect(), (plat::Rect{0, 0, 100, 0}));
    EXPECT_FALSE(full->HasContent());

    EXPECT_EQ(CTextView::TextTop({0, 0, 200, 40}, 16), 0);
    EXPECT_EQ(CTextView::TextTop({0, 0, 200, 300}, 16), 150 - 64);

    const plat::Color red = plat::Rgb(255, 0, 0);
    for (auto [percent, expectRed] : {std::pair{150, 100}, std::pair{-5, 0}, std::pair{50, 50}}) {
        plat::Image image(102, 12);
        plat::DC dc(image);
        CMMDrawView::DrawProgressBar(dc, {0, 0, 100, 10}, red, u"", percent);
        int reds = 0;
        for (int x = 1; x < 99; ++x)
            reds += image.Pixel(x, 5) == red;
        EXPECT_NEAR(reds, expectRed * 98 / 100, 2) << percent;
    }
}

// A text wider than its view wraps into centred lines inside the view: no
// line runs off either side.
TEST_F(ViewsTest, ALongTextWrapsInsideItsTextView)
{
    frame.build = [&](Frame& f) {
        views.push_back(std::make_unique<CTextView>(&f, plat::Rect{0, 0, 0, 0}));
        return true;
    };
    ASSERT_TRUE(frame.CreateFrame({0, 0, 320, 300}, &MainFrame()));
    auto* view = static_cast<CTextView*>(views[0].get());
    view->SetText(CStr(u"Raise the elevator of port 1 until the furnace closes around the sample tube, then "
                       u"press Next to go on with the analysis. Lower it again when the analysis asks for it."));
    const plat::Rect client = view->GetClientRect();
    plat::Image image(client.Width(), client.Height());
    {
        plat::DC dc(image);
        dc.SetTextColor(plat::Rgb(0, 0, 0));
        view->Draw(dc);
    }
    auto inked = [&](int x, int y) {
        const plat::Color c = image.Pixel(x, y);
        return plat::RedOf(c) < 128 && plat::GreenOf(c) < 128 && plat::BlueOf(c) < 128;
    };
    // Nothing at the edges; ink on several separate lines.
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < client.Height(); ++y) {
        bool any = false;
        for (int x = 0; x < client.Width(); ++x)
            any = any || inked(x, y);
        EXPECT_FALSE(inked(0, y) || inked(1, y) || inked(client.Width() - 1, y) || inked(client.Width() - 2, y)) << y;
        if (any && !inLine)
            ++lines;
        inLine = any;
    }
    EXPECT_GE(lines, 2) << client.Width();
    EXPECT_TRUE(image.SavePng(plat::TempFolder() + "text_view_wrapped.png"));
}

TEST(DialogFont, ScaledCopiesPerResolution)
{
    const plat::Font& ref = GetDialogFontForDpi(96);
    const plat::Font& scaled = GetDialogFontForDpi(120);
    EXPECT_EQ(scaled.m_pixelHeight, static_cast<int>(ref.m_pixelHeight * 96.0 / 120 + 0.5));
    EXPECT_EQ(&GetDialogFontForDpi(120), &scaled); // made once
    EXPECT_EQ(GetDialogFont().m_face, u"MS Shell Dlg 2");
    EXPECT_GT(GetDialogTextMetrics().height, 0);
}

namespace {
const char* const TallTemplate = R"(
dialog 990740 "" size 160 400 flags child
  control button 1301 "Top" 5 5 40 14 flags tabstop
  control button 1302 "Bottom" 5 370 40 14 flags tabstop
end
dialog 990741 "" size 120 60 flags popup
  control button 1 "OK" 5 5 40 14 flags tabstop
end
)";

// A form view of the tall template, in a frame lower than the form.
struct TallForm : CMMFormView {
    TallForm(CMMViewFrame* frame, bool noScroll) : CMMFormView(frame, 990740, {}, noScroll)
    {
        AddField(new CMMButtonField(1301));
        AddField(new CMMButtonField(1302));
        AttachFields();
    }
};

// Whether the control lies wholly inside the part of the view that shows.
bool Shows(CMMFormView& form, uint32_t id)
{
    plat::Rect r = form.FindField(id)->GetWnd()->GetRect();
    return r.top >= 0 && r.bottom <= form.GetVisibleRect().bottom;
}
} // namespace

void LoadTallTemplates()
{
    std::string error;
    if (!plat::res::Dialog(990740)) {
        ASSERT_TRUE(plat::res::LoadText(TallTemplate, &error)) << error;
    }
}

TEST_F(ViewsTest, FormTallerThanItsFrameScrollsToItsLowerFields)
{
    LoadTallTemplates();
    for (bool noScroll : {false, true}) {
        SCOPED_TRACE(noScroll ? "no-scroll flag" : "scrolling");
        Frame tallFrame;
        TallForm* form = nullptr;
        tallFrame.build = [&](Frame& f) {
            views.push_back(std::make_unique<TallForm>(&f, noScroll));
            form = static_cast<TallForm*>(views.back().get());
            f.AddView(form);
            return true;
        };
        ASSERT_TRUE(tallFrame.CreateFrame({}, &MainFrame()));
        tallFrame.Activate();
        Pump();
        const int full = form->TemplateSize().cy;
        ASSERT_GT(full, 300);
        // The frame gives the form less than half its height.
        form->Move(plat::Rect::FromSize(0, 0, form->GetRect().Width(), full / 3));
        Pump();
        EXPECT_TRUE(Shows(*form, 1301));
        EXPECT_FALSE(Shows(*form, 1302));
        EXPECT_EQ(form->IsScrolling(), !noScroll);
        EXPECT_EQ(form->HasScrollBar(true), !noScroll);
        // Focusing the lower field brings it into view when the form scrolls.
        form->FindField(1302)->SetFocus();
        Pump();
        EXPECT_EQ(Shows(*form, 1302), !noScroll);
        if (!noScroll) {
            EXPECT_GT(form->GetScrollPosition().y, 0);
            EXPECT_FALSE(Shows(*form, 1301));
            // Back to the top, and the scroll bar goes when the frame grows.
            form->ScrollToPosition({0, 0});
            EXPECT_TRUE(Shows(*form, 1301));
            form->Move(plat::Rect::FromSize(0, 0, form->GetRect().Width(), full + 10));
            Pump();
            EXPECT_FALSE(form->HasScrollBar(true));
            EXPECT_EQ(form->GetScrollPosition().y, 0);
        } else {
            EXPECT_EQ(form->GetScrollPosition().y, 0);
        }
        // The scroll bars are not fields or children of the form.
        for (plat::Window* child : form->Children())
            EXPECT_NE(child->GetId(), 0) << "a scroll bar among the children";
        views.clear();
        tallFrame.Destroy();
        Pump();
    }
}

TEST_F(ViewsTest, TemplateIsMeasuredAsTheDialogIsMade)
{
    LoadTallTemplates();
    plat::Dialog made(990741);
    ASSERT_TRUE(made.CreateModeless(&MainFrame(), false));
    const TemplateMeasure m = MeasureDialogTemplate(990741);
    EXPECT_TRUE(m.ok);
    EXPECT_EQ(m.width, made.GetRect().Width());
    EXPECT_EQ(m.height, made.GetRect().Height());
    made.Destroy();
    EXPECT_FALSE(MeasureDialogTemplate(990799).ok);   // no such template
}

} // namespace views_test
