#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>

#include "calculator/shell/Banner.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/Help.h"
#include "calculator/program/Session.h"
#include "calculator/shell/SmallDialogs.h"
#include "calculator/shell/State.h"
#include "platform/os/Shell.h"
#include "platform/os/TestFolder.h"
#include "platform/os/Text.h"
#include "platform/draw/DC.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/Input.h"
#include "platform/window/MessageBox.h"
#include "platform/window/ProgressBar.h"

namespace banner_test {

using namespace praxol;
using namespace praxol::BannerIds;

TEST(BannerLayout, TheAuthorsLabelGrowsByALinePerHalfLabelWidthOfText)
{
    const double line = 195;  // twips of one line
    const struct {
        double authorsWidth;
        double lines;
    } cases[] = {{0, 6}, {2764, 6}, {2765, 7}, {5530, 8}, {11060, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.authorsWidth);
        const BannerLayout l = LayOutBanner(c.authorsWidth, 0, line);
        EXPECT_DOUBLE_EQ(l.authorsHeight, line * c.lines * 1.07);
        EXPECT_DOUBLE_EQ(l.titleFrameHeight, 720 + l.authorsHeight);
        EXPECT_DOUBLE_EQ(l.boxBottom, 120 + l.titleFrameHeight + 5);
        EXPECT_DOUBLE_EQ(l.disclaimerFrameTop, l.boxBottom + 100);
    }
}

TEST(BannerLayout, TheDisclaimerAndButtonsFollowDown)
{
    const double line = 200;
    const struct {
        double disclaimerWidth;
        double lines;
    } cases[] = {{0, 1}, {6729, 1}, {6730, 2}, {20190, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.disclaimerWidth);
        const BannerLayout l = LayOutBanner(1000, c.disclaimerWidth, line);
        EXPECT_DOUBLE_EQ(l.disclaimerTop, 240);
        EXPECT_DOUBLE_EQ(l.disclaimerHeight, line * c.lines * 1.07);
        EXPECT_DOUBLE_EQ(l.disclaimerFrameHeight, (c.lines + 1.5) * line * 1.07);
        EXPECT_DOUBLE_EQ(l.buttonTop, l.disclaimerFrameTop + l.disclaimerFrameHeight + 200);
        EXPECT_DOUBLE_EQ(l.cancelTop, l.buttonTop + 100);
        EXPECT_DOUBLE_EQ(l.windowHeight, l.buttonTop + 375 + 300);
    }
}

struct Banner : ::testing::Test {
    OsTempFolder tmp;
    std::vector<std::string> notices;
    void SetUp() override
    {
        ResetState();
        StartDir = PROGRAM_DIR;
        // The notice window is answered with OK.
        plat::Dialog::SetModalHook([this](plat::Dialog& d) {
            if (plat::Window* label = d.GetDlgItem(SmallDialogIds::ErrorLabel))
                notices.push_back(plat::Utf16ToUtf8(label->GetText()));
            d.OnOK();
        });
    }
    void TearDown() override
    {
        plat::Dialog::SetModalHook(nullptr);
        plat::SetShellOpenerForTesting("");
        ResetState();
    }
    static void Click(AboutWindow& about, int id)
    {
        about.Window()->OnCommand(id, plat::Notify::Clicked, about.Window()->GetDlgItem(id));
    }
};

TEST_F(Banner, ShowsItsTextsAndPictureWithTheButtonsDisabledUntilEnabled)
{
    AboutWindow about;
    about.Show();
    ASSERT_TRUE(about.IsShown());
    plat::Window* w = about.Window();
    EXPECT_EQ(w->GetDlgItem(Name)->GetText(), u"PRAXOL");
    EXPECT_EQ(plat::Utf16ToUtf8(w->GetDlgItem(Title)->GetText()), Message(3000));
    const std::string authors = plat::Utf16ToUtf8(w->GetDlgItem(Authors)->GetText());
    EXPECT_EQ(std::count(authors.begin(), authors.end(), '\n'), 4) << authors;
    EXPECT_FALSE(w->GetDlgItem(Disclaimer)->GetText().empty());
    auto* picture = w->GetDlgItemAs<plat::Static>(Picture);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->HasImage());
    EXPECT_FALSE(w->GetDlgItem(plat::IDOK)->IsEnabled());
    EXPECT_FALSE(w->GetDlgItem(InfoButton)->IsEnabled());
    about.EnableButtons(true);
    EXPECT_TRUE(w->GetDlgItem(plat::IDOK)->IsEnabled());
    EXPECT_TRUE(w->GetDlgItem(InfoButton)->IsEnabled());

    // The layout places the buttons under the disclaimer and sizes the window.
    const BannerLayout& l = about.Layout();
    EXPECT_GT(l.authorsHeight, 0);
    EXPECT_NEAR(w->GetClientRect().Height(), l.windowHeight / 15, 1);
    EXPECT_NEAR(w->GetDlgItem(plat::IDOK)->GetRect().top, l.buttonTop / 15, 1);
    EXPECT_NEAR(w->GetDlgItem(plat::IDCANCEL)->GetRect().top, l.cancelTop / 15, 1);
    EXPECT_NEAR(w->GetDlgItem(Disclaimer)->GetRect().bottom, (l.disclaimerFrameTop + l.disclaimerTop + l.disclaimerHeight) / 15, 1);
}

// The title area shows on a light-cyan ground inside a box of four lines
// that ends where the layout puts its bottom.
TEST_F(Banner, DrawsTheBoxAroundTheTitleArea)
{
    AboutWindow about;
    about.Show();
    const BannerLayout& l = about.Layout();
    ASSERT_GT(l.boxBottom, 0);
    const std::string shot = tmp.Path("banner.png");
    ASSERT_TRUE(plat::SaveScreenshot(*about.Window(), shot));
    plat::Image image;
    ASSERT_TRUE(image.LoadFromFile(shot));
    // The picture in the client area: the screenshot may include a frame.
    const int dx = (image.Width() - about.Window()->GetClientRect().Width()) / 2;
    const int dy = image.Height() - about.Window()->GetClientRect().Height() - dx;
    auto at = [&](double xTwips, double yTwips) {
        return image.Pixel(dx + static_cast<int>(std::lround(xTwips / 15)), dy + static_cast<int>(std::lround(yTwips / 15)));
    };
    const plat::Color black = plat::Rgb(0, 0, 0), cyan = plat::Rgb(192, 255, 255);
    EXPECT_EQ(at(300, 1500), cyan);           // beside the picture, inside the title area
    EXPECT_EQ(at(3000, 110), black);          // top line
    EXPECT_EQ(at(3000, l.boxBottom), black);  // bottom line, where the layout ends the box
    EXPECT_EQ(at(230, 1000), black);          // left line
    EXPECT_EQ(at(7200, 1000), black);         // right line
    EXPECT_NE(at(3000, l.boxBottom + 60), cyan);  // below the box the window's own ground
}

TEST_F(Banner, ContinueHidesAndShowsTheVleNoticeUntilItIsTurnedOff)
{
    AboutWindow about;
    about.Show();
    about.EnableButtons(true);
    Click(about, plat::IDOK);
    EXPECT_FALSE(about.IsShown());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], Message(3003));

    // Shown again (Help "About"), with the notice turned off.
    VleNoticeOff = 1;
    about.Show();
    EXPECT_TRUE(about.IsShown());
    Click(about, plat::IDOK);
    EXPECT_FALSE(about.IsShown());
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(Banner, EscapeHidesWithoutANoticeAndInformationOpensTopic803)
{
    AboutWindow about;
    about.Show();
    about.EnableButtons(true);
    Click(about, plat::IDCANCEL);
    EXPECT_FALSE(about.IsShown());
    EXPECT_TRUE(notices.empty());

    const std::string opener = tmp.Write("opener.sh", "#!/bin/sh\necho \"$1\" >> " + tmp.Path("opened.txt") + "\n");
    chmod(opener.c_str(), 0755);
    plat::SetShellOpenerForTesting(opener);
    about.Show();
    Click(about, InfoButton);
    EXPECT_FALSE(about.IsShown());
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(tmp.Read("opened.txt"), HelpPagePath(803) + "\n");
}

// "Cancel" lies wholly behind "Continue" and is not drawn; Escape, typed in
// the banner, still closes it without the notice, while it loads (its
// buttons disabled) and after.
TEST_F(Banner, TheCancelButtonStaysBehindContinueAndEscapeTypedClosesTheBanner)
{
    AboutWindow about;
    about.Show();
    plat::Window* w = about.Window();
    plat::Window* cancel = w->GetDlgItem(plat::IDCANCEL);
    ASSERT_NE(cancel, nullptr);
    EXPECT_FALSE(cancel->IsVisible());
    const plat::Rect c = cancel->GetRect(), ok = w->GetDlgItem(plat::IDOK)->GetRect();
    EXPECT_TRUE(c.left >= ok.left && c.right <= ok.right && c.top > ok.top && c.bottom <= ok.bottom)
        << c.left << "," << c.top << "," << c.right << "," << c.bottom;

    plat::SendKey(w, plat::Key::Escape);
    EXPECT_FALSE(about.IsShown());
    about.Show();
    about.EnableButtons(true);
    about.FocusContinue();
    plat::SendKey(w, plat::Key::Escape);
    EXPECT_FALSE(about.IsShown());
    EXPECT_TRUE(notices.empty());
}

struct Progress : ::testing::Test {
    void SetUp() override { ResetState(); }
    void TearDown() override
    {
        plat::Dialog::SetModalHook(nullptr);
        EndProgressWindow();
        ResetState();
    }
};

TEST_F(Progress, TheBarFollowsARealMaximumAndCancelStops)
{
    StartProgressWindow(2.5);
    plat::Window* w = ProgressWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->IsVisible());
    EXPECT_EQ(w->GetText(), u"Calculations in progress...");
    plat::Window* bar = w->GetDlgItem(ProgressBar);
    EXPECT_DOUBLE_EQ(plat::ProgressMaximum(bar), 2.5);
    StepProgressWindow(1.25);
    EXPECT_DOUBLE_EQ(plat::ProgressValue(bar), 1.25);
    EXPECT_DOUBLE_EQ(plat::ProgressFraction(bar), 0.5);
    StepProgressWindow(7);  // kept within the maximum
    EXPECT_DOUBLE_EQ(plat::ProgressFraction(bar), 1.0);

    // Enter presses "Cancel".
    w->OnCommand(plat::IDOK, plat::Notify::Clicked, nullptr);
    EXPECT_FALSE(w->IsVisible());
    EXPECT_EQ(CancelRequested, 1);
    EXPECT_EQ(StoppedAtError, 0);

    // Shown again: it starts empty and its activation clears the request.
    StartProgressWindow(10);
    EXPECT_EQ(ProgressWindow(), w);
    EXPECT_DOUBLE_EQ(plat::ProgressValue(w->GetDlgItem(ProgressBar)), 0);
    EXPECT_EQ(CancelRequested, 0);
}

TEST_F(Progress, BecomingActiveAfterTheErrorWindowKeepsItsAnswer)
{
    const struct {
        const char* answer;
        int16_t cancelAfter;
        int16_t stoppedAfter;
    } cases[] = {
        // "No" stops: the progress window becomes active again, the stop stays.
        {"no", 1, 1},
        // "Yes": an answer in force leaves the flags as they are.
        {"yes", 1, 0},
        // A notice (no answer in force): activation clears the request.
        {"notice", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ResetState();
        StartProgressWindow(5);
        LibErrorNumber = std::string(c.answer) == "notice" ? 0 : 12;
        CancelRequested = std::string(c.answer) == "no" ? 0 : 1;
        plat::Dialog::SetModalHook([&](plat::Dialog& d) {
            if (std::string(c.answer) == "no")
                d.OnCancel();
            else
                d.OnOK();
        });
        if (std::string(c.answer) == "notice")
            ShowNoticeWindow("Information", "text");
        else
            ShowErrorWindow("an error");
        plat::Dialog::SetModalHook(nullptr);
        EXPECT_EQ(CancelRequested, c.cancelAfter);
        EXPECT_EQ(StoppedAtError, c.stoppedAfter);
        EndProgressWindow();
    }
}

TEST(NoFluid, TheCalculateCommandsSayToChooseAFluidFirst)
{
    std::vector<std::string> boxes;
    plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& box) {
        boxes.push_back(plat::Utf16ToUtf8(box.text));
        return plat::MsgAnswer::Ok;
    });
    PrintNoFluid();
    plat::SetMessageBoxHook(nullptr);
    EXPECT_EQ(boxes, std::vector<std::string>{"Please select a fluid or mixture first"});
}

} // namespace banner_test
