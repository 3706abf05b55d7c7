/*
 * Drives the log service CLogUI through its real windows and checks what a user would see. The
 * size limit test needs no window; the others share a fixture that gives the service a main
 * window, a folder of its own and a recorder in place of the message box. Log lines go from a
 * queue into a list view, while messages become posted dialogs or a recorded question. Most window
 * changes need pending events to run, so the tests pump the application before they look. The
 * hooks are static on their classes, so what the fixture sets it must also take back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/CErrorLogFrame.h"
#include "app/CErrorLogView.h"
#include "app/ServicesRegistrations.h"
#include "foundation/CLogUI.h"
#include "forms/CMessagePost.h"
#include "platform/app/Application.h"
#include "platform/os/TestFolder.h"
#include "platform/window/Frame.h"
#include "platform/window/MessageBox.h"

namespace log_ui_test {

namespace {

// The ini value counts in KiB and is raised to 400 when it is lower or missing. The cases sit on
// both sides of that floor: 0 gives 400, 400 stays, and 401 is kept as it is, so the limit isn't
// rounded to some step.
TEST(LogUI, SizeLimitIsAtLeast400KiB)
{
    OsTempFolder tmp;
    struct Case {
        const char* ini;
        uint64_t kb;
    };
    const Case cases[] = {{"", 400},
                          {"[public]\nLogSize=0\n", 400},
                          {"[public]\nLogSize=400\n", 400},
                          {"[public]\nLogSize=401\n", 401},
                          {"[public]\nLogSize=1000\n", 1000}};
    for (const Case& c : cases) {
        // The ini file is written again before a new service is built, so no case can see the
        // value of the one before it.
        const std::string ini = tmp.Write("p.INI", c.ini);
        CLogUI ui(CFileSpec(CStr::FromUtf8(tmp.Path("p.LOG"))), CFileSpec(CStr::FromUtf8(ini)));
        // The service answers in bytes: LogSize=401 must give 401 * 1024 = 410624.
        EXPECT_EQ(ui.GetLogSizeLimit(), c.kb * 1024) << c.ini;
        EXPECT_EQ(ui.GetLogFileSpec().GetNativePath(), tmp.Path("p.LOG"));
    }
}

// Runs pending events until the condition holds or the time is up. The condition is tested first,
// so one that already holds returns true without pumping. The deadline is looked at between passes
// only, so a pass that takes long isn't cut short.
bool PumpUntil(const std::function<bool()>& done, int ms = 3000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        plat::Application::ProcessPending();
    }
    return true;
}

// The range is half open: Numbers(50, 150) gives "50" to "149", a hundred texts. Equal bounds give
// an empty list.
std::vector<std::u16string> Numbers(int from, int to)
{
    std::vector<std::u16string> out;
    for (int i = from; i < to; ++i)
        out.push_back(CStr(std::to_string(i)).Text());
    return out;
}

// The service with the default windows: the message log frame and the
// posted message dialogs, in a main window of the test's own.
struct LogUIWindows : ::testing::Test {
    // Declared first and so destroyed last: the folder outlives the service whose log and ini
    // paths lie in it.
    OsTempFolder tmp;
    std::unique_ptr<plat::MainFrame> main = std::make_unique<plat::MainFrame>();
    std::unique_ptr<CLogUI> ui;
    // Each request that would have opened a message box, in order. The default recorder answers
    // Yes, and a test may put its own function in its place.
    std::vector<plat::MessageBoxRequest> boxes;

    void SetUp() override
    {
        plat::Application::Instance()->SetName("Palisor");
        RegisterServicesImplementations(); // the program's windows
        // Null factories leave the service to make its default windows, whatever was set on the
        // class before.
        CLogUI::SetLogWindowFactory(nullptr);
        CLogUI::SetPostedMessageFactory(nullptr);
        CLogUI::SetMessageBoxFunction([this](const plat::MessageBoxRequest& r) {
            boxes.push_back(r);
            return plat::MsgAnswer::Yes;
        });
        ASSERT_TRUE(main->Create(u"Palisor", 0, {0, 0, 1000, 700}));
        main->Show(true);
        // The pointer is read at each call, so the provider follows main and gives null once main
        // has been reset.
        CLogger::SetMainWindowProvider([this] { return static_cast<plat::Window*>(main.get()); });
        ui = std::make_unique<CLogUI>(CFileSpec(CStr::FromUtf8(tmp.Path("p.LOG"))),
                                      CFileSpec(CStr::FromUtf8(tmp.Path("p.INI"))));
    }
    // The service goes first, while the main window that holds its dialogs still exists. Events
    // left by the closing windows then run before the hooks are cleared. Both hooks capture this
    // fixture and must not outlive it. A test that has already reset ui or main does no harm, as a
    // second reset does nothing.
    void TearDown() override
    {
        ui.reset();
        main.reset();
        plat::Application::ProcessPending();
        CLogger::SetMainWindowProvider(nullptr);
        CLogUI::SetMessageBoxFunction(nullptr);
    }
    // Null when there is no log window, and also when the window is of another type.
    CErrorLogFrame* Frame() { return dynamic_cast<CErrorLogFrame*>(ui->GetLogWindow()); }
    // Without a frame or a view the result is empty, so a comparison with expected lines fails
    // instead of reading through null.
    std::vector<std::u16string> Lines()
    {
        std::vector<std::u16string> out;
        CErrorLogView* view = Frame() ? Frame()->GetView() : nullptr;
        for (int i = 0; view && i < view->GetLineCount(); ++i)
            out.push_back(view->GetLine(i).Text());
        return out;
    }
    // The dialogs the service itself still lists, in its order, so index 0 is the one listed
    // first.
    std::vector<CMessagePost*> Posts()
    {
        std::vector<CMessagePost*> out;
        for (CLogUI::PostedWindow* w : ui->GetPostedMessages())
            if (auto* p = dynamic_cast<CMessagePost*>(w))
                out.push_back(p);
        return out;
    }
    // Counts among the main window's children and not in the service's list, so it still works
    // after ui has been reset.
    int OpenDialogs()
    {
        int n = 0;
        for (plat::Window* w : main->Children())
            n += dynamic_cast<CMessagePost*>(w) != nullptr;
        return n;
    }
};

TEST_F(LogUIWindows, TheLogFrameIsAHiddenMdiChildThatTakesTheLastHundredQueuedLines)
{
    for (int i = 0; i < 150; ++i)
        ui->AddLogLine(CStr(std::to_string(i)));
    EXPECT_EQ(ui->GetPendingLines().size(), 100u);
    EXPECT_FALSE(ui->HasLogWindow());

    ui->ShowLogWindow(false); // made on first demand, and stays hidden
    CErrorLogFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(ui->GetPendingLines().empty());
    EXPECT_FALSE(frame->IsShownFlag());
    EXPECT_EQ(frame->Frame(), main.get());
    EXPECT_EQ(frame->Caption(), u"Message Log");
    ASSERT_NE(frame->GetView(), nullptr);
    EXPECT_EQ(frame->GetView()->GetTemplateId(), 1070);
    EXPECT_EQ(frame->GetView()->List().GetControlId(), 100u);
    EXPECT_EQ(Lines(), Numbers(50, 150));

    ui->ShowLogWindow(true);
    // The result isn't looked at here because the next line checks the same condition and reports
    // it.
    PumpUntil([&] { return frame->IsShownFlag(); });
    EXPECT_TRUE(frame->IsShownFlag());
    EXPECT_TRUE(frame->IsActive());
    // The client holds the view of template 1070 at the template's size,
    // and the list fills the view.
    const TemplateMeasure size = MeasureDialogTemplate(CErrorLogView::TemplateId);
    plat::Application::ProcessPending();
    EXPECT_EQ(frame->Client()->GetClientRect().Width(), size.width);
    EXPECT_EQ(frame->Client()->GetClientRect().Height(), size.height);
    EXPECT_EQ(frame->GetView()->GetRect().Width(), size.width);
    EXPECT_EQ(frame->GetView()->List().GetRect().Height(), size.height);
    std::vector<plat::MdiChild*> children = main->ChildrenInZOrder();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0], frame);
}

TEST_F(LogUIWindows, TheViewKeepsTheLastHundredOrHundredAndOneLinesWithTheNewestSelected)
{
    ui->ShowLogWindow(true);
    ASSERT_NE(Frame(), nullptr);
    CErrorLogView* view = Frame()->GetView();
    // Each line past 101 cuts the list back to 99 before it is added.
    const int counts[][2] = {{1, 1}, {100, 100}, {101, 101}, {102, 100}, {103, 101}, {104, 100}, {250, 100}};
    int added = 0;
    for (const auto& c : counts) {
        for (; added < c[0]; ++added)
            ui->AddLogLine(CStr(std::to_string(added)));
        // For the pair {102, 100} this expects Numbers(2, 102), the texts "2" to "101".
        EXPECT_EQ(Lines(), Numbers(added - c[1], added)) << added;
        EXPECT_EQ(view->List().plat::ListBox::GetCurSel(), c[1] - 1) << added;
    }
}

// Hiding must not cost any lines: the same frame comes back, with the line from before the close
// and the one added while it was hidden.
TEST_F(LogUIWindows, ClosingHidesTheWindowAndShowingBringsTheSameOneBack)
{
    ui->ShowLogWindow(true);
    CErrorLogFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    ui->AddLogLine(CStr(u"first"));
    frame->Close(); // the close box
    plat::Application::ProcessPending();
    EXPECT_TRUE(frame->IsCreated());
    EXPECT_FALSE(frame->IsShownFlag());
    EXPECT_EQ(Frame(), frame);
    ui->AddLogLine(CStr(u"while hidden"));
    ui->ShowLogWindow(true);
    EXPECT_EQ(Frame(), frame);
    EXPECT_TRUE(frame->IsShownFlag());
    EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"first", u"while hidden"}));
    ui->ShowLogWindow(false);
    EXPECT_FALSE(frame->IsShownFlag());
    EXPECT_EQ(main->ChildrenInZOrder().size(), 1u);
}

// Lines live in the view, so "before" is lost with the window. Once the window is gone, new lines
// are queued again, and the next window starts with those alone.
TEST_F(LogUIWindows, AWindowThatIsGoneIsMadeAgainWithTheLinesLoggedMeanwhile)
{
    ui->ShowLogWindow(false);
    ASSERT_NE(Frame(), nullptr);
    ui->AddLogLine(CStr(u"before"));
    main->CloseAllChildren(); // a hidden log window may close
    ASSERT_TRUE(PumpUntil([&] { return !ui->HasLogWindow(); }));
    ui->AddLogLine(CStr(u"meanwhile"));
    EXPECT_EQ(ui->GetPendingLines().size(), 1u);
    ui->ShowLogWindow(true);
    ASSERT_NE(Frame(), nullptr);
    EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"meanwhile"}));
    EXPECT_EQ(main->ChildrenInZOrder().size(), 1u);
}

// A log window needs a main window to live in. The request made without one must leave the queue
// as it is, so that "early" shows up when the provider is back.
TEST_F(LogUIWindows, WithoutAMainWindowTheLinesStayQueuedUntilTheNextRequest)
{
    CLogger::SetMainWindowProvider(nullptr);
    ui->AddLogLine(CStr(u"early"));
    ui->ShowLogWindow(true);
    EXPECT_FALSE(ui->HasLogWindow());
    EXPECT_EQ(ui->GetPendingLines().size(), 1u);
    CLogger::SetMainWindowProvider([this] { return static_cast<plat::Window*>(main.get()); });
    ui->ShowLogWindow(true);
    ASSERT_TRUE(ui->HasLogWindow());
    EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"early"}));
}

// The frame still counts as the log window although its view is gone. A new line is therefore
// neither shown nor queued, and showing the window again keeps the same frame without a new view
// being asked for.
TEST_F(LogUIWindows, AWindowWhoseViewIsGoneDropsLines)
{
    ui->ShowLogWindow(true);
    CErrorLogFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    frame->GetView()->Destroy();
    EXPECT_EQ(frame->GetView(), nullptr);
    ui->AddLogLine(CStr(u"dropped"));
    EXPECT_TRUE(ui->GetPendingLines().empty());
    ui->ShowLogWindow(true);
    EXPECT_EQ(Frame(), frame);
}

// Messages are told apart by their text. Here kind 1 is the note, posted once per text, and kind 2
// the warning, posted each time; the last argument picks the template, 1 for 1071 and 0 for 1072.
TEST_F(LogUIWindows, NotesOpenOneMessageWindowPerTextAndUpdatesChangeWhatItShows)
{
    EXPECT_EQ(ui->ShowMessage(CStr(u"Calibration is due."), 1, nullptr, 1), 0);
    EXPECT_EQ(ui->ShowMessage(CStr(u"Calibration is due."), 1, nullptr, 1), 0);
    ASSERT_EQ(Posts().size(), 1u);
    CMessagePost* note = Posts()[0];
    EXPECT_EQ(note->GetTemplateId(), 1071);
    EXPECT_EQ(note->plat::Window::GetText(), u"Palisor");
    EXPECT_EQ(note->GetDlgItem(1007)->GetText(), u"Calibration is due.");
    // A warning is posted even with the same text; style 0 takes template 1072.
    ui->ShowMessage(CStr(u"Calibration is due."), 2, nullptr, 0);
    ASSERT_EQ(Posts().size(), 2u);
    EXPECT_EQ(Posts()[1]->GetTemplateId(), 1072);

    // The first window showing the old text shows the new one.
    EXPECT_TRUE(ui->UpdateMessage(CStr(u"Calibration is due."), CStr(u"Calibration is overdue.")));
    EXPECT_EQ(note->GetDlgItem(1007)->GetText(), u"Calibration is overdue.");
    EXPECT_EQ(Posts()[1]->GetDlgItem(1007)->GetText(), u"Calibration is due.");
    EXPECT_TRUE(ui->IsPostedMessageOpen(CStr(u"Calibration is overdue.")));
    // The same text again: found, nothing changes.
    EXPECT_TRUE(ui->UpdateMessage(CStr(u"Calibration is overdue."), CStr(u"Calibration is overdue.")));
    EXPECT_EQ(note->GetDlgItem(1007)->GetText(), u"Calibration is overdue.");
    EXPECT_FALSE(ui->UpdateMessage(CStr(u"No such note"), CStr(u"x")));
    // A note of the updated text is not posted a second time; one of the old text is.
    ui->ShowMessage(CStr(u"Calibration is overdue."), 1, nullptr, 1);
    EXPECT_EQ(Posts().size(), 2u);

    // Closing a window takes it off the list.
    note->OnCancel();
    // The dialog may leave the list only when its pending events run, so the test waits for it.
    ASSERT_TRUE(PumpUntil([&] { return !ui->IsPostedMessageOpen(CStr(u"Calibration is overdue.")); }));
    EXPECT_EQ(Posts().size(), 1u);
    EXPECT_FALSE(ui->UpdateMessage(CStr(u"Calibration is overdue."), CStr(u"x")));
    EXPECT_TRUE(boxes.empty());
}

// The dialogs belong to the main window, which stays open here, so it is the service that has to
// close them.
TEST_F(LogUIWindows, TheServiceClosesEveryOpenMessageWindowWhenItGoes)
{
    ui->ShowMessage(CStr(u"One"), 1, nullptr, 1);
    ui->ShowMessage(CStr(u"Two"), 2, nullptr, 0);
    ASSERT_EQ(Posts().size(), 2u);
    ASSERT_TRUE(PumpUntil([&] { return OpenDialogs() == 2; }));
    ui.reset();
    EXPECT_TRUE(PumpUntil([&] { return OpenDialogs() == 0; }));
}

TEST_F(LogUIWindows, TheMainWindowMayGoBeforeTheService)
{
    ui->AddLogLine(CStr(u"line"));
    ui->ShowLogWindow(true);
    ui->ShowMessage(CStr(u"Note"), 1, nullptr, 1);
    ASSERT_TRUE(ui->HasLogWindow());
    ASSERT_EQ(Posts().size(), 1u);
    // The provider is cleared before the window is destroyed, so nothing that runs meanwhile is
    // handed a window that is going away.
    CLogger::SetMainWindowProvider(nullptr);
    main.reset(); // the windows go with it; the service forgets them
    plat::Application::ProcessPending();
    EXPECT_FALSE(ui->HasLogWindow());
    EXPECT_TRUE(ui->GetPostedMessages().empty());
    ui->AddLogLine(CStr(u"after"));
    EXPECT_EQ(ui->GetPendingLines().size(), 1u);
    ui.reset();
}

// The replaced box function runs inside the outer ShowMessage, which is how the test gets a
// question that is still open. The warning is posted from there, while the second question returns
// 0 and leaves no request in boxes. The outer question returns 1 for the answer No.
TEST_F(LogUIWindows, AWarningOpensWhileAQuestionIsOpenButASecondQuestionIsNotAsked)
{
    int nested = -1;
    CLogUI::SetMessageBoxFunction([&](const plat::MessageBoxRequest& r) {
        boxes.push_back(r);
        ui->ShowMessage(CStr(u"Low gas"), 2, nullptr, 0);
        nested = ui->ShowMessage(CStr(u"Again?"), 4, nullptr, 1);
        return plat::MsgAnswer::No;
    });
    EXPECT_EQ(ui->ShowMessage(CStr(u"Continue?"), 4, nullptr, 1), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"Continue?");
    EXPECT_EQ(boxes[0].buttons, plat::MsgButtons::YesNo);
    EXPECT_EQ(nested, 0);
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_EQ(Posts()[0]->GetShownText().Text(), u"Low gas");
}

// Kind 1 brings the main window back from its minimised state, and kind 0, which only logs, must
// leave it there.
TEST_F(LogUIWindows, AMessageRestoresAMinimisedMainWindow)
{
    main->ShowMinimized();
    ASSERT_TRUE(PumpUntil([&] { return main->IsMinimized(); }));
    ui->ShowMessage(CStr(u"Unit 1 is ready."), 1, nullptr, 1);
    EXPECT_TRUE(PumpUntil([&] { return !main->IsMinimized(); }));
    EXPECT_EQ(Posts().size(), 1u);
    // Log-only lines do not.
    main->ShowMinimized();
    ASSERT_TRUE(PumpUntil([&] { return main->IsMinimized(); }));
    ui->ShowMessage(CStr(u"Logged."), 0, nullptr, 1);
    plat::Application::ProcessPending();
    EXPECT_TRUE(main->IsMinimized());
}

// With no provider and a null parent there is nothing to own a window. Both the posted kind 1 and
// kind 3 return 0 and open neither a dialog nor a box.
TEST_F(LogUIWindows, WithoutMainWindowAndParentNothingIsShown)
{
    CLogger::SetMainWindowProvider(nullptr);
    EXPECT_EQ(ui->ShowMessage(CStr(u"Note"), 1, nullptr, 1), 0);
    EXPECT_EQ(ui->ShowMessage(CStr(u"Error"), 3, nullptr, 1), 0);
    EXPECT_TRUE(Posts().empty());
    EXPECT_TRUE(boxes.empty());
}

} // namespace

} // namespace log_ui_test
