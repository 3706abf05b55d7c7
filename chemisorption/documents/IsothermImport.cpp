// Import of isotherm points from text (a "*.TXT" file or the clipboard)
// into the first and the repeat isotherm of the collected data.

#include <algorithm>
#include <fstream>
#include <locale>
#include <sstream>

#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/documents/CollectedData.h"
#include "files/CFileSelector.h"
#include "files/CFileSubsystem.h"
#include "files/FileSelectorSettings.h"
#include "foundation/CUnitsType.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "platform/os/Text.h"
#include "reports/CReportTypeBase.h"
#include "platform/window/Clipboard.h"

namespace isotherm_import_cpp {
constexpr int kImpTextImportFailed = 13419;
constexpr int kImpTextTooManyPoints = 13420;
constexpr int kImpTextNoPoints = 13422;
constexpr int kImpTextFirstUnreadable = 13424;
constexpr int kImpTextRepeatUnreadable = 13425;
constexpr int kImpTextFormatFirst = 13429;
constexpr int kImpTextFormatSecond = 13439;
constexpr int kImpTextFormatThird = 13430;
constexpr int kImpTextFormatLines[] = {13431, 13432, 13433, 13434, 13435, 13436, 13437, 13438};
constexpr int kImpTextRetry = 13440;
constexpr int kImpTextNoClipboardText = 13441;
constexpr int kImpTextClipboardSource = 8128;
constexpr int kImpTextImportTitle = 1613;
constexpr int kImpSelectorKind = 1;
constexpr int32_t kImpSampleFolderKind = 1;
// Counted in bytes of the raw line, before it is widened.
constexpr size_t kImpLongestLine = 999;
// Also the limit given to the number reader, so a first isotherm that reaches 10000 pairs is
// refused as too long.
constexpr int kImpMostPoints = 10000;
// Stands for "no unit seen yet" until a line names one.
constexpr int16_t kImpNoUnit = 0x7FFF;

// The static lives inside the function, so it is built on first use and a setter may run before
// this file's own globals would be ready. While it is empty, ImportIsotherms opens the file
// dialog.
CollectedData::ImportFileChooser& TheFileChooser()
{
    static CollectedData::ImportFileChooser chooser;
    return chooser;
}

CollectedData::ImportTextSource& TheClipboardSource()
{
    static CollectedData::ImportTextSource source;
    return source;
}

// Checks lead and continuation bytes and rebuilds each code point to test its range. The bytes C3
// A9 give 3 << 6 | 0x29 = 0xE9 and pass. A lone B3, the superscript three of Windows-1252, fits no
// lead pattern and fails, which sends such a line to the other decoding. Empty text is valid.
bool IsValidUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t more = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            more = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte sits at i + more, so that index must lie inside the text; a
        // sequence cut off at the end is invalid.
        if (i + more >= text.size())
            return false;
        for (size_t k = 1; k <= more; ++k) {
            const auto d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point.
        if ((more == 1 && cp < 0x80) || (more == 2 && cp < 0x800) || (more == 3 && cp < 0x10000) ||
            (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return false;
        i += more + 1;
    }
    return true;
}

// A line of the text as wide text: UTF-8 when it is valid UTF-8, else
// Windows-1252.
std::u16string Widen(std::string_view line)
{
    // The choice is made line by line, so one odd line does not change how the others are decoded.
    return IsValidUtf8(line) ? plat::Utf8ToUtf16(line) : plat::Cp1252ToUtf16(line);
}

// Reads one line (up to a line feed, which is consumed but not kept);
// `after` is the stream position just after it. False at the end of the
// text and for a line longer than the longest one read.
bool ReadLine(std::istream& in, std::string& line, std::streamoff& after, bool& tooLong)
{
    // An overlong line still returns true: it is cut to 999 bytes and marked by tooLong, and the
    // caller has to test that flag.
    tooLong = false;
    const std::streamoff start = in.tellg();
    if (start < 0 || !std::getline(in, line))
        return false;
    const bool ended = !in.eof();
    // Computed from the byte count, before the line is cut. A line of 5 bytes starting at 10 ends
    // at 16 with its line feed, or at 15 when the text ends without one.
    after = start + std::streamoff(line.size()) + (ended ? 1 : 0);
    if (line.size() > kImpLongestLine) {
        line.resize(kImpLongestLine);
        tooLong = true;
    }
    return true;
}

bool Contains(const std::u16string& text, std::u16string_view word) { return text.find(word) != std::u16string::npos; }
} // namespace isotherm_import_cpp
using namespace isotherm_import_cpp;

void CollectedData::SetImportFileChooser(ImportFileChooser chooser) { TheFileChooser() = std::move(chooser); }
void CollectedData::SetImportClipboardSource(ImportTextSource source) { TheClipboardSource() = std::move(source); }

// Finds the line that heads the first isotherm and, if there is one, the line that heads the
// repeat. firstStart and firstEnd bound the text between them; secondStart is written only when a
// second header turns up, so the caller must preset it. On success the stream stands at
// firstStart. False means no header, or two headers with different units.
bool CollectedData::FindIsothermHeaders(std::istream& in, int16_t& pressureUnit, int16_t& quantityUnit,
                                        std::streamoff& firstStart, std::streamoff& firstEnd,
                                        std::streamoff& secondStart)
{
    if (in.tellg() < 0)
        return false;
    pressureUnit = kImpNoUnit;
    quantityUnit = kImpNoUnit;
    int16_t headerPressure = kImpNoUnit, headerQuantity = kImpNoUnit;
    bool found = false;
    std::string narrow;
    std::streamoff after = 0;
    bool tooLong = false;
    while (ReadLine(in, narrow, after, tooLong) && !tooLong) {
        if (narrow.empty())
            continue;
        // Lower case here lets the unit names below be matched in any spelling of capitals.
        const std::u16string line = plat::ToLower(Widen(narrow));
        // The unit codes follow the last line that names a unit.
        int pressures = 0, quantities = 0;
        // The tests are independent and not a chain, so that a line naming several units is
        // counted as such and fails the header test.
        if (Contains(line, u"mmhg")) {
            pressureUnit = 34;
            ++pressures;
        }
        if (Contains(line, u"kpa")) {
            pressureUnit = 32;
            ++pressures;
        }
        if (Contains(line, u"mbar")) {
            pressureUnit = 33;
            ++pressures;
        }
        if (Contains(line, u"mmol/g")) {
            quantityUnit = 26;
            ++quantities;
        }
        if (Contains(line, u"umol/g") || Contains(line, u"\u00B5mol/g")) {
            quantityUnit = 28;
            ++quantities;
        }
        if ((Contains(line, u"cm\u00B3/g") || Contains(line, u"cm3/g")) && Contains(line, u"stp")) {
            quantityUnit = 8;
            ++quantities;
        }
        // A header names exactly one pressure unit and one quantity unit. A line with "Pressure
        // (mmHg)" and "Quantity (mmol/g)" gives codes 34 and 26; a line naming both kPa and mbar
        // counts two pressures and is no header.
        const bool header = pressures == 1 && quantities == 1;
        if (!found) {
            if (header) {
                found = true;
                headerPressure = pressureUnit;
                headerQuantity = quantityUnit;
                firstStart = firstEnd = after;
            }
            continue;
        }
        if (!header) {
            // Lines after the first header push the end of its block forward, so that it stops
            // just before a second header.
            firstEnd = std::max(firstEnd, after);
            continue;
        }
        if (pressureUnit != headerPressure || quantityUnit != headerQuantity)
            return false;
        secondStart = after;
        break;
    }
    if (!found)
        return false;
    // The search may have run to the end of the text, which leaves the stream failed; without
    // clearing it first the seek would not work.
    in.clear();
    in.seekg(firstStart);
    return true;
}

// Reads the whole text before touching the tables, so a refused import leaves the old points in
// place. Returns 0 on success, 3 for missing or unfit headers, 5 or 6 when the first or the repeat
// numbers cannot be read, 4 for no points and 1 for too many.
int16_t CollectedData::ParseIsothermText(std::istream& in)
{
    int16_t pressureUnit = kImpNoUnit, quantityUnit = kImpNoUnit;
    std::streamoff firstStart = 0, firstEnd = 0, secondStart = -1;
    if (!FindIsothermHeaders(in, pressureUnit, quantityUnit, firstStart, firstEnd, secondStart))
        return 3;
    // secondStart is still -1 when no second header was found, which is below any firstEnd.
    const bool repeat = secondStart >= firstEnd;
    std::vector<double> firstP, firstQ, repeatP, repeatQ;
    if (!CReportTypeBase::ReadNumberPairs(in, firstP, firstQ, kImpMostPoints, firstEnd))
        return 5;
    if (repeat && !CReportTypeBase::ReadNumberPairs(in, repeatP, repeatQ, kImpMostPoints, -1))
        return 6;
    if (firstP.empty())
        return 4;
    if (int(firstP.size()) >= kImpMostPoints)
        return 1;
    const double freeSpace = m_freeSpace.GetFirstValue().GetValue();
    // The reduction takes a mass of 0 as 1 g: the doses are stored the same
    // way, so that reducing the imported points gives their quantities back.
    double mass = m_info ? m_info->GetSampleMass().mass.GetValue() : 0.0;
    if (mass == 0)
        mass = 1;
    // Replaces the contents of a table. The units are converted first, because the dose is worked
    // out from the internal values.
    auto fill = [&](CChemStatPressureTable& table, const std::vector<double>& p, const std::vector<double>& q) {
        table.RemoveAll();
        for (size_t i = 0; i < p.size(); ++i) {
            const double pressure = GasPressure_T::Instance().ToInternal(p[i], pressureUnit);
            const double quantity = GasAmountAdsorbed_T::Instance().ToInternal(q[i], quantityUnit);
            // The dose is the gas filling the free space plus the gas taken up by the whole
            // sample. A pressure of 380, a free space of 20, a mass of 0.5 and a quantity of 10
            // give 0.5 * 20 + 0.5 * 10 = 15.
            const double dosed = pressure / 760.0 * freeSpace + mass * quantity;
            table.Append(CPressureData(pressure, 0, quantity, dosed, 0));
        }
    };
    fill(m_first, firstP, firstQ);
    // Without a second header these lists are empty, so an earlier repeat isotherm is removed and
    // does not stay beside the new first one.
    fill(m_repeat, repeatP, repeatQ);
    Changed();
    return 0;
}

// Texts for the codes of ParseIsothermText, plus 2, which ImportIsotherms sets when the clipboard
// holds no text. Codes 3 to 6 end with the retry text; 1 and 2 do not. Other codes give an empty
// string.
CStr CollectedData::DescribeImportError(int code)
{
    const std::u16string retry = u"\n\n" + CStr(kImpTextRetry).Text();
    switch (code) {
    case 1: return CStr((wformat(CStr(kImpTextTooManyPoints)) % kImpMostPoints).str());
    case 2: return CStr(kImpTextNoClipboardText);
    case 3: {
        std::u16string text = u"\n" + CStr(kImpTextFormatFirst).Text() + u"\n" + CStr(kImpTextFormatSecond).Text() + u"\n" +
                              CStr(kImpTextFormatThird).Text() + u"\n\n";
        bool first = true;
        for (int id : kImpTextFormatLines) {
            if (!first)
                text += u"\n";
            text += CStr(id).Text();
            first = false;
        }
        return CStr(text + retry);
    }
    case 4: return CStr(CStr(kImpTextNoPoints).Text() + retry);
    case 5: return CStr(CStr(kImpTextFirstUnreadable).Text() + retry);
    case 6: return CStr(CStr(kImpTextRepeatUnreadable).Text() + retry);
    default: return CStr();
    }
}

namespace isotherm_import_cpp {
bool ChooseTextFile(CFileSpec& chosen)
{
    FileSelectorSettings settings = GetFileSelectorSettings(kImpSelectorKind);
    settings.LoadTitle(kImpTextImportTitle);
    settings.SetFileMask(CStr(u"*.TXT"));
    settings.SetMultiSelect(false);
    settings.SetMustExist(true);
    CFileSubsystem* files = CFileSubsystem::Get();
    CStr folder = files ? files->GetDirectoryForDocKind(kImpSampleFolderKind) : CStr();
    // The mask is appended to the folder, so a missing slash would merge it with the folder's
    // name. An unknown folder stays empty and leaves the bare mask.
    if (!folder.IsEmpty() && folder.Text().back() != u'/')
        folder = folder + CStr(u"/");
    CFileSelector selector(settings, folder + CStr(u"*.TXT"), nullptr, 0);
    if (!selector.Run() || selector.IsCancelled())
        return false;
    const CStr& file = selector.GetFirstSelectedFile();
    if (file.IsEmpty())
        return false;
    chosen = CFileSpec(file);
    return true;
}

// Passes the text on as UTF-8, so that the parser, which works on bytes, takes clipboard and file
// alike. False when there is no text.
bool ReadClipboardText(std::string& text)
{
    const std::u16string wide = plat::GetClipboardText();
    if (wide.empty())
        return false;
    text = plat::Utf16ToUtf8(wide);
    return true;
}
} // namespace isotherm_import_cpp

// Takes the text from the clipboard or a chosen file and parses it. A failure is told only by the
// message shown here: the result is 1 for success, failure and a cancelled choice alike.
int CollectedData::ImportIsotherms(bool fromClipboard)
{
    int16_t code = 0;
    CStr source;
    if (fromClipboard) {
        std::string text;
        // A source that was set replaces the real clipboard completely.
        const bool held = TheClipboardSource() ? TheClipboardSource()(text) : ReadClipboardText(text);
        if (held) {
            std::istringstream in(text, std::ios::binary);
            code = ParseIsothermText(in);
        } else {
            code = 2;
        }
        source = CStr(kImpTextClipboardSource);
    } else {
        CFileSpec chosen;
        const bool picked = TheFileChooser() ? TheFileChooser()(chosen) : ChooseTextFile(chosen);
        if (!picked)
            return 1;
        // Binary mode keeps the stream positions equal to the bytes counted in ReadLine, which
        // would not hold if line ends were translated.
        std::ifstream file(chosen.GetFullPath().ToUtf8(), std::ios::binary);
        std::istringstream empty(std::string(), std::ios::binary);
        // A file that cannot be opened is parsed as empty text, has no header and so ends with
        // code 3.
        code = file.is_open() ? ParseIsothermText(file) : ParseIsothermText(empty);
        source = chosen.GetFullPath();
    }
    if (code != 0)
        CUserMessage().Error(CStr(CStr(kImpTextImportFailed).Text() + source.Text() + u"\n\n" +
                                  DescribeImportError(code).Text()));
    return 1;
}
