/*
 * Checks how a font description becomes drawn text. FontFromLogFont and FontFromCharFormat build a
 * Font that keeps the face name as given, while FamilyForFace gives the installed family that the
 * drawing layer uses in its place. Because the swap comes that late, the tests compare names on
 * the Font and text extents on a DC.
 */
#include <gtest/gtest.h>

#include "platform/draw/DC.h"
#include "platform/draw/FontFaces.h"

namespace draw_font_faces_test {

using namespace plat;

TEST(FontFaces, EveryNamedFaceMapsToAnInstalledFamily)
{
    struct Case {
        const char16_t* face;
        const char16_t* family;
    };
    // The lower-case row shows that the lookup ignores case, and the last row that a face outside
    // the table comes back unchanged.
    const Case cases[] = {
        {u"Microsoft Sans Serif", u"DejaVu Sans"}, {u"MS Sans Serif", u"DejaVu Sans"},
        {u"MS Shell Dlg 2", u"DejaVu Sans"},       {u"Verdana", u"DejaVu Sans"},
        {u"microsoft sans serif", u"DejaVu Sans"}, {u"Courier New", u"DejaVu Sans Mono"},
        {u"Unknown Face", u"Unknown Face"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FamilyForFace(c.face), std::u16string(c.family));
}

TEST(FontFaces, MappedFacesDrawWithTheSameMetricsAsTheirFamily)
{
    // A report face and its family measure alike: the table is applied when
    // fonts reach the drawing layer.
    Image image(8, 8);
    DC dc(image);
    Font mapped(u"Microsoft Sans Serif", 10.0);
    Font family(u"DejaVu Sans", 10.0);
    dc.SetFont(mapped);
    Size a = dc.GetTextExtent(u"Isotherm 123");
    dc.SetFont(family);
    Size b = dc.GetTextExtent(u"Isotherm 123");
    EXPECT_EQ(a, b);
    // Two empty extents would also be equal, so the width must be above zero as well.
    EXPECT_GT(a.cx, 0);
}

TEST(FontFaces, LogicalFontGivesPixelHeightWeightAndStyles)
{
    LogFont lf;
    // The sign is dropped on conversion: -12 gives a pixel height of 12.
    lf.height = -12;
    lf.escapement = 900;
    lf.weight = 700;
    lf.italic = 1;
    lf.strikeOut = 1;
    lf.face = u"Microsoft Sans Serif";
    Font f = FontFromLogFont(lf);
    EXPECT_EQ(f.m_pixelHeight, 12);
    EXPECT_EQ(f.m_escapement, 900);
    EXPECT_TRUE(f.m_bold);
    EXPECT_TRUE(f.m_italic);
    EXPECT_FALSE(f.m_underline);
    EXPECT_TRUE(f.m_strikeOut);
    EXPECT_EQ(f.m_face, u"Microsoft Sans Serif");

    lf.weight = 0; // the default weight is normal
    EXPECT_FALSE(FontFromLogFont(lf).m_bold);
}

TEST(FontFaces, CharacterFormatHonoursItsMask)
{
    CharFormat cf;
    // Only attributes named in the mask reach the Font, whatever the effects hold.
    cf.mask = CharFormat::MaskBold | CharFormat::MaskSize | CharFormat::MaskFace;
    cf.effects = CharFormat::EffectBold | CharFormat::EffectItalic; // italic outside the mask
    cf.heightTwips = 187;                                            // 13 hundredths of an inch
    cf.face = u"Verdana";
    Font f = FontFromCharFormat(cf, 96);
    EXPECT_TRUE(f.m_bold);
    EXPECT_FALSE(f.m_italic);
    EXPECT_EQ(f.m_pixelHeight, 12); // 187 x 96 / 1440 = 12.47
    EXPECT_EQ(f.m_face, u"Verdana");
    EXPECT_EQ(cf.size, 92u);
}

} // namespace draw_font_faces_test
