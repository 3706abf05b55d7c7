// Session files: the table and plot blocks, reading a whole session into a
// staging copy before anything is applied, and the File menu's Open, Save
// and Close.
#include "calculator/program/SessionFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "calculator/plots/GraphForm.h"
#include "calculator/plots/Graphics.h"
#include "calculator/shell/CalcFile.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/MainCaption.h"
#include "calculator/shell/MainWindowPlacement.h"
#include "calculator/shell/MenuIds.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/Preferences.h"
#include "calculator/program/Session.h"
#include "calculator/shell/State.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/tables/TableModel.h"
#include "platform/os/Files.h"
#include "platform/os/Text.h"
#include "platform/app/Application.h"
#include "platform/text/NumberText.h"
#include "platform/os/SizeText.h"

namespace praxol {

PropertyGrid* MakeTableWindow(int16_t slot);  // tables/TableModel.cpp

namespace GeneralCode {

namespace session_file {

constexpr int kTwips = 15;          // twips per pixel of window places
constexpr int kCascadeTwips = 320;  // non-normal windows of one read, one below the other
// Character 191 of the file's code page (the texts are UTF-8 here).
const std::string kMark191 = "\u00BF";

std::string U8(const std::u16string& s) { return plat::Utf16ToUtf8(s); }

void Zeros(CalcFileWriter& out, int count, const char* gap)
{
    std::string text;
    for (int k = 0; k < count; ++k)
        text += (k == 0 ? " " : gap) + std::string("0");
    out.PrintText(text);
}

void Place(const plat::MdiChild* w, float& left, float& top, float& height, float& width, int16_t& state)
{
    left = top = 0;
    height = 3315;
    width = 7380;
    state = 0;
    if (!w || !w->IsCreated())
        return;
    const plat::Rect r = w->GetRect();
    left = static_cast<float>(r.left * kTwips);
    top = static_cast<float>(r.top * kTwips);
    height = static_cast<float>(r.Height() * kTwips);
    width = static_cast<float>(r.Width() * kTwips);
    state = w->IsMinimized() ? 1 : w->IsMaximized() ? 2 : 0;
}

std::string WindowCaption(const plat::MdiChild* w, int tag)
{
    if (w && w->IsCreated())
        return U8(w->Caption());
    for (const WindowListEntry& e : WindowList)
        if (e.tag == tag)
            return e.caption;
    return {};
}

// ---------------------------------------------------------------- writing

void WriteLabel(CalcFileWriter& out, const SessionLabel& l)
{
    out.PrintText(l.tag);
    out.EndLine();
    out.PrintText(EncodeLineBreaks(l.caption));
    out.EndLine();
    out.PrintInt(1);
    out.EndLine();
    for (int64_t v : {int64_t{l.backStyle}, int64_t{l.bold}, int64_t{l.italic}, int64_t{l.underline},
                      static_cast<int64_t>(std::lround(l.fontSize)), int64_t{l.backColor}}) {
        out.PrintInt(v);
        out.NextZone();
    }
    out.PrintInt(l.foreColor);
    out.EndLine();
    out.PrintText(l.fontName);
    out.EndLine();
}

int32_t ColorValue(plat::Color c) { return static_cast<int32_t>(c & 0xFFFFFF); }

SessionLabel FromControl(const PlotTextLabel& label)
{
    SessionLabel l;
    l.tag = label.tag;
    if (const plat::SurfaceLabel* c = label.control.get()) {
        l.caption = U8(c->Caption());
        const plat::Font& f = c->LabelFont();
        l.backStyle = c->IsOpaque() ? 1 : 0;
        l.bold = f.m_bold;
        l.italic = f.m_italic;
        l.underline = f.m_underline;
        l.fontSize = f.m_points;
        l.backColor = ColorValue(c->BackColor());
        l.foreColor = ColorValue(c->ForeColor());
        l.fontName = U8(f.m_face);
    }
    return l;
}

// ---------------------------------------------------------------- reading

// Reads a number that must be there: a missing one damages the file.
template <typename T>
bool Need(CalcFileReader& in, T& v, const char* what)
{
    if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>) {
        double d = 0;
        if (!in.ReadNumber(d)) {
            in.MarkDamaged(std::string("no ") + what);
            return false;
        }
        v = static_cast<T>(d);
        if constexpr (std::is_same_v<T, float>)
            if (!std::isfinite(v)) {
                in.MarkDamaged(std::string("a ") + what + " out of range");
                return false;
            }
    } else {
        if (!in.ReadInt(v)) {
            in.MarkDamaged(std::string("no ") + what);
            return false;
        }
    }
    return true;
}

bool NeedLine(CalcFileReader& in, std::string& line, const char* what)
{
    if (!in.ReadLine(line)) {
        in.MarkDamaged(std::string("no ") + what);
        return false;
    }
    return true;
}

bool NeedText(CalcFileReader& in, std::string& text, const char* what)
{
    if (!in.ReadText(text)) {
        in.MarkDamaged(std::string("no ") + what);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- numbers of cells and points
//
// A table cell or plot point shows its number as the user's locale writes
// it; the file keeps it with the full stop and without digit grouping, and
// the reader shows it in its own locale again. Blanks around the number and
// the saturation mark of a filled column ("l" or "v" after the number) stay
// as they are. Files of earlier versions hold the number as the writer's
// locale showed it; that writer never grouped digits, so a comma in such a
// number is its decimal sign.

struct NumberParts {
    std::string before, number, mark, after;
};

NumberParts SplitNumber(std::string_view text, bool marks)
{
    NumberParts p;
    const size_t b = text.find_first_not_of(" \t");
    if (b == std::string_view::npos) {
        p.before = std::string(text);
        return p;
    }
    const size_t e = text.find_last_not_of(" \t") + 1;
    p.before = std::string(text.substr(0, b));
    p.after = std::string(text.substr(e));
    p.number = std::string(text.substr(b, e - b));
    if (marks && p.number.size() > 1 && (p.number.back() == 'l' || p.number.back() == 'v')) {
        p.mark = p.number.substr(p.number.size() - 1);
        p.number.pop_back();
    }
    return p;
}

// Whether the text is one number written with `decimal` as its decimal sign
// and no grouping.
bool FileNumberIn(std::string_view text, char16_t decimal)
{
    double v = 0;
    return !text.empty() && plat::ParseLocaleNumber(plat::Utf8ToUtf16(text), plat::NumberFormat{decimal, u'\0'}, v) &&
           std::isfinite(v);
}

// The file's text of a cell: a number as the user's locale shows it (with a
// saturation mark when `marks`) in the file's form; any other text as it is.
std::string StoredNumberText(const std::string& shown, bool marks)
{
    NumberParts p = SplitNumber(shown, marks);
    if (p.number.empty() || !Library::IsNumber(p.number))
        return shown;
    const std::string plain = FlipCommas ? Library::SwapSeparators(p.number) : p.number;
    const plat::NumberFormat f = plat::UserNumberFormat();
    std::string file;
    for (const char16_t c : plat::Utf8ToUtf16(plain)) {
        if (c == f.decimal)
            file += '.';
        else if (c == f.group || c == u'\u00A0' || c == u'\u202F')
            continue;
        else if (c < 0x80)
            file += static_cast<char>(c);
        else
            return shown;  // (no number holds any other character)
    }
    if (!FileNumberIn(file, u'.'))
        return shown;
    return p.before + file + p.mark + p.after;
}

// How a number of the file is written: with the full stop, with the comma
// of an earlier version's writer, or not a number.
enum class FileForm { None, Stop, Comma };

FileForm FormOf(std::string_view stored, bool marks)
{
    const NumberParts p = SplitNumber(stored, marks);
    if (FileNumberIn(p.number, u'.'))
        return FileForm::Stop;
    if (FileNumberIn(p.number, u','))
        return FileForm::Comma;
    return FileForm::None;
}

// The text a cell of the file shows in the user's locale: a number of the
// file's form (or, with `commas`, one with a decimal comma) as the locale
// writes it; any other text as it is.
std::string ShownNumberText(const std::string& stored, bool marks, bool commas)
{
    const FileForm form = FormOf(stored, marks);
    if (form == FileForm::None || (form == FileForm::Comma && !commas))
        return stored;
    NumberParts p = SplitNumber(stored, marks);
    const std::string decimal = plat::Utf16ToUtf8(std::u16string(1, plat::UserNumberFormat().decimal));
    std::string shown;
    for (const char c : p.number)
        shown += c == '.' || c == ',' ? decimal : std::string(1, c);
    if (FlipCommas)
        shown = Library::SwapSeparators(shown);
    return p.before + shown + p.mark + p.after;
}

// Grids larger than what is left of the file cannot be in it: every cell
// takes at least `perCell` bytes.
bool Fits(CalcFileReader& in, int64_t rows, int64_t cols, int64_t perCell, const char* what)
{
    if (rows < 0 || cols < 0 || rows * cols * perCell > static_cast<int64_t>(in.Remaining()) + perCell) {
        in.MarkDamaged(std::string("a ") + what + " larger than the file");
        return false;
    }
    return true;
}

bool ReadLabel(CalcFileReader& in, SessionLabel& l)
{
    std::string caption, constant;
    if (!NeedLine(in, l.tag, "label tag") || !NeedLine(in, caption, "label caption") ||
        !NeedLine(in, constant, "label line"))
        return false;
    l.caption = DecodeLineBreaks(caption);
    double back = 0, bold = 0, italic = 0, underline = 0, size = 0, backColor = 0, foreColor = 0;
    for (double* v : {&back, &bold, &italic, &underline, &size, &backColor, &foreColor})
        if (!Need(in, *v, "label style"))
            return false;
    l.backStyle = static_cast<int16_t>(std::clamp(std::round(back), -1.0, 1.0));
    l.bold = bold != 0;
    l.italic = italic != 0;
    l.underline = underline != 0;
    l.fontSize = size >= 1 && size <= 100 ? std::round(size) : 8;
    l.backColor = static_cast<int32_t>(std::clamp(std::round(backColor), 0.0, 16777215.0));
    l.foreColor = static_cast<int32_t>(std::clamp(std::round(foreColor), 0.0, 16777215.0));
    return NeedLine(in, l.fontName, "label font");
}

bool ReadLabels(CalcFileReader& in, std::vector<SessionLabel>& labels)
{
    int32_t count = 0;
    if (!Need(in, count, "label count"))
        return false;
    // Five lines a label, at least eight bytes.
    if (count < 0 || count > 10000 || !Fits(in, count, 1, 8, "label list"))
        return in.MarkDamaged("a label count out of range"), false;
    labels.resize(static_cast<size_t>(count));
    for (SessionLabel& l : labels)
        if (!ReadLabel(in, l))
            return false;
    return true;
}

// A table's substance text as a session keeps it. Files written while the
// whole status line was stored there hold "Current Fluid: <name>    ..."
// (grown with every window switch): the name is taken from it; any text is
// cut to a sane length.
std::string KeptSubstanceText(std::string text)
{
    for (const char* prefix : {"Current Fluid: ", "Components: "})
        if (text.rfind(prefix, 0) == 0) {
            text.erase(0, std::char_traits<char>::length(prefix));
            text = text.substr(0, std::min(text.find("  "), text.find(" (")));
            break;
        }
    constexpr size_t kKeptChars = 256;
    size_t chars = 0, at = 0;
    for (; at < text.size(); ++at)
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && ++chars > kKeptChars)
            break;
    return text.substr(0, at);
}

bool ReadTableRecord(CalcFileReader& in, const std::string& version, SessionTable& t)
{
    // The substance text is the whole line (a quoted one from an older file
    // loses its quotes).
    if (version != "7.0a") {
        if (!NeedLine(in, t.substanceText, "substance text"))
            return false;
        std::string& text = t.substanceText;
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
            text = text.substr(1, text.size() - 2);
        text = KeptSubstanceText(text);
    }
    if (!Need(in, t.left, "window place") || !Need(in, t.top, "window place") || !Need(in, t.height, "window place") ||
        !Need(in, t.width, "window place") || !Need(in, t.state, "window state") || !Need(in, t.rows, "row count") ||
        !Need(in, t.cols, "column count"))
        return false;
    for (int k = 1; k <= 5; ++k)
        if (!Need(in, t.setup[k], "table set-up"))
            return false;
    if (!Need(in, t.referenceTarget, "reference target") || !Need(in, t.exergyReference, "exergy option") ||
        !Need(in, t.exergyDefinition, "exergy definition") || !Need(in, t.aga8, "AGA8 flag"))
        return false;
    std::string rest;
    if (!NeedLine(in, rest, "table line"))
        return false;
    if (t.rows < 1 || t.cols < 1 || t.cols > MaxPropertyCodes + 1)
        return in.MarkDamaged("a grid size out of range"), false;
    for (double& v : t.reference)
        if (!Need(in, v, "reference value"))
            return false;
    if (!Need(in, t.componentCount, "component count"))
        return false;
    if (t.componentCount < 1 || t.componentCount > MaxComponents)
        return in.MarkDamaged("a component count outside 1 to 20"), false;
    if (!NeedLine(in, t.fileList, "file list") || !NeedLine(in, t.referenceCode, "reference code"))
        return false;
    if (t.referenceCode == "   " && !NeedText(in, t.referenceCode, "reference code"))
        return false;
    t.fractions.resize(static_cast<size_t>(t.componentCount));
    for (double& x : t.fractions)
        if (!Need(in, x, "mole fraction"))
            return false;
    int32_t properties = 0;
    if (!Need(in, properties, "property count"))
        return false;
    if (properties < 0 || properties > MaxPropertyCodes)
        return in.MarkDamaged("a property count out of range"), false;
    t.selection.resize(static_cast<size_t>(properties));
    for (int16_t& f : t.selection)
        if (!Need(in, f, "property flag"))
            return false;
    // Two quoted texts and three numbers a column; two quoted texts a cell.
    if (!Fits(in, 1, t.cols, 12, "heading line") || !Fits(in, t.rows - 1, t.cols, 6, "table"))
        return false;
    const auto cols = static_cast<size_t>(t.cols);
    t.heading.resize(cols);
    t.hiddenHeading.resize(cols);
    t.columnWidth.resize(cols);
    t.columnCode.resize(cols);
    t.columnPhase.resize(cols);
    for (size_t c = 0; c < cols; ++c)
        if (!NeedText(in, t.heading[c], "heading") || !NeedText(in, t.hiddenHeading[c], "heading") ||
            !Need(in, t.columnWidth[c], "column width") || !Need(in, t.columnCode[c], "column property") ||
            !Need(in, t.columnPhase[c], "column phase"))
            return false;
    t.cells.assign(static_cast<size_t>(t.rows - 1), std::vector<std::string>(cols));
    t.hidden.assign(static_cast<size_t>(t.rows - 1), std::vector<std::string>(cols));
    // The hidden twin of a value cell holds the value: a number, nothing, or
    // the very text of its cell (what was typed, pasted or read from a data
    // file). Values with a decimal comma tell a file of an earlier version
    // written in a comma locale: its cells are read with the comma too. (A
    // typed text tells nothing: it need not be a number at all.)
    std::vector<bool> comment(cols, false);
    for (size_t c = 1; c < cols; ++c)
        comment[c] = GeneralCode::IsCommentColumn(t.columnCode[c]) != 0;
    bool commas = false;
    for (size_t r = 0; r + 1 < static_cast<size_t>(t.rows); ++r)
        for (size_t c = 0; c < cols; ++c) {
            if (!NeedText(in, t.cells[r][c], "cell"))
                return false;
            const int line = in.Line();
            std::string& value = t.hidden[r][c];
            if (!NeedText(in, value, "cell"))
                return false;
            if (c == 0 || comment[c] || value.empty() || value == t.cells[r][c])
                continue;
            const FileForm form = FormOf(value, false);
            if (form == FileForm::None)
                return in.MarkDamaged("a cell value that is not a number", line), false;
            commas = commas || form == FileForm::Comma;
        }
    for (size_t r = 0; r + 1 < static_cast<size_t>(t.rows); ++r)
        for (size_t c = 0; c < cols; ++c) {
            if (comment[c])
                continue;
            std::string& value = t.hidden[r][c];
            const bool typed = value == t.cells[r][c];
            t.cells[r][c] = ShownNumberText(t.cells[r][c], c >= 1, commas);
            if (c >= 1)
                value = typed ? t.cells[r][c] : ShownNumberText(value, false, true);
        }
    return Need(in, t.currentRow, "current row") && Need(in, t.currentCol, "current column");
}

// One line of a three-column point grid: three quoted cells.
bool SplitPointLine(std::string line, std::vector<std::string>& cells, bool& malformed)
{
    const size_t b = line.find_first_not_of(" \t");
    const size_t e = line.find_last_not_of(" \t");
    line = b == std::string::npos ? std::string() : line.substr(b, e - b + 1);
    if (line.empty() || line.front() != '"' || line.back() != '"')
        malformed = true;
    size_t pos = line.empty() ? 0 : 1;
    for (std::string& cell : cells) {
        const size_t close = line.find('"', pos);
        cell = line.substr(std::min(pos, line.size()), close == std::string::npos ? std::string::npos : close - pos);
        if (close == std::string::npos) {
            pos = line.size();
            continue;
        }
        // On to the next cell's opening quote.
        const size_t open = line.find('"', close + 1);
        pos = open == std::string::npos ? line.size() : open + 1;
    }
    return true;
}

// A point's drawing code: whole numbers separated by commas, up to the
// semicolon before a curve's name ("1", "0,1,0,5,0;name").
bool IsDrawingCode(std::string_view code)
{
    if (code.find_first_not_of(" \t") == std::string_view::npos)
        return true;
    code = code.substr(0, code.find(';'));
    for (;;) {
        const size_t comma = code.find(',');
        std::string_view item = code.substr(0, comma);
        while (!item.empty() && (item.front() == ' ' || item.front() == '\t'))
            item.remove_prefix(1);
        while (!item.empty() && (item.back() == ' ' || item.back() == '\t'))
            item.remove_suffix(1);
        if (!item.empty() && (item.front() == '-' || item.front() == '+'))
            item.remove_prefix(1);
        if (item.empty() || item.find_first_not_of("0123456789") != std::string_view::npos)
            return false;
        if (comma == std::string_view::npos)
            return true;
        code.remove_prefix(comma + 1);
    }
}

// A point of the file (x, y and the drawing code): x and y are numbers or
// empty, shown in the user's locale. false when one does not read.
bool ReadPoint(std::vector<std::string>& row)
{
    for (size_t c = 0; c < row.size() && c < 2; ++c) {
        std::string& cell = row[c];
        if (cell.find_first_not_of(" \t") == std::string::npos)
            continue;
        if (FormOf(cell, false) == FileForm::None)
            return false;
        cell = ShownNumberText(cell, false, true);
    }
    return row.size() < 3 || IsDrawingCode(row[2]);
}

bool ReadPlotRecord(CalcFileReader& in, const std::string& version, SessionPlot& p, bool& malformedPoints)
{
    if (!Need(in, p.left, "window place") || !Need(in, p.top, "window place") || !Need(in, p.height, "window place") ||
        !Need(in, p.width, "window place") || !Need(in, p.state, "window state") || !Need(in, p.rows, "row count") ||
        !Need(in, p.cols, "column count"))
        return false;
    if (p.rows < 1 || p.cols < 1 || p.cols > 16)
        return in.MarkDamaged("a grid size out of range"), false;
    if (!NeedText(in, p.xTitle, "axis title") || !NeedText(in, p.yTitle, "axis title"))
        return false;
    // (as a quoted text writes them: the axis-title holders copy them)
    for (std::string* title : {&p.xTitle, &p.yTitle}) {
        *title = DecodeLineBreaks(*title);
        std::replace(title->begin(), title->end(), '"', '\'');
    }
    if (!Need(in, p.xDigits, "digits") || !Need(in, p.yDigits, "digits"))
        return false;
    for (double* v : {&p.xMin, &p.xMax, &p.xStep, &p.yMin, &p.yMax, &p.yStep})
        if (!Need(in, *v, "scale"))
            return false;
    for (int16_t* v : {&p.xLog, &p.yLog, &p.xGrid, &p.yGrid, &p.titleSize, &p.scaleSize})
        if (!Need(in, *v, "axis setting"))
            return false;
    // Three quotes a cell at least.
    if (!Fits(in, p.rows, p.cols, 3, "point grid"))
        return false;
    p.points.assign(static_cast<size_t>(p.rows), std::vector<std::string>(static_cast<size_t>(p.cols)));
    for (size_t r = 0; r < p.points.size(); ++r) {
        auto& row = p.points[r];
        int line = in.Line();
        if (p.cols == 3) {
            std::string text;
            do {
                line = in.Line();
                if (!NeedLine(in, text, "point line"))
                    return false;
            } while (text.find_first_not_of(" \t") == std::string::npos || text[0] == '#');
            SplitPointLine(text, row, malformedPoints);
        } else {
            for (std::string& cell : row)
                if (!NeedText(in, cell, "point"))
                    return false;
        }
        // Row 0 heads the grid; every later row is a point.
        if (r > 0 && !ReadPoint(row))
            return in.MarkDamaged("a plot point that is not a number", line), false;
    }
    if (!ReadLabels(in, p.axisLabels) || !ReadLabels(in, p.userLabels))
        return false;
    if (version == "7.0d" || version == "7.0e" || version == "8.0") {
        if (!NeedText(in, p.notes, "notes"))
            return false;
        size_t at = 0;
        while ((at = p.notes.find(kMark191, at)) != std::string::npos)
            p.notes.replace(at, kMark191.size(), "\"");
    }
    if (version == "7.0e" || version == "8.0") {
        std::string rest;
        if (!Need(in, p.xProperty, "plot property") || !Need(in, p.yProperty, "plot property") ||
            !NeedLine(in, rest, "plot line"))
            return false;
        for (int k = 0; k < 4; ++k)
            if (!NeedLine(in, rest, "plot line"))
                return false;
    }
    return true;
}

} // namespace session_file

using namespace session_file;

std::string StoredFileList(const std::string& list)
{
    if (list.size() <= kFileListWidth)
        return list;
    std::string names;
    size_t start = 0;
    for (;;) {
        const size_t bar = list.find('|', start);
        std::string item = list.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        const size_t slash = item.find_last_of("/\\");
        if (slash != std::string::npos)
            item = item.substr(slash + 1);
        names += item;
        if (bar == std::string::npos)
            break;
        names += '|';
        start = bar + 1;
    }
    return names;
}

void WriteTableWindows(CalcFileWriter& out)
{
    plat::WaitCursor wait;
    out.PrintInt(TableSlotCount);
    out.NextZone();
    out.PrintInt(WindowNumber);
    out.EndLine();
    for (int slot = 1; slot <= std::min<int>(TableSlotCount, MaxTables); ++slot) {
        const TableState& t = Tables[static_cast<size_t>(slot)];
        PropertyGrid* w = TableWindow(slot);
        if (!t.inUse || !w) {
            out.PrintText("#");
            out.EndLine();
            continue;
        }
        out.PrintText(EncodeLineBreaks(WindowCaption(w, slot)));
        out.EndLine();
        out.PrintText(t.substanceText);
        out.EndLine();
        float left, top, height, width;
        int16_t state;
        Place(w, left, top, height, width, state);
        for (float v : {left, top, height, width})
            out.PrintReal(v, true);
        out.PrintInt(state);
        out.PrintInt(w->Rows());
        out.PrintInt(w->Cols());
        for (int16_t v : {t.fixed, t.saturation, t.bothPhases, t.sharedTP, t.singleSatColumns})
            out.PrintInt(v);
        for (int16_t v : {t.referenceToMixture, t.exergyReferenceKind, t.exergyDefinition, t.useAga8})
            out.PrintInt(v);
        Zeros(out, 30, " ");
        out.EndLine();
        const double reference[] = {t.referenceEnthalpy,    t.referenceEntropy,     t.referenceTemperature,
                                    t.referencePressure,    t.deadStateTemperature, t.deadStatePressure};
        for (size_t k = 0; k < 6; ++k) {
            if (k)
                out.PrintText(" ");
            out.Str(reference[k]);
        }
        out.EndLine();
        out.PrintInt(t.componentCount);
        out.EndLine();
        std::string files = StoredFileList(t.fluidFiles);
        if (files.size() < kFileListWidth)
            files.resize(kFileListWidth, ' ');
        out.PrintText(files);
        out.EndLine();
        out.PrintText(t.referenceCode.empty() ? std::string("DEF") : t.referenceCode.substr(0, 3));
        out.EndLine();
        for (int i = 1; i <= t.componentCount && i <= MaxComponents; ++i) {
            out.Str(t.composition[static_cast<size_t>(i)]);
            out.NextZone();
        }
        out.EndLine();
        out.PrintInt(PropertyCodeCount);
        out.EndLine();
        for (int c = 1; c <= PropertyCodeCount; ++c)
            out.PrintInt(t.selectedProperties[static_cast<size_t>(c)]);
        out.EndLine();
        for (int c = 0; c < w->Cols(); ++c) {
            out.Quoted(w->Text(0, c));
            out.PrintText(" ");
            out.Quoted(w->grid2.Text(0, c));
            out.PrintText(" ");
            out.PrintInt(w->IsCreated() ? w->grid.GetColumnWidthTwips(c) : 900);
            const auto cc = static_cast<size_t>(std::min(c, MaxPropertyCodes));
            out.PrintInt(c >= 1 ? t.columnProperty[cc] : 0);
            out.NextZone();
            out.PrintInt(c >= 1 ? t.columnPhase[cc] : 0);
        }
        out.EndLine();
        // Numbers with the full stop; comment columns and the rows' messages as they are.
        std::vector<bool> comment(static_cast<size_t>(std::max(w->Cols(), 1)), false);
        for (int c = 1; c < w->Cols(); ++c)
            comment[static_cast<size_t>(c)] =
                GeneralCode::IsCommentColumn(t.columnProperty[static_cast<size_t>(std::min(c, MaxPropertyCodes))]) != 0;
        for (int r = 1; r < w->Rows(); ++r) {
            for (int c = 0; c < w->Cols(); ++c) {
                const bool text = comment[static_cast<size_t>(c)];
                const std::string shown = text ? w->Text(r, c) : StoredNumberText(w->Text(r, c), c >= 1);
                std::string value = text || c == 0 ? w->grid2.Text(r, c) : StoredNumberText(w->grid2.Text(r, c), false);
                // A value that is no number is no value: the cell's text is
                // what a row reads, and it is what the file keeps.
                if (!text && c >= 1 && !value.empty() && value != shown && FormOf(value, false) == FileForm::None)
                    value = shown;
                out.Quoted(shown);
                out.PrintText(" ");
                out.Quoted(value);
                out.PrintText(" ");
            }
            out.EndLine();
        }
        int row = w->grid2.row, col = w->grid2.col;
        if (w->IsCreated() && w->grid.GetFocusRow() >= 0) {
            row = w->grid.GetFocusRow();
            col = w->grid.GetFocusColumn();
        }
        out.PrintInt(row);
        out.NextZone();
        out.PrintInt(col);
        out.EndLine();
    }
}

void WritePlotWindows(CalcFileWriter& out)
{
    plat::WaitCursor wait;
    out.PrintInt(PlotSlotCount);
    out.EndLine();
    for (int slot = 1; slot <= std::min<int>(PlotSlotCount, MaxPlots); ++slot) {
        const auto s = static_cast<size_t>(slot);
        GraphForm* w = PlotWindow(slot);
        if (!PlotInUse[s] || !w) {
            out.PrintText("#");
            out.EndLine();
            continue;
        }
        out.PrintText(EncodeLineBreaks(WindowCaption(w, -slot)));
        out.EndLine();
        float left, top, height, width;
        int16_t state;
        Place(w, left, top, height, width, state);
        for (float v : {left, top, height, width}) {
            out.PrintReal(v, true);
            out.NextZone();
        }
        out.PrintInt(state);
        out.NextZone();
        out.PrintInt(w->grid.Rows());
        out.NextZone();
        out.PrintInt(w->grid.Cols());
        out.EndLine();
        out.Quoted(EncodeLineBreaks(PlotXTitle[s]));
        out.EndLine();
        out.Quoted(EncodeLineBreaks(PlotYTitle[s]));
        out.EndLine();
        out.PrintInt(PlotXDigits[s]);
        out.NextZone();
        out.PrintInt(PlotYDigits[s]);
        for (double v : {PlotXMin[s], PlotXMax[s], PlotXStep[s], PlotYMin[s], PlotYMax[s], PlotYStep[s]}) {
            out.NextZone();
            out.Str(v);
        }
        for (int64_t v : {int64_t{PlotXLog[s]}, int64_t{PlotYLog[s]}, int64_t{PlotXGrid[s]}, int64_t{PlotYGrid[s]},
                          int64_t{std::llround(PlotTitleFontSize[s])}, int64_t{std::llround(PlotScaleFontSize[s])}}) {
            out.NextZone();
            out.PrintInt(v);
        }
        out.EndLine();
        // Row 0 heads the grid; the points' x and y with the full stop.
        for (int r = 0; r < w->grid.Rows(); ++r) {
            for (int c = 0; c < w->grid.Cols(); ++c) {
                out.Quoted(r >= 1 && c <= 1 ? StoredNumberText(w->grid.Text(r, c), false) : w->grid.Text(r, c));
                out.PrintText(" ");
            }
            out.EndLine();
        }
        const int axisCount = std::min<int>(PlotAxisLabelCount[s], static_cast<int>(w->axisLabel.size()) - 1);
        out.PrintInt(std::max(axisCount, 0));
        out.EndLine();
        for (int k = 1; k <= axisCount; ++k) {
            const AxisTitleLabel& a = w->axisLabel[static_cast<size_t>(k)];
            SessionLabel l;
            l.caption = a.caption;
            l.backStyle = a.transparent ? 0 : 1;
            l.fontSize = a.fontSize;
            WriteLabel(out, l);
        }
        const int userCount = std::min<int>(PlotLabelCount[s], static_cast<int>(w->graphLabel.size()) - 1);
        out.PrintInt(std::max(userCount, 0));
        out.EndLine();
        for (int k = 1; k <= userCount; ++k)
            WriteLabel(out, FromControl(w->graphLabel[static_cast<size_t>(k)]));
        std::string notes = PlotNotes[s];
        size_t at = 0;
        while ((at = notes.find('"', at)) != std::string::npos) {
            notes.replace(at, 1, kMark191);
            at += kMark191.size();
        }
        out.Quoted(notes);
        out.EndLine();
        out.PrintInt(PlotXProperty[s]);
        out.PrintInt(PlotYProperty[s]);
        Zeros(out, 18, " ");
        out.EndLine();
        for (int k = 0; k < 4; ++k) {
            Zeros(out, 20, " ");
            out.EndLine();
        }
    }
}

std::string SessionBytes(int* cut)
{
    CalcFileWriter out;
    WriteOptionsBlock(out, 0);
    WriteMixtureBlock(out);
    WriteTableWindows(out);
    WritePlotWindows(out);
    if (cut)
        *cut = out.CutTexts();
    return out.Bytes();
}

namespace session_file {

// Texts longer than a session may hold (from another program, or edited)
// are cut once, here on reading, before they reach a window: the number of
// texts cut.
int CutLongTexts(std::vector<std::string>& texts)
{
    int cut = 0;
    for (std::string& t : texts)
        cut += CutToTextLimit(t) ? 1 : 0;
    return cut;
}

int CutLongTexts(SessionTable& t)
{
    int cut = CutToTextLimit(t.caption) + CutToTextLimit(t.substanceText) + CutLongTexts(t.heading) +
              CutLongTexts(t.hiddenHeading);
    for (auto* grid : {&t.cells, &t.hidden})
        for (auto& row : *grid)
            cut += CutLongTexts(row);
    return cut;
}

int CutLongTexts(SessionPlot& p)
{
    int cut = CutToTextLimit(p.caption) + CutToTextLimit(p.xTitle) + CutToTextLimit(p.yTitle) + CutToTextLimit(p.notes);
    for (auto& row : p.points)
        cut += CutLongTexts(row);
    for (auto* labels : {&p.axisLabels, &p.userLabels})
        for (SessionLabel& l : *labels)
            cut += CutToTextLimit(l.tag) + CutToTextLimit(l.caption) + CutToTextLimit(l.fontName);
    return cut;
}

} // namespace session_file

bool ReadTableWindows(CalcFileReader& in, const std::string& version, SessionWindows& into)
{
    if (!Need(in, into.tableSlots, "table count") || !Need(in, into.windowNumber, "window number"))
        return false;
    if (into.tableSlots < 0 || into.tableSlots > kMaxSessionTables)
        return in.MarkDamaged("more than 500 tables"), false;
    for (int slot = 1; slot <= into.tableSlots; ++slot) {
        const int line = in.Line();
        std::string first;
        if (!NeedLine(in, first, "table record"))
            return false;
        if (first == "#")
            continue;
        SessionTable t;
        t.caption = DecodeLineBreaks(first);
        if (!ReadTableRecord(in, version, t))
            return false;
        if (CutLongTexts(t) > 0 && into.cutLine == 0)
            into.cutLine = line;
        into.tables.push_back(std::move(t));
    }
    return !in.Damaged();
}

bool ReadPlotWindows(CalcFileReader& in, const std::string& version, SessionWindows& into)
{
    if (!Need(in, into.plotSlots, "plot count"))
        return false;
    if (into.plotSlots < 0 || into.plotSlots > kMaxSessionPlots)
        return in.MarkDamaged("more than 200 plots"), false;
    bool malformed = false;
    for (int slot = 1; slot <= into.plotSlots; ++slot) {
        const int line = in.Line();
        std::string first;
        if (!NeedLine(in, first, "plot record"))
            return false;
        if (first == "#")
            continue;
        SessionPlot p;
        p.caption = DecodeLineBreaks(first);
        if (!ReadPlotRecord(in, version, p, malformed))
            return false;
        if (CutLongTexts(p) > 0 && into.cutLine == 0)
            into.cutLine = line;
        into.plots.push_back(std::move(p));
    }
    if (malformed)
        into.notices.push_back("Error in file, please contact Halvek");
    return !in.Damaged();
}

namespace session_file {

void PlaceChild(plat::MdiChild& w, float left, float top, float height, float width, int16_t state, int& nonNormal)
{
    if (!w.IsCreated())
        return;
    const auto px = [](float twips) { return static_cast<int>(std::clamp(twips, -1.0e6F, 1.0e6F)) / kTwips; };
    int l = px(left), t = px(top);
    if (state != 0) {
        l = t = nonNormal * kCascadeTwips / kTwips;
        ++nonNormal;
    }
    w.Move(plat::Rect::FromSize(l, t, std::max(px(width), 60), std::max(px(height), 40)));
}

// Shows a window the reader made, in its state.
void ShowInState(plat::MdiChild& w, int16_t state)
{
    if (!w.IsCreated())
        return;
    w.Show();
    w.Activate();
    if (state == 2)
        w.ShowMaximized();
    else if (state == 1)
        w.ShowMinimized();
}

} // namespace session_file

void CreateTableWindows(const SessionWindows& from)
{
    int nonNormal = 0;
    for (const SessionTable& r : from.tables) {
        if (TableSlotCount >= MaxTables)
            break;
        ++TableSlotCount;
        ++WindowMenuCount;
        ++WindowNumber;
        CurrentTable = TableSlotCount;
        const int16_t slot = TableSlotCount;
        TableState& t = Tables[static_cast<size_t>(slot)];
        t = TableState{};
        PropertyGrid* w = MakeTableWindow(slot);
        t.inUse = 1;
        w->tag = std::to_string(slot);
        // What the table was made with; the library never opens a path of
        // the file, only the catalogue's own.
        t.componentCount = r.componentCount;
        std::string list = r.fileList;
        while (!list.empty() && list.back() == ' ')
            list.pop_back();
        t.fluidFiles = PropertyCode::CatalogueFileList(list, r.componentCount);
        t.referenceCode = r.referenceCode.substr(0, 3);
        t.referenceToMixture = r.referenceTarget;
        t.exergyReferenceKind = r.exergyReference;
        t.exergyDefinition = r.exergyDefinition;
        t.referenceEnthalpy = r.reference[0];
        t.referenceEntropy = r.reference[1];
        t.referenceTemperature = r.reference[2];
        t.referencePressure = r.reference[3];
        t.deadStateTemperature = r.reference[4];
        t.deadStatePressure = r.reference[5];
        // The table's own model; the calculator's switch stays the options'.
        t.useAga8 = r.aga8;
        for (size_t i = 0; i < r.fractions.size() && i < MaxComponents; ++i)
            t.composition[i + 1] = r.fractions[i];
        t.substanceText = r.substanceText;
        t.fixed = r.setup[1];
        t.saturation = r.setup[2];
        t.bothPhases = r.setup[3];
        t.sharedTP = r.setup[4];
        t.singleSatColumns = r.setup[5];
        t.massBasis = MassBasis;
        t.massFractions = CompositionMassBasis;
        t.unitSet = UnitSet;
        t.molarMass = MolarMass > 0 ? MolarMass : 1;
        for (size_t c = 1; c <= r.selection.size() && c <= MaxPropertyCodes; ++c)
            t.selectedProperties[c] = r.selection[c - 1];
        t.columnCount = static_cast<int16_t>(r.cols - 1);
        for (size_t c = 1; c < static_cast<size_t>(r.cols); ++c) {
            t.columnProperty[c] = r.columnCode[c];
            t.columnPhase[c] = r.columnPhase[c];
        }
        if (WindowList.size() < static_cast<size_t>(WindowMenuCount))
            WindowList.resize(static_cast<size_t>(WindowMenuCount));
        WindowListEntry& entry = WindowList[static_cast<size_t>(WindowMenuCount - 1)];
        entry.tag = slot;
        entry.visible = true;
        entry.caption = r.caption;
        if (w->IsCreated()) {
            w->SetCaption(plat::Utf8ToUtf16(r.caption));
            if (TableFontSize > 0) {
                plat::Font font = plat::Font::DialogFont();
                font.m_points = TableFontSize;
                w->SetFont(font);
                w->grid.SetFont(font);
            }
        }
        w->SetCols(r.cols);
        w->SetRows(r.rows);
        for (int c = 0; c < r.cols; ++c) {
            const auto cc = static_cast<size_t>(c);
            w->SetText(0, c, r.heading[cc]);
            w->grid2.SetText(0, c, r.hiddenHeading[cc]);
            if (w->IsCreated()) {
                w->grid.SetColumnWidthTwips(c, std::clamp(r.columnWidth[cc], 0, 30000));
                if (c >= 1)
                    w->grid.SetItemFormat(0, c, plat::Grid::FormatCenter | plat::Grid::FormatVCenter |
                                                    plat::Grid::FormatWordBreak);
            }
        }
        if (w->IsCreated()) {
            const int lines = (t.bothPhases == 1 || t.saturation == 1) ? 4 : 3;
            w->grid.SetRowHeight(0, w->grid.GetRowHeight(0) * lines);
        }
        for (int row = 1; row < r.rows; ++row) {
            const auto& cells = r.cells[static_cast<size_t>(row - 1)];
            const auto& hidden = r.hidden[static_cast<size_t>(row - 1)];
            for (int c = 0; c < r.cols; ++c) {
                w->SetText(row, c, cells[static_cast<size_t>(c)]);
                w->grid2.SetText(row, c, hidden[static_cast<size_t>(c)]);
            }
            // A row with a message (not -1) is a warning row: in italics.
            const std::string& message = hidden[0];
            if (w->IsCreated() && !message.empty() && LeadingNumber(message) != -1)
                for (int c = 1; c < r.cols; ++c)
                    w->grid.SetItemItalic(row, c, true);
        }
        // The row numbers' column as the session kept it (their texts widen it).
        if (w->IsCreated())
            w->grid.SetColumnWidthTwips(0, std::clamp(r.columnWidth[0], 0, 30000));
        PlaceChild(*w, r.left, r.top, r.height, r.width, r.state, nonNormal);
        const int row = std::clamp(r.currentRow, 0, r.rows - 1), col = std::clamp(r.currentCol, 0, r.cols - 1);
        w->grid2.row = row;
        w->grid2.col = col;
        if (w->IsCreated()) {
            if (row >= 1 && col >= 1)
                w->grid.SetFocusCell(row, col);
        }
        ShowInState(*w, r.state);
        KeepResponsive();
    }
    GeneralCode::UpdateMenus();
}

void CreatePlotWindows(const SessionWindows& from)
{
    const int16_t numberBefore = WindowNumber;
    int nonNormal = 0;
    for (const SessionPlot& r : from.plots) {
        if (PlotSlotCount >= MaxPlots)
            break;
        Graphics::NewPlotWindow(r.caption, 0);
        const auto s = static_cast<size_t>(CurrentPlot);
        GraphForm* w = PlotWindow(CurrentPlot);
        if (!w)
            break;
        PlaceChild(*w, r.left, r.top, r.height, r.width, r.state, nonNormal);
        w->grid.SetCols(r.cols);
        w->grid.SetRows(r.rows);
        for (int row = 0; row < r.rows; ++row)
            for (int c = 0; c < r.cols; ++c)
                w->grid.SetText(row, c, r.points[static_cast<size_t>(row)][static_cast<size_t>(c)]);
        PlotXTitle[s] = r.xTitle;
        PlotYTitle[s] = r.yTitle;
        PlotXDigits[s] = r.xDigits;
        PlotYDigits[s] = r.yDigits;
        PlotXMin[s] = r.xMin;
        PlotXMax[s] = r.xMax;
        PlotXStep[s] = r.xStep;
        PlotYMin[s] = r.yMin;
        PlotYMax[s] = r.yMax;
        PlotYStep[s] = r.yStep;
        PlotXLog[s] = r.xLog != 0;
        PlotYLog[s] = r.yLog != 0;
        PlotXGrid[s] = r.xGrid;
        PlotYGrid[s] = r.yGrid;
        PlotTitleFontSize[s] = r.titleSize >= 1 && r.titleSize <= 100 ? r.titleSize : 8;
        PlotScaleFontSize[s] = r.scaleSize >= 1 && r.scaleSize <= 100 ? r.scaleSize : 8;
        PlotNotes[s] = r.notes;
        PlotXProperty[s] = r.xProperty;
        PlotYProperty[s] = r.yProperty;
        w->axisLabel.resize(1);
        for (const SessionLabel& l : r.axisLabels) {
            AxisTitleLabel a;
            a.caption = l.caption;
            a.fontSize = l.fontSize;
            a.transparent = l.backStyle == 0;
            w->axisLabel.push_back(a);
        }
        PlotAxisLabelCount[s] = static_cast<int16_t>(r.axisLabels.size());
        w->graphLabel.resize(1);
        for (const SessionLabel& l : r.userLabels) {
            plat::SurfaceLabel* c = w->AddTextLabel(l.caption, l.tag);
            plat::Font font(plat::Utf8ToUtf16(l.fontName.empty() ? std::string("Arial") : l.fontName), l.fontSize,
                            l.bold != 0, l.italic != 0);
            font.m_underline = l.underline != 0;
            c->SetLabelFont(font);
            c->SetOpaque(l.backStyle != 0);
            c->SetBackColor(static_cast<plat::Color>(l.backColor));
            c->SetForeColor(static_cast<plat::Color>(l.foreColor));
            if (c->IsCreated())
                c->Show();
        }
        PlotLabelCount[s] = static_cast<int16_t>(r.userLabels.size());
        ShowInState(*w, r.state);
        RedrawDataSets = 1;
        int16_t result = 0;
        Graphics::RedrawPlot(result);
        Graphics::DrawDataSets();
        Graphics::StoreFullFrame();
        KeepResponsive();
    }
    WindowNumber = numberBefore;
}

namespace {
// Whether the last session read was read only in part.
bool g_readInPart = false;
} // namespace

// The versions whose layouts are known to their end: what follows the
// plot block of such a session is no part of it.
bool KnownLayout(const std::string& version)
{
    for (const char* known : {"7.0a", "7.0c", "7.0d", "7.0e", "8.0"})
        if (version == known)
            return true;
    return false;
}

bool LastSessionReadInPart() { return g_readInPart; }

bool LoadSession(const std::string& bytes, const std::string& name, std::string* error)
{
    return LoadSession(CalcFileReader(bytes), name, error);
}

bool LoadSession(CalcFileReader in, const std::string& name, std::string* error)
{
    if (in.TooLarge()) {
        const std::string text = Format(Message(1945), name, plat::SizeText(in.FileBytes()));
        if (error)
            *error = text;
        ShowNote(text);
        return false;
    }
    // What a refused file must leave: the substance (the options block undoes itself).
    const std::string mixtureName = MixtureName, substanceName = SubstanceName;
    const int16_t componentCount = ComponentCount;
    const auto fluids = ComponentFluid;
    const auto fractions = BulkComposition;
    const double mm = MixtureMolarMass, tc = MixtureCriticalTemperature, pc = MixtureCriticalPressure,
                 dc = MixtureCriticalDensity;
    const ModifiedPairsKept pairs;
    std::function<void()> undoOptions;
    SessionWindows staged;
    int unreadFrom = 0;
    g_readInPart = false;
    const int16_t notices = ShowSetupMessages;
    bool read = !in.Damaged() && ReadOptionsBlock(in, &undoOptions);
    if (read) {
        read = ReadMixtureBlock(in) && ReadTableWindows(in, FileVersion, staged) &&
               ReadPlotWindows(in, FileVersion, staged);
        // A session ends with its plot block: what follows is damage (a
        // file written over, or joined to another), not a part to skip. A
        // version whose layout is not known may hold more of its own: that
        // is not read, and the user is told.
        if (read && !in.RestBlank()) {
            if (KnownLayout(FileVersion)) {
                in.MarkDamaged("more follows the end of the session", in.Line());
                read = false;
            } else {
                unreadFrom = in.Line();
            }
        }
        if (!read) {
            MixtureName = mixtureName;
            SubstanceName = substanceName;
            ComponentCount = componentCount;
            ComponentFluid = fluids;
            BulkComposition = fractions;
            MixtureMolarMass = mm;
            MixtureCriticalTemperature = tc;
            MixtureCriticalPressure = pc;
            MixtureCriticalDensity = dc;
            pairs.PutBack();
            if (undoOptions)
                undoOptions();
            PropertyCode::FillUnitBoxes();
        }
    }
    if (!read) {
        const std::string text = Format(Message(1942), name, DamageDetail(in));
        if (error)
            *error = text;
        ShowNote(text);
        return false;
    }
    // Read whole: only now does the new session take the place of the windows open.
    CloseSessionTables();
    if (staged.cutLine != 0)
        staged.notices.push_back(
            Format(Message(1943), std::to_string(CalcFileWriter::kMaxTextChars), std::to_string(staged.cutLine)));
    if (unreadFrom != 0) {
        g_readInPart = true;
        staged.notices.push_back(Format(Message(1946), name, std::to_string(unreadFrom)));
    }
    for (const std::string& notice : staged.notices)
        ShowNote(notice);
    {
        plat::WaitCursor wait;
        ShowSetupMessages = 0;
        PropertyCode::PrepareSubstance();
        ApplyUnits();
        ShowSetupMessages = notices;
        LoadingSession = 1;
        CreateTableWindows(staged);
        // The running window number is the file's; the plots leave it so.
        WindowNumber = static_cast<int16_t>(std::clamp<int32_t>(staged.windowNumber, 0, INT16_MAX));
        CreatePlotWindows(staged);
        LoadingSession = 0;
    }
    UpdateMenus();
    UpdateMainCaption();
    return true;
}

} // namespace GeneralCode

// ---------------------------------------------------------------- the File menu

namespace {
std::string g_sessionFile;  // the session file last opened or saved
// The file of the session open where it was read only in part: a save over
// it asks first.
std::filesystem::path g_partFile;

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code ec;
    return !a.empty() && std::filesystem::equivalent(a, b, ec);
}
} // namespace

void CloseSession()
{
    if (WindowMenuCount == 0)
        return;
    int16_t cancel = 0;
    PromptToSave(cancel);
    if (cancel == 0) {
        CloseSessionTables();
        g_partFile.clear();
        ChosenFileName.clear();
        MarkSessionSaved();
    }
    GeneralCode::UpdateMainCaption();
}

bool SaveSessionAs()
{
    const std::string name = GeneralCode::ChooseFile("*.pxs", g_sessionFile, GeneralCode::ChooseMode::Save);
    if (name.empty())
        return false;
    g_sessionFile = name;
    const std::string path = GeneralCode::ChosenFilePath();
    // What was not read of the file would be lost.
    if (SameFile(g_partFile, path) && !AskYesNoDefaultNo(Format(Message(1947), path)))
        return false;
    int cut = 0;
    const std::string bytes = GeneralCode::SessionBytes(&cut);
    if (!GeneralCode::SaveFileReplacing(path, bytes)) {
        ShowNote(Format(Message(1941), path, GeneralCode::WriteFailure(errno)));
        return false;
    }
    // (texts that were never typed: a box bounds what is typed)
    if (cut > 0)
        ShowNote(Format(Message(1944), std::to_string(CalcFileWriter::kMaxTextChars), path));
    MarkSessionSaved(bytes);
    if (SameFile(g_partFile, path))
        g_partFile.clear();
    ChosenFileName = name;
    GeneralCode::UpdateMainCaption();
    return true;
}

void OpenSession()
{
    // The session open stays until the new one has been read whole: a
    // cancelled choice or a refused file leaves it as it was.
    DialogCancelled = 0;
    const std::string before = ChosenFileName;
    int16_t cancel = 0;
    if (WindowMenuCount != 0)
        PromptToSave(cancel);
    if (cancel != 0 || DialogCancelled != 0) {
        GeneralCode::UpdateMainCaption();
        return;
    }
    // No to the question forgets the file's name; the session still comes from it.
    const std::string current = ChosenFileName.empty() ? before : ChosenFileName;
    bool opened = false;
    const std::string name = GeneralCode::ChooseFile("*.pxs", "", GeneralCode::ChooseMode::Open);
    std::string path;
    if (!name.empty()) {
        path = GeneralCode::ChosenFilePath();
        CalcFileReader in = CalcFileReader::OnDemand(path, &opened, GeneralCode::kMaxSessionBytes);
        if (opened)
            opened = GeneralCode::LoadSession(std::move(in), name);
    }
    if (opened) {
        g_partFile = GeneralCode::LastSessionReadInPart() ? std::filesystem::absolute(path) : std::filesystem::path();
        g_sessionFile = name;
        ChosenFileName = name;
        MarkSessionSaved();
    } else
        ChosenFileName = current;
    GeneralCode::UpdateMainCaption();
}

void RegisterSessionCommands()
{
    MainWindowPlacement::SetCommand(MenuId::FileOpenSession, [] { OpenSession(); });
    MainWindowPlacement::SetCommand(MenuId::FileSaveSession, [] { SaveSessionAs(); });
    MainWindowPlacement::SetCommand(MenuId::FileCloseSession, [] { CloseSession(); });
}

} // namespace praxol
