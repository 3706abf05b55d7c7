// The running program reads real gas-adsorption samples wherever a sample
// is read for another purpose: the report run (each report's header, the
// overlay samples), the thickness file made from the active sample, and the
// free space a tube takes from a sample file the user picks.

#include "app/tests/ShellTestFixture.h"
#include "app/tests/GasAdsSampleSupport.h"

#include <fstream>
#include <iterator>

#include "app/C7310ChemiApp.h"
#include "app/CMainFrameBase.h"
#include "files/CFileManager.h"
#include "forms/CContainer.h"
#include "gasads/documents/CGasAdsCollectedData.h"
#include "gasads/reports/CGasAdsReportGen.h"
#include "gasads/reports/CGasAdsReportOpt.h"
#include "gasads/documents/CGasAdsSample.h"
#include "gasads/documents/CSampleTube.h"
#include "gasads/editors/CSampleTubeEditor.h"
#include "gasads/reports/SurfaceAreaSelector.h"
#include "platform/app/Application.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "reports/CDataSetColumn.h"
#include "reports/CReportHeaderData.h"
#include "reports/CReportModel.h"
#include "reports/CReportTypeData.h"

namespace gasads_readers_startup_test {

namespace {

// Samples with known numbers are written to the test's own folder, then handed to the readers: the
// report run, the thickness file and the tube page. The expected values all go back to
// WriteSample, which gives two points and free spaces of 12.5 and 30. Dialogs are answered by
// hooks set before the action that opens them. A document given to OpenWindow belongs to the
// window from then on, so a test may use its plain pointer only until that window closes.
struct GasAdsReaders : ShellTestFixture {
    void TearDown() override
    {
        // The hooks hold references to local variables of a test. Clearing them here also covers a
        // test that stops early at a failed ASSERT, when those variables are already gone.
        plat::Dialog::SetModalHook(nullptr);
        plat::FileDialog::SetShowHook(nullptr);
        ShellTestFixture::TearDown();
    }
    CFileSpec FileAt(const std::string& name) const { return CFileSpec(CStr::FromUtf8(tmp.Path(name))); }
    // A complete sample with two points, an entered Po and entered free
    // spaces of 12.5 and 30 cm3.
    void WriteSample(const CFileSpec& file, const CStr& name)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the tests check
        // again that the file opens. ASSERT also needs the function to return void.
        std::unique_ptr<CGasAdsSample> sample = MakeCompleteGasAdsSample(file, name, {0.1, 0.2}, 2);
        ASSERT_NE(sample, nullptr);
        ASSERT_TRUE(sample->WriteTo(CFileSpec()));
    }
    // A window of its own on a document; the window owns it.
    CContainer* OpenWindow(CCoordSubset* document)
    {
        auto* window = new CContainer(document, true);
        // The mode is chosen before the frame exists, so the window comes up with its pages, and
        // GetCurrentView can give a page once the pending work has run.
        window->SetViewMode(1);
        if (!window->CreateFrame({0, 0, 700, 500}))
            return nullptr;
        plat::Application::ProcessPending();
        return window;
    }
};

// The report run's view of a sample document.
class ReportSample : public IGasAdsReportSample {
public:
    // Only a reference is kept, so the sample must outlive this object.
    explicit ReportSample(CGasAdsSample& sample) : m_sample(sample) {}
    CReportOptionsBase* GetReportOptions() override { return m_sample.GetReportOptions(); }
    CFileSpec GetFileSpec() const override { return m_sample.GetFileSpec(); }
    CSampleBase* GetDocument() override { return &m_sample; }
    CGasAdsAnalysisCond* GetAnalysisConditions() override { return m_sample.GetAnalysisConditions(); }
    CSampleTube* GetSampleTube() override { return m_sample.GetSampleTube(); }
    // The result of FillIsotherm is passed on unchanged, while GetDataErrorText gives an empty
    // text for every code.
    int FillReportData(GAD& data) override { return m_sample.GetCollectedData()->FillIsotherm(data); }
    CStr GetDataErrorText(int) override { return CStr(); }

private:
    CGasAdsSample& m_sample;
};

// A header without column n gives an empty list, so callers check the size or bound their loops by
// it before they index.
std::vector<std::u16string> Texts(const CReportHeaderData& header, int n)
{
    std::vector<std::u16string> texts;
    if (const CDataSetColumn* column = header.GetHeaderColumn(n))
        for (const CStr& text : column->GetTexts())
            texts.push_back(text.Text());
    return texts;
}

} // namespace

TEST_F(GasAdsReaders, TheReportRunOpensTheOverlaysAndStartsEachReportWithTheSamplesHeader)
{
    auto app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    const CFileSpec own = FileAt("data/own.SMP"), overlay = FileAt("data/overlay.SMP");
    WriteSample(own, CStr(u"Alumina"));
    WriteSample(overlay, CStr(u"Silica"));
    {
        std::unique_ptr<CGasAdsSample> sample = CreateGasAdsSample(own, 4);
        ASSERT_TRUE(sample->IsOpen());
        sample->GetReportOptions()->GetOverlayList().SetFileName(0, overlay.GetFullPath());
        // No test step writes gone.SMP, so the second overlay names a file that does not exist.
        sample->GetReportOptions()->GetOverlayList().SetFileName(1, FileAt("data/gone.SMP").GetFullPath());
        ASSERT_TRUE(sample->WriteTo(CFileSpec()));
    }
    // The block above has destroyed the object that wrote the overlay names, so this one reads
    // them from the file.
    std::unique_ptr<CGasAdsSample> sample = CreateGasAdsSample(own, 3);
    ASSERT_TRUE(sample->IsOpen());
    {
        // The overlay that exists opens as a sample of its own.
        ReportSample source(*sample);
        CGasAdsReportGen run(&source, nullptr);
        // A missing overlay keeps its place: the count is 2, place 0 holds a sample, place 1 is
        // null and one error names gone.SMP.
        ASSERT_EQ(run.GetCount(), 2);
        EXPECT_NE(run.GetOverlay(0), nullptr);
        EXPECT_EQ(run.GetOverlay(1), nullptr);
        ASSERT_EQ(run.GetErrors().size(), 1u);
        EXPECT_NE(run.GetErrors()[0].Text().find(u"gone.SMP"), std::u16string::npos);
    }
    // The missing one makes the error report, headed by the sample's header.
    CReportModel model;
    sample->GenerateReports(model);
    ASSERT_GE(model.GetReportCount(), 1);
    EXPECT_EQ(model.GetReport(0)->GetTitle().Text(), u"Error Report");
    auto* header = dynamic_cast<CReportHeaderData*>(model.GetReport(0)->GetHeader());
    ASSERT_NE(header, nullptr);
    const std::vector<std::u16string> sampleRows = Texts(*header, 6);
    ASSERT_GE(sampleRows.size(), 2u);
    EXPECT_EQ(sampleRows.front(), u"Alumina");
    EXPECT_EQ(sampleRows.back(), own.GetCompactPath(54).Text());
    // The free-space pairs come from the sample's collected data (labels
    // and values of the two pairs a row).
    bool warmShown = false;
    // Labels stand in columns 7 and 9, with their values one column further on, in 8 and 10. The
    // expected text is made by DFreespaceVolume from 12.5, so the check follows the field's own
    // format instead of a fixed string.
    for (int column : {7, 9}) {
        const std::vector<std::u16string> labels = Texts(*header, column), values = Texts(*header, column + 1);
        for (size_t i = 0; i < labels.size() && i < values.size(); ++i)
            if (labels[i] == CStr(6873).Text())
                warmShown = values[i].find(DFreespaceVolume(12.5).GetFieldText().Text()) != std::u16string::npos;
    }
    EXPECT_TRUE(warmShown);
    // The sample is released while the program is still running, before ExitInstance.
    sample.reset();
    app->ExitInstance();
}

TEST_F(GasAdsReaders, TheThicknessFileIsMadeFromTheActiveSample)
{
    auto app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    const CFileSpec file = FileAt("data/own.SMP");
    WriteSample(file, CStr(u"Alumina"));
    std::unique_ptr<CGasAdsSample> opened = CreateGasAdsSample(file, 4);
    ASSERT_TRUE(opened->IsOpen());
    // The plain pointer is taken before release() empties the unique_ptr; the window owns the
    // sample afterwards.
    CGasAdsSample* sample = opened.get();
    CContainer* window = OpenWindow(opened.release());
    ASSERT_NE(window, nullptr);
    // The thickness file is made from the active sample, so the window is activated and then
    // checked to be the active container.
    window->Activate();
    plat::Application::ProcessPending();
    ASSERT_EQ(app->GetMainFrame()->GetActiveContainer(0, true), window);

    const std::string target = tmp.Path("data/own.THK");
    bool loaded = false;
    // The hook plays the user: it enters an area of 100, asks the dialog whether it may close, and
    // ends it with 1 if so or 2 if not. The static_cast relies on this being the only dialog shown
    // while the hook is set.
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        auto& selector = static_cast<SurfaceAreaSelector&>(d);
        selector.SetAreaType(SurfaceAreaSelector::EnteredArea);
        selector.EnteredAreaValue().SetValue(100.0);
        loaded = selector.CanClose();
        d.EndDialog(loaded ? 1 : 2);
    });
    EXPECT_TRUE(sample->MakeDerivedFile(CFileSpec(CStr::FromUtf8(target))));
    plat::Dialog::SetModalHook(nullptr);
    EXPECT_TRUE(loaded);
    std::ifstream in(target, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Two line ends are expected, matching the two points of the sample.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    // The first line must end in CR LF. If it holds 10 characters, "\r\n" is found at 10 and '\n'
    // at 11, and both sides give 12. With no line end at all the sides wrap round to 1 and 0, so
    // the check still fails.
    EXPECT_EQ(text.find("\r\n") + 2, text.find('\n') + 1);
    EXPECT_TRUE(boxes.empty());
    window->SetModified(false);
    EXPECT_TRUE(window->Close());
    plat::Application::ProcessPending();
    app->ExitInstance();
}

TEST_F(GasAdsReaders, ATubeTakesTheFreeSpaceOfASampleFileThatIsPicked)
{
    auto app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    const CFileSpec sampleFile = FileAt("data/own.SMP");
    WriteSample(sampleFile, CStr(u"Alumina"));
    auto* tube = new CSampleTube(CFileManager::GetApp(), FileAt("data/t.STB"), 4);
    ASSERT_TRUE(tube->IsOpen());
    // The type is set before the window opens, so the page is built on a tube that already has it.
    tube->GetData().SetTubeType(1);
    CContainer* window = OpenWindow(tube);
    ASSERT_NE(window, nullptr);
    auto* page = dynamic_cast<CSampleTubeEditor*>(window->GetCurrentView());
    ASSERT_NE(page, nullptr);
    auto* button = dynamic_cast<plat::Button*>(page->GetDlgItem(int(CSampleTubeDataEditor::FreeSpaceButton)));
    ASSERT_NE(button, nullptr);

    // The click opens the file dialog, so the hook that types the path and presses OK has to be in
    // place first.
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        d.TypeFileName(sampleFile.GetFullPath().Text());
        d.PressOk();
    });
    button->Click();
    plat::Application::ProcessPending();
    EXPECT_DOUBLE_EQ(tube->GetData().warmFreeSpace.GetValue(), 12.5);
    EXPECT_DOUBLE_EQ(tube->GetData().coldFreeSpace.GetValue(), 30.0);
    EXPECT_TRUE(page->IsModified());

    // A file that is not a sample changes nothing.
    std::ofstream(tmp.Path("data/bad.SMP"), std::ios::binary) << "no sample here";
    // The value 1.0 differs from the 12.5 taken before, so a second reading of the good sample or
    // a reset to zero would show.
    tube->GetData().warmFreeSpace.SetValue(1.0);
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        d.TypeFileName(CStr::FromUtf8(tmp.Path("data/bad.SMP")).Text());
        d.PressOk();
    });
    button->Click();
    plat::Application::ProcessPending();
    EXPECT_DOUBLE_EQ(tube->GetData().warmFreeSpace.GetValue(), 1.0);
    // The tube has been changed, so the mark is cleared first and Close has no unsaved change to
    // ask about.
    window->SetModified(false);
    EXPECT_TRUE(window->Close());
    plat::Application::ProcessPending();
    app->ExitInstance();
}

} // namespace gasads_readers_startup_test
