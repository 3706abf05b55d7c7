#include "platform/draw/FontFaces.h"

#include <QString>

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
    {u"Tahoma", u"DejaVu Sans"},
    {u"Sans Serif", u"DejaVu Sans"},
    {u"Times New Roman", u"DejaVu Serif"},
    {u"Courier New", u"DejaVu Sans Mono"},
};

} // namespace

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
    if (logFont.height != 0)
        f.m_pixelHeight = logFont.height < 0 ? -logFont.height : logFont.height;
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
    if ((format.mask & CharFormat::MaskSize) && format.heightTwips > 0)
        f.m_pixelHeight = static_cast<int>((static_cast<int64_t>(format.heightTwips) * dpiY + 720) / 1440);
    auto on = [&](uint32_t maskBit, uint32_t effectBit) {
        return (format.mask & maskBit) != 0 && (format.effects & effectBit) != 0;
    };
    f.m_bold = on(CharFormat::MaskBold, CharFormat::EffectBold);
    f.m_italic = on(CharFormat::MaskItalic, CharFormat::EffectItalic);
    f.m_underline = on(CharFormat::MaskUnderline, CharFormat::EffectUnderline);
    f.m_strikeOut = on(CharFormat::MaskStrikeOut, CharFormat::EffectStrikeOut);
    return f;
}

} // namespace plat
