/*
 * Checks that a DC with a DrawRecord attached paints its image and also logs its shapes and texts
 * as DrawOps. An op holds the pen, brush, font and text colour in force when it was drawn, so
 * later tool changes don't alter it, and ToSvg can write the picture out from the ops alone. The
 * remaining tests cover hatch patterns, the device capabilities a DC carries, and a clipboard that
 * offers one picture in two forms.
 */
#include <gtest/gtest.h>

#include "platform/draw/DC.h"
#include "platform/draw/DrawRecord.h"
#include "platform/menu/PopupMenu.h"
#include "platform/window/Clipboard.h"
#include "platform/window/ClipboardPicture.h"

namespace draw_record_test {

using namespace plat;

TEST(DrawRecord, KeepsPrimitivesWithTheirToolsInOrder)
{
    Image image(100, 80);
    DrawRecord record;
    {
        DC dc(image);
        dc.SetRecord(&record);
        dc.SetPen(Pen{PenStyle::DashDotDot, 3, Rgb(255, 0, 0)});
        // MoveTo only sets the pen position; the LineTo after it logs one op with both ends.
        dc.MoveTo(1, 2);
        dc.LineTo(30, 40);
        dc.SetBrush(Brush{BrushStyle::Hatch, Rgb(0, 0, 255), 2});
        dc.Polygon({{10, 10}, {20, 10}, {15, 20}});
        dc.SetBrush(Brush{BrushStyle::Null, 0});
        dc.Rectangle({5, 5, 50, 50});
        Font f(u"Sans Serif", 10);
        f.m_escapement = 900;
        dc.SetFont(f);
        dc.SetTextColor(Rgb(0, 128, 0));
        dc.TextOut(60, 70, u"a<b");
        dc.SetRecord(nullptr);
        dc.Line(0, 0, 9, 9); // not recorded
    }
    // Line, polygon, rectangle and text make four; MoveTo and the tool setters add no op.
    ASSERT_EQ(record.Ops().size(), 4u);
    const DrawOp& line = record.Ops()[0];
    EXPECT_EQ(line.kind, DrawOp::Line);
    EXPECT_EQ(line.points[0], (Point{1, 2}));
    EXPECT_EQ(line.points[1], (Point{30, 40}));
    EXPECT_EQ(line.pen.style, PenStyle::DashDotDot);
    EXPECT_EQ(line.pen.width, 3);
    EXPECT_EQ(record.Ops()[1].brush.hatch, 2);
    EXPECT_EQ(record.Ops()[2].brush.style, BrushStyle::Null);
    const DrawOp& text = record.Ops()[3];
    EXPECT_EQ(text.text, u"a<b");
    EXPECT_EQ(text.font.m_escapement, 900);
    EXPECT_EQ(text.textColor, Rgb(0, 128, 0));
    EXPECT_GT(image.CountPixelsNot(0xFFFFFF), 0);

    const std::string svg = record.ToSvg(100, 80);
    EXPECT_NE(svg.find("<line x1=\"1\" y1=\"2\" x2=\"30\" y2=\"40\""), std::string::npos);
    EXPECT_NE(svg.find("<polygon points=\"10,10 20,10 15,20 \""), std::string::npos);
    // An unescaped < in the text would break the SVG markup.
    EXPECT_NE(svg.find("a&lt;b"), std::string::npos);
    // Escapement counts tenths of a degree anticlockwise, while a positive SVG angle turns
    // clockwise, so 900 becomes -90.0, about the text's own origin.
    EXPECT_NE(svg.find("rotate(-90.0 60 70)"), std::string::npos);
    EXPECT_EQ(record.Count(DrawOp::Text), 1u);
}

TEST(DrawRecord, HatchStylesPaintDifferently)
{
    std::vector<int> painted;
    for (int hatch = 0; hatch < 6; ++hatch) {
        Image image(40, 40);
        {
            DC dc(image);
            // Without an outline, the pixels counted come from the hatch alone.
            dc.SetPen(Pen{PenStyle::Null});
            dc.SetBrush(Brush{BrushStyle::Hatch, 0, hatch});
            dc.Rectangle({0, 0, 40, 40});
        }
        painted.push_back(image.CountPixelsNot(0xFFFFFF));
    }
    // Horizontal and vertical lines cover the same count, the cross covers more
    // than either, and nothing covers the whole square.
    EXPECT_EQ(painted[0], painted[1]);
    EXPECT_GT(painted[4], painted[0]);
    for (int n : painted) {
        EXPECT_GT(n, 0);
        // 1600 is 40 x 40, a solid fill.
        EXPECT_LT(n, 1600);
    }
}

TEST(DrawRecord, DeviceCapsAreKeptForTheDrawingCode)
{
    Image image(10, 10);
    DC dc(image);
    // A DC that was given no capabilities reports -1 colours.
    EXPECT_EQ(dc.GetDeviceCaps().numColors, -1);
    dc.SetDeviceCaps(DeviceCaps{2, true, true});
    EXPECT_EQ(dc.GetDeviceCaps().numColors, 2);
    EXPECT_TRUE(dc.GetDeviceCaps().rasterPrinter);
}

TEST(ClipboardPicture, OffersSvgAndPngTogetherAndTextReplacesThem)
{
    Image image(30, 20, Rgb(255, 0, 0));
    ASSERT_TRUE(SetClipboardPicture("<svg/>", image));
    EXPECT_EQ(GetClipboardSvg(), "<svg/>");
    Image back = GetClipboardImage();
    ASSERT_FALSE(back.IsNull());
    EXPECT_EQ(back.Width(), 30);
    EXPECT_EQ(back.Pixel(3, 3), Rgb(255, 0, 0));
    SetClipboardText(u"plain");
    EXPECT_EQ(GetClipboardSvg(), "");
    EXPECT_EQ(GetClipboardText(), u"plain");
}

} // namespace draw_record_test
