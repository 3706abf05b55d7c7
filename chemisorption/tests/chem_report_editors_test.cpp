// The option editors of the chemisorption report types, run for real
// offscreen: their fields, enable rules, range order checks, the x-axis
// rule of the isotherm form and the dissociative switch of the Langmuir
// form, and Edit of a type opening its page.

#include <gtest/gtest.h>

#include <list>
#include <memory>

#include "foundation/tests/EnglishNumbers.h"
#include "chemisorption/reports/CChemStatAnalysisReport.h"
#include "chemisorption/reports/CChemiFreundlichReport.h"
#include "chemisorption/reports/CChemiIsothermReport.h"
#include "chemisorption/reports/CChemiLangmuirReport.h"
#include "chemisorption/reports/CChemiManuIsothermReport.h"
#include "files/CFileManager.h"
#include "chemisorption/reports/CChemiTemkinReport.h"
#include "chemisorption/editors/ChemiReportEditors.h"
#include "chemisorption/tests/ChemiReportSupport.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMNumericEditField.h"
#include "forms/tests/FormsFixture.h"
#include "platform/window/Controls.h"

namespace chem_report_editors_test {

using chemitest::ReportFiles;
using formstest::Pump;

// Fixture that opens real option pages on report types held by one sample. A test takes a type
// with TypeOf, sets its starting members, opens the page, then drives controls through Click and
// Type and reads the results back from the same type. The starting members go in before Open
// because a page may act on them while it is built, as the Langmuir page does.
struct ReportEditors : ReportFiles {
    // The numbers typed and read are an English user's.
    EnglishNumbers english;
    // Frames made by Frame(), kept as raw pointers; TearDown ends them with Destroy, not delete.
    std::vector<CContainer*> windows;
    // The document of the editor frames; it outlives their windows.
    std::unique_ptr<CChemStatSample> sample;
    // The sample is not made here but by the first call of Frame or TypeOf, so the four types are
    // already in list 501 by then.
    void SetUp() override
    {
        ReportFiles::SetUp();
        CReportListBase* list = files->GetReportList(501);
        list->Add(new CChemStatSinfeltReportType(nullptr));
        list->Add(new CChemiLangmuirReportType(nullptr));
        list->Add(new CChemiFreundlichReportType(nullptr));
        list->Add(new CChemiTemkinReportType(nullptr));
        formstest::MainFrame();
        InstallChemiReportEditors();
    }
    void TearDown() override
    {
        // Undoes the InstallChemiReportEditors of SetUp, so no editor stays registered for the
        // next test.
        RemoveChemiReportEditors();
        for (CContainer* w : windows)
            w->Destroy();
        windows.clear();
        // Handles messages still queued by the destroyed frames while their document exists. Only
        // then may the sample go, and after it the file subsystem it was made from.
        Pump();
        sample.reset();
        ReportFiles::TearDown();
    }
    // Gives a new frame on each call, but all frames of a test share the one sample.
    CContainer* Frame()
    {
        if (!sample)
            sample = Sample("editors.smp");
        auto* c = new CContainer(sample.get(), false);
        c->SetViewMode(0);
        EXPECT_TRUE(c->CreateFrame({0, 0, 760, 640}));
        windows.push_back(c);
        return c;
    }
    // The sample's own report type of a kind (editable, in the sample's file).
    template <class Type>
    Type& TypeOf(uint16_t kind)
    {
        // The same lazy step as in Frame, so the two can be called in either order and still meet
        // on one sample.
        if (!sample)
            sample = Sample("editors.smp");
        auto* type = dynamic_cast<Type*>(sample->GetReportOptions()->GetReportList().FindById(kind));
        // EXPECT rather than ASSERT, because an ASSERT macro cannot be used in a function that
        // returns a value. The kind passed in must be one whose class is Type.
        EXPECT_NE(type, nullptr);
        return *type;
    }
    // Opens the type's page through Edit in a fresh frame and returns the last page there. The
    // result is null if no page appeared or it is of another class, so callers assert on it first.
    template <class Page>
    Page* Open(CReportTypeBase& type)
    {
        CContainer* c = Frame();
        EXPECT_EQ(type.Edit(c), 1);
        Pump();
        return c->Pages().empty() ? nullptr : dynamic_cast<Page*>(c->Pages().back());
    }
    static plat::Window* Control(CMMBaseView& page, uint32_t id) { return page.GetWnd()->GetDlgItem(int(id)); }
    // A control that is not found counts as disabled, just as Shown counts it as hidden. A false
    // result therefore says nothing about whether the control exists.
    static bool Enabled(CMMBaseView& page, uint32_t id)
    {
        plat::Window* w = Control(page, id);
        return w && w->IsEnabled();
    }
    static bool Shown(CMMBaseView& page, uint32_t id)
    {
        plat::Window* w = Control(page, id);
        return w && w->IsShownFlag();
    }
    static void Click(CMMBaseView& page, uint32_t id)
    {
        auto* button = dynamic_cast<plat::Button*>(Control(page, id));
        // A failed ASSERT leaves only Click; the calling test runs on.
        ASSERT_NE(button, nullptr) << id;
        button->Click();
        Pump(1);
    }
    // Searches the page's editor fields, not its child windows as Control does. Null if the field
    // is absent or not a numeric field of double.
    static CMMNumericEditField<double>* Number(CChemiReportEditor& page, uint32_t id)
    {
        return dynamic_cast<CMMNumericEditField<double>*>(page.FindEditorField(id));
    }
    static void Type(CMMNumericEditField<double>* field, const char16_t* text)
    {
        // The qualified name calls the base edit control's SetText even if the field class has its
        // own. The text thus arrives as plain typing, and CommitTyping then makes the field take
        // it.
        field->plat::Edit::SetText(text);
        field->CommitTyping();
    }
};

TEST_F(ReportEditors, TheExtrapolationFormHasEveryRowAndTheGraphSwitchRulesItsBlock)
{
    auto& type = TypeOf<CChemStatSinfeltReportType>(CChemStatSinfeltReportType::KindCode);
    type.m_showGraph = 0;
    // Autoscale starts on, so switching the graph on frees only the autoscale box; the range
    // fields need a second click that turns autoscale off.
    type.m_plot.m_autoX = 1;
    auto* page = Open<CChemiAnalysisEditor>(type);
    ASSERT_NE(page, nullptr);
    for (uint32_t id : {101u, 106u, 102u, 153u, 11016u, 11014u, 11032u, 11034u, 11035u, 11033u, 103u, 104u, 105u,
                        11030u, 11031u, 11046u, 14068u})
        EXPECT_NE(page->FindEditorField(id), nullptr) << id;
    // Graph off: the autoscale box and the range it rules are all off.
    for (uint32_t id : {11032u, 11034u, 11035u})
        EXPECT_FALSE(Enabled(*page, id)) << id;
    Click(*page, 11014);
    EXPECT_EQ(type.m_showGraph, 1);
    EXPECT_TRUE(Enabled(*page, 11032));
    EXPECT_FALSE(Enabled(*page, 11034));
    EXPECT_FALSE(Enabled(*page, 11035));
    Click(*page, 11032);
    EXPECT_EQ(type.m_plot.m_autoX, 0);
    EXPECT_TRUE(Enabled(*page, 11034));
    // The interactive template holds the three result switches alone.
    CContainer* c = Frame();
    auto* small = new CChemiAnalysisEditor(CChemiAnalysisEditor::InteractiveTemplate, &type, c);
    Pump();
    EXPECT_NE(small->FindEditorField(101), nullptr);
    EXPECT_EQ(small->FindEditorField(153), nullptr);
    EXPECT_EQ(small->FindEditorField(11014), nullptr);
}

TEST_F(ReportEditors, AMinimumEqualToItsMaximumIsInOrderAndAboveItIsError5)
{
    auto& type = TypeOf<CChemStatSinfeltReportType>(CChemStatSinfeltReportType::KindCode);
    // Graph on and autoscale off, the state in which the range fields are enabled.
    type.m_showGraph = 1;
    type.m_plot.m_autoX = 0;
    type.m_plot.m_xMin = 1;
    type.m_plot.m_xMax = 5;
    auto* page = Open<CChemiAnalysisEditor>(type);
    ASSERT_NE(page, nullptr);
    CMMNumericEditField<double>* low = Number(*page, 11034);
    CMMNumericEditField<double>* high = Number(*page, 11035);
    ASSERT_TRUE(low && high);
    Type(low, u"5");
    EXPECT_FALSE(low->HasError());
    EXPECT_EQ(type.m_plot.m_xMin, 5.0);
    // The maximum is still 5, so 5.01 is the first value tried above it. The 5 expected below is
    // the error kind, not this limit.
    Type(low, u"5.01");
    EXPECT_EQ(low->GetErrorKind(), 5);
    // Clears the error and leaves 2 as the minimum the next steps compare with: a maximum of 1
    // fails against it, 3 passes.
    Type(low, u"2");
    EXPECT_FALSE(low->HasError());
    // From the other side: a maximum below the minimum marks the maximum.
    Type(high, u"1");
    EXPECT_EQ(high->GetErrorKind(), 5);
    Type(high, u"3");
    EXPECT_FALSE(high->HasError());
    EXPECT_EQ(type.m_plot.m_xMax, 3.0);
}

TEST_F(ReportEditors, TheIsothermXAxisRuleMovesAZeroMinimumOffALogarithmicAxisAndBack)
{
    auto& type = TypeOf<CChemiIsothermReport>(CChemiIsothermReport::KindCode);
    type.m_graph = 1;
    type.m_xMode = 1;
    type.m_plot.m_autoX = 0;
    type.m_plot.m_xMin = 0;
    auto* page = Open<CChemiIsothermEditor>(type);
    ASSERT_NE(page, nullptr);
    Click(*page, 11055);  // logarithmic
    EXPECT_EQ(type.m_xMode, 0);
    // A logarithmic axis cannot start at 0, so the minimum and the field's lower limit both move
    // to 0.0001. Going back to linear returns both to 0.
    EXPECT_EQ(type.m_plot.m_xMin, 0.0001);
    EXPECT_EQ(page->GetXMinimumField()->GetMin(), 0.0001);
    EXPECT_EQ(page->GetXMinimumField()->GetMax(), 999.0);
    Click(*page, 11056);  // linear
    EXPECT_EQ(type.m_plot.m_xMin, 0.0);
    EXPECT_EQ(page->GetXMinimumField()->GetMin(), 0.0);
    type.m_plot.m_xMin = 5;
    // The member was written behind the page's back, so the fields are refreshed before the next
    // click. A minimum of 5 suits both axes and must survive both switches.
    page->UpdateAllFields();
    Click(*page, 11055);
    EXPECT_EQ(type.m_plot.m_xMin, 5.0);
    Click(*page, 11056);
    EXPECT_EQ(type.m_plot.m_xMin, 5.0);
    // Graph off: its whole block is off.
    Click(*page, 11014);
    for (uint32_t id : {11032u, 11033u, 11055u, 101u, 102u, 11030u, 11031u, 11046u})
        EXPECT_FALSE(Enabled(*page, id)) << id;
}

TEST_F(ReportEditors, TheLangmuirDissociativeSwitchSwapsTheRangeFields)
{
    auto& type = TypeOf<CChemiLangmuirReportType>(CChemiLangmuirReportType::KindCode);
    // The two plots start out disagreeing, which shows which one wins when the page is built: the
    // dissociative plot takes the 1 of the Langmuir plot.
    type.m_langmuirPlot.m_autoX = 1;
    type.m_dissociativePlot.m_autoX = 0;
    auto* page = Open<CChemiLangmuirEditor>(type);
    ASSERT_NE(page, nullptr);
    // Construction already copied the switches.
    EXPECT_EQ(type.m_dissociativePlot.m_autoX, 1);
    EXPECT_TRUE(Shown(*page, 11034));
    EXPECT_FALSE(Shown(*page, 11038));
    Click(*page, 11934);
    EXPECT_EQ(type.m_dissociative, 1);
    EXPECT_FALSE(Shown(*page, 11034));
    EXPECT_FALSE(Shown(*page, 11052));
    EXPECT_TRUE(Shown(*page, 11038));
    EXPECT_TRUE(Shown(*page, 11056));
    // One autoscale box serves both plots: this click takes both switches from 1 to 0, although
    // only the dissociative range is on show.
    Click(*page, 11032);
    EXPECT_EQ(type.m_langmuirPlot.m_autoX, 0);
    EXPECT_EQ(type.m_dissociativePlot.m_autoX, 0);
    EXPECT_TRUE(Enabled(*page, 11038));
}

TEST_F(ReportEditors, TheTemkinValuesAreOnWhileTheirSwitchesAre)
{
    auto& type = TypeOf<CChemiTemkinReportType>(CChemiTemkinReportType::KindCode);
    // Set before the page opens, so that 1 is the value RevertChanges has to bring back.
    type.m_useCapacity = 1;
    auto* page = Open<CChemiTemkinEditor>(type);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Enabled(*page, 101));
    EXPECT_FALSE(Enabled(*page, 104));
    Click(*page, 100);
    EXPECT_FALSE(Enabled(*page, 101));
    Click(*page, 103);
    EXPECT_TRUE(Enabled(*page, 104));
    Type(Number(*page, 104), u"42");
    EXPECT_EQ(type.m_heat, 42.0);
    // A cancelled page restores what the type held when it opened.
    page->RevertChanges();
    // The clicks had turned capacity off and heat on, so both switches must go back, in opposite
    // directions.
    EXPECT_EQ(type.m_useCapacity, 1);
    EXPECT_EQ(type.m_useHeat, 0);
}

TEST_F(ReportEditors, TheFreundlichFormBindsItsLogPlot)
{
    auto& type = TypeOf<CChemiFreundlichReportType>(CChemiFreundlichReportType::KindCode);
    type.m_logPlot.m_autoX = 0;
    auto* page = Open<CChemiFreundlichEditor>(type);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Enabled(*page, 11034));
    // A negative minimum is accepted here, whereas the linear isotherm axis has 0 as its lower
    // limit.
    Type(Number(*page, 11034), u"-2");
    EXPECT_EQ(type.m_logPlot.m_xMin, -2.0);
    Click(*page, 11032);
    EXPECT_FALSE(Enabled(*page, 11034));
    EXPECT_FALSE(Enabled(*page, 11051));
}

TEST_F(ReportEditors, TheManualIsothermFormHidesItsSecondGraphIn7310Chemi)
{
    // The application is set before the page opens, and the assertion confirms the type name under
    // which 11452 is expected to be hidden.
    CFileManager::SetApp(&Manager());
    ASSERT_EQ(Manager().GetTypeName(0).Text(), u"7310Chemi");
    auto& type = TypeOf<CChemiManuIsothermReport>(CChemiManuIsothermReport::KindCode);
    auto* page = Open<CChemiManuIsothermEditor>(type);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Shown(*page, 11451));
    EXPECT_FALSE(Shown(*page, 11452));
    type.m_showGraph1 = 1;
    Click(*page, 11451);
    EXPECT_EQ(type.m_showGraph1, 0);
}

} // namespace chem_report_editors_test
