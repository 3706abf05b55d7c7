/*
 * Tests calculation runs on their own thread, with the progress window, the error window and the
 * table that results. The fixture answers modal windows according to errorAnswer, and Generator
 * imitates a table calculation whose points succeed or fail by the fake library's PxMolarMass
 * answer. Tests script that answer, start Generator through CalcRun::Execute and then read the
 * table, the recorded messages and shared globals such as ErrorAnswer and CancelRequested. Code
 * inside a run reaches windows through the interface thread.
 */
#include <chrono>
#include <thread>

#include "calculator/shell/Banner.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/SmallDialogs.h"
#include "calculator/substance/CalcRun.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/substance/PropertyEvaluation.h"
#include "calculator/tables/TableTexts.h"
#include "calculator/tables/tests/TablesFixture.h"
#include "platform/thread/UiThread.h"
#include "platform/window/Controls.h"
#include "platform/window/ProgressBar.h"

namespace calc_run_test {

using namespace praxol;
using tables_fixture::TablesTest;

// How the error window is answered: 1 "Yes", 2 "Yes to All", 3 "No".
struct Calculations : TablesTest {
    int errorAnswer = 1;
    std::vector<std::string> errorsShown;

    void SetUp() override
    {
        TablesTest::SetUp();
        // errorAnswer is read each time a window opens, so a test can change it between two
        // errors.
        plat::Dialog::SetModalHook([this](plat::Dialog& d) {
            if (d.TemplateId() != SmallDialogIds::ErrorWindow) {
                d.OnOK();
                return;
            }
            // The text is taken before answering, while the window still exists.
            errorsShown.push_back(plat::Utf16ToUtf8(d.GetDlgItem(SmallDialogIds::ErrorLabel)->GetText()));
            if (errorAnswer == 2)
                d.OnCommand(SmallDialogIds::YesToAllButton, plat::Notify::Clicked, nullptr);
            else if (errorAnswer == 3)
                d.OnCancel();
            else
                d.OnOK();
        });
        Select({TemperatureCode});
    }
    void TearDown() override
    {
        // Ended before the base fixture is taken down, because some tests leave the progress
        // window behind, hidden.
        EndProgressWindow();
        TablesTest::TearDown();
    }
    // Reports an error the way Generator does, number and text first and then the report, but
    // directly on the test's thread without a run.
    static void Error(int32_t number, const std::string& text = "some trouble")
    {
        LibErrorNumber = number;
        LibErrorText = text;
        PropertyCode::ReportLibraryError();
    }
    // Null as long as no progress window exists, so callers check it before reading the bar.
    static plat::Window* Bar() { return ProgressWindow() ? ProgressWindow()->GetDlgItem(BannerIds::ProgressBar) : nullptr; }

    // A table generator as the calculations run one: `points` points, each
    // a library call; a point whose call answers an error is reported.
    static void Generator(int points)
    {
        // Forgets a "Yes to All" from an earlier calculation; otherwise the same error number
        // would stay silent in the next one.
        ErrorAnswer = 0;
        PropertyCode::StartProgress(points);
        int32_t rows = 0;
        for (int i = 1; i <= points; ++i) {
            // The row about to be filled. After a failed point rows has not grown, so the next
            // point uses the same row and the table gets no gap. The call also ends a plain "Yes"
            // given for the row before.
            PropertyCode::ClearRowResults(rows + 1);
            double wmm = 0;
            std::array<double, MaxComponents> z{};
            z[0] = 1;
            px_int ierr = 0;
            // (the fake's PxMolarMass answer stands for the point's calculation)
            PX_CALL(PxMolarMass, z.data(), &wmm);
            // A negative molar mass scripts a failure: an answer of -12 becomes error 12, while 16
            // becomes 0 and the point succeeds.
            ierr = static_cast<px_int>(wmm < 0 ? -wmm : 0);
            if (ierr != 0) {
                LibErrorNumber = ierr;
                LibErrorText = "point " + std::to_string(i) + " failed";
                PropertyCode::ReportLibraryError();
            } else {
                ++rows;
                EnsureRowBuffer(rows);
                RowValues.At(rows, 0, TemperatureCode) = 100.0 + i;
            }
            PropertyCode::StepProgress();
            // Checked only after the point's row is stored, so a Cancel that arrives during a
            // point still keeps that point.
            if (CancelRequested)
                break;
        }
        // NewTableWindow gets no row count as an argument, so the count is left in the global
        // before the call.
        NewRowCount = rows;
        PropertyCode::NewTableWindow(0, 0, -1, 1, 1, "generated");
        PropertyCode::EndProgress();
    }
    // The temperatures shown in table t.
    static std::vector<std::string> Temperatures(int16_t t)
    {
        std::vector<std::string> out;
        // Row 0 is the heading and Rows() counts it, so a table of ten points has eleven rows.
        for (int r = 1; r < Window(t).Rows(); ++r)
            out.push_back(Window(t).Text(r, 1));
        return out;
    }
};

TEST_F(Calculations, TheProgressBarEndsAtNinetyFivePercentOfTheSteps)
{
    PropertyCode::StartProgress(100);
    ASSERT_NE(Bar(), nullptr);
    EXPECT_TRUE(ProgressWindow()->IsVisible());
    // 95 percent of 100 expected steps. The bar stops one short of this maximum, at 94, while
    // ProgressCount goes on to 100.
    EXPECT_DOUBLE_EQ(plat::ProgressMaximum(Bar()), 95);
    for (int k = 1; k <= 94; ++k)
        PropertyCode::StepProgress();
    EXPECT_DOUBLE_EQ(plat::ProgressValue(Bar()), 94);
    for (int k = 95; k <= 100; ++k)
        PropertyCode::StepProgress();
    EXPECT_DOUBLE_EQ(plat::ProgressValue(Bar()), 94);
    EXPECT_EQ(ProgressCount.load(), 100);
    // No expected count keeps the maximum.
    PropertyCode::StartProgress(0);
    EXPECT_DOUBLE_EQ(plat::ProgressMaximum(Bar()), 95);
    EXPECT_EQ(ProgressCount.load(), 0);
    PropertyCode::EndProgress();
    EXPECT_FALSE(ProgressWindow()->IsVisible());
}

TEST_F(Calculations, WarningsAndErrorsAsThePreferencesAndAnswersSay)
{
    // The sign tells the kinds apart: -5 is a warning and is muted by this preference, 5 is an
    // error and still shows.
    IgnoreWarningMessages = 1;
    Error(-5);
    EXPECT_TRUE(errorsShown.empty());
    Error(5);
    ASSERT_EQ(errorsShown.size(), 1u);
    EXPECT_EQ(errorsShown[0], ErrorQuestionText("some trouble"));
    // "Yes" covers the rest of the row only.
    EXPECT_EQ(ErrorAnswer, 5);
    Error(5);
    EXPECT_EQ(errorsShown.size(), 1u);
    // Starting a row drops the "Yes" for error 5, so the same number asks again.
    PropertyCode::ClearRowResults(1);
    Error(5);
    EXPECT_EQ(errorsShown.size(), 2u);
    // "Yes to All" covers the calculation, but another number shows at once.
    errorAnswer = 2;
    Error(7);
    // The sign of ErrorAnswer holds the scope: 5 covers the row, -7 the whole calculation.
    // ClearRowResults leaves the negative value alone, so the second error 7 shows no window.
    EXPECT_EQ(ErrorAnswer, -7);
    PropertyCode::ClearRowResults(1);
    Error(7);
    EXPECT_EQ(errorsShown.size(), 3u);
    Error(8);
    EXPECT_EQ(errorsShown.size(), 4u);
    // "No" stops the calculation.
    errorAnswer = 3;
    Error(9);
    EXPECT_EQ(CancelRequested, 1);
    EXPECT_EQ(StoppedAtError, 1);
    EXPECT_EQ(ErrorAnswer, 0);
    // All error messages ignored.
    IgnoreErrorMessages = 1;
    Error(10);
    EXPECT_EQ(errorsShown.size(), 5u);
}

TEST_F(Calculations, ATableThatGotNoRowIsClosedAgain)
{
    const int16_t kept = OpenTable(1);
    const int16_t empty = OpenTable(1);
    // The table opened last is the one EndProgress judges; the other has to be activated before it
    // is judged in turn.
    Window(empty).SetRows(1);  // only its heading row
    boxes.clear();
    PropertyCode::EndProgress();
    EXPECT_EQ(Tables[static_cast<size_t>(empty)].inUse, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Message(TableText::NoTableGenerated));
    // A table with one row stays.
    Window(kept).Activate();
    boxes.clear();
    PropertyCode::EndProgress();
    EXPECT_EQ(Tables[static_cast<size_t>(kept)].inUse, 1);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Calculations, ARunCallsTheLibraryOnlyFromItsThreadAndShowsItsTable)
{
    const auto ui = std::this_thread::get_id();
    // Drops the calls made during set-up, which came from the test's own thread and would break
    // the check below.
    fake->ClearCalls();
    bool ran = false;
    ASSERT_TRUE(CalcRun::Execute([&] {
        EXPECT_TRUE(CalcRun::OnCalcThread());
        EXPECT_FALSE(CalcRun::Execute([] {}));  // one run at a time
        Generator(10);
        ran = true;
    }));
    EXPECT_TRUE(ran);
    EXPECT_FALSE(CalcRun::Active());
    // The loop below would pass on an empty list, so there has to be at least one call.
    ASSERT_FALSE(fake->Calls().empty());
    for (const PxCall& c : fake->Calls()) {
        EXPECT_FALSE(c.uiThreadDuringRun) << c.name;
        EXPECT_NE(c.thread, ui) << c.name;
    }
    ASSERT_EQ(TableSlotCount, 1);
    EXPECT_EQ(Temperatures(1).size(), 10u);
    EXPECT_TRUE(Window(1).IsShownFlag());
    EXPECT_FALSE(ProgressWindow()->IsVisible());
}

TEST_F(Calculations, TheProgressWindowShowsTheCountOfTheCalculationThread)
{
    double shown = -1, maximum = 0;
    bool visible = false;
    ASSERT_TRUE(CalcRun::Execute([&] {
        PropertyCode::StartProgress(100);
        for (int k = 0; k < 10; ++k)
            PropertyCode::StepProgress();
        // The window takes the count at its next 0.1 s tick (waited for, up to 20 s).
        for (int wait = 0; wait < 200 && shown != 10; ++wait) {
            // The calculation thread sleeps here, which leaves the interface thread free to handle
            // its timer tick.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            plat::CallOnUiThread([&] {
                visible = ProgressWindow()->IsVisible();
                shown = plat::ProgressValue(Bar());
                maximum = plat::ProgressMaximum(Bar());
            });
        }
        PropertyCode::EndProgress();
    }));
    // Visibility was noted during the run, because EndProgress hides the window before Execute
    // returns.
    EXPECT_TRUE(visible);
    EXPECT_DOUBLE_EQ(maximum, 95);
    EXPECT_DOUBLE_EQ(shown, 10);
    EXPECT_FALSE(ProgressWindow()->IsVisible());
}

TEST_F(Calculations, CancelKeepsTheRowsFinishedBeforeIt)
{
    int calls = 0;
    // The positive 16 lets every point succeed, so only the Cancel during call 4 ends the loop.
    fake->SetAnswer("PxMolarMass", [&calls](const PxCall& c) {
        c.SetReal(1, 16);
        // The user presses Cancel while the fourth point is calculated.
        if (++calls == 4)
            plat::CallOnUiThread([] {
                ASSERT_TRUE(ProgressWindow()->IsVisible());
                ProgressWindow()->GetDlgItemAs<plat::Button>(2)->Click();
            });
    });
    ASSERT_TRUE(CalcRun::Execute([] { Generator(10); }));
    // The fourth point was done when Cancel came; nothing after it was started.
    EXPECT_EQ(Temperatures(1), (std::vector<std::string>{"101.00", "102.00", "103.00", "104.00"}));
    EXPECT_EQ(calls, 4 + 1);  // and the table's molar mass
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0], Message(TableText::CreateWithCalculated));
}

TEST_F(Calculations, NoInTheErrorWindowStopsTheRun)
{
    int calls = 0;
    // Calls 1 and 2 give 16 and call 3 gives -12, so the third point fails with error 12 after two
    // rows were stored.
    fake->SetAnswer("PxMolarMass", [&calls](const PxCall& c) { c.SetReal(1, ++calls == 3 ? -12 : 16); });
    errorAnswer = 3;
    ASSERT_TRUE(CalcRun::Execute([] { Generator(10); }));
    ASSERT_EQ(errorsShown.size(), 1u);
    EXPECT_EQ(errorsShown[0], ErrorQuestionText("point 3 failed"));
    EXPECT_EQ(StoppedAtError, 1);
    EXPECT_EQ(Temperatures(1), (std::vector<std::string>{"101.00", "102.00"}));
    EXPECT_TRUE(boxes.empty());  // no question: the user stopped it
}

TEST_F(Calculations, YesToAllMutesAnErrorForTheRestOfTheRunOnly)
{
    fake->SetAnswer("PxMolarMass", [](const PxCall& c) { c.SetReal(1, -12); });
    errorAnswer = 2;
    ASSERT_TRUE(CalcRun::Execute([] { Generator(5); }));
    // The first failure sets ErrorAnswer to -12, which silences the other four points.
    EXPECT_EQ(errorsShown.size(), 1u);
    // Every point failed: no rows, so no table.
    EXPECT_EQ(TableSlotCount, 0);
    // The next calculation asks again.
    ASSERT_TRUE(CalcRun::Execute([] { Generator(3); }));
    // Generator set ErrorAnswer back to 0, so the second run shows one window of its own.
    EXPECT_EQ(errorsShown.size(), 2u);
}

TEST_F(Calculations, AnExceptionInTheLoopReachesTheCaller)
{
    // The exception is thrown on the calculation thread and has to be carried over to the thread
    // that called Execute. The run must also count as ended, or no later one could start.
    EXPECT_THROW(CalcRun::Execute([] { throw std::runtime_error("loop failed"); }), std::runtime_error);
    EXPECT_FALSE(CalcRun::Active());
}

TEST_F(Calculations, PostedRequestsRunInTheirOrderOnTheInterfaceThreadBeforeTheNextWaitingOne)
{
    std::vector<std::string> done;  // the interface thread's, read by the loop only while it waits
    bool allOnUiThread = true;
    std::vector<std::string> seenByWait;
    auto post = [&](std::string name) {
        // The name is captured by value because the posted request can run after this call has
        // returned; the other captures are locals of the test that outlive the run.
        CalcRun::PostToUiThread([&, name] {
            allOnUiThread = allOnUiThread && plat::IsUiThread();
            done.push_back(name);
        });
    };
    ASSERT_TRUE(CalcRun::Execute([&] {
        post("a");
        post("b");
        // Waits for its turn behind the requests already posted, so it sees a and b but not c.
        CalcRun::OnUiThread([&] { seenByWait = done; });
        post("c");  // left over when the loop ends
    }));
    EXPECT_EQ(seenByWait, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(done, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(allOnUiThread);
    // Without a run it runs at once.
    post("d");
    EXPECT_EQ(done.back(), "d");
}

} // namespace calc_run_test
