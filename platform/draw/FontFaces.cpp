/*
 * Turns the font names and font descriptions found in stored data into what this platform can
 * draw. One table, kFaces, serves both the lookup of a face's family and the head of the font
 * list, so a face added there appears in both. Symbol text needs two steps: FamilyForFace picks
 * the family and TextForFace swaps the letters. The two converters start from a default Font and
 * overwrite what their source supplies.
 */
#include "platform/draw/FontFaces.h"

#include <QFontDatabase>
#include <QString>

#include <set>

#include "platform/detail/QtConv.h"

namespace plat {

namespace {

struct FaceFamily {
    const char16_t* face;
    const char16_t* family;
};

// Every face the program names, and the family that draws it. DejaVu comes
// from fonts-dejavu-core.
constexpr FaceFamily kFaces[] = {
    {u"Microsoft Sans Serif", u"DejaVu Sans"},  // report items
    {u"MS Sans Serif", u"DejaVu Sans"},         // report tab control
    {u"MS Shell Dlg 2", u"DejaVu Sans"},        // the dialog font
    {u"MS Shell Dlg", u"DejaVu Sans"},
    {u"Verdana", u"DejaVu Sans"},               // rich edit default
    {u"Arial", u"DejaVu Sans"},
    {u"Arial Black", u"DejaVu Sans"},           // plot texts; its weight 900 draws bold
    {u"Symbol", u"DejaVu Sans"},                // Greek letters, see TextForFace
    {u"Tahoma", u"DejaVu Sans"},
    {u"Sans Serif", u"DejaVu Sans"},
    {u"Times New Roman", u"DejaVu Serif"},
    {u"Courier New", u"DejaVu Sans Mono"},
};

// The Greek letter the "Symbol" face draws for each Latin letter A..Z, a..z.
constexpr char16_t kGreekUpper[] = u"\u0391\u0392\u03A7\u0394\u0395\u03A6\u0393\u0397\u0399\u03D1\u039A\u039B\u039C"
                                   u"\u039D\u039F\u03A0\u0398\u03A1\u03A3\u03A4\u03A5\u03C2\u03A9\u039E\u03A8\u0396";
// Both tables are indexed by the distance from the first Latin letter, so their order must follow
// the Latin alphabet, not the Greek: "q" is entry 16, theta.
constexpr char16_t kGreekLower[] = u"\u03B1\u03B2\u03C7\u03B4\u03B5\u03C6\u03B3\u03B7\u03B9\u03D5\u03BA\u03BB\u03BC"
                                   u"\u03BD\u03BF\u03C0\u03B8\u03C1\u03C3\u03C4\u03C5\u03D6\u03C9\u03BE\u03C8\u03B6";

} // namespace

bool IsSymbolFace(const std::u16string& face)
{
    return detail::Q(face).compare(QStringLiteral("Symbol"), Qt::CaseInsensitive) == 0;
}

std::u16string TextForFace(const std::u16string& face, const std::u16string& text)
{
    if (!IsSymbolFace(face))
        return text;
    // Letters are swapped one code unit for one, so the length and all positions stay the same;
    // digits, spaces and punctuation pass unchanged.
    std::u16string out = text;
    for (char16_t& c : out) {
        if (c >= u'A' && c <= u'Z')
            c = kGreekUpper[c - u'A'];
        else if (c >= u'a' && c <= u'z')
            c = kGreekLower[c - u'a'];
    }
    return out;
}

std::u16string FamilyForFace(const std::u16string& face)
{
    QString q = detail::Q(face);
    for (const FaceFamily& entry : kFaces)
        if (q.compare(QString::fromUtf16(entry.face), Qt::CaseInsensitive) == 0)
            return entry.family;
    return face;
}

Font FontFromLogFont(const LogFont& logFont)
{
    Font f;
    f.m_face = logFont.face.substr(0, 32);
    // Height 0 asks for no particular size, so the default size of Font stays in force.
    if (logFont.height != 0)
        f.m_pixelHeight = logFont.height < 0 ? -logFont.height : logFont.height;
    // Font knows only bold or not: weights 700 and 900 turn bold, 0 and 400 do not.
    f.m_bold = logFont.weight >= 600;
    f.m_italic = logFont.italic != 0;
    f.m_underline = logFont.underline != 0;
    f.m_strikeOut = logFont.strikeOut != 0;
    f.m_escapement = logFont.escapement;
    return f;
}

Font FontFromCharFormat(const CharFormat& format, int dpiY)
{
    Font f;
    if ((format.mask & CharFormat::MaskFace) && !format.face.empty())
        f.m_face = format.face.substr(0, 32);
    // Twips are 1440 to the inch, and adding 720 rounds to the nearest pixel: 160 twips at 96 dpi
    // give 16080 / 1440 = 11. The 64-bit product keeps large heights from overflowing.
    if ((format.mask & CharFormat::MaskSize) && format.heightTwips > 0)
        f.m_pixelHeight = static_cast<int>((static_cast<int64_t>(format.heightTwips) * dpiY + 720) / 1440);
    // An effect counts only when its mask bit declares it valid; an effect bit alone is ignored.
    auto on = [&](uint32_t maskBit, uint32_t effectBit) {
        return (format.mask & maskBit) != 0 && (format.effects & effectBit) != 0;
    };
    f.m_bold = on(CharFormat::MaskBold, CharFormat::EffectBold);
    f.m_italic = on(CharFormat::MaskItalic, CharFormat::EffectItalic);
    f.m_underline = on(CharFormat::MaskUnderline, CharFormat::EffectUnderline);
    f.m_strikeOut = on(CharFormat::MaskStrikeOut, CharFormat::EffectStrikeOut);
    return f;
}

std::vector<std::u16string> ScreenFontNames()
{
    std::vector<std::u16string> names;
    std::set<QString> seen;
    auto add = [&](const QString& name) {
        // Names are compared case-folded but listed as first spelled. The table goes in first, so
        // its spelling wins over that of an installed family.
        if (!name.isEmpty() && seen.insert(name.toCaseFolded()).second)
            names.push_back(detail::U(name));
    };
    for (const FaceFamily& f : kFaces)
        add(QString::fromUtf16(f.face));
    for (const QString& family : QFontDatabase::families())
        add(family);
    return names;
}

} // namespace plat
