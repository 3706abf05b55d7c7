#include <gtest/gtest.h>

#include <cmath>

#include "foundation/tests/EnglishNumbers.h"
#include "platform/menu/PopupMenu.h"
#include "platform/window/Clipboard.h"
#include "platform/window/ClipboardPicture.h"
#include "platform/window/Controls.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MouseInput.h"
#include "reports/graph/CRSGraphAxisDlg.h"
#include "reports/graph/CRSGraphLegendDlg.h"
#include "reports/graph/CRSGraphTitleDlg.h"
#include "reports/graph/GraphCurveDialogSeam.h"
#include "reports/graph/GraphDialogHooks.h"
#include "reports/graph/GraphNumberFormat.h"
#include "reports/tests/GraphFixture.h"

namespace graph_window_test {

using plat::MouseAction;

namespace {

// Two curves on the x (1) and y (2) axes: a small one and a large one.
struct TwoCurves : GraphModel {
    TwoCurves()
    {
        Axes(u"Pressure", u"Quantity");
        Curve(u"small", {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4});
        Curve(u"large", {0, 5, 10}, {0, 50, 100});
    }
};

void Drag(plat::Window* w, plat::Point from, plat::Point to, plat::MouseKeys keys = {})
{
    plat::SendMouse(w, MouseAction::Press, from, 1, keys);
    plat::SendMouse(w, MouseAction::Move, to, 1, keys);
    plat::SendMouse(w, MouseAction::Release, to, 1, keys);
}

plat::Point Centre(const SGraphRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Runs the command with a dialog driver in place.
struct DialogDriver {
    explicit DialogDriver(std::function<void(plat::Dialog&)> f) { GraphDialogShownHook() = std::move(f); }
    ~DialogDriver() { GraphDialogShownHook() = nullptr; }
};

struct MenuCapture {
    std::vector<int> topIds;
    std::vector<std::pair<int, std::u16string>> toggles, dialogs, axes;
    std::vector<bool> toggleChecked;
    bool tracked = false;
    int answer = 0;
    MenuCapture()
    {
        plat::PopupMenu::SetTrackHandler([this](plat::MenuHandle menu) {
            tracked = true;
            for (int i = 0; i < menu.ItemCount(); ++i)
                topIds.push_back(menu.ItemId(i));
            auto read = [](plat::MenuHandle sub, std::vector<std::pair<int, std::u16string>>& out) {
                for (int i = 0; i < sub.ItemCount(); ++i)
                    out.emplace_back(sub.ItemId(i), sub.ItemText(i));
            };
            read(menu.SubMenu(3), toggles);
            for (int i = 0; i < menu.SubMenu(3).ItemCount(); ++i)
                toggleChecked.push_back(menu.SubMenu(3).IsChecked(i));
            read(menu.SubMenu(5), dialogs);
            read(menu.SubMenu(6), axes);
            return answer;
        });
    }
    ~MenuCapture() { plat::PopupMenu::SetTrackHandler(nullptr); }
};

} // namespace

TEST(GraphWindowMouse, FourPixelBandIsAClickFivePixelsZoom)
{
    TwoCurves m;
    GraphHost host(m.graph);
    CReportGraphWin& w = *host.win;
    const plat::Point c = Centre(w.PlotRect());
    Drag(&w, c, {c.x + 4, c.y + 10});
    EXPECT_FALSE(w.IsZoomed());
    EXPECT_TRUE(w.CursorShown(0));
    EXPECT_EQ(w.CursorPos(0), (plat::Point{c.x + 4, c.y + 10}));
    EXPECT_FALSE(w.CursorShown(1));
    EXPECT_TRUE(m.graph->FindAxis(1)->m_autoMin);
    Drag(&w, c, {c.x + 10, c.y - 4});
    EXPECT_FALSE(w.IsZoomed());

    const double x1 = w.AxisViews()[0]->PixelToValue(c.x), x2 = w.AxisViews()[0]->PixelToValue(c.x + 5);
    Drag(&w, c, {c.x + 5, c.y + 5});
    EXPECT_TRUE(w.IsZoomed());
    EXPECT_FALSE(w.CursorShown(0));
    const CRSGraphAxisData* x = m.graph->FindAxis(1);
    const CRSGraphAxisData* y = m.graph->FindAxis(2);
    EXPECT_FALSE(x->m_autoMin || x->m_autoMax || y->m_autoMin || y->m_autoMax);
    EXPECT_DOUBLE_EQ(x->m_min, x1);
    EXPECT_DOUBLE_EQ(x->m_max, x2);
    EXPECT_LT(y->m_min, y->m_max);
    EXPECT_DOUBLE_EQ(w.ZoomRanges()[0], x1);
    // Automatic scale undoes it.
    w.OnCommand(CReportGraphWin::CmdAutoScale, plat::Notify::Clicked, nullptr);
    EXPECT_FALSE(w.IsZoomed());
    EXPECT_TRUE(x->m_autoMin && x->m_autoMax);
}

TEST(GraphWindowMouse, ShiftClickMovesCursorOneOnly)
{
    TwoCurves m;
    GraphHost host(m.graph);
    CReportGraphWin& w = *host.win;
    const plat::Point c = Centre(w.PlotRect());
    Drag(&w, c, c);
    ASSERT_TRUE(w.CursorShown(0));
    Drag(&w, {c.x + 20, c.y + 20}, {c.x + 20, c.y + 20}, plat::MouseKeys{true, false});
    EXPECT_TRUE(w.CursorShown(1));
    EXPECT_EQ(w.CursorPos(1), (plat::Point{c.x + 20, c.y + 20}));
    EXPECT_EQ(w.CursorPos(0), c);
    EXPECT_TRUE(w.CursorShown(0));
    // The axes show both readouts; a click outside the plot hides both.
    EXPECT_TRUE(w.AxisViews()[0]->ReadoutWanted(0));
    EXPECT_TRUE(w.AxisViews()[0]->ReadoutWanted(1));
    Drag(&w, {1, 1}, {1, 1});
    EXPECT_FALSE(w.CursorShown(0));
    EXPECT_FALSE(w.CursorShown(1));
    EXPECT_FALSE(w.AxisViews()[0]->ReadoutWanted(0));
}

TEST(GraphWindowMouse, NonInteractiveItemOpensNoMenuAndDrawsNoBand)
{
    TwoCurves m;
    m.graph->SetFlag(CReportDataItemBase::FlagInteractive, false);
    GraphHost host(m.graph);
    CReportGraphWin& w = *host.win;
    MenuCapture menu;
    plat::SendMouse(&w, MouseAction::Press, Centre(w.PlotRect()), 2);
    plat::SendMouse(&w, MouseAction::Release, Centre(w.PlotRect()), 2);
    EXPECT_FALSE(menu.tracked);
    const plat::Point c = Centre(w.PlotRect());
    plat::SendMouse(&w, MouseAction::Press, c);
    plat::SendMouse(&w, MouseAction::Move, {c.x + 30, c.y + 30});
    EXPECT_FALSE(w.IsBandActive());
    plat::SendMouse(&w, MouseAction::Release, {c.x + 30, c.y + 30});
    EXPECT_FALSE(w.IsZoomed());
    EXPECT_FALSE(w.CursorShown(0));
}

TEST(GraphWindowMenu, ListsCurvesAndAxesAndRunsTheirCommands)
{
    TwoCurves m;
    m.graph->AddAxis(3, 7, CStr(u"Unused right"));
    m.graph->FindAxis(1)->SetListed(true);
    m.graph->GetCurves()[1]->Hide();
    GraphHost host(m.graph);
    CReportGraphWin& w = *host.win;
    {
        MenuCapture menu;
        plat::SendMouse(&w, MouseAction::Release, Centre(w.PlotRect()), 2);
        ASSERT_TRUE(menu.tracked);
        EXPECT_EQ(menu.topIds[0], CReportGraphWin::CmdAutoScale);
        using Item = std::pair<int, std::u16string>;
        EXPECT_EQ(menu.toggles, (std::vector<Item>{{34200, u"small"}, {34100, u"large"}}));
        EXPECT_EQ(menu.toggleChecked, (std::vector<bool>{true, false}));
        EXPECT_EQ(menu.dialogs, (std::vector<Item>{{34300, u"small"}}));
        // Left and right axes first, then bottom and top.
        EXPECT_EQ(menu.axes, (std::vector<Item>{{34400, u"Quantity"}, {34401, u"Pressure"}}));
    }
    // Showing the hidden curve: the menu's command for it.
    {
        MenuCapture menu;
        menu.answer = 34100;
        plat::SendMouse(&w, MouseAction::Release, Centre(w.PlotRect()), 2);
    }
    EXPECT_TRUE(m.graph->GetCurves()[1]->IsVisible());
    EXPECT_EQ(w.CurveViews().size(), 2u);
}

TEST(GraphWindowMenu, WithoutAxesTheAxisEntryIsGreyed)
{
    GraphModel m;
    GraphHost host(m.graph);
    MenuCapture menu;
    bool greyed = false;
    std::u16string text;
    plat::PopupMenu::SetTrackHandler([&](plat::MenuHandle popup) {
        greyed = !popup.IsEnabled(6);
        text = popup.ItemText(6);
        return popup.ItemId(6);
    });
    host.win->ShowContextMenu(0, 5, 5);
    EXPECT_TRUE(greyed);
    EXPECT_EQ(text, u"(no axes)");
}

TEST(GraphWindowCommands, HidingACurveKeepsRangesEditingAnAxisRecomputesThem)
{
    TwoCurves m;
    GraphHost host(m.graph);
    CReportGraphWin& w = *host.win;
    const CRSGraphAxisData* y = m.graph->FindAxis(2);
    EXPECT_DOUBLE_EQ(y->m_dataMax, 100);
    w.OnCommand(CReportGraphWin::CmdHideCurve + 1, plat::Notify::Clicked, nullptr);
    EXPECT_FALSE(m.graph->GetCurves()[1]->IsVisible());
    EXPECT_EQ(w.CurveViews().size(), 1u);
    EXPECT_DOUBLE_EQ(y->m_dataMax, 100);
    // The axis dialog of the y axis (first in the menu), confirmed as it is.
    DialogDriver driver([](plat::Dialog& d) { static_cast<CRSGraphAxisDlg&>(d).OnOK(); });
    w.OnCommand(CReportGraphWin::CmdAxisDialog, plat::Notify::Clicked, nullptr);
    EXPECT_DOUBLE_EQ(y->m_dataMax, 4);
}

// Axes without any data (an empty sample's isotherm plots): a linear axis
// spans 0 to 1 and a logarithmic one a decade, with round ticks, not ticks
// a millionth apart about 1.
TEST(GraphWindowRanges, AxesWithoutDataSpanRoundRanges)
{
    for (bool logarithmic : {false, true}) {
        SCOPED_TRACE(logarithmic);
        GraphModel m;
        m.Axes(u"Pressure", u"Quantity");
        m.graph->FindAxis(1)->m_linear = logarithmic ? 0 : 1;
        m.graph->FindAxis(2)->m_linear = logarithmic ? 0 : 1;
        m.Curve(u"empty", {}, {});
        GraphHost host(m.graph);
        ASSERT_EQ(host.win->AxisViews().size(), 2u);
        for (const auto& view : host.win->AxisViews()) {
            EXPECT_DOUBLE_EQ(view->ScaleMin(), 1.0 * logarithmic);
            EXPECT_DOUBLE_EQ(view->ScaleMax(), logarithmic ? 10.0 : 1.0);
            std::vector<double> ticks;
            view->WalkTicks(view->FirstTick(), view->ScaleMax(), view->MajorStep(),
                            [&ticks](double v) { ticks.push_back(v); });
            ASSERT_GE(ticks.size(), 2u);
            for (double v : ticks)
                EXPECT_NEAR(v * 10, std::round(v * 10), 1e-9) << v;
        }
    }
}

TEST(GraphDialogs, AxisDialogShowsTheCurrentScaleEndAndStoresIt)
{
    // The numbers shown are read as an English user writes them.
    EnglishNumbers english;
    TwoCurves m;
    GraphHost host(m.graph);
    CReportGraphWin& w = *host.win;
    CRSGraphAxisData* y = m.graph->FindAxis(2);
    const double scaleMax = w.AxisViews()[1]->ScaleMax();
    std::u16string shown;
    bool maxEnabled = true;
    {
        DialogDriver driver([&](plat::Dialog& d) {
            shown = d.GetDlgItem(CRSGraphAxisDlg::MaxEdit)->GetText();
            maxEnabled = d.GetDlgItem(CRSGraphAxisDlg::MaxEdit)->IsEnabled();
            static_cast<CRSGraphAxisDlg&>(d).OnOK();
        });
        w.OnCommand(CReportGraphWin::CmdAxisDialog, plat::Notify::Clicked, nullptr);
    }
    EXPECT_FALSE(maxEnabled);
    EXPECT_EQ(shown, AsciiToU16(std::to_string(int(scaleMax))));
    EXPECT_DOUBLE_EQ(y->m_max, scaleMax);
    EXPECT_TRUE(y->m_autoMax);
    // Edited: logarithmic, a fixed minimum, dotted major grid, new title.
    {
        DialogDriver driver([](plat::Dialog& d) {
            d.GetDlgItemAs<plat::Button>(CRSGraphAxisDlg::AutoMinCheck)->Click();
            d.GetDlgItem(CRSGraphAxisDlg::MinEdit)->SetText(u"0.5");
            d.GetDlgItemAs<plat::Button>(CRSGraphAxisDlg::FirstScaleRadio + 1)->Click();
            d.GetDlgItemAs<plat::ComboBox>(CRSGraphAxisDlg::MajorGridList)->SetCurSel(2);
            d.GetDlgItem(CRSGraphAxisDlg::TitleEdit)->SetText(u"Amount");
            static_cast<CRSGraphAxisDlg&>(d).OnOK();
        });
        w.OnCommand(CReportGraphWin::CmdAxisDialog, plat::Notify::Clicked, nullptr);
    }
    EXPECT_FALSE(y->m_autoMin);
    EXPECT_DOUBLE_EQ(y->m_min, 0.5);
    EXPECT_EQ(y->m_linear, 0);
    EXPECT_EQ(y->m_majorGrid, 2);
    EXPECT_EQ(y->m_title.Text(), u"Amount");
    // A minimum that is no number keeps the dialog open and stores nothing.
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::Ok; });
    bool stillOpen = false;
    {
        DialogDriver driver([&](plat::Dialog& d) {
            d.GetDlgItem(CRSGraphAxisDlg::MinEdit)->SetText(u"abc");
            d.GetDlgItem(CRSGraphAxisDlg::TitleEdit)->SetText(u"Changed");
            static_cast<CRSGraphAxisDlg&>(d).OnOK();
            stillOpen = d.Result() == 0;
            d.EndDialog(plat::IDCANCEL);
        });
        w.OnCommand(CReportGraphWin::CmdAxisDialog, plat::Notify::Clicked, nullptr);
    }
    plat::SetMessageBoxHook(nullptr);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(y->m_title.Text(), u"Amount");
}

TEST(GraphDialogs, CancelChangesNothingOkStoresLegendAndTitle)
{
    TwoCurves m;
    m.graph->SetTitle(CStr(u"Isotherm"));
    GraphHost host(m.graph);
    CReportGraphWin& w = *host.win;
    {
        DialogDriver driver([](plat::Dialog& d) {
            if (auto* b = d.GetDlgItemAs<plat::Button>(CRSGraphLegendDlg::FirstStyleRadio + 4))
                b->Click();
            if (auto* e = d.GetDlgItem(CRSGraphTitleDlg::TitleEdit))
                e->SetText(u"Changed");
            d.EndDialog(plat::IDCANCEL);
        });
        w.OnCommand(CReportGraphWin::CmdLegend, plat::Notify::Clicked, nullptr);
        w.OnCommand(CReportGraphWin::CmdTitle, plat::Notify::Clicked, nullptr);
    }
    EXPECT_EQ(m.graph->GetLegendStyle(), 0);
    EXPECT_EQ(m.graph->GetTitleItem()->GetText().Text(), u"Isotherm");
    {
        DialogDriver driver([](plat::Dialog& d) {
            if (auto* b = d.GetDlgItemAs<plat::Button>(CRSGraphLegendDlg::FirstStyleRadio + 4))
                b->Click();
            if (auto* e = d.GetDlgItem(CRSGraphTitleDlg::TitleEdit))
                e->SetText(u"Changed");
            static_cast<void>(d.OnCommand(plat::IDOK, plat::Notify::Clicked, nullptr));
        });
        w.OnCommand(CReportGraphWin::CmdLegend, plat::Notify::Clicked, nullptr);
        w.OnCommand(CReportGraphWin::CmdTitle, plat::Notify::Clicked, nullptr);
    }
    EXPECT_EQ(m.graph->GetLegendStyle(), 4);
    EXPECT_EQ(m.graph->GetTitleItem()->GetText().Text(), u"Changed");
    EXPECT_GT(w.LegendView()->Width(), 0);
}

TEST(GraphDialogs, ClosingTheOwnerEndsTheDialogWithThree)
{
    struct Closing : plat::Dialog {
        std::unique_ptr<CModalDlgManager>* owner = nullptr;
        Closing() : plat::Dialog(CRSGraphTitleDlg::TemplateId) {}
        bool OnInitDialog() override
        {
            Post(4711);
            return true;
        }
        intptr_t OnMessage(unsigned msg, uintptr_t, intptr_t) override
        {
            if (msg == 4711)
                owner->reset();
            return 0;
        }
    } dlg;
    auto owner = std::make_unique<CModalDlgManager>();
    dlg.owner = &owner;
    EXPECT_EQ(owner->RunModal(dlg, nullptr), CModalDlgManager::OwnerDestroyed);
    EXPECT_EQ(owner, nullptr);
}

TEST(GraphWindowClipboard, CopiesAPictureAThirdLargerOrTheTextBlocks)
{
    TwoCurves m;
    m.graph->SetTitle(CStr(u"Isotherm"));
    GraphHost host(m.graph);
    CReportGraphWin& w = *host.win;
    const plat::Rect c = w.ItemClientRect();
    plat::SetClipboardText(u"");
    w.OnCommand(CReportGraphWin::CmdCopyPicture, plat::Notify::Clicked, nullptr);
    const std::string svg = plat::GetClipboardSvg();
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("Isotherm"), std::string::npos);
    const plat::Image png = plat::GetClipboardImage();
    EXPECT_EQ(png.Width(), c.Width() + c.Width() / 3);
    EXPECT_EQ(png.Height(), c.Height() + c.Height() / 3);
    w.OnCommand(CReportGraphWin::CmdCopyText, plat::Notify::Clicked, nullptr);
    const std::u16string text = plat::GetClipboardText();
    EXPECT_EQ(text.rfind(u"Isotherm\n\nsmall\nPressure\tQuantity\n0               \t 0\n", 0), 0u);
    EXPECT_NE(text.find(u"large\n"), std::u16string::npos);
    // Ctrl+C copies the picture again.
    plat::SetClipboardText(u"");
    w.OnKeyUp('C', false, true, false);
    EXPECT_FALSE(plat::GetClipboardSvg().empty());
}

TEST(GraphDialogs, FontButtonsAndTheCurveDialogGoThroughTheirSeams)
{
    TwoCurves m;
    GraphHost host(m.graph);
    CReportGraphWin& w = *host.win;
    const GraphEditItemFontFn saveFont = GraphEditItemFont();
    const GraphCurveDialogFn saveCurve = GraphCurveDialog();
    // Out of the box both point at the report dialogs.
    EXPECT_NE(saveFont, nullptr);
    EXPECT_NE(saveCurve, nullptr);
    static std::vector<uint32_t> options;
    options.clear();
    GraphEditItemFont() = [](CReportFont& font, plat::Window*, uint32_t option) {
        options.push_back(option);
        font.SetOwn();
        font.m_own.size = 21;
        return true;
    };
    {
        DialogDriver driver([](plat::Dialog& d) {
            d.GetDlgItemAs<plat::Button>(CRSGraphLegendDlg::FontButton)->Click();
            static_cast<CRSGraphLegendDlg&>(d).OnOK();
        });
        w.OnCommand(CReportGraphWin::CmdLegend, plat::Notify::Clicked, nullptr);
    }
    GraphEditItemFont() = saveFont;
    EXPECT_EQ(options, (std::vector<uint32_t>{0x100D3}));
    EXPECT_EQ(m.graph->GetLegendFont().m_own.size, 21);
    EXPECT_EQ(m.graph->GetLegendFont().m_shared, 0);

    static CRSGraphCurveData* edited = nullptr;
    GraphCurveDialog() = [](CRSGraphCurveData& curve, plat::Window*, CModalDlgManager&) {
        edited = &curve;
        curve.SetColor(plat::Rgb(1, 2, 3));
        return int(plat::IDOK);
    };
    w.OnCommand(CReportGraphWin::CmdCurveDialog + 1, plat::Notify::Clicked, nullptr);
    GraphCurveDialog() = saveCurve;
    EXPECT_EQ(edited, m.graph->GetCurves()[1].get());
    EXPECT_EQ(m.graph->GetCurves()[1]->m_color, plat::Rgb(1, 2, 3));
}

} // namespace graph_window_test
