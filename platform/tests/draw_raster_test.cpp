// Block transfers with raster operations onto pictures, one-bit pictures
// mapped to the text and background colours, pixel reads, pointers by
// resource id and the held-key query.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "platform/draw/DC.h"
#include "platform/res/Resources.h"
#include "platform/window/Input.h"
#include "platform/window/MouseInput.h"
#include "platform/window/Window.h"

namespace draw_raster_test {

// A one-bit picture 4 x 1: black, white, black, white.
plat::Image OneBit()
{
    QImage mono(4, 1, QImage::Format_Mono);
    mono.setColor(0, qRgb(0, 0, 0));
    mono.setColor(1, qRgb(255, 255, 255));
    for (int x = 0; x < 4; ++x)
        mono.setPixel(x, 0, x % 2);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    mono.save(&buffer, "PNG");
    plat::Image image;
    EXPECT_TRUE(image.LoadFromData(std::vector<unsigned char>(png.begin(), png.end())));
    return image;
}

TEST(DrawRaster, OneBitSourcesTakeTheTextAndBackgroundColoursUnderEachOperation)
{
    const plat::Image source = OneBit();
    ASSERT_TRUE(source.IsMonochrome());
    plat::Image target(8, 1, 0x0000FF);
    plat::DC dc(target);
    dc.SetTextColor(0x00C000);
    dc.SetBkColor(0xFFFFFF);
    dc.BitBlt(0, 0, 4, 1, source, 0, 0, plat::RasterOp::SrcCopy);
    EXPECT_EQ(target.Pixel(0, 0), 0x00C000u); // black -> text colour
    EXPECT_EQ(target.Pixel(1, 0), 0xFFFFFFu); // white -> background
    EXPECT_EQ(target.Pixel(4, 0), 0x0000FFu); // untouched
    EXPECT_EQ(dc.GetPixel(0, 0), 0x00C000u);
    // Exclusive or with a black background: black source pixels invert by
    // the text colour, white ones leave the target.
    dc.SetBkColor(0);
    dc.BitBlt(0, 0, 4, 1, source, 0, 0, plat::RasterOp::SrcInvert);
    EXPECT_EQ(target.Pixel(0, 0), 0u);
    EXPECT_EQ(target.Pixel(1, 0), 0xFFFFFFu);
    // Erase: source and not target.
    plat::Image erase(4, 1, 0x00FF00);
    plat::DC de(erase);
    de.SetTextColor(0xFFFFFF);
    de.SetBkColor(0x0000FF);
    de.BitBlt(0, 0, 4, 1, source, 0, 0, plat::RasterOp::SrcErase);
    EXPECT_EQ(erase.Pixel(0, 0), 0xFF00FFu); // 0xFFFFFF & ~0x00FF00
    EXPECT_EQ(erase.Pixel(1, 0), 0x0000FFu); // 0x0000FF & ~0x00FF00
    // A colour source is copied as it is; parts beyond the target are cut.
    plat::Image colour(2, 1, 0x123456);
    dc.BitBlt(7, 0, 2, 1, colour, 0, 0, plat::RasterOp::SrcCopy);
    EXPECT_EQ(target.Pixel(7, 0), 0x123456u);
    EXPECT_EQ(dc.GetPixel(50, 0), 0u);
}

TEST(DrawRaster, PointersComeFromCursorResourcesAndKeysHeldFollowTheLastKeyEvent)
{
    QImage pointer(8, 8, QImage::Format_Mono);
    pointer.fill(0);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pointer.save(&buffer, "PNG");
    plat::res::AddFile("images/draw-raster-pointer.png", std::vector<unsigned char>(png.begin(), png.end()));
    static bool loaded = plat::res::LoadText("cursor 990901 \"images/draw-raster-pointer.png\"\n");
    ASSERT_TRUE(loaded);
    EXPECT_NE(plat::res::Cursor(990901), nullptr);
    EXPECT_EQ(plat::res::Image(990901), nullptr); // a pointer is not a picture
    plat::Window window;
    ASSERT_TRUE(window.CreateTopLevel(u"Pointer", {0, 0, 100, 80}));
    EXPECT_FALSE(plat::SetWindowCursorById(&window, 990902));
    EXPECT_EQ(plat::GetWindowCursorId(&window), 0);
    EXPECT_TRUE(plat::SetWindowCursorById(&window, 990901));
    EXPECT_EQ(plat::GetWindowCursorId(&window), 990901);
    plat::SetWindowCursor(&window, plat::CursorShape::Arrow);
    EXPECT_EQ(plat::GetWindowCursorId(&window), 0);

    window.Show(true);
    plat::SendKey(&window, 'P', false, true, false);
    EXPECT_FALSE(plat::IsKeyHeld(plat::Key::Control)); // released again
    plat::detail::NoteKeys(true, false, true);
    EXPECT_TRUE(plat::IsKeyHeld(plat::Key::Shift));
    EXPECT_TRUE(plat::IsKeyHeld(plat::Key::Menu));
    EXPECT_FALSE(plat::IsKeyHeld(plat::Key::Control));
    plat::detail::NoteKeys(false, false, false);
    window.Destroy();
}

} // namespace draw_raster_test
