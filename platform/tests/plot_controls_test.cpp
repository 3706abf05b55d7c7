// The controls a plot window and its dialogs are made of: image combo boxes
// whose items show pictures drawn off-screen, the screen's font names and
// the mouse events of a label laid on a surface (offsets in twips).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/app/Application.h"
#include "platform/draw/DC.h"
#include "platform/draw/FontFaces.h"
#include "platform/os/Files.h"
#include "platform/window/Controls.h"
#include "platform/window/MouseInput.h"
#include "platform/window/SurfaceLabel.h"
#include "platform/window/Window.h"

namespace plot_controls_test {

using namespace plat;

TEST(ImageCombo, ItemsCarryTheirPicturesAndShowThem)
{
    Window top;
    ASSERT_TRUE(top.CreateTopLevel(u"combo", Rect::FromSize(0, 0, 300, 200)));
    ComboBox combo;
    ASSERT_TRUE(combo.Create(&top, ControlKind::ComboList, 10, u"", Rect::FromSize(10, 10, 160, 200)));
    for (int i = 0; i < 3; ++i)
        combo.AddString(i == 0 ? u"None" : u"");
    Image red(40, 14, Rgb(255, 0, 0));
    EXPECT_EQ(combo.SetItemImage(1, red), 0);
    EXPECT_EQ(combo.SetItemImage(7, red), ComboBox::Err);
    EXPECT_FALSE(combo.HasItemImage(0));
    EXPECT_TRUE(combo.HasItemImage(1));
    EXPECT_EQ(combo.SetItemImage(1, Image()), 0);
    EXPECT_FALSE(combo.HasItemImage(1));
    EXPECT_EQ(combo.SetItemImage(2, red), 0);
    combo.SetCurSel(2);
    top.Show();
    Application::ProcessPending();
    // The chosen item's swatch shows in the closed box.
    Image shot;
    const std::string png = TempFolder() + "image_combo.png";
    ASSERT_TRUE(SaveScreenshot(combo, png));
    ASSERT_TRUE(shot.LoadFromFile(png));
    int reds = 0;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x)
            reds += shot.Pixel(x, y) == Rgb(255, 0, 0);
    EXPECT_GT(reds, 100);
}

TEST(ScreenFonts, NameTheProgramsFacesFirstWithoutRepeats)
{
    const std::vector<std::u16string> names = ScreenFontNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(std::count(names.begin(), names.end(), u"Arial"), 1);
    EXPECT_NE(std::find(names.begin(), names.end(), u"DejaVu Sans"), names.end());
    EXPECT_LT(std::find(names.begin(), names.end(), u"Arial"), std::find(names.begin(), names.end(), u"DejaVu Sans"));
}

TEST(SurfaceLabelMouse, EventsCarryButtonKeysAndTwipsFromTheLabelsCorner)
{
    Window top;
    ASSERT_TRUE(top.CreateTopLevel(u"labels", Rect::FromSize(0, 0, 300, 200)));
    SurfaceLabel label;
    ASSERT_TRUE(label.Create(&top));
    label.SetCaption(u"A label");
    label.Show();
    top.Show();
    std::vector<LabelMouseEvent> seen;
    // Without a handler the label leaves the mouse alone.
    SendMouse(&label, MouseAction::Press, {2, 3});
    EXPECT_TRUE(seen.empty());
    label.SetMouseHandler([&](const LabelMouseEvent& e) { seen.push_back(e); });
    SendMouse(&label, MouseAction::Press, {2, 3}, 1);
    SendMouse(&label, MouseAction::Move, {6, 4}, 1, MouseKeys{true, false});
    SendMouse(&label, MouseAction::Release, {6, 4}, 1);
    SendMouse(&label, MouseAction::Move, {1, 1}, 1, MouseKeys{false, true});
    SendMouse(&label, MouseAction::DoubleClick, {2, 2}, 1);
    SendMouse(&label, MouseAction::Press, {2, 2}, 2);
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0].kind, LabelMouseEvent::Down);
    EXPECT_EQ(seen[0].button, 1);
    EXPECT_DOUBLE_EQ(seen[0].x, 30);
    EXPECT_DOUBLE_EQ(seen[0].y, 45);
    EXPECT_EQ(seen[1].kind, LabelMouseEvent::Move);
    EXPECT_EQ(seen[1].button, 1);  // held since the press
    EXPECT_EQ(seen[1].shift, 1);
    EXPECT_DOUBLE_EQ(seen[1].x, 90);
    EXPECT_EQ(seen[2].kind, LabelMouseEvent::Up);
    EXPECT_EQ(seen[3].button, 0);  // nothing held after the release
    EXPECT_EQ(seen[3].shift, 2);
    EXPECT_EQ(seen[4].kind, LabelMouseEvent::DoubleClick);
    EXPECT_EQ(seen[5].button, 2);
}

} // namespace plot_controls_test
