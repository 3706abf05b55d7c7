// The interactive editors of the Langmuir and Temkin reports and the
// interactive isotherm graph they carry, run for real offscreen: picked
// ranges stored in internal units and shown again after a unit change, the
// overlay rule of a list of one sample, and the context menu.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "chemisorption/reports/CAD.h"
#include "chemisorption/reports/CChemStatReportOptions.h"
#include "chemisorption/reports/CChemStatAnalysisReport.h"
#include "chemisorption/reports/CChemiFreundlichReport.h"
#include "chemisorption/reports/CChemiLangmuirReport.h"
#include "chemisorption/reports/CChemiTemkinReport.h"
#include "chemisorption/editors/ChemiInteractiveEditors.h"
#include "chemisorption/tests/ChemiReportSupport.h"
#include "forms/CContainer.h"
#include "forms/tests/FormsFixture.h"
#include "platform/menu/PopupMenu.h"
#include "platform/res/Resources.h"
#include "reports/CDataSetColumn.h"
#include "reports/CRSGraphCurveData.h"
#include "reports/CRSGraphOverlayData.h"
#include "reports/CReportGraphData.h"
#include "reports/graph/CReportGraphRangeWin.h"

namespace chem_interactive_editors_test {

using chemitest::ReportFiles;
using formstest::Pump;

namespace {

// Replaces the whole table. The pressure goes into both value 0 and value 3 and the quantity into
// value 4; the other values keep what a new row holds.
void Fill(CChemStatPressureTable& table, const std::vector<std::pair<double, double>>& rows)
{
    table.RemoveAll();
    for (const auto& [p, q] : rows) {
        CPressureData row;
        row.m_values[0] = p;
        row.m_values[3] = p;
        row.m_values[4] = q;
        table.Append(row);
    }
}

// Converts with the unit in force at the moment of the call, so the same internal value gives
// another number after a unit switch.
double Shown(double internal) { return DPressureAbs().GetFormatter()->FromInternal(internal); }

// Switches the pressure unit for the test and back.
struct OtherPressureUnit {
    // The unit is captured on construction, so the object has to be declared before a test changes
    // the unit.
    uint16_t saved = GetBaseUnits().GetCurrentUnit(GasPressure_T::Instance());
    // The choice depends on the saved unit, not the current one: 32 becomes 35 and any other unit
    // becomes 32, so the result always differs from the saved unit.
    void Switch() { GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), saved == 32 ? 35 : 32); }
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT. It
    // runs at the end of the test body, before TearDown closes the windows.
    ~OtherPressureUnit() { GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), saved); }
};

} // namespace

struct InteractiveEditors : ReportFiles {
    std::unique_ptr<CChemStatSample> sample;
    // Every container opened by a test, held as a plain pointer and ended through Destroy, not
    // delete.
    std::vector<CContainer*> windows;
    void SetUp() override
    {
        ReportFiles::SetUp();
        // The four types are registered before the sample is made, since TypeOf later looks them
        // up in the sample's own report list.
        CReportListBase* list = files->GetReportList(501);
        list->Add(new CChemiLangmuirReportType(nullptr));
        list->Add(new CChemiTemkinReportType(nullptr));
        list->Add(new CChemiFreundlichReportType(nullptr));
        list->Add(new CChemStatSinfeltReportType(nullptr));
        formstest::MainFrame();
        InstallChemiReportEditors();
        InstallChemiInteractiveEditors();
        sample = Sample("interactive.smp");
    }
    void TearDown() override
    {
        RemoveChemiInteractiveEditors();
        RemoveChemiReportEditors();
        // The windows go before the sample, because each container was created with a pointer to
        // it. The pump handles pending events while the sample still exists.
        for (CContainer* w : windows)
            w->Destroy();
        windows.clear();
        Pump();
        sample.reset();
        ReportFiles::TearDown();
    }
    // Throws instead of returning null, so a missing or differently typed report fails the test at
    // once. The reference points into the sample's report list, so it must not be used after the
    // sample is gone.
    template <class Type>
    Type& TypeOf(uint16_t kind)
    {
        auto* type = dynamic_cast<Type*>(sample->GetReportOptions()->GetReportList().FindById(kind));
        if (!type)
            throw std::runtime_error("the sample has no report type of this kind");
        return *type;
    }
    std::shared_ptr<CADList> List(int cads = 1)
    {
        auto list = std::make_shared<CADList>();
        for (int i = 0; i < cads; ++i) {
            // Only the first entry is tied to the sample; further ones have no sample and serve as
            // overlays. All get the same five points.
            auto* cad = new CAD(i == 0 ? sample.get() : nullptr);
            Fill(cad->GetTable(CAD::FirstTable), {{10, 0.6}, {25, 1.1}, {40, 1.3}, {80, 1.6}, {150, 1.8}});
            list->Append(cad);
        }
        return list;
    }
    // Opens the editor of a type in a new container and returns its last page. The result is null
    // when there is no page or it has another class, so callers must check it.
    template <class Page>
    Page* Open(CChemStatReportType& type, std::shared_ptr<CADList> list)
    {
        auto* c = new CContainer(sample.get(), false);
        c->SetViewMode(0);
        // EXPECT is used here because ASSERT returns without a value and does not compile in a
        // function that returns a pointer.
        EXPECT_TRUE(c->CreateFrame({0, 0, 1200, 800}));
        // Recorded before the edit starts, so TearDown destroys the container even if the edit
        // fails.
        windows.push_back(c);
        EXPECT_EQ(type.InteractiveEdit(c, nullptr, std::move(list), 0), 1);
        Pump();
        return c->Pages().empty() ? nullptr : dynamic_cast<Page*>(c->Pages().back());
    }
};

TEST_F(InteractiveEditors, ADissociativePickStoresTheSquaresAndAUnitChangeShowsTheRootsAgain)
{
    OtherPressureUnit unit;
    auto& type = TypeOf<CChemiLangmuirReportType>(CChemiLangmuirReportType::KindCode);
    type.m_dissociative = 1;
    auto* page = Open<CChemiLangmuirInteractiveEditor>(type, List());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(type.IsInteractive());
    ASSERT_NE(page->GetGraphWindow(CChemiInteractiveScheme::RangeArea), nullptr);
    // The axis of the dissociative plot shows the root of the pressure: picking 2 to 5 must store
    // 4 to 25 in display units.
    page->OnRangeChanged(CChemiInteractiveScheme::RangeArea, true, 2, 5);
    EXPECT_NEAR(Shown(type.GetFitRange().GetFrom()), 4, 1e-9);
    EXPECT_NEAR(Shown(type.GetFitRange().GetTo()), 25, 1e-9);
    EXPECT_TRUE(page->IsModified());
    unit.Switch();
    // The open window takes up the new unit only while events are handled.
    Pump(1);
    auto* window = dynamic_cast<CReportGraphRangeWin*>(page->GetGraphWindow(CChemiInteractiveScheme::RangeArea));
    ASSERT_NE(window, nullptr);
    // The root is taken after the conversion to the new unit. Converting the old root 2 directly
    // would give a different number.
    EXPECT_NEAR(window->RangeFrom(), std::sqrt(Shown(type.GetFitRange().GetFrom())), 1e-9);
    EXPECT_NEAR(window->RangeTo(), std::sqrt(Shown(type.GetFitRange().GetTo())), 1e-9);
    // Guards the checks above: if the switch had changed nothing, they would hold trivially.
    EXPECT_NE(Shown(type.GetFitRange().GetTo()), 25.0);
    // The results panel holds the fit of the first isotherm.
    ASSERT_NE(page->GetTopTable(), nullptr);
}

TEST_F(InteractiveEditors, TheTemkinRangeGraphShowsLnPAndAZeroPressureAt1e9)
{
    auto& type = TypeOf<CChemiTemkinReportType>(CChemiTemkinReportType::KindCode);
    // The range is set in internal units and before the editor opens, so the window has to convert
    // it on its first display.
    type.GetFitRange().SetRange(0, 100);
    auto* page = Open<CChemiTemkinInteractiveEditor>(type, List());
    ASSERT_NE(page, nullptr);
    auto* window = dynamic_cast<CReportGraphRangeWin*>(page->GetGraphWindow(CChemiInteractiveScheme::RangeArea));
    ASSERT_NE(window, nullptr);
    // Zero has no logarithm, so the axis position itself is 1e-9; it is not the logarithm of 1e-9,
    // which would be about −20.7.
    EXPECT_EQ(window->RangeFrom(), 1e-9);
    EXPECT_NEAR(window->RangeTo(), std::log(Shown(100)), 1e-12);
    // A pick of ln 10 to ln 80 stores 10 to 80.
    page->OnRangeChanged(CChemiInteractiveScheme::RangeArea, true, std::log(10.0), std::log(80.0));
    EXPECT_NEAR(Shown(type.GetFitRange().GetFrom()), 10, 1e-9);
    EXPECT_NEAR(Shown(type.GetFitRange().GetTo()), 80, 1e-9);
    // Committing a heat of adsorption recomputes the report.
    type.m_useHeat = 1;
    type.m_heat = 40;
    // The fields were set directly on the type, so the hook is called by hand to make the page
    // recompute.
    page->OnRefreshHook();
    ASSERT_NE(type.GetFit(0, 0), nullptr);
    const CTemkinFit& fit = *type.GetFit(0, 0);
    // The slope and the heat are kept in internal units and both are converted to display units
    // before the division. The product of the two literals is about 2.271.
    EXPECT_NEAR(fit.GetConstant(), 273.15f * 0.00831441 / DVolumeAds().GetFormatter()->FromInternal(fit.GetFit().slope) /
                                       DHeatOfAdsorption().GetFormatter()->FromInternal(40),
                1e-9);
}

TEST_F(InteractiveEditors, TheIsothermGraphStoresAPickedWindowAndTheListOfOneHidesOverlaysForGood)
{
    OtherPressureUnit unit;
    auto& type = TypeOf<CChemiLangmuirReportType>(CChemiLangmuirReportType::KindCode);
    // Overlays are switched on first so that the check after opening shows the editor turning them
    // off for a list of one.
    type.SetShowOverlays(true);
    auto* page = Open<CChemiLangmuirInteractiveEditor>(type, List(1));
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(type.IsShowingOverlays());
    ASSERT_NE(page->GetIsothermWindow(), nullptr);
    EXPECT_TRUE(page->GetIsothermWindow()->IsCreated());
    // A pick arrives in display units and is stored internal.
    page->OnRangeAndFlagsChanged(CChemStatInteractiveReport::IsothermContext, true, 20, 90, {0, 1, 0, 0, 0});
    EXPECT_NEAR(Shown(type.GetPressureWindow().GetFrom()), 20, 1e-9);
    EXPECT_NEAR(Shown(type.GetPressureWindow().GetTo()), 90, 1e-9);
    std::vector<int16_t> mask;
    // The mask is kept per report kind and per table, so it is read back with this type's kind
    // code and the first table.
    page->GetList()->GetAt(0)->GetPointMask(type.GetKindCode(), mask, CAD::FirstTable);
    EXPECT_EQ(mask, (std::vector<int16_t>{0, 1, 0, 0, 0}));
    // After a unit change the window shows the stored range in the new unit.
    unit.Switch();
    Pump(1);
    EXPECT_NEAR(page->GetIsothermWindow()->RangeFrom(), Shown(type.GetPressureWindow().GetFrom()), 1e-9);
    EXPECT_NEAR(page->GetIsothermWindow()->RangeTo(), Shown(type.GetPressureWindow().GetTo()), 1e-9);
    // Closed: the type is no longer interactive and keeps its overlays off.
    for (CContainer* w : windows)
        w->Destroy();
    // Cleared so that TearDown does not destroy the same containers a second time.
    windows.clear();
    Pump();
    EXPECT_FALSE(type.IsInteractive());
    EXPECT_FALSE(type.IsShowingOverlays());
}

TEST_F(InteractiveEditors, TheContextMenuOffersTheReportTheOverlaysAndTheOverlayFiles)
{
    auto& type = TypeOf<CChemiTemkinReportType>(CChemiTemkinReportType::KindCode);
    // Selected before the menu is built, because the check mark of the report entry shows this
    // state.
    sample->GetReportOptions()->SelectReport(type.GetKindCode());
    auto* page = Open<CChemiTemkinInteractiveEditor>(type, List(2));
    ASSERT_NE(page, nullptr);
    // With a second entry in the list there is something to overlay, so opening the editor leaves
    // the overlays on.
    EXPECT_TRUE(type.IsShowingOverlays());
    std::string error;
    ASSERT_TRUE(plat::res::LoadText("menu 930401\n  popup \"P\"\n    item 7 \"Tail\"\n  end\nend\n", &error,
                                    "chemtest/menu.rc"))
        << error;
    plat::PopupMenu menu;
    ASSERT_TRUE(menu.Load(930401));
    plat::MenuHandle popup = menu.SubMenu(0);
    // The entries are inserted at position 0, in front of what the popup holds. Three commands and
    // one entry with id 0 make four, which moves the existing item 7 to index 4.
    EXPECT_EQ(page->AddContextMenuItems(popup, 0), 4);
    EXPECT_EQ(popup.ItemId(0), 34026);
    EXPECT_TRUE(popup.IsChecked(0));
    EXPECT_EQ(popup.ItemId(1), 34025);
    EXPECT_TRUE(popup.IsChecked(1));
    EXPECT_EQ(popup.ItemId(2), 34027);
    EXPECT_EQ(popup.ItemId(3), 0);
    EXPECT_EQ(popup.ItemId(4), 7);
    // The report switch takes the type out of the sample's reports and back.
    EXPECT_TRUE(page->OnContextCommand(34026));
    EXPECT_FALSE(sample->GetReportOptions()->IsReportSelected(type.GetKindCode()));
    EXPECT_TRUE(page->OnContextCommand(34026));
    EXPECT_TRUE(sample->GetReportOptions()->IsReportSelected(type.GetKindCode()));
    // This command flips the overlay switch, which was on when the menu was built.
    EXPECT_TRUE(page->OnContextCommand(34025));
    EXPECT_FALSE(type.IsShowingOverlays());
    // The return value tells whether the page took the command. 70000 is taken although the menu
    // above does not list it, while 34099 is left to others.
    EXPECT_TRUE(page->OnContextCommand(70000));
    EXPECT_FALSE(page->OnContextCommand(34099));
}

TEST_F(InteractiveEditors, AnExtrapolationPickOnItsGraphIsStoredAsPickedAndMarksTheEditor)
{
    OtherPressureUnit unit;
    GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), 34);  // mmHg
    auto& type = TypeOf<CChemStatSinfeltReportType>(CChemStatSinfeltReportType::KindCode);
    auto* page = Open<CChemiAnalysisInteractiveEditor>(type, List());
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->FindEditorField(101), nullptr);
    EXPECT_EQ(page->FindEditorField(153), nullptr);
    page->OnRangeChanged(CChemiInteractiveScheme::RangeArea, true, 300, 100);
    // The pick is stored without squares or powers and without sorting: from 300 to 100 stays in
    // that order. The type is read without conversion because the unit chosen above equals the
    // internal one.
    EXPECT_NEAR(type.GetFitRange().GetFrom(), 300, 1e-9);
    EXPECT_NEAR(type.GetFitRange().GetTo(), 100, 1e-9);
    EXPECT_TRUE(page->IsModified());
    CReportGraphData* graph = page->GetGraphItem(CChemiInteractiveScheme::RangeArea);
    ASSERT_NE(graph, nullptr);
    // The extrapolation plot: the first and the repeat isotherm of the sample.
    EXPECT_EQ(graph->GetCurves().size(), 2u);
}

TEST_F(InteractiveEditors, AFreundlichFitRangeShowsAsLogarithmsAndAPickStoresThePowers)
{
    OtherPressureUnit unit;
    GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), 34);  // mmHg
    auto& type = TypeOf<CChemiFreundlichReportType>(CChemiFreundlichReportType::KindCode);
    type.GetFitRange().SetRange(1, 100);
    auto* page = Open<CChemiFreundlichInteractiveEditor>(type, List());
    ASSERT_NE(page, nullptr);
    auto* window = dynamic_cast<CReportGraphRangeWin*>(page->GetGraphWindow(CChemiInteractiveScheme::RangeArea));
    ASSERT_NE(window, nullptr);
    // The axis is the base-ten logarithm: the stored 1 and 100 appear at 0 and 2.
    EXPECT_NEAR(window->RangeFrom(), 0, 1e-12);
    EXPECT_NEAR(window->RangeTo(), 2, 1e-12);
    page->OnRangeChanged(CChemiInteractiveScheme::RangeArea, true, 1, 3);
    EXPECT_NEAR(type.GetFitRange().GetFrom(), 10, 1e-9);
    // A pick of 1 to 3 becomes 10^1 to 10^3. The upper end is not cut back to the largest pressure
    // of the data, 150.
    EXPECT_NEAR(type.GetFitRange().GetTo(), 1000, 1e-9);
    // The log plot holds the sample's fitted points and its line.
    CReportGraphData* graph = page->GetGraphItem(CChemiInteractiveScheme::RangeArea);
    ASSERT_NE(graph, nullptr);
    ASSERT_GE(graph->GetCurves().size(), 1u);
    // A fitted line needs at least two points, so fewer would mean the fit did not reach the
    // graph.
    EXPECT_GE(graph->GetCurves()[0]->GetBinding(0).column->GetCount(), 2);
    ASSERT_NE(graph->GetCurves()[0]->GetOverlayLine(), nullptr);
    EXPECT_EQ(graph->GetCurves()[0]->GetOverlayLine()->m_visible, 1);
}

} // namespace chem_interactive_editors_test
