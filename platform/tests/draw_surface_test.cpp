#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/Application.h"
#include "platform/draw/DrawRecord.h"
#include "platform/draw/FontFaces.h"
#include "platform/draw/Surface.h"
#include "platform/os/TestFolder.h"
#include "platform/window/SurfaceLabel.h"
#include "platform/window/Window.h"

namespace draw_surface_test {

using namespace plat;

constexpr Color kWhite = Rgb(255, 255, 255), kRed = Rgb(255, 0, 0), kBlue = Rgb(0, 0, 255);

// Dark pixels of an image within a rectangle.
int DarkIn(const Image& image, Rect r)
{
    int n = 0;
    for (int y = std::max(0, r.top); y < std::min(image.Height(), r.bottom); ++y)
        for (int x = std::max(0, r.left); x < std::min(image.Width(), r.right); ++x) {
            const Color c = image.Pixel(x, y);
            if (RedOf(c) + GreenOf(c) + BlueOf(c) < 300)
                ++n;
        }
    return n;
}

TEST(Surface, AUserScaleWithYUpwardMapsToPixels)
{
    Image image(200, 100);
    Surface s(image);
    DrawRecord record;
    s.SetRecord(&record);
    s.Scale(-2, 5.5, 11, -1);  // 13 units wide, 6.5 high, y upward
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 13);
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), -6.5);
    EXPECT_DOUBLE_EQ(s.DeviceX(-2), 0);
    EXPECT_DOUBLE_EQ(s.DeviceY(-1), 100);
    EXPECT_DOUBLE_EQ(s.UserY(0), 5.5);
    s.Line(0, 0, 11, 5.5, kRed);
    ASSERT_EQ(record.Count(DrawOp::Line), 1u);
    const DrawOp& op = record.Ops()[0];
    EXPECT_EQ(op.points[0], (Point{31, 85}));
    EXPECT_EQ(op.points[1], (Point{200, 0}));
    EXPECT_EQ(op.pen.color, kRed);
    EXPECT_EQ(s.CurrentX, 11);
    EXPECT_EQ(s.CurrentY, 5.5);
    // Lengths and texts in user units: heights carry the scale's sign.
    EXPECT_NEAR(s.ToTwipsX(13), 200 * 15, 1e-9);
    EXPECT_NEAR(s.ToTwipsY(6.5), -100 * 15, 1e-9);
    EXPECT_GT(s.TextWidth(u"Wide"), 0);
    EXPECT_LT(s.TextHeight(u"0"), 0);
    // A pen position: LineTo continues from the last end; widths in pixels.
    s.SetDrawWidth(3);
    s.LineTo(11, 0, kBlue);
    EXPECT_EQ(record.Ops().back().points[0], (Point{200, 0}));
    EXPECT_EQ(record.Ops().back().pen.width, 3);
}

TEST(Surface, CirclesAreRoundWithTheRadiusInHorizontalUnits)
{
    Image image(300, 100);
    Surface s(image);
    DrawRecord record;
    s.SetRecord(&record);
    s.Scale(0, 10, 30, 0);  // 10 px per x unit, 10 px per y unit
    s.Scale(0, 1, 30, 0);   // now 100 px per y unit
    s.Circle(15, 0.5, 2, kBlue);
    const auto ellipses = record.OfKind(DrawOp::Ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0]->rect.Width(), ellipses[0]->rect.Height());
    EXPECT_EQ(ellipses[0]->rect.left, 150 - 20);
    s.Flush();
    EXPECT_EQ(image.Pixel(150, 30), kBlue);   // the top of the circle
    EXPECT_EQ(image.Pixel(150, 50), kWhite);  // an outline only
}

TEST(Surface, AChildCoversAPartOfItsParentAndClipsToIt)
{
    Image image(200, 200);
    Surface parent(image);
    parent.Scale(0, 20, 20, 0);
    Surface child(parent);
    child.Place(5, 15, 10, 10);  // in the parent's units: pixels 50..150
    EXPECT_EQ(child.DeviceRect(), (Rect{50, 50, 150, 150}));
    child.Scale(0, 1, 1, 0);
    child.SetBorder(true);
    child.Cls();
    child.Line(-1, 0.5, 2, 0.5, kRed);  // reaches far beyond the child
    child.FilledBox(0.9, 0.9, 3, 3, kBlue);
    parent.Line(0, 1, 20, 1, kRed);     // the parent draws everywhere
    parent.Flush();
    EXPECT_EQ(image.Pixel(100, 100), kRed);
    EXPECT_EQ(image.Pixel(40, 100), kWhite);
    EXPECT_EQ(image.Pixel(160, 100), kWhite);
    EXPECT_EQ(image.Pixel(148, 52), kBlue);
    EXPECT_EQ(image.Pixel(155, 45), kWhite);
    EXPECT_EQ(image.Pixel(50, 120), Rgb(0, 0, 0));  // the border
    EXPECT_EQ(image.Pixel(10, 190), kRed);
}

TEST(Surface, TextAtAnAngleAndTheGreekFace)
{
    Image image(300, 300);
    Surface s(image);
    LogFont upward;
    upward.height = -20;
    upward.escapement = 900;
    upward.weight = 400;
    upward.face = u"Arial";
    s.TextOutLogFont(150, 250, u"Upward", upward);
    s.Flush();
    // The text reads upward from its start: dark pixels above it, none to its right.
    EXPECT_GT(DarkIn(image, Rect{150, 150, 175, 250}), 50);
    EXPECT_EQ(DarkIn(image, Rect{180, 200, 300, 300}), 0);

    // "Symbol" writes Latin letters as Greek ones in an installed family;
    // "Arial Black" at weight 900 is bold.
    EXPECT_EQ(TextForFace(u"Symbol", u"abgDqW1 "), u"\u03B1\u03B2\u03B3\u0394\u03B8\u03A9\u0031 ");
    EXPECT_EQ(TextForFace(u"Arial", u"ab"), u"ab");
    EXPECT_EQ(FamilyForFace(u"symbol"), u"DejaVu Sans");
    EXPECT_EQ(FamilyForFace(u"Arial Black"), u"DejaVu Sans");
    LogFont black;
    black.face = u"Arial Black";
    black.weight = 900;
    EXPECT_TRUE(FontFromLogFont(black).m_bold);
    Image pad(8, 8);
    DC dc(pad);
    dc.SetFont(Font(u"Symbol", 12));
    const Size greek = dc.GetTextExtent(u"w");
    dc.SetFont(Font(u"DejaVu Sans", 12));
    EXPECT_EQ(greek, dc.GetTextExtent(u"\u03C9"));
    DrawRecord record;
    dc.SetRecord(&record);
    dc.SetFont(Font(u"Symbol", 12));
    dc.TextOut(0, 0, u"p");
    EXPECT_EQ(record.Texts(), std::vector<std::u16string>{u"p"});  // the record keeps the text as given
}

// A window that shows a surface from its kept image.
struct Canvas : Window {
    Surface surface;
    void OnPaint(DC& dc) override { surface.PaintTo(dc); }
};

TEST(Surface, AWindowRepaintsFromTheKeptImage)
{
    Canvas canvas;
    ASSERT_TRUE(canvas.CreateTopLevel(u"canvas", Rect::FromSize(0, 0, 160, 120)));
    canvas.Show();
    canvas.surface.SetKeptSize({160, 120});
    int changed = 0;
    canvas.surface.SetChangedHandler([&] { ++changed; });
    canvas.surface.Scale(0, 1, 1, 0);
    canvas.surface.FilledBox(0, 0, 0.5, 0.5, kRed);
    canvas.surface.Line(0, 1, 1, 0, kBlue);
    EXPECT_EQ(changed, 1);  // once per run of drawing
    OsTempFolder tmp;
    ASSERT_TRUE(SaveScreenshot(canvas, tmp.Path("canvas.png")));
    Image shot;
    ASSERT_TRUE(shot.LoadFromFile(tmp.Path("canvas.png")));
    EXPECT_EQ(shot.Pixel(20, 110), kRed);
    EXPECT_EQ(shot.Pixel(140, 10), kWhite);
    // The same picture, uncompressed, in a file named ".bmp".
    ASSERT_TRUE(SaveScreenshot(canvas, tmp.Path("canvas.bmp")));
    EXPECT_EQ(tmp.Read("canvas.bmp").substr(0, 2), "BM");
    EXPECT_EQ(tmp.Read("canvas.png").substr(1, 3), "PNG");
    Image bmp;
    ASSERT_TRUE(bmp.LoadFromFile(tmp.Path("canvas.bmp")));
    EXPECT_EQ(bmp.Pixel(20, 110), kRed);
    EXPECT_EQ(bmp.Pixel(140, 10), kWhite);
    // A new kept size drops the picture.
    canvas.surface.SetKeptSize({160, 120});
    EXPECT_EQ(canvas.surface.KeptImage()->CountPixelsNot(kWhite), 0);
}

TEST(SurfaceLabel, ShowsItsLinesWhereTheSurfaceSays)
{
    Canvas canvas;
    ASSERT_TRUE(canvas.CreateTopLevel(u"labels", Rect::FromSize(0, 0, 300, 200)));
    canvas.Show();
    canvas.surface.SetKeptSize({300, 200});
    canvas.surface.Scale(0, 10, 30, 0);
    SurfaceLabel label;
    ASSERT_TRUE(label.Create(&canvas));
    label.SetCaption(u"first line\r\nsecond");
    label.SetLabelFont(Font(u"Arial", 10));
    EXPECT_EQ(label.Lines(), (std::vector<std::u16string>{u"first line", u"second"}));
    const Size one = [] {
        SurfaceLabel single;
        single.SetCaption(u"first line");
        single.SetLabelFont(Font(u"Arial", 10));
        return single.TextSize();
    }();
    EXPECT_EQ(label.TextSize().cy, 2 * one.cy);
    EXPECT_EQ(label.TextSize().cx, one.cx);
    label.PlaceAt(canvas.surface, 10, 5);
    EXPECT_EQ(label.GetRect().left, 100);
    EXPECT_EQ(label.GetRect().top, 100);
    label.SetOpaque(true);
    label.SetBackColor(Rgb(0, 255, 0));
    label.Show();
    Application::ProcessPending();
    OsTempFolder tmp;
    ASSERT_TRUE(SaveScreenshot(canvas, tmp.Path("labels.png")));
    Image shot;
    ASSERT_TRUE(shot.LoadFromFile(tmp.Path("labels.png")));
    const Rect r = label.GetRect();
    EXPECT_GT(DarkIn(shot, r), 20);
    EXPECT_EQ(shot.Pixel(r.right - 1, r.bottom - 1), Rgb(0, 255, 0));
    EXPECT_EQ(shot.Pixel(r.left - 3, r.top - 3), kWhite);
    // Transparent: what lies under the label shows.
    label.SetOpaque(false);
    Application::ProcessPending();
    ASSERT_TRUE(SaveScreenshot(canvas, tmp.Path("labels2.png")));
    ASSERT_TRUE(shot.LoadFromFile(tmp.Path("labels2.png")));
    EXPECT_EQ(shot.Pixel(r.right - 1, r.bottom - 1), kWhite);
}

} // namespace draw_surface_test
