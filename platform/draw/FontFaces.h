#pragma once
// Fonts by face name. The program's records and texts name Windows faces
// ("Microsoft Sans Serif", "MS Shell Dlg 2", ...); on this platform each
// maps to the family of a Debian font package that the set-up installs, so
// that text extents are the same on every machine. Beside it the two font
// descriptions that stored report fonts turn into: a logical font (heights
// in device pixels) and a plain character-format record (heights in twips)
// for the rich edit.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw/DC.h"

namespace plat {

// The family that stands for a face name: the table's family when the face
// (compared without regard to case) is in it, else the face itself.
std::u16string FamilyForFace(const std::u16string& face);

// The screen's font names, as a font list offers them: the faces the
// program names (each drawn by its family) and then the installed families
// not among them, in the order the system lists them, without repeats.
std::vector<std::u16string> ScreenFontNames();

// The "Symbol" face writes Latin letters as Greek ones ("a" alpha, "b" beta,
// "q" theta, "w" omega, "D" Delta ...) in the family that stands for it;
// TextForFace gives what a face shows of a text.
bool IsSymbolFace(const std::u16string& face);
std::u16string TextForFace(const std::u16string& face, const std::u16string& text);

// A logical font: a negative height is the character height in pixels, a
// positive one the cell height; weight 0 is the default (normal) weight,
// 700 bold; escapement and orientation in tenths of a degree.
struct LogFont {
    int32_t height = 0;
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    std::u16string face; // at most 32 characters

    bool operator==(const LogFont&) const = default;
};

// The drawing font of a logical font.
Font FontFromLogFont(const LogFont& logFont);

// A plain character format of the rich edit: which members are valid
// (mask), the effects, the height in twips, the colour and the face.
struct CharFormat {
    static constexpr uint32_t MaskBold = 0x00000001, MaskItalic = 0x00000002, MaskUnderline = 0x00000004,
                              MaskStrikeOut = 0x00000008, MaskProtected = 0x00000010, MaskSize = 0x80000000,
                              MaskColor = 0x40000000, MaskFace = 0x20000000;
    static constexpr uint32_t EffectBold = 0x00000001, EffectItalic = 0x00000002, EffectUnderline = 0x00000004,
                              EffectStrikeOut = 0x00000008, EffectProtected = 0x00000010,
                              EffectAutoColor = 0x40000000;
    // The size of the record the rich edit expects.
    static constexpr uint32_t RecordSize = 92;

    uint32_t size = RecordSize;
    uint32_t mask = 0;
    uint32_t effects = 0;
    int32_t heightTwips = 0;
    Color color = 0;
    std::u16string face; // at most 32 characters

    bool operator==(const CharFormat&) const = default;
};

// The drawing font of a character format on a device of dpiY pixels per
// inch (members outside the mask keep the defaults of Font).
Font FontFromCharFormat(const CharFormat& format, int dpiY);

} // namespace plat
