#pragma once
// Rich text as plain values, and its stored form: a small RTF subset.
// The reader understands fonts (\fonttbl, \f), sizes (\fs), bold, italic,
// underline, strike-out, colours (\colortbl, \cf), paragraph alignment
// (\ql \qc \qr \qj), paragraphs (\par), line breaks, \'hh (Windows-1252),
// \uN with its fallback (\ucN) and the escaped characters; every other
// control word is skipped, as are ignorable destinations ({\*...}) and the
// groups that carry no text (info, stylesheet, pict, ...). Input comes from
// report files: malformed or deeply nested text never fails, it only loses
// what cannot be understood.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw/DC.h"

namespace plat {

struct RichRun {
    std::u16string text;
    std::u16string face;            // empty: the document's default face
    int32_t heightTwips = 0;        // 0: the default size
    bool bold = false, italic = false, underline = false, strikeOut = false;
    bool autoColor = true;          // when set, colour is not used
    Color color = 0;

    bool SameFormat(const RichRun& o) const
    {
        return face == o.face && heightTwips == o.heightTwips && bold == o.bold && italic == o.italic &&
               underline == o.underline && strikeOut == o.strikeOut && autoColor == o.autoColor &&
               (autoColor || color == o.color);
    }
    bool operator==(const RichRun& o) const { return text == o.text && SameFormat(o); }
};

// Paragraph alignment: the rich edit's values.
enum class ParaAlign : int { Left = 1, Right = 2, Center = 3, Justify = 4 };

struct RichParagraph {
    ParaAlign align = ParaAlign::Left;
    std::vector<RichRun> runs;
    bool operator==(const RichParagraph&) const = default;
};

struct RichText {
    std::vector<RichParagraph> paragraphs; // at least one after reading

    // Joins neighbouring runs of one format and drops empty runs (the form
    // in which two texts are compared).
    void Normalize();
    std::u16string PlainText(const std::u16string& paragraphBreak = u"\n") const;
    bool operator==(const RichText&) const = default;
};

// Reads the RTF subset; answers false (with whatever was read) when the
// text does not start like RTF ("{\rtf").
bool ReadRtf(const std::string& rtf, RichText& out);
// Writes the text as RTF (ASCII only: other characters as \uN?).
std::string WriteRtf(const RichText& text);

} // namespace plat
