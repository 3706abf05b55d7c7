#include <gtest/gtest.h>

#include <memory>

#include "platform/draw/DC.h"
#include "platform/os/TestFolder.h"
#include "platform/res/Resources.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

namespace dialog_paint_test {

using namespace plat;

// A dialog that draws a block and a line on its own surface, under a button.
struct Painted : Dialog {
    int paints = 0;
    int lineY = 0;
    void OnPaint(DC& dc) override
    {
        ++paints;
        dc.FillRect({10, 10, 60, 40}, Rgb(192, 255, 255));
        dc.SetPen(Pen{PenStyle::Solid, 1, Rgb(0, 0, 0)});
        // A line across the dialog through the middle of its button.
        const Rect b = GetDlgItem(IDOK)->GetRect();
        lineY = (b.top + b.bottom) / 2;
        dc.Line(0, lineY, GetClientRect().Width(), lineY);
    }
};

TEST(DialogPaint, ADialogDrawsUnderItsControls)
{
    auto t = std::make_shared<res::DialogTemplate>();
    t->caption = "Painted";
    t->cx = 120;
    t->cy = 80;
    t->flags = {"popup"};
    res::ControlTemplate button;
    button.kind = "button";
    button.id = IDOK;
    button.text = "OK";
    button.x = 80;
    button.y = 50;
    button.cx = 30;
    button.cy = 14;
    t->controls.push_back(button);
    Painted d;
    d.SetOwnTemplate(t);
    ASSERT_TRUE(d.Load(nullptr));
    d.ShowModeless();
    OsTempFolder tmp;
    ASSERT_TRUE(SaveScreenshot(d, tmp.Path("d.png")));
    EXPECT_GT(d.paints, 0);
    Image image;
    ASSERT_TRUE(image.LoadFromFile(tmp.Path("d.png")));
    const int dx = (image.Width() - d.GetClientRect().Width()) / 2;
    const int dy = image.Height() - d.GetClientRect().Height() - dx;
    EXPECT_EQ(image.Pixel(dx + 30, dy + 20), Rgb(192, 255, 255));
    EXPECT_NE(image.Pixel(dx + 30, dy + 45), Rgb(192, 255, 255));
    // The line shows beside the button, which lies over it.
    const Rect b = d.GetDlgItem(IDOK)->GetRect();
    ASSERT_GT(b.left, 10);
    EXPECT_EQ(image.Pixel(dx + 5, dy + d.lineY), Rgb(0, 0, 0));
    EXPECT_NE(image.Pixel(dx + b.left + 4, dy + d.lineY), Rgb(0, 0, 0));
    d.Hide();
}

} // namespace dialog_paint_test
