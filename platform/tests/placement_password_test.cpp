#include <gtest/gtest.h>

#include <set>

#include "platform/app/Application.h"
#include "platform/password/PasswordHash.h"
#include "platform/placement/WindowPlacement.h"
#include "platform/window/Window.h"

namespace placement_password_test {

using namespace plat;

namespace {

TEST(WindowPlacement, AppliedPlacementReadsBackWithItsStateAndNormalRectangle)
{
    Window window;
    ASSERT_TRUE(window.CreateTopLevel(u"placed", {0, 0, 200, 100}));
    WindowPlacementRecord wanted;
    wanted.showCmd = ShowCmd::Maximized;
    wanted.normal = Rect{10, 10, 810, 610};
    ASSERT_TRUE(SetWindowPlacement(window, wanted));
    Application::ProcessPending();
    WindowPlacementRecord read;
    ASSERT_TRUE(GetWindowPlacement(window, read));
    EXPECT_EQ(read.length, 44);
    EXPECT_EQ(read.showCmd, ShowCmd::Maximized);
    EXPECT_EQ(read.normal, (Rect{10, 10, 810, 610}));

    // Hidden: placed but not shown.
    wanted.showCmd = ShowCmd::Hide;
    wanted.normal = Rect{20, 30, 420, 330};
    ASSERT_TRUE(SetWindowPlacement(window, wanted));
    ASSERT_TRUE(GetWindowPlacement(window, read));
    EXPECT_EQ(read.showCmd, ShowCmd::Hide);
    EXPECT_FALSE(window.IsVisible());
    EXPECT_EQ(read.normal, (Rect{20, 30, 420, 330}));
    ShowWindowWith(window, ShowCmd::Normal);
    EXPECT_TRUE(window.IsVisible());
}

TEST(WindowPlacement, AWindowWithoutNativeWindowHasNone)
{
    Window never;
    WindowPlacementRecord record;
    EXPECT_FALSE(GetWindowPlacement(never, record));
    EXPECT_FALSE(SetWindowPlacement(never, record));
}

TEST(PasswordHash, HashesAreSaltedAndVerifyOnlyTheExactText)
{
    const std::string a = HashPassword("Secret7");
    const std::string b = HashPassword("Secret7");
    ASSERT_TRUE(IsPasswordHash(a));
    EXPECT_NE(a, b); // salted
    EXPECT_EQ(a.find("Secret7"), std::string::npos);
    EXPECT_TRUE(VerifyPassword(a, "Secret7"));
    EXPECT_TRUE(VerifyPassword(b, "Secret7"));
    EXPECT_FALSE(VerifyPassword(a, "secret7"));
    EXPECT_FALSE(VerifyPassword(a, ""));
    // A clear text is no hash and never verifies.
    EXPECT_FALSE(IsPasswordHash("Secret7"));
    EXPECT_FALSE(VerifyPassword("Secret7", "Secret7"));
    EXPECT_TRUE(VerifyPassword(HashPassword(""), ""));
}

TEST(PasswordHash, RandomTextsHaveTheLengthAndDiffer)
{
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string t = RandomText(16);
        ASSERT_EQ(t.size(), 16u);
        for (char c : t)
            ASSERT_TRUE(std::isalnum(static_cast<unsigned char>(c)));
        seen.insert(t);
    }
    EXPECT_EQ(seen.size(), 50u);
}

} // namespace

} // namespace placement_password_test
