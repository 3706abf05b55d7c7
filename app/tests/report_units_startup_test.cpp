// Report windows follow Options > Units: the report window of the demo
// chemisorption sample, opened with the pressures in mmHg, shows them in
// kPa once kPa is chosen, in the same window, with the report the user
// looked at still in front and the report type the user deleted still
// gone. (The script report's window is shown following the units in the
// user test's own test.)

#include "app/tests/RunningProgramFixture.h"
#include "app/tests/UnitsChoice.h"

#include <filesystem>
#include <string>

#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "foundation/tests/EnglishNumbers.h"
#include "platform/os/Files.h"
#include "platform/window/Window.h"
#include "reports/CRSysView.h"
#include "reports/CReportFrame.h"
#include "reports/CReportModel.h"
#include "reports/CReportTypeData.h"

namespace report_units_startup_test {

using ReportUnits = RunningProgramFixture;

size_t Count(const std::u16string& text, const std::u16string& word)
{
    size_t n = 0;
    for (size_t at = text.find(word); at != std::u16string::npos; at = text.find(word, at + word.size()))
        ++n;
    return n;
}

// File > Open of the sample, then its window's Reports button: the report
// window that opens (nullptr when none does).
CReportFrame* OpenReportsOf(CMainFrameBase& frame, const std::string& path)
{
    plat::FileDialog::SetShowHook([path](plat::FileDialog& d) {
        d.TypeFileName(CStr::FromUtf8(path).Text());
        d.PressOk();
    });
    frame.OnCommand(1035, 0, nullptr);
    plat::Application::ProcessPending();
    plat::FileDialog::SetShowHook(nullptr);
    if (frame.DocumentWindows().empty())
        return nullptr;
    CContainer* window = frame.DocumentWindows().back();
    const size_t before = frame.ReportFrames().size();
    window->GetReportsButton()->Click();
    plat::Application::ProcessPending();
    // The sample's window goes: the report stays on its own.
    window->SetModified(false);
    window->Close();
    plat::Application::ProcessPending();
    return frame.ReportFrames().size() > before ? frame.ReportFrames().back() : nullptr;
}

TEST_F(ReportUnits, AnOpenChemisorptionReportWindowShowsThePressureUnitChosenAfterwards)
{
    EnglishNumbers english;
    UnitsKept kept;
    namespace fs = std::filesystem;
    fs::create_directories(tmp.Path("data"));
    const std::string sample = tmp.Path("data/DEMO-H2.SMP");
    fs::copy_file(fs::path(PALISOR_PROGRAM_DIR) / "data" / "DEMO-H2.SMP", sample);
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(ChooseUnits(*frame, {NUnitButtons::MmHg}));
    CReportFrame* window = OpenReportsOf(*frame, sample);
    ASSERT_NE(window, nullptr);
    // The user deletes the first report type and looks at the last.
    const std::shared_ptr<CReportModel> model = window->GetModel();
    ASSERT_GE(model->GetReportCount(), 3);
    const CStr deleted = model->GetReport(0)->GetTitle();
    CReportTypeData* last = model->GetReport(model->GetReportCount() - 1);
    const CStr shown = last->GetTitle();
    window->DeleteReportType(model->GetReport(0));
    window->SelectReportType(last);
    ASSERT_EQ(window->GetView()->GetShownReport(), last);
    const std::u16string before = window->GetView()->GetReportText();
    const size_t mmHg = Count(before, u"mmHg");
    EXPECT_GT(mmHg, 0u);
    EXPECT_EQ(Count(before, u"kPa"), 0u);

    ASSERT_NO_FATAL_FAILURE(ChooseUnits(*frame, {NUnitButtons::KPa}));
    ASSERT_EQ(frame->ReportFrames().size(), 1u);
    ASSERT_EQ(frame->ReportFrames().front(), window) << "the same window";
    const std::u16string after = window->GetView()->GetReportText();
    EXPECT_GE(Count(after, u"kPa"), mmHg) << CStr(after).ToUtf8();
    EXPECT_EQ(Count(after, u"mmHg"), 0u) << CStr(after).ToUtf8();
    // The report looked at is still in front, the deleted one still gone.
    CReportTypeData* front = window->GetView()->GetShownReport();
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->GetTitle().ToUtf8(), shown.ToUtf8());
    EXPECT_EQ(window->GetModel()->FindReport(deleted), nullptr);
    EXPECT_EQ(window->GetView()->GetTabs().size(), size_t(model->GetReportCount()));
    EXPECT_TRUE(plat::SaveScreenshot(*window, plat::TempFolder() + "report_units_chemi_kpa.png"));
    // Back to mmHg: the report in mmHg again (made anew: its report time
    // may differ by a second).
    ASSERT_NO_FATAL_FAILURE(ChooseUnits(*frame, {NUnitButtons::MmHg}));
    const std::u16string back = window->GetView()->GetReportText();
    EXPECT_EQ(Count(back, u"mmHg"), mmHg);
    EXPECT_EQ(Count(back, u"kPa"), 0u);
    EXPECT_EQ(back.size(), before.size());
}

} // namespace report_units_startup_test
