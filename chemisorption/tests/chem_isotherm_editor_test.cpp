// The isotherm report's interactive editor, run for real offscreen on a
// sample's collected data: both graphs draw the reduced isotherm; a free
// space or a sample mass typed into the form is stored and redrawn; points
// added to the collected data reach the graphs; the form differs for an
// imported sample and for a sample with a second free space; a cancelled
// gas property dialog changes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/conditions/CFreeSpaceOptions.h"
#include "chemisorption/conditions/CTemperatureOptions.h"
#include "chemisorption/documents/CChemStatCollFreespace.h"
#include "chemisorption/reports/CAD.h"
#include "chemisorption/reports/CChemStatReportGen.h"
#include "chemisorption/reports/CChemStatReportOptions.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/editors/CChemiIsothermInteractiveEditor.h"
#include "chemisorption/reports/CChemiIsothermReport.h"
#include "chemisorption/editors/ChemiInteractiveEditors.h"
#include "chemisorption/editors/ChemiReportEditors.h"
#include "chemisorption/tests/ChemiReportSupport.h"
#include "forms/CContainer.h"
#include "forms/tests/FormsFixture.h"
#include "platform/draw/DC.h"
#include "platform/draw/DrawRecord.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/os/Files.h"
#include "platform/window/Controls.h"
#include "reports/CDataSetColumn.h"
#include "reports/CRSGraphAxisData.h"
#include "reports/CRSGraphCurveData.h"
#include "reports/CReportColumnTable.h"
#include "reports/CReportGraphData.h"
#include "reports/graph/CReportGraphWin.h"
#include "reports/CReportTableWin.h"
#include "reports/CReportTypeWin.h"
#include "chemisorption/documents/CExperimentLog.h"

namespace chem_isotherm_editor_test {

using chemitest::ReportFiles;
using chemitest::UseOptions;
using formstest::Pump;
using Editor = CChemiIsothermInteractiveEditor;

namespace {

struct Point {
    double pressure;
    double dosed;
};
const std::vector<Point> kPoints = {{10, 1.0}, {50, 2.0}, {100, 3.0}, {200, 4.0}};

double ShownPressure(double internal) { return DPressureAbs().GetFormatter()->FromInternal(internal); }
double ShownQuantity(double internal) { return DVolumeAds().GetFormatter()->FromInternal(internal); }

// The amount adsorbed per gram without gas property data.
double Adsorbed(const Point& p, double freeSpace, double mass) { return (p.dosed - p.pressure / 760 * freeSpace) / mass; }

std::vector<double> Column(const CRSGraphCurveData& curve, int binding)
{
    const CDataSetColumn* column = curve.GetBinding(binding).column;
    return column ? column->GetNumbers() : std::vector<double>();
}

} // namespace

struct IsothermEditor : ReportFiles {
    std::unique_ptr<CChemStatSample> sample;
    std::vector<CContainer*> windows;
    int samples = 0;
    void SetUp() override
    {
        ReportFiles::SetUp();
        formstest::MainFrame();
        InstallChemiReportEditors();
        InstallChemiInteractiveEditors();
    }
    void TearDown() override
    {
        plat::FileDialog::SetShowHook(nullptr);
        CollectedData::SetImportClipboardSource(nullptr);
        RemoveChemiInteractiveEditors();
        RemoveChemiReportEditors();
        CloseAll();
        sample.reset();
        ReportFiles::TearDown();
    }
    void CloseAll()
    {
        for (CContainer* w : windows)
            w->Destroy();
        windows.clear();
        Pump();
    }
    // A sample with the points dosed at an entered free space of 5 onto 2 g,
    // with the given status; with a second free space and with gas property
    // data when asked.
    CChemStatSample& MakeSample(uint16_t status = CSampleBase::StatusComplete, bool second = false,
                                bool gasData = false)
    {
        if (second && gasData)
            UseOptions({Editor::SecondFreeSpaceOption, Editor::GasPropertyOption});
        else if (second)
            UseOptions({Editor::SecondFreeSpaceOption});
        else if (gasData)
            UseOptions({Editor::GasPropertyOption});
        else
            UseOptions({});
        sample = Sample("isotherm" + std::to_string(++samples) + ".smp");
        CollectedData& data = *sample->GetData();
        for (const Point& p : kPoints)
            data.AddFirstIsothermPoint(p.pressure, p.dosed, 60, 0, 0);
        data.GetCollectedFreeSpace().SetType(CChemStatCollFreespace::Entered);
        data.GetCollectedFreeSpace().EnteredFirst() = DFreespaceVolume(5);
        sample->GetInfo()->GetSampleMass().mass = DSampleMass(2);
        sample->SetStatus(status);
        return *sample;
    }
    CChemiIsothermReport& Isotherm()
    {
        return *dynamic_cast<CChemiIsothermReport*>(
            sample->GetReportOptions()->GetReportList().FindById(CChemiIsothermReport::KindCode));
    }
    // Opened as the sample does: through the type's InteractiveEdit with a
    // generator of the sample's list.
    Editor* Open()
    {
        auto* c = new CContainer(sample.get(), false);
        c->SetViewMode(0);
        EXPECT_TRUE(c->CreateFrame({0, 0, 1200, 800}));
        windows.push_back(c);
        auto list = std::make_shared<CChemStatReportGen>(sample.get(), nullptr);
        EXPECT_EQ(Isotherm().InteractiveEdit(c, nullptr, std::move(list), 0), 1);
        Pump();
        return c->Pages().empty() ? nullptr : dynamic_cast<Editor*>(c->Pages().back());
    }
    static plat::Window* Control(Editor& page, uint32_t id) { return page.GetWnd()->GetDlgItem(int(id)); }
    static bool Shown(Editor& page, uint32_t id)
    {
        plat::Window* w = Control(page, id);
        return w && w->IsShownFlag();
    }
    static bool Enabled(Editor& page, uint32_t id)
    {
        plat::Window* w = Control(page, id);
        return w && w->IsEnabled();
    }
    static std::u16string Text(Editor& page, uint32_t id)
    {
        plat::Window* w = Control(page, id);
        return w ? w->GetText() : std::u16string();
    }
    static void Type(Editor& page, uint32_t id, const char16_t* text)
    {
        auto* field = dynamic_cast<CMMNumericEditField<double>*>(page.FindEditorField(id));
        ASSERT_NE(field, nullptr) << id;
        field->plat::Edit::SetText(text);
        field->CommitTyping();
        Pump(1);
    }
    static void Click(Editor& page, uint32_t id)
    {
        auto* button = dynamic_cast<plat::Button*>(Control(page, id));
        ASSERT_NE(button, nullptr) << id;
        button->Click();
        Pump(1);
    }
    // The first curve of graph 0 (linear) or 1 (logarithmic) against the
    // points reduced with the free space and mass, in display units.
    static void ExpectDrawn(Editor& page, int graph, double freeSpace, double mass)
    {
        SCOPED_TRACE(graph);
        CReportGraphData* item = page.GetEditorGraph(graph);
        ASSERT_NE(item, nullptr);
        ASSERT_FALSE(item->GetCurves().empty());
        const CRSGraphCurveData& first = *item->GetCurves()[0];
        const std::vector<double> x = Column(first, 0), y = Column(first, 1);
        ASSERT_EQ(x.size(), kPoints.size());
        ASSERT_EQ(y.size(), kPoints.size());
        for (size_t i = 0; i < kPoints.size(); ++i) {
            EXPECT_NEAR(x[i], ShownPressure(kPoints[i].pressure), 1e-9) << i;
            EXPECT_NEAR(y[i], ShownQuantity(Adsorbed(kPoints[i], freeSpace, mass)), 1e-9) << i;
        }
    }
};

TEST_F(IsothermEditor, BothGraphsDrawTheReducedIsothermAndATypedFreeSpaceOrMassIsStoredAndRedrawn)
{
    MakeSample();
    Editor* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetTemplateId(), Editor::TemplateId);
    EXPECT_TRUE(Isotherm().IsInteractive());
    // Graph 1 has a linear, graph 2 a logarithmic pressure axis; both show
    // the isotherm in their windows.
    for (int g : {0, 1}) {
        ASSERT_NE(page->GetEditorGraphWindow(g), nullptr);
        EXPECT_TRUE(page->GetEditorGraphWindow(g)->IsCreated());
        ASSERT_NE(page->GetEditorGraph(g)->FindAxis(1), nullptr);
        EXPECT_EQ(page->GetEditorGraph(g)->FindAxis(1)->m_linear, g == 0 ? 1 : 0);
        ExpectDrawn(*page, g, 5, 2);
    }
    // The entered free space is chosen: its field is on, the measured text off.
    EXPECT_TRUE(Enabled(*page, Editor::FirstFreeSpace));
    EXPECT_FALSE(Enabled(*page, Editor::MeasuredText));

    // A free space of 12 typed into the form goes into the collected data
    // and both graphs are drawn again with it.
    const std::u16string twelve = DFreespaceVolume(12).GetValueText().Text();
    Type(*page, Editor::FirstFreeSpace, twelve.c_str());
    EXPECT_NEAR(sample->GetData()->GetCollectedFreeSpace().GetEnteredFirst().GetValue(), 12, 1e-9);
    for (int g : {0, 1})
        ExpectDrawn(*page, g, 12, 2);

    // A mass of 4 g goes into the sample information and halves the amounts.
    const std::u16string four = DSampleMass(4).GetValueText().Text();
    Type(*page, Editor::MassField, four.c_str());
    EXPECT_NEAR(sample->GetInfo()->GetSampleMass().mass.GetValue(), 4, 1e-9);
    ExpectDrawn(*page, 0, 12, 4);

    // Choosing the measured free space draws with the measured value.
    sample->GetData()->GetCollectedFreeSpace().SetMeasuredFreeSpace(3.5, 1);
    Click(*page, Editor::MeasuredRadio);
    EXPECT_EQ(sample->GetData()->GetCollectedFreeSpace().GetType(), CChemStatCollFreespace::Measured);
    EXPECT_FALSE(Enabled(*page, Editor::FirstFreeSpace));
    EXPECT_TRUE(Enabled(*page, Editor::MeasuredText));
    ExpectDrawn(*page, 0, 3.5, 4);
}

TEST_F(IsothermEditor, PointsAddedToTheCollectedDataReachTheGraphsUntilTheEditorCloses)
{
    MakeSample();
    Editor* page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(Column(*page->GetEditorGraph(0)->GetCurves()[0], 0).size(), kPoints.size());
    sample->GetData()->AddFirstIsothermPoint(400, 5.0, 120, 0, 0);
    Pump(1);
    for (int g : {0, 1}) {
        const std::vector<double> x = Column(*page->GetEditorGraph(g)->GetCurves()[0], 0);
        ASSERT_EQ(x.size(), kPoints.size() + 1) << g;
        EXPECT_NEAR(x.back(), ShownPressure(400), 1e-9);
    }
    // Once the editor is gone the collected data no longer tells it.
    CloseAll();
    EXPECT_FALSE(Isotherm().IsInteractive());
    sample->GetData()->AddFirstIsothermPoint(500, 6.0, 130, 0, 0);
    EXPECT_EQ(sample->GetData()->GetFirstCount(), kPoints.size() + 2);
}

TEST_F(IsothermEditor, TheFormFollowsTheKindOfSample)
{
    struct Case {
        const char* name;
        bool imported;
        bool two;
        bool gasData;
    };
    const Case cases[] = {
        {"measured", false, false, false},
        {"imported", true, false, false},
        {"measured, two free spaces and gas data", false, true, true},
        {"imported, two free spaces", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeSample(c.imported ? CSampleBase::StatusEnteredByHand : CSampleBase::StatusComplete, c.two, c.gasData);
        Editor* page = Open();
        ASSERT_NE(page, nullptr);
        const bool imported = c.imported, two = c.two, gasData = c.gasData;
        EXPECT_EQ(page->IsImportedSample(), imported);
        // An imported sample imports points and takes its gas and
        // temperature; its measured free space cannot be chosen.
        for (uint32_t id : {Editor::ImportFromFile, Editor::ImportFromClipboard, Editor::GasCombo,
                            Editor::TemperatureField, Editor::TemperatureUnits})
            EXPECT_EQ(Shown(*page, id), imported) << id;
        for (uint32_t id : {Editor::TemperatureText, Editor::GasNameText})
            EXPECT_EQ(Shown(*page, id), !imported) << id;
        EXPECT_TRUE(Shown(*page, Editor::TemperatureLabel));
        EXPECT_EQ(Enabled(*page, Editor::MeasuredRadio), !imported);
        EXPECT_EQ(page->FindEditorField(Editor::GasCombo) != nullptr, imported);
        EXPECT_EQ(page->FindEditorField(Editor::TemperatureField) != nullptr, imported);
        // The gas property file's controls only with its option.
        for (uint32_t id : {Editor::OpenGasFile, Editor::SaveGasFile, Editor::GasFileText, Editor::GasFileLabel})
            EXPECT_EQ(Shown(*page, id), gasData) << id;
        // A second free space has its own field and measured text.
        EXPECT_EQ(page->GetTemplateId(), two ? Editor::SecondFreeSpaceTemplateId : Editor::TemplateId);
        EXPECT_EQ(page->FindEditorField(Editor::SecondFreeSpace) != nullptr, two);
        EXPECT_EQ(page->FindEditorField(Editor::SecondMeasuredText) != nullptr, two);
        // The log panel: the experiment log of a measured sample, an empty
        // panel for an imported one.
        ASSERT_NE(page->GetSecondTableWindow(), nullptr);
        if (!imported) {
            EXPECT_EQ(Text(*page, Editor::TemperatureText),
                      FormatValueAndUnit(DTaskTemperature(sample->GetData()->GetAnalysisTemperature())).Text());
        }
        CloseAll();
        sample.reset();
    }
}

// A measured sample without points yet (a new sample) shows the analysis
// temperature its conditions ask for, and follows a change made on the
// conditions page when it is shown again.
TEST_F(IsothermEditor, ASampleWithoutPointsShowsAndFollowsTheTemperatureOfItsConditions)
{
    UseOptions({});
    sample = Sample("new" + std::to_string(++samples) + ".smp");
    sample->SetStatus(CSampleBase::StatusNoData);
    ASSERT_EQ(sample->GetData()->GetFirstCount(), 0);
    CTemperatureOptions& temperature = sample->GetConditions()->GetTemperature();
    temperature.SetAnalysisTemperature(DTaskTemperature(50.0));
    ASSERT_DOUBLE_EQ(temperature.GetAnalysisTemperature().GetValue(), 50.0);
    Editor* page = Open();
    ASSERT_NE(page, nullptr);
    const std::u16string asked = FormatValueAndUnit(DTaskTemperature(50.0)).Text();
    ASSERT_NE(asked, FormatValueAndUnit(DTaskTemperature(0.0)).Text());
    EXPECT_EQ(Text(*page, Editor::TemperatureText), asked);
    // Changed on the conditions page (300 K), then this page shown again.
    temperature.SetAnalysisTemperature(DTaskTemperature(300.0 - 273.15));
    page->Show(false);
    Pump(1);
    page->Show(true);
    Pump(1);
    EXPECT_EQ(Text(*page, Editor::TemperatureText), FormatValueAndUnit(DTaskTemperature(300.0 - 273.15)).Text());
    // The unit's temperature with the first point holds from then on.
    sample->GetData()->SetAnalysisTemperature(35.0);
    sample->GetData()->AddFirstIsothermPoint(10, 1.0, 60, 0, 0);
    page->Show(false);
    Pump(1);
    page->Show(true);
    Pump(1);
    EXPECT_EQ(Text(*page, Editor::TemperatureText), FormatValueAndUnit(DTaskTemperature(35.0)).Text());
    CloseAll();
    sample.reset();
}

// A sample without data is run with the free space of its analysis
// conditions: the run copies their choice into the collected data as it
// starts. The form shows that choice and its values and offers no other (one
// typed here was replaced by the measured value without a word); a change on
// the conditions' free-space page shows when the form is shown again. A
// sample with data keeps its own choice (the test above).
TEST_F(IsothermEditor, ASampleWithoutDataShowsTheFreeSpaceItsRunWillUseAndOffersNoOther)
{
    UseOptions({});
    sample = Sample("new" + std::to_string(++samples) + ".smp");
    sample->SetStatus(CSampleBase::StatusNoData);
    CChemStatCollFreespace& collected = sample->GetData()->GetCollectedFreeSpace();
    collected.SetType(CChemStatCollFreespace::Entered);
    collected.EnteredFirst() = DFreespaceVolume(15);
    CFreeSpaceOptions& conditions = sample->GetConditions()->GetFreeSpace();
    conditions.Mode() = CFreeSpaceOptions::Measured;
    conditions.Value(3) = DManualFreespace(15);
    Editor* page = Open();
    ASSERT_NE(page, nullptr);
    auto radio = [&](uint32_t id) {
        auto* button = dynamic_cast<plat::Button*>(Control(*page, id));
        return button && button->GetCheck() != 0;
    };
    // The conditions measure it: so does the form, and nothing is offered.
    EXPECT_TRUE(radio(Editor::MeasuredRadio));
    EXPECT_FALSE(radio(Editor::EnteredRadio));
    for (uint32_t id : {Editor::MeasuredRadio, Editor::EnteredRadio, Editor::FirstFreeSpace})
        EXPECT_FALSE(Enabled(*page, id)) << id;
    EXPECT_EQ(collected.GetType(), CChemStatCollFreespace::Measured);

    // Entered on the conditions' page (15): shown again, the form shows it.
    conditions.Mode() = CFreeSpaceOptions::Entered;
    page->Show(false);
    Pump(1);
    page->Show(true);
    Pump(1);
    EXPECT_TRUE(radio(Editor::EnteredRadio));
    CStr fifteen = DFreespaceVolume(15).GetValueText();
    EXPECT_EQ(Text(*page, Editor::FirstFreeSpace), fifteen.Trim().Text());
    for (uint32_t id : {Editor::MeasuredRadio, Editor::EnteredRadio, Editor::FirstFreeSpace})
        EXPECT_FALSE(Enabled(*page, id)) << id;
    // What the run's start takes is what the form showed.
    CChemStatCollFreespace run(false);
    run.CopyFromConditions(conditions);
    EXPECT_EQ(run.GetType(), CChemStatCollFreespace::Entered);
    EXPECT_EQ(run.GetType(), collected.GetType());
    EXPECT_DOUBLE_EQ(run.GetFirstValue().GetValue(), collected.GetFirstValue().GetValue());
    CloseAll();
    sample.reset();
}

TEST_F(IsothermEditor, TheMeasuredFreeSpaceTextsNameWhatWasMeasured)
{
    struct Case {
        const char* name;
        bool two;
        bool firstMeasured;
        bool secondMeasured;
        int caption;
    };
    const Case cases[] = {
        {"one value, measured", false, true, false, 13183},
        {"one value, not measured", false, false, false, 13184},
        {"two values, both measured", true, true, true, 13183},
        {"two values, the second missing", true, true, false, 13184},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeSample(CSampleBase::StatusComplete, c.two);
        CChemStatCollFreespace& record = sample->GetData()->GetCollectedFreeSpace();
        if (c.firstMeasured)
            record.SetMeasuredFreeSpace(7.5, 1);
        if (c.secondMeasured)
            record.SetMeasuredSecond(9.25, 1);
        Editor* page = Open();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Text(*page, Editor::MeasuredRadio), CStr(c.caption).Text());
        const std::u16string first = FormatValueAndUnit(record.GetMeasuredFirst()).Text();
        if (c.two) {
            EXPECT_EQ(Text(*page, Editor::MeasuredText), CStr(13448).Text() + u": " + first);
            EXPECT_EQ(Text(*page, Editor::SecondMeasuredText),
                      CStr(13447).Text() + u": " + FormatValueAndUnit(record.GetMeasuredSecond()).Text());
        } else {
            EXPECT_EQ(Text(*page, Editor::MeasuredText), first);
        }
        CloseAll();
        sample.reset();
    }
}

TEST_F(IsothermEditor, AnImportedSampleTakesPointsFromTheClipboardIntoItsGraphs)
{
    MakeSample(CSampleBase::StatusEnteredByHand);
    Editor* page = Open();
    ASSERT_NE(page, nullptr);
    CollectedData::SetImportClipboardSource([](std::string& text) {
        text = "mmHg cm3/g STP\n15 0.5\n30 0.8\n60 1.1\n";
        return true;
    });
    Click(*page, Editor::ImportFromClipboard);
    for (int g : {0, 1}) {
        const std::vector<double> x = Column(*page->GetEditorGraph(g)->GetCurves()[0], 0);
        ASSERT_EQ(x.size(), 3u) << g;
        EXPECT_NEAR(x[0], ShownPressure(15), 1e-9);
        EXPECT_NEAR(x[2], ShownPressure(60), 1e-9);
    }
}

TEST_F(IsothermEditor, ACancelledGasPropertyDialogChangesNothingAndAChosenFileIsLoadedAndNamed)
{
    MakeSample(CSampleBase::StatusComplete, false, true);
    Editor* page = Open();
    ASSERT_NE(page, nullptr);
    const std::u16string before = Text(*page, Editor::GasFileText);
    const std::vector<double> drawn = Column(*page->GetEditorGraph(0)->GetCurves()[0], 1);
    plat::FileDialog::SetShowHook([](plat::FileDialog& d) { d.Cancel(); });
    Click(*page, Editor::OpenGasFile);
    EXPECT_EQ(Text(*page, Editor::GasFileText), before);
    EXPECT_TRUE(sample->GetData()->GetGasPropertyFileName().IsEmpty());
    EXPECT_EQ(Column(*page->GetEditorGraph(0)->GetCurves()[0], 1), drawn);
    EXPECT_FALSE(page->IsModified());

    // A gas property file that is chosen is loaded and named on the form.
    const std::string fpi = folder.Path("N2.FPI");
    std::filesystem::copy_file(
        std::filesystem::path(TEST_DATA_DIR "/../../../numeric/tests/data/N2.FPI").lexically_normal(), fpi);
    plat::FileDialog::SetShowHook([fpi](plat::FileDialog& d) {
        d.TypeFileName(CStr::FromUtf8(fpi).Text());
        d.PressOk();
    });
    Click(*page, Editor::OpenGasFile);
    EXPECT_EQ(sample->GetData()->GetGasPropertyFileName().ToUtf8(), fpi);
    ASSERT_NE(sample->GetData()->GetCompressibilityTable(), nullptr);
    EXPECT_EQ(Text(*page, Editor::GasFileText), CStr::FromUtf8(fpi).Text());
    EXPECT_TRUE(page->IsModified());
}

// The sample window switched to the isotherm view, at the size it takes
// then, draws every entry of the experiment log beside the graphs (the
// log's table gets its size after the view placed it).
TEST_F(IsothermEditor, TheSampleWindowsIsothermViewDrawsTheWholeExperimentLog)
{
    MakeSample();
    std::vector<std::u16string> times;
    for (int i = 0; i < 6; ++i) {
        const CExperimentEvent event(int16_t(i + 1), 1, CStr(u"Evac"), int16_t(60 * i), CStr(u"He"), 20, 30 + i, 5, 0);
        sample->GetData()->AddExperimentEvent(event);
        times.push_back(event.GetTimeText().Text());
    }
    auto* c = new CContainer(sample.get(), false);
    c->SetViewMode(0);
    ASSERT_TRUE(c->CreateFrame({}));
    windows.push_back(c);
    c->Show(true);
    Pump();
    // The view combo's entry after the editing view: the isotherm report.
    c->SetViewMode(1);
    Pump();
    ASSERT_EQ(c->Pages().size(), 1u);
    auto* page = dynamic_cast<Editor*>(c->Pages().back());
    ASSERT_NE(page, nullptr);
    CReportTypeWin* log = page->GetSecondTableWindow();
    ASSERT_NE(log, nullptr);
    ASSERT_EQ(log->GetViewCount(), 1);
    auto* table = dynamic_cast<CReportTableWin*>(log->GetView(0));
    ASSERT_NE(table, nullptr);
    // The log's window shows within the page's height (the test's workspace
    // is narrower than the layout, which then scrolls sideways) and holds
    // the whole table.
    const plat::Rect area = log->GetRect();
    ASSERT_LT(area.left, page->GetWnd()->GetClientRect().right);
    ASSERT_LE(area.bottom, page->GetWnd()->GetClientRect().bottom);
    ASSERT_LE(table->GetPixelRect().bottom, log->GetContentClientRect().bottom);
    std::vector<CReportTableWin::SDrawnText> drawn;
    table->SetDrawTrace(&drawn);
    ASSERT_TRUE(plat::SaveScreenshot(*c, plat::TempFolder() + "isotherm_view_experiment_log.png"));
    table->SetDrawTrace(nullptr);
    for (const std::u16string& time : times)
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const auto& d) { return d.text == time; }))
            << CStr(time).ToUtf8();
}

} // namespace chem_isotherm_editor_test

namespace chem_isotherm_editor_test {

// The sample window's isotherm view, in a window of its first size (not
// maximised): both graphs draw every tick label whole inside their windows
// (the last pressure label "200", not "20"), and each y axis carries more
// than one label.
TEST_F(IsothermEditor, TheSampleWindowsGraphsDrawTheirTickLabelsWholeAndSeveralOnEachYAxis)
{
    MakeSample();
    auto* c = new CContainer(sample.get(), false);
    c->SetViewMode(0);
    ASSERT_TRUE(c->CreateFrame({}));
    windows.push_back(c);
    c->Show(true);
    Pump();
    c->SetViewMode(1);
    Pump();
    ASSERT_EQ(c->Pages().size(), 1u);
    auto* page = dynamic_cast<Editor*>(c->Pages().back());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(plat::SaveScreenshot(*c, plat::TempFolder() + "isotherm_view_graphs.png"));
    for (int g = 0; g < 2; ++g) {
        SCOPED_TRACE(g);
        CReportGraphWin* window = page->GetEditorGraphWindow(g);
        ASSERT_NE(window, nullptr);
        const plat::Rect client = window->GetClientRect();
        ASSERT_GT(client.Width(), 50);
        ASSERT_GT(client.Height(), 50);
        plat::Image image(client.Width(), client.Height(), 0xFFFFFF);
        plat::DrawRecord record;
        {
            plat::DC dc(image);
            dc.SetRecord(&record);
            window->Draw(dc);
        }
        const SGraphRect& plot = window->PlotRect();
        // The window as placed on the page, and the part of the page shown.
        const plat::Rect placed = window->GetRect();
        const plat::Rect shown = page->GetWnd()->GetClientRect();
        int yLabels = 0;
        bool lastX = false;
        for (const plat::DrawOp* op : record.OfKind(plat::DrawOp::Text)) {
            const std::u16string& t = op->text;
            if (t.empty() || !std::all_of(t.begin(), t.end(), [](char16_t ch) {
                    return (ch >= u'0' && ch <= u'9') || ch == u'.' || ch == u',' || ch == u'-';
                }))
                continue;
            SCOPED_TRACE(CStr(t).ToUtf8());
            // Drawn whole: the label's cell lies inside the graph's window.
            EXPECT_GE(op->rect.left, client.left);
            EXPECT_LE(op->rect.right, client.right);
            EXPECT_GE(op->rect.top, client.top);
            EXPECT_LE(op->rect.bottom, client.bottom);
            // ... and inside the part of the page the window shows.
            EXPECT_GE(placed.left + op->rect.left, shown.left);
            EXPECT_LE(placed.left + op->rect.right, shown.right);
            EXPECT_LE(placed.top + op->rect.bottom, shown.bottom);
            if (op->rect.right <= std::min(plot.left, plot.right))
                ++yLabels;
            if (op->rect.top >= std::max(plot.top, plot.bottom) && t == u"200")
                lastX = true;
        }
        EXPECT_GE(yLabels, 3);
        if (g == 0) {
            EXPECT_TRUE(lastX);
        }
    }
}

} // namespace chem_isotherm_editor_test
