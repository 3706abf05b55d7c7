/*
 * Lays out, draws, paginates and edits a report's table and writes it as text. RecalcLayout is the
 * hub: from the column infos, the fonts and a device context it fills the widths, row heights,
 * fitted numbers and blocks that drawing, paging and focus read. These are pixels of the context
 * last used, so Paginate and PrintPage lay out again for theirs. After a change to data or flags
 * RecalcLayout must run before the next paint, or FitToContent where the height may change.
 * CellLines and HeadingLines serve measuring and drawing alike, so both count the same lines.
 */
#include "reports/CReportTableWin.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "foundation/ShownNumber.h"
#include "foundation/Format.h"
#include "platform/app/Application.h"
#include "platform/res/Resources.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Controls.h"
#include "platform/window/MessageBox.h"
#include "reports/CReportTableWinFwd.h"
#include "reports/CReportTypeWin.h"
#include "reports/CRptFontDialog.h"
#include "reports/CRptRichEditCtrl.h"

std::unique_ptr<CReportDataItemViewBase> MakeTableView() { return std::make_unique<CReportTableWin>(); }

namespace {

constexpr unsigned kTableTextFlags = plat::Align::WordBreak | plat::Align::NoPrefix;
// Cells and headings are broken into lines beforehand by CellLines and HeadingLines, so each piece
// is measured and drawn as a single line; the title alone is left to the word breaking of the
// flags above.
constexpr unsigned kCellLineFlags = plat::Align::SingleLine | plat::Align::NoPrefix;

// The right bit is tested first and so wins when both alignment bits are set: flags 0x06 give
// Right. Left has no bit of its own; it is what remains when neither is set.
unsigned ColumnAlignment(const STableColumnInfo& info)
{
    if (info.flags & STableColumnInfo::AlignRight)
        return plat::Align::Right;
    if (info.flags & STableColumnInfo::AlignCentered)
        return plat::Align::Center;
    return plat::Align::Left;
}

// Words of a column title for the plain text: broken after " ", ".", ","
// and at "\n" (a forced break, kept as an empty word marker).
std::vector<std::u16string> TableTitleWords(const std::u16string& title)
{
    std::vector<std::u16string> words;
    std::u16string word;
    for (char16_t c : title) {
        if (c == u'\n') {
            if (!word.empty())
                words.push_back(word);
            words.push_back(u"\n");
            word.clear();
            continue;
        }
        // The breaking character is added before the test, so it stays at the end of its word and
        // the words joined again give the title back. "Conc. (mg)" gives "Conc.", " " and "(mg)":
        // the blank after the full stop becomes a word of its own, which TrimTitleLine drops at a
        // line's edge.
        word += c;
        if (c == u' ' || c == u'.' || c == u',') {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

// The lines a text cell is drawn in, each on one line within the width:
// the text's own lines, and a line wider than the cell continued on the next
// ones. A line is broken after a path separator, else a blank or comma, that
// leaves it fitting (a long path or sentence stays readable), else where it reaches
// the cell's edge (a surrogate pair is not parted); every line that goes on
// ends in the continuation mark.
constexpr char16_t kContinuationMark[] = u"\u2026";

// A text's own lines (broken at "\n", a "\r" before it dropped).
std::vector<std::u16string> OwnLines(const std::u16string& text)
{
    std::vector<std::u16string> lines;
    size_t at = 0;
    // The test is <= so that the end of the text still yields a line: an empty text gives one
    // empty line, and "a" followed by a line break gives "a" and an empty line. Callers rely on
    // getting at least one line.
    while (at <= text.size()) {
        size_t end = text.find(u'\n', at);
        if (end == std::u16string::npos)
            end = text.size();
        lines.push_back(text.substr(at, end - at));
        if (!lines.back().empty() && lines.back().back() == u'\r')
            lines.back().pop_back();
        at = end + 1;
    }
    return lines;
}

// Takes a head off the front of a line that is too wide until the rest fits. The font must be
// selected into dc beforehand, and width must be the one the cell is drawn with, or the measured
// height and the drawn lines disagree.
std::vector<std::u16string> CellLines(const plat::DC& dc, const std::u16string& text, int width)
{
    std::vector<std::u16string> lines;
    auto fits = [&dc, width](const std::u16string& piece) { return dc.GetTextExtent(piece).cx <= width; };
    for (std::u16string rest : OwnLines(text)) {
        // A width of 0 or less, or a single character left over, ends the breaking, and what is
        // left is put out whole. Since a cut is at least 1, each round shortens the rest and the
        // loop ends.
        while (width > 0 && rest.size() > 1 && !fits(rest)) {
            // The longest head that fits with the mark after it.
            size_t low = 1, high = rest.size() - 1;
            // Binary search for the longest head, which relies on a longer piece being no
            // narrower. mid is rounded up, so low moves when high is just one above it: 3 and 4
            // give 4, not 3 again. A head of one character is taken without a test, which keeps
            // the loop going in a very narrow cell.
            while (low < high) {
                const size_t mid = (low + high + 1) / 2;
                if (fits(rest.substr(0, mid) + kContinuationMark))
                    low = mid;
                else
                    high = mid - 1;
            }
            // After the last path separator (a path reads best broken
            // between its folders, never inside a folder's name), else
            // after the last blank or comma.
            size_t cut = low, separator = 0, blank = 0;
            // k counts the characters of the head, so the separator or blank found at k - 1 stays
            // at the end of its line. A separator wins even if a blank lies nearer the edge: for
            // "/data/my runs/a.txt" with 11 characters fitting, the blank gives 9 and the
            // separator 6, so the line is "/data/" and "my runs/a.txt" goes on.
            for (size_t k = low; k > 1 && (separator == 0 || blank == 0); --k) {
                const char16_t c = rest[k - 1];
                if ((c == u'/' || c == u'\\') && separator == 0)
                    separator = k;
                else if ((c == u' ' || c == u',' || c == u'\t') && blank == 0)
                    blank = k;
            }
            if (separator != 0)
                cut = separator;
            else if (blank != 0)
                cut = blank;
            // The units 0xDC00 to 0xDFFF are second halves of a surrogate pair. If the next line
            // would begin with one, the cut moves back by one so that the whole character goes to
            // that line.
            if (cut < rest.size() && (rest[cut] & 0xFC00) == 0xDC00 && cut > 1)
                --cut;
            std::u16string head = rest.substr(0, cut);
            // Blanks on both sides of the cut are dropped: the mark then follows the text
            // directly, and the next line starts at the cell's edge instead of being indented.
            while (head.size() > 1 && (head.back() == u' ' || head.back() == u'\t'))
                head.pop_back();
            lines.push_back(head + kContinuationMark);
            rest.erase(0, cut);
            const size_t first = rest.find_first_not_of(u" \t");
            rest.erase(0, first == std::u16string::npos ? rest.size() : first);
        }
        lines.push_back(rest);
    }
    return lines;
}

// The lines a column heading is drawn in, each on one line within the width:
// its own lines, each broken between its words; a word wider than the width
// (only where no column of the table could give it room) goes on in the next
// line where it reaches the edge, so that no heading is cut at its cell.
std::vector<std::u16string> HeadingLines(const plat::DC& dc, const std::u16string& text, int width)
{
    std::vector<std::u16string> lines;
    auto fits = [&dc, width](const std::u16string& piece) { return dc.GetTextExtent(piece).cx <= width; };
    for (const std::u16string& own : OwnLines(text)) {
        std::u16string line;
        size_t w = 0;
        while (w < own.size()) {
            if (own[w] == u' ') {
                ++w;
                continue;
            }
            size_t stop = own.find(u' ', w);
            if (stop == std::u16string::npos)
                stop = own.size();
            std::u16string word = own.substr(w, stop - w);
            w = stop;
            // Words are joined with one blank, so a run of blanks in the heading shrinks to one. A
            // word that does not fit after the others closes the line and starts the next.
            if (!line.empty() && fits(line + u' ' + word)) {
                line += u' ' + word;
                continue;
            }
            if (!line.empty())
                lines.push_back(line);
            line.clear();
            // The cut is searched from the word's end backwards and is at least 1, so the word
            // gets shorter in each round. What remains of it becomes the start of the next line,
            // where a following word may still join it. Unlike the cells, a heading gets no
            // continuation mark.
            while (width > 0 && word.size() > 1 && !fits(word)) {
                size_t cut = word.size() - 1;
                while (cut > 1 && !fits(word.substr(0, cut)))
                    --cut;
                if ((word[cut] & 0xFC00) == 0xDC00 && cut > 1)
                    --cut;
                lines.push_back(word.substr(0, cut));
                word.erase(0, cut);
            }
            line = word;
        }
        // Pushed even when empty, so a blank line within a heading keeps its place; HeadingHeight
        // and DrawHeadings give it the height of a blank.
        lines.push_back(line);
    }
    return lines;
}

// The height of a heading drawn in those lines.
int HeadingHeight(const plat::DC& dc, const std::u16string& text, int width)
{
    int h = 0;
    for (const std::u16string& line : HeadingLines(dc, text, width))
        h += dc.CalcTextRect(line.empty() ? u" " : line, {0, 0, std::max(width, 1), 0}, kCellLineFlags).Height();
    return h;
}

std::u16string TrimTitleLine(std::u16string s)
{
    while (!s.empty() && s.back() == u' ')
        s.pop_back();
    while (!s.empty() && s.front() == u' ')
        s.erase(s.begin());
    return s;
}

// Joins the words into lines no longer than target (a longer word makes a
// line of its own).
std::vector<std::u16string> JoinTitleWords(const std::vector<std::u16string>& words, size_t target)
{
    std::vector<std::u16string> lines;
    std::u16string line;
    // Fills a line as long as the next word still fits, with blanks at the ends not counted. With
    // target 11 the words "Sample ", "mass " and "(mg)" give "Sample mass", which is exactly 11,
    // and then "(mg)".
    for (const std::u16string& w : words) {
        if (w == u"\n") {
            lines.push_back(TrimTitleLine(line));
            line.clear();
            continue;
        }
        if (!line.empty() && TrimTitleLine(line + w).size() > target) {
            lines.push_back(TrimTitleLine(line));
            line.clear();
        }
        line += w;
    }
    // An empty title still gives one empty line, while a title that ends in a forced break gets no
    // extra line after it.
    if (!line.empty() || lines.empty())
        lines.push_back(TrimTitleLine(line));
    return lines;
}

// A column title broken into lines of about equal length, none shorter
// than the widest cell allows.
std::vector<std::u16string> BreakColumnTitle(const std::u16string& title, size_t cellWidth)
{
    const std::vector<std::u16string> words = TableTitleWords(title);
    const bool forced = title.find(u'\n') != std::u16string::npos;
    // Lengths here are characters, not pixels, since the result goes into plain text. A title no
    // longer than the widest cell stays whole unless it has a break of its own.
    if (!forced && title.size() <= cellWidth)
        return {title};
    // The longest word sets a lower bound for the line length, as words are not parted. "Sample
    // mass (mg)" over cells of 8 characters gets the target 8 and becomes "Sample", "mass" and
    // "(mg)", because "mass (mg)" would be 9.
    size_t longestWord = 0;
    for (const std::u16string& w : words)
        longestWord = std::max(longestWord, TrimTitleLine(w).size());
    // As few lines as the widest cell (or the longest word) allows.
    return JoinTitleWords(words, std::max(cellWidth, longestWord));
}

// A number's text without the spaces of its field width, parted before its
// decimal sign (the shown one: a German number has no full stop); after is
// empty when there is no sign.
void SplitAtDecimalSign(const std::u16string& text, std::u16string& before, std::u16string& after)
{
    const size_t first = text.find_first_not_of(u' ');
    const size_t last = text.find_last_not_of(u' ');
    const std::u16string t = first == std::u16string::npos ? std::u16string() : text.substr(first, last - first + 1);
    // The sign goes with the second part: where the full stop is the decimal sign, "  12.50" gives
    // "12" and ".50", and "7" gives "7" and nothing. Drawing relies on this to put the sign of
    // each number at the same place.
    const size_t sign = t.find(ShownDecimalSign());
    before = sign == std::u16string::npos ? t : t.substr(0, sign);
    after = sign == std::u16string::npos ? std::u16string() : t.substr(sign);
}

// A cell of the plain text: right-aligned text ends 2 characters before the
// column's end, centred text is centred, left-aligned text starts after 2
// spaces.
std::u16string PadTableCell(const std::u16string& text, size_t width, unsigned align)
{
    // WriteText makes a column 4 wider than its longest text, which leaves the 2 blanks on either
    // side. With width 12 a text of 5 gets 5 blanks before it when right-aligned and 3 when
    // centred, and is then filled up to 12. A text longer than the width is not cut; it starts at
    // 0 when right-aligned or centred.
    size_t at = 2;
    if (align == plat::Align::Right)
        at = width >= text.size() + 2 ? width - 2 - text.size() : 0;
    else if (align == plat::Align::Center)
        at = width >= text.size() ? (width - text.size()) / 2 : 0;
    std::u16string out(at, u' ');
    out += text;
    if (out.size() < width)
        out.append(width - out.size(), u' ');
    return out;
}

} // namespace

// A trace shared by the tables of the program; DrawText uses it when the window has no trace of
// its own. While both are null, nothing is recorded.
std::vector<CReportTableWin::SDrawnText>* CReportTableWin::s_traceAll = nullptr;

CReportTableWin::CReportTableWin() = default;

CReportTableWin::~CReportTableWin()
{
    CReportDataItemViewBase::Detach();
    Destroy();
}

// --- item view ---------------------------------------------------------------

void CReportTableWin::AttachTo(CReportDataItemBase* item)
{
    CReportDataItemViewBase::AttachTo(item);
    // An item of another kind leaves m_table null. The methods that can be called from outside
    // test for that, so such a view stays empty rather than failing.
    m_table = dynamic_cast<CReportTableData*>(item);
    if (!m_table)
        return;
    for (int i = 0; i < m_table->GetColumnCount(); ++i) {
        STableColumnInfo* info = m_table->GetColumnInfo(i);
        std::u16string h = info->heading.Text();
        // Character 8 in a heading stands for a line break. It is replaced in the column info
        // itself, not in a copy, so that the code that breaks and measures headings has just one
        // break character to look for.
        std::replace(h.begin(), h.end(), char16_t(8), u'\n');
        info->heading = CStr(h);
    }
}

// The table went (its report was rebuilt or closed): nothing of it is kept,
// and the window draws nothing until it is attached again.
void CReportTableWin::OnUnlinked()
{
    m_table = nullptr;
    m_rowTops.clear();
    m_rowAscents.clear();
    m_rowCount = 0;
    m_rowsPerBlock = 0;
    // The empty state is one block, as RecalcLayout also gives for a table without rows; m_blocks
    // is a divisor there and the count of the loops over blocks.
    m_blocks = 1;
    m_focusColumn = -1;
    m_focusBlock = 0;
    m_titleWords.clear();
    if (IsCreated())
        Invalidate();
}

void CReportTableWin::OnLinkNotify(unsigned long hint)
{
    HandleLinkHint(hint);
    RecalcLayout();
}

void CReportTableWin::OnGraphChanged() { Invalidate(); }

void CReportTableWin::OnTableChanged()
{
    // FitToContent sets the item's height from the new rows. OnLinkNotify then lays out once more
    // after the hint was handled, and the repaint comes last so that it finds the final measures.
    FitToContent();
    OnLinkNotify(0);
    Invalidate();
}

bool CReportTableWin::CreateItemWindow(CReportDataItemBase* item, plat::Window* parent)
{
    PrepareCreate(item, parent);
    plat::Rect r;
    if (item) {
        r = GetPixelRect();
        int sx = 0, sy = 0;
        if (m_typeWin)
            m_typeWin->GetScrollPos(sx, sy);
        // The item's rectangle is counted from the start of the report, the child window's from
        // the pane's corner, so the scroll position is taken off: an item at 100 in a pane
        // scrolled by 30 is created at 70.
        r = {r.left - sx, r.top - sy, r.right - sx, r.bottom - sy};
    }
    if (!CreateChild(parent, NextReportControlId(), r))
        return false;
    SetText(GetName().Text());
    OnItemCreate();
    // The size is noted before the layout, so a later OnSize with the same size returns at once.
    // RecalcLayout comes last because without a context it does nothing until the window exists.
    const plat::Rect c = ItemClientRect();
    m_clientWidth = c.Width();
    m_clientHeight = c.Height();
    RecalcLayout();
    return true;
}

void CReportTableWin::SetVisibleArea(int hiddenAbove, int visibleHeight, int hiddenLeft, int visibleWidth)
{
    // The height as asked for is kept beside the limited one: the window may not have its final
    // size yet, and OnSize limits the asked value anew when it arrives.
    m_askedVisibleHeight = visibleHeight;
    if (m_clientHeight > 0)
        visibleHeight = std::min(visibleHeight, m_clientHeight);
    // A sideways change needs no repaint by this method: the rows and headings drawn depend on the
    // hidden and visible heights, while the horizontal values are read by ScrollFocusIntoView.
    const bool changed = hiddenAbove != m_hiddenAbove || visibleHeight != m_visibleHeight;
    m_hiddenAbove = hiddenAbove;
    m_visibleHeight = visibleHeight;
    m_hiddenLeft = hiddenLeft;
    m_visibleWidth = visibleWidth;
    if (changed)
        Invalidate();
}

// --- measures ------------------------------------------------------------------

int CReportTableWin::FittedPixels(int32_t hundredths) const
{
    // Turns hundredths of an inch into pixels: 250 at 96 dots per inch is 240. When the columns
    // together want more than the table has, the result shrinks in proportion: with 800 wanted and
    // 600 there, 240 becomes 180. The products are formed in 64 bits so that large stored widths
    // do not overflow.
    const int64_t px = int64_t(hundredths) * m_resX / 100;
    return static_cast<int>(m_fitWanted > 0 ? px * m_fitWidth / m_fitWanted : px);
}

// The step from one column to the next. Hit testing and drawing must both advance by it, while the
// text itself gets just TextPixels.
int CReportTableWin::ColumnPixels(const STableColumnInfo& info) const
{
    return FittedPixels(info.columnWidth) + WidthShift(info);
}

// The text's share of a column is 6 hundredths of an inch narrower, which is the gap to the next
// column: a width of 100 at 96 dots per inch gives a step of 96 and 90 for the text. Both get the
// same shift, so the gap survives when width is moved between columns.
int CReportTableWin::TextPixels(const STableColumnInfo& info) const
{
    return FittedPixels(info.columnWidth - 6) + WidthShift(info);
}

int CReportTableWin::WidthShift(const STableColumnInfo& info) const
{
    const auto it = m_widthShift.find(&info);
    return it == m_widthShift.end() ? 0 : it->second;
}

// Moves width from columns with room to spare to those that lack it. The result is m_widthShift,
// whose entries add up to 0 here, so the table keeps its width; RecalcLayout may add to
// m_linesColumn's share afterwards. m_fitWanted must be set before, since the room of a column is
// measured with TextPixels.
void CReportTableWin::ShareSpareWidth(plat::DC& dc)
{
    m_widthShift.clear();
    m_linesColumn = nullptr;
    struct SRoom {
        const STableColumnInfo* info;
        int has, needs;
    };
    std::vector<SRoom> rooms;
    const int count = m_table->GetColumnCount();
    auto lineWidth = [&dc](const std::u16string& text) {
        int widest = 0;
        size_t at = 0;
        while (at <= text.size()) {
            size_t end = text.find(u'\n', at);
            if (end == std::u16string::npos)
                end = text.size();
            if (end > at)
                widest = std::max(widest, dc.GetTextExtent(text.substr(at, end - at)).cx);
            at = end + 1;
        }
        return widest;
    };
    CReportFont body = m_table->GetCellFont();
    body.SelectInto(dc);
    for (int c = 0; c < count; ++c) {
        const STableColumnInfo* info = m_table->GetColumnInfo(c);
        if (!info->IsVisible())
            continue;
        SRoom room{info, TextPixels(*info), 0};
        if (IsNumeric(*info) || !info->column || info->column->GetKind() != CDataSetColumn::KindText) {
            // Numbers fit themselves to their column: they ask for no more
            // room than it has, and spare what their widest leaves.
            if (!info->column) {
                // An unbound column needs exactly what it has, so it neither gives nor takes,
                // unless its heading asks for more below.
                room.needs = room.has;
            } else {
                // (centred numbers line up on their decimal signs: the widest
                // part before it and the widest part from it on)
                int before = 0, after = 0;
                for (int r = 0; r < info->column->GetCount(); ++r) {
                    std::u16string head, tail;
                    SplitAtDecimalSign(GetCellText(r, c).Text(), head, tail);
                    before = std::max(before, dc.GetTextExtent(head).cx);
                    after = std::max(after, tail.empty() ? 0 : dc.GetTextExtent(tail).cx);
                }
                // The limit to room.has keeps a number column from asking for width on account of
                // its cells; FitNumbers shortens what does not fit. Two pixels are added so that
                // the widest number does not sit tight when the column gives width away.
                room.needs = std::min(before + after + 2, room.has);
            }
        } else {
            for (int r = 0; r < info->column->GetCount(); ++r) {
                if (IsBlankCell(*info, r))
                    continue;
                // A text followed by a blank cell may take it: it asks for no
                // room of its own.
                int next = c + 1;
                while (next < count && !m_table->GetColumnInfo(next)->IsVisible())
                    ++next;
                const int width = lineWidth(info->column->GetTexts()[size_t(r)].Text()) + 1;
                // CellSpanPixels lets such a text run on into the blank cell, so counting its
                // width here would take room from other columns for nothing.
                if (width > room.has && next < count && IsBlankCell(*m_table->GetColumnInfo(next), r))
                    continue;
                room.needs = std::max(room.needs, width);
            }
        }
        rooms.push_back(room);
    }
    body.RestoreFrom(dc);
    if (m_table->IsHeadingsShown()) {
        // A heading is broken between its words, never inside one.
        CReportFont f = m_table->GetHeadingFont();
        f.SelectInto(dc);
        for (SRoom& room : rooms) {
            std::u16string word;
            // The blank added at the end closes the last word, which would otherwise not be
            // measured. The widest word is a lower bound for any kind of column, number columns
            // included.
            for (char16_t ch : room.info->heading.Text() + u" ") {
                if (ch == u' ' || ch == u'\n') {
                    if (!word.empty())
                        room.needs = std::max(room.needs, dc.GetTextExtent(word).cx + 1);
                    word.clear();
                } else {
                    word += ch;
                }
            }
        }
        f.RestoreFrom(dc);
    }
    int spare = 0;
    std::vector<SRoom*> short_;
    for (SRoom& room : rooms) {
        if (room.needs < room.has)
            spare += room.has - room.needs;
        else if (room.needs > room.has)
            short_.push_back(&room);
    }
    // The columns that lack least first, each only when the spare width
    // makes its widest text fit whole.
    std::sort(short_.begin(), short_.end(),
              [](const SRoom* a, const SRoom* b) { return a->needs - a->has < b->needs - b->has; });
    int given = 0;
    size_t fitted = 0;
    // Stops at the first column whose whole lack cannot be met, as a part of it would not make its
    // text fit. With 50 to spare and lacks of 10, 30 and 40, the first two are met, given is 40
    // and fitted is 2.
    for (; fitted < short_.size() && spare > 0; ++fitted) {
        const int lack = short_[fitted]->needs - short_[fitted]->has;
        if (given + lack > spare)
            break;
        m_widthShift[short_[fitted]->info] = lack;
        given += lack;
    }
    // A text column whose text still goes on in lines of its own (the one
    // that lacks most): it takes whatever width the table gains, and what
    // the other columns spare beyond what they need.
    for (size_t k = short_.size(); k > fitted; --k) {
        const STableColumnInfo* info = short_[k - 1]->info;
        if (!IsNumeric(*info) && info->column && info->column->GetKind() == CDataSetColumn::KindText) {
            m_linesColumn = info;
            break;
        }
    }
    if (m_linesColumn && !m_partOfItem && spare > given) {
        m_widthShift[m_linesColumn] += spare - given;
        given = spare;
    }
    if (given == 0)
        return;
    // Taken from the columns with room to spare, in proportion to it.
    int taken = 0;
    // The shares are rounded down, so a few pixels can be missing; the second loop takes them from
    // the givers in turn, though not beyond their room. Rooms of 30 and 20 that must give 33 first
    // give 19 and 13, then the first gives 1 more. The sum is exactly what was handed out, and no
    // giver falls below its needs.
    std::vector<std::pair<SRoom*, int>> givers;
    for (SRoom& room : rooms)
        if (room.needs < room.has) {
            const int take = int(int64_t(given) * (room.has - room.needs) / spare);
            givers.emplace_back(&room, take);
            taken += take;
        }
    for (auto& [room, take] : givers) {
        const int more = std::min(given - taken, room->has - room->needs - take);
        take += more;
        taken += more;
        m_widthShift[room->info] -= take;
    }
}

int CReportTableWin::VisibleColumnsWidth() const
{
    int s = 0;
    for (int i = 0; m_table && i < m_table->GetColumnCount(); ++i)
        if (m_table->GetColumnInfo(i)->IsVisible())
            s += ColumnPixels(*m_table->GetColumnInfo(i));
    return s;
}

int CReportTableWin::MaxRowCount() const
{
    // The longest visible column decides. Shorter columns have no cell in the last rows, so code
    // that goes through the rows has to compare with the column's own count.
    int n = 0;
    for (int i = 0; m_table && i < m_table->GetColumnCount(); ++i) {
        const STableColumnInfo* info = m_table->GetColumnInfo(i);
        if (info->IsVisible() && info->column)
            n = std::max(n, info->column->GetCount());
    }
    return n;
}

int CReportTableWin::ItemWidth() const
{
    // The right edge belongs to the item, hence the + 1: from 50 to 749 is 700 hundredths, 672
    // pixels at 96 dots per inch. m_pageGrowth is added in pixels and is 0 unless the table was
    // widened for a page.
    const SReportRect r = GetItemRect();
    return static_cast<int>(int64_t(r.right - r.left + 1) * m_resX / 100) + m_pageGrowth;
}

bool CReportTableWin::IsNumeric(const STableColumnInfo& info) const
{
    return info.column && info.column->GetKind() == CDataSetColumn::KindNumbers;
}

// True for a number column where the row lies past its end or the number is NaN. For a text column
// it is false even past the end; IsBlankCell covers that case.
bool CReportTableWin::IsEmptyNumericCell(const STableColumnInfo& info, int row) const
{
    if (!IsNumeric(info))
        return false;
    if (row < 0 || row >= info.column->GetCount())
        return true;
    return std::isnan(info.column->GetNumbers()[size_t(row)]);
}

// The fitted form is asked first, because a number of a fixed format may have been put into
// exponent form to fit. Both the row heights and DrawCell follow this answer, so a row reserves
// room for the raised power exactly when one is drawn.
bool CReportTableWin::IsExponentCell(const STableColumnInfo& info, int row) const
{
    if (const SFittedCell* fitted = FittedCell(info, row))
        return fitted->exponent;
    if (!IsNumeric(info) || IsEmptyNumericCell(info, row))
        return false;
    return info.formatKind == STableColumnInfo::KindExponent ||
           (info.formatKind == STableColumnInfo::KindRange && info.IsOutsideLimits(row));
}

// Depends on the font selected into dc at the time; callers select the cell font first.
int CReportTableWin::LineHeight(plat::DC& dc)
{
    const plat::TextMetrics tm = dc.GetTextMetrics();
    return tm.height + tm.externalLeading;
}

// The text as drawn, which can have fewer digits than the column's format asks for. WriteText
// calls FormatCell on the column info instead, so the plain text keeps the full form.
CStr CReportTableWin::GetCellText(int row, int column) const
{
    STableColumnInfo* info = m_table ? m_table->GetColumnInfo(column) : nullptr;
    if (!info)
        return CStr();
    if (const SFittedCell* fitted = FittedCell(*info, row))
        return CStr(fitted->text);
    return info->FormatCell(row);
}

// The entries are keyed by the address of the column info and the row, and hold for the widths of
// the last FitNumbers. Null means that the cell is drawn in its usual form.
const CReportTableWin::SFittedCell* CReportTableWin::FittedCell(const STableColumnInfo& info, int row) const
{
    if (m_fitted.empty())
        return nullptr;
    const auto it = m_fitted.find({&info, row});
    return it == m_fitted.end() ? nullptr : &it->second;
}

// Measures a number in the pieces DrawCell draws it in, as the widths of two pieces need not add
// up to the width of the whole. The exponent form counts the mantissa and the power.
int CReportTableWin::NumberWidth(plat::DC& dc, const std::u16string& text, bool exponent, bool centred) const
{
    if (!exponent && centred) {
        // Drawn in two pieces, parted at the decimal sign.
        std::u16string before, after;
        SplitAtDecimalSign(text, before, after);
        return dc.GetTextExtent(before).cx + (after.empty() ? 0 : dc.GetTextExtent(after).cx);
    }
    if (!exponent)
        return dc.GetTextExtent(text).cx;
    std::u16string mantissa, power;
    SplitExponent(text, mantissa, power);
    return dc.GetTextExtent(mantissa).cx + dc.GetTextExtent(power).cx;
}

// Finds a shorter form for numbers wider than their column and keeps just those cells in m_fitted.
// It needs the final column widths and the cell font in dc, so RecalcLayout calls it after the
// widths are shared and before anything that reads GetCellText or IsExponentCell for the row
// heights.
void CReportTableWin::FitNumbers(plat::DC& dc)
{
    m_fitted.clear();
    const char16_t sign = ShownDecimalSign();
    for (int c = 0; c < m_table->GetColumnCount(); ++c) {
        STableColumnInfo* info = m_table->GetColumnInfo(c);
        if (!info->IsVisible() || !info->column)
            continue;
        const int room = TextPixels(*info);
        if (room <= 0)
            continue;
        if (!IsNumeric(*info)) {
            FitTextFigures(dc, *info, room);
            continue;
        }
        for (int r = 0; r < info->column->GetCount(); ++r) {
            if (IsEmptyNumericCell(*info, r))
                continue;
            const bool exponent = IsExponentCell(*info, r);
            const bool centred = ColumnAlignment(*info) == plat::Align::Center;
            std::u16string text = info->FormatCell(r).Text();
            if (NumberWidth(dc, text, exponent, centred) <= room)
                continue;
            // First without the blanks of its field width.
            const size_t first = text.find_first_not_of(u' ');
            text = first == std::u16string::npos ? std::u16string() : text.substr(first);
            if (NumberWidth(dc, text, exponent, centred) <= room) {
                m_fitted[{info, r}] = SFittedCell{text, exponent};
                continue;
            }
            // Its decimals as the column shows them, then fewer; a number
            // whose whole part alone does not fit goes to exponent form,
            // with as many digits as fit.
            const size_t mark = text.find_first_of(u"eE");
            const std::u16string digitsPart = mark == std::u16string::npos ? text : text.substr(0, mark);
            const size_t point = digitsPart.find(sign);
            const int places = point == std::u16string::npos ? 0 : int(digitsPart.size() - point - 1);
            SFittedCell fit;
            bool found = false;
            if (!exponent)
                for (int d = places - 1; d >= 0 && !found; --d) {
                    fit.text = info->FormatCellAs(r, 'f', d).Text();
                    found = NumberWidth(dc, fit.text, false, centred) <= room;
                }
            if (!found) {
                fit.exponent = true;
                // The digits shown decide how many the exponent form starts with, at most 15. One
                // of them stands before the decimal sign, hence the - 1: the 6 digits of "12.3456"
                // start with 5 decimals.
                int significant = 0;
                for (char16_t ch : digitsPart)
                    significant += ch >= u'0' && ch <= u'9' ? 1 : 0;
                for (int d = std::max(0, std::min(significant, 15) - 1); d >= 0 && !found; --d) {
                    fit.text = info->FormatCellAs(r, 'e', d).Text();
                    found = NumberWidth(dc, fit.text, true, centred) <= room;
                }
            }
            // Stored even if nothing fitted. The last form tried, an exponent without decimals, is
            // then the shortest there is, and the cell is drawn with that.
            m_fitted[{info, r}] = fit;
        }
    }
}

// The counterpart of FitNumbers for text columns whose cells hold figures as text. Such a figure
// would otherwise be broken into lines by CellLines, and a number parted in the middle reads as
// two.
void CReportTableWin::FitTextFigures(plat::DC& dc, const STableColumnInfo& info, int room)
{
    if (info.column->GetKind() != CDataSetColumn::KindText)
        return;
    const std::vector<CStr>& texts = info.column->GetTexts();
    const char16_t sign = ShownDecimalSign();
    for (size_t r = 0; r < texts.size(); ++r) {
        const std::u16string& text = texts[r].Text();
        // Only a bare figure ("  100.000000"): a text of words is the
        // reader's to break.
        double value = 0;
        if (text.empty() || dc.GetTextExtent(text).cx <= room || !ReadShownNumber(texts[r], value) ||
            !std::isfinite(value))
            continue;
        const size_t first = text.find_first_not_of(u' ');
        const size_t last = text.find_last_not_of(u' ');
        const std::u16string trimmed = text.substr(first, last - first + 1);
        // A figure has decimals or an exponent; a string of digits (a
        // sample ID "000123") is kept as it is.
        if (trimmed.find(sign) == std::u16string::npos && trimmed.find_first_of(u"eE") == std::u16string::npos)
            continue;
        SFittedCell fit{trimmed, false};
        bool found = dc.GetTextExtent(trimmed).cx <= room;
        const bool exponentForm = trimmed.find_first_of(u"eE") != std::u16string::npos;
        const size_t point = trimmed.find(sign);
        // For a figure already in exponent form the places are 0, so the loop over fixed decimals
        // does not run and it goes straight to fewer digits in exponent form. "100.000000" has 6
        // places and is tried with 5 down to 0 decimals first.
        const int places = point == std::u16string::npos || exponentForm ? 0 : int(trimmed.size() - point - 1);
        for (int d = places - 1; d >= 0 && !found; --d) {
            fit.text = ShownPrintf("%." + std::to_string(d) + "f", value);
            found = dc.GetTextExtent(fit.text).cx <= room;
        }
        for (int d = 6; d >= 0 && !found; --d) {
            fit.text = ShownPrintf("%." + std::to_string(d) + "e", value);
            fit.exponent = true;
            found = NumberWidth(dc, fit.text, true, false) <= room;
        }
        m_fitted[{&info, int(r)}] = fit;
    }
}

bool CReportTableWin::IsBlankCell(const STableColumnInfo& info, int row) const
{
    // A missing column or a row past the column's end counts as blank too, so a long text may also
    // run on over the places where a shorter neighbour has no more cells.
    if (!info.column || row < 0 || row >= info.column->GetCount())
        return true;
    if (IsNumeric(info))
        return IsEmptyNumericCell(info, row);
    const std::u16string& text = info.column->GetTexts()[size_t(row)].Text();
    return text.find_first_not_of(u" \t") == std::u16string::npos;
}

int CReportTableWin::CellSpanPixels(plat::DC& dc, int column, int row) const
{
    const STableColumnInfo* info = m_table->GetColumnInfo(column);
    int width = TextPixels(*info);
    // A text wider than its column takes the blank cells after it in its
    // row, as far as it needs, so that it stays on one line.
    if (IsNumeric(*info) || FittedCell(*info, row) || IsBlankCell(*info, row))
        return width;
    const std::u16string& text = info->column->GetTexts()[size_t(row)].Text();
    const int needed = dc.GetTextExtent(text).cx;
    // span is the distance to the start of the next column, width the room for text that ends
    // inside the last column taken. Columns with steps of 100 and 80 and gaps of 6 give 94 for the
    // first alone and 100 + 74 = 174 with the second. The first cell that is not blank ends the
    // search.
    int span = ColumnPixels(*info);
    for (int k = column + 1; k < m_table->GetColumnCount() && needed > width; ++k) {
        const STableColumnInfo* next = m_table->GetColumnInfo(k);
        if (!next->IsVisible())
            continue;
        if (!IsBlankCell(*next, row))
            break;
        width = span + TextPixels(*next);
        span += ColumnPixels(*next);
    }
    return width;
}

void CReportTableWin::SetCellText(int row, int column, const CStr& text)
{
    STableColumnInfo* info = m_table ? m_table->GetColumnInfo(column) : nullptr;
    if (!info || !info->column || info->column->GetKind() != CDataSetColumn::KindText)
        return;
    std::vector<CStr>& texts = info->column->GetTexts();
    if (row < 0 || size_t(row) >= texts.size())
        return;
    // Writes into the data-set column itself, so whatever else is bound to that column has the new
    // text as well. Nothing is laid out or repainted here; the caller does that with
    // OnTableChanged.
    texts[size_t(row)] = text;
}

int CReportTableWin::CellAscent(plat::DC& dc, int column, int row)
{
    const STableColumnInfo* info = m_table ? m_table->GetColumnInfo(column) : nullptr;
    if (!info || IsEmptyNumericCell(*info, row))
        return 0;
    // The power is raised by half a line, and this is the room it needs above the mantissa's line.
    // Cells without a power need none.
    return IsExponentCell(*info, row) ? LineHeight(dc) / 2 : 0;
}

int CReportTableWin::MeasureCell(plat::DC& dc, const plat::Rect& cell, int column, int row)
{
    const STableColumnInfo* info = m_table ? m_table->GetColumnInfo(column) : nullptr;
    if (!info || IsEmptyNumericCell(*info, row))
        return 0;
    const std::u16string text = GetCellText(row, column).Text();
    if (text.empty())
        return 0;
    const int line = LineHeight(dc);
    // The mantissa lies half a line below the power, so the pair takes one and a half lines. This
    // must stay in step with the offsets in DrawCell.
    if (IsExponentCell(*info, row))
        return line * 3 / 2;
    if (IsNumeric(*info) && ColumnAlignment(*info) == plat::Align::Center)
        return line;
    int height = 0;
    for (const std::u16string& piece : CellLines(dc, text, cell.Width()))
        height += dc.CalcTextRect(piece.empty() ? u" " : piece, {0, 0, cell.Width(), 0}, kCellLineFlags).Height();
    return height;
}

// The order of the steps matters: widths need the resolution, headings and rows need the widths,
// the blocks need the width of the columns together, and the row heights need the fitted numbers.
// With a context the layout is made for that context; without one it is made for the window at the
// screen's resolution, and nothing happens before the window exists.
void CReportTableWin::RecalcLayout(plat::DC* dc)
{
    if (!m_table)
        return;
    std::unique_ptr<plat::Image> image;
    std::unique_ptr<plat::DC> own;
    if (!dc) {
        if (!IsCreated())
            return;
        // Measuring needs a context but no surface worth its name, so one pixel is enough. The
        // resolution must match the image that OnPaint draws into, or the text would not fill the
        // measured cells.
        image = std::make_unique<plat::Image>(1, 1);
        image->SetDpi(m_screenX > 0 ? m_screenX : 96, m_screenY > 0 ? m_screenY : 96);
        own = std::make_unique<plat::DC>(*image);
        dc = own.get();
    }
    // 1. Resolutions and the item width.
    m_resX = dc->GetDpiX() > 0 ? dc->GetDpiX() : 96;
    m_resY = dc->GetDpiY() > 0 ? dc->GetDpiY() : 96;
    // Both are left over from the last layout and feed into ColumnPixels and ItemWidth. Without
    // the reset a table laid out repeatedly would start from its already widened state.
    m_widthShift.clear();
    m_pageGrowth = 0;
    int W = 0;
    auto fitAndShare = [&] {
        m_widthShift.clear();
        W = ItemWidth();
        // Columns wider together than the table narrow in proportion, so
        // that the table draws within its own rectangle.
        m_fitWanted = 0;
        // m_fitWanted is 0 at this point, so this is the width the columns ask for before any
        // narrowing; the ratio set next then applies to later calls of FittedPixels.
        const int wanted = VisibleColumnsWidth();
        if (W > 0 && wanted > W) {
            m_fitWidth = W;
            m_fitWanted = wanted;
        }
        // A text column too narrow for its widest text takes the room the
        // other columns of its table can spare, where that makes it fit.
        ShareSpareWidth(*dc);
    };
    fitAndShare();
    // On a page, a table whose text still goes on in lines reaches to the
    // right edge of the page's printable width (where no item stands to its
    // right), that text's column taking what it gains.
    if (!m_partOfItem && m_pageRight > 0 && own == nullptr && m_linesColumn && !m_placement.rightBack &&
        !(m_table->GetTableFlags() & CReportTableData::WrapRows)) {
        // own is null when the caller gave the context, which keeps m_pageRight, still set from
        // the last Paginate, out of the window's layout. With the table at 100, W 600 and the
        // page's edge at 800, the table grows by 100 and the widths are shared again from the
        // start.
        const plat::Rect R = GetDeviceRect(*dc);
        if (m_pageRight > R.left + W) {
            m_pageGrowth = m_pageRight - (R.left + W);
            fitAndShare();
        }
    }
    // A text that still goes on in lines of its own takes the width the
    // table has beyond its columns (a report of one table has the pane's).
    if (m_linesColumn && !(m_table->GetTableFlags() & CReportTableData::WrapRows) && W > VisibleColumnsWidth())
        m_widthShift[m_linesColumn] += W - VisibleColumnsWidth();
    // 2. Title.
    m_titleHeight = 0;
    if (m_table->IsTitleShown()) {
        CReportFont f = m_table->GetTitleFont();
        f.SelectInto(*dc);
        // A quarter of the title's height is added as space below it: 20 pixels of text give 25.
        // DrawTitle works the value out by the same formula, and the two must agree.
        m_titleHeight =
            dc->CalcTextRect(m_table->GetTitle().Text(), {0, 0, W, 0}, kTableTextFlags).Height() * 5 / 4;
        f.RestoreFrom(*dc);
    }
    // 3. Headings.
    m_headingHeight = 0;
    if (m_table->IsHeadingsShown()) {
        CReportFont f = m_table->GetHeadingFont();
        f.SelectInto(*dc);
        int h = 0;
        for (int i = 0; i < m_table->GetColumnCount(); ++i) {
            const STableColumnInfo* info = m_table->GetColumnInfo(i);
            if (!info->IsVisible())
                continue;
            h = std::max(h, HeadingHeight(*dc, info->heading.Text(), TextPixels(*info)));
        }
        // The extra height holds the rule under the heading: at 96 dots per inch it is 12 + 2
        // pixels, and DrawHeadings draws the rule 6 pixels above the bottom.
        m_headingHeight = h + m_resY / 8 + 2;
        f.RestoreFrom(*dc);
    }
    // 4. Blocks.
    const int S = VisibleColumnsWidth();
    m_blocks = 1;
    m_blockGap = 0;
    if ((m_table->GetTableFlags() & CReportTableData::WrapRows) && S > 0) {
        // Wrapping sets as many copies of the columns side by side as the width allows. W 700 and
        // S 200 give 3 blocks, and the 100 pixels left over make two gaps of 50.
        const int b = W / S;
        if (b >= 2) {
            m_blocks = b;
            m_blockGap = (W % S) / (b - 1);
        }
    }
    const int N = MaxRowCount();
    // Rounded up, so that the last block holds the shorter rest: 10 rows in 3 blocks are 4, 4 and
    // 2. The blocks are then counted again, as few rows may not fill them: 4 rows for 3 blocks
    // give 2 a block and so 2 blocks. Without rows the count stays 1 and the division by 0 is
    // avoided.
    m_rowsPerBlock = (N + m_blocks - 1) / m_blocks;
    m_blocks = m_rowsPerBlock < 1 ? 1 : (N + m_rowsPerBlock - 1) / m_rowsPerBlock;
    if (m_focusBlock >= m_blocks) {
        m_focusColumn = 0;
        m_focusBlock = 0;
    }
    // 5. Left margin.
    m_leftMargin = (W - (m_blocks - 1) * m_blockGap - S * m_blocks) / 2;
    // 6. Rows.
    CReportFont body = m_table->GetCellFont();
    body.SelectInto(*dc);
    const int line = LineHeight(*dc);
    // The numbers are fitted first, because the decimal widths and the heights below read the
    // fitted texts and forms.
    FitNumbers(*dc);
    MeasureDecimalColumns(*dc);
    // Rows can have heights of their own only while a line of the table is one row. In several
    // blocks a line holds one row from each block, and these must share a height.
    m_variableRows = m_blocks == 1;
    for (int i = 0; i < m_table->GetColumnCount(); ++i) {
        const STableColumnInfo* info = m_table->GetColumnInfo(i);
        if (info->IsVisible() && info->formatKind == STableColumnInfo::KindRange)
            m_variableRows = false;
    }
    m_rowTops.clear();
    m_rowAscents.clear();
    m_rowCount = 0;
    m_rowHeight = 0;
    m_exponentAllowance = 0;
    if (m_variableRows) {
        m_rowCount = N;
        // Holds one entry more than there are rows: entry r is the top of row r and the last one
        // is the height of all rows, which FitToContent reads.
        m_rowTops.assign(size_t(N) + 1, 0);
        m_rowAscents.assign(size_t(N), 0);
        for (int r = 0; r < N; ++r) {
            // The room above is found over the whole row first, then the room below is measured
            // from it. With lines of 16 pixels an exponent cell has 8 above and 24 in all, leaving
            // 16 below; a one-line neighbour leaves 8, so the row gets 8 + 16 = 24.
            int ascent = 0, below = 0;
            for (int c = 0; c < m_table->GetColumnCount(); ++c) {
                const STableColumnInfo* info = m_table->GetColumnInfo(c);
                if (info->IsVisible())
                    ascent = std::max(ascent, CellAscent(*dc, c, r));
            }
            for (int c = 0; c < m_table->GetColumnCount(); ++c) {
                const STableColumnInfo* info = m_table->GetColumnInfo(c);
                if (info->IsVisible())
                    below = std::max(below, MeasureCell(*dc, {0, 0, CellSpanPixels(*dc, c, r), 0}, c, r) - ascent);
            }
            m_rowAscents[size_t(r)] = ascent;
            m_rowTops[size_t(r) + 1] = m_rowTops[size_t(r)] + ascent + below;
        }
    } else {
        int tallest = 0;
        for (int c = 0; c < m_table->GetColumnCount(); ++c) {
            const STableColumnInfo* info = m_table->GetColumnInfo(c);
            if (!info->IsVisible())
                continue;
            // A column of the exponent kind counts as having powers without a look at its cells;
            // for the others the loop below stops at the first exponent cell.
            bool exponent = info->formatKind == STableColumnInfo::KindExponent;
            const int count = info->column ? info->column->GetCount() : 0;
            // A column of the range kind, or one with a number put into
            // exponent form to fit, may hold exponent cells.
            if (info->formatKind == STableColumnInfo::KindRange || !m_fitted.empty())
                for (int r = 0; r < count && !exponent; ++r)
                    exponent = IsExponentCell(*info, r);
            int allowance = 0, lineHeight = line;
            if (exponent) {
                allowance = line / 2;
                lineHeight = line * 3 / 2;
            } else if (info->column && info->column->GetKind() == CDataSetColumn::KindText) {
                for (int r = 0; r < count; ++r)
                    lineHeight = std::max(lineHeight, MeasureCell(*dc, {0, 0, CellSpanPixels(*dc, c, r), 0}, c, r));
            }
            m_exponentAllowance = std::max(m_exponentAllowance, allowance);
            // The allowance is left out of the comparison and added once at the end. With lines of
            // 16 an exponent column gives 24 - 8 = 16 and a plain one 16, so the common height is
            // 16 + 8 = 24.
            tallest = std::max(tallest, lineHeight - allowance);
        }
        m_rowHeight = tallest + m_exponentAllowance;
    }
    body.RestoreFrom(*dc);
}

void CReportTableWin::MeasureDecimalColumns(plat::DC& dc)
{
    m_decimalWidths.assign(size_t(m_table->GetColumnCount()), {});
    for (int c = 0; c < m_table->GetColumnCount(); ++c) {
        const STableColumnInfo* info = m_table->GetColumnInfo(c);
        if (!info->IsVisible() || !IsNumeric(*info) || ColumnAlignment(*info) != plat::Align::Center)
            continue;
        // The digits of the fonts are of one width: the longest parts are
        // the widest.
        std::u16string longestBefore, longestAfter, before, after;
        for (int r = 0; r < info->column->GetCount(); ++r) {
            // Exponent cells are centred by themselves in DrawCell and have no part in the
            // alignment on the decimal sign, so they must not widen it.
            if (IsEmptyNumericCell(*info, r) || IsExponentCell(*info, r))
                continue;
            SplitAtDecimalSign(GetCellText(r, c).Text(), before, after);
            if (before.size() > longestBefore.size())
                longestBefore = before;
            if (after.size() > longestAfter.size())
                longestAfter = after;
        }
        // Columns that are not centred numbers keep the default entry. There is one entry for each
        // column, hidden ones included, so that DrawCell can look up by the column's index.
        SDecimalWidths& w = m_decimalWidths[size_t(c)];
        w.before = longestBefore.empty() ? 0 : dc.GetTextExtent(longestBefore).cx;
        w.after = longestAfter.empty() ? 0 : dc.GetTextExtent(longestAfter).cx;
    }
}

int CReportTableWin::RowLineHeight(int line) const
{
    if (m_variableRows)
        return line >= 0 && size_t(line) + 1 < m_rowTops.size() ? m_rowTops[size_t(line) + 1] - m_rowTops[size_t(line)]
                                                                 : 0;
    return m_rowHeight;
}

int CReportTableWin::RowLineAllowance(int line) const
{
    if (m_variableRows)
        return line >= 0 && size_t(line) < m_rowAscents.size() ? m_rowAscents[size_t(line)] : 0;
    return m_exponentAllowance;
}

int CReportTableWin::DrawnRowLines() const { return m_variableRows ? m_rowCount : m_rowsPerBlock; }

int CReportTableWin::TableRowOf(int block, int line) const { return block * m_rowsPerBlock + line; }

void CReportTableWin::FitToContent()
{
    // Does nothing new before the window exists; the sum below then uses the measures of the last
    // layout. The frame on both sides and a few pixels are added because the item's height
    // includes them, while the layout counts from inside the frame.
    RecalcLayout();
    if (!m_table)
        return;
    int h = 0;
    if (m_table->IsTitleShown())
        h += m_titleHeight;
    if (m_table->IsHeadingsShown())
        h += m_headingHeight;
    if (m_variableRows)
        h += m_rowTops.empty() ? 0 : m_rowTops.back();
    else
        h += m_rowsPerBlock * m_rowHeight;
    SetHeightPixels(h + 2 * FrameSize + 4, false);
}

// --- drawing -------------------------------------------------------------------

void CReportTableWin::SplitExponent(const std::u16string& text, std::u16string& mantissa, std::u16string& exponent)
{
    const size_t e = text.find_first_of(u"eE");
    if (e == std::u16string::npos) {
        mantissa = text;
        exponent.clear();
        return;
    }
    // The letter e is replaced by a resource string after the mantissa, and the power is returned
    // apart so that it can be drawn raised.
    mantissa = text.substr(0, e) + plat::res::String16(3138);
    std::u16string x = text.substr(e + 1);
    std::u16string sign;
    if (!x.empty() && (x[0] == u'+' || x[0] == u'-')) {
        if (x[0] == u'-')
            sign = u"-";
        x.erase(x.begin());
    }
    // Leading zeros and a plus sign are dropped: "1.50e-07" gives the power "-7" and "2e+03" gives
    // "3". A power of zeros alone becomes "0" without a sign, so the raised part is not empty.
    size_t nz = x.find_first_not_of(u'0');
    x = nz == std::u16string::npos ? std::u16string() : x.substr(nz);
    exponent = x.empty() ? std::u16string(u"0") : sign + x;
}

// The title, headings and cells are all drawn through here, which is what lets a trace see the
// text of a table with its place. Without a trace the text is drawn at once and the extra
// measuring is saved.
void CReportTableWin::DrawText(plat::DC& dc, const std::u16string& text, const plat::Rect& r, unsigned align)
{
    if (std::vector<SDrawnText>* trace = m_trace ? m_trace : s_traceAll) {
        plat::Rect ink = r;
        const plat::Size size = dc.GetTextExtent(text);
        // Text drawn with line breaking lies on one line when it has no
        // break of its own and fits the width; otherwise its ink is the box.
        const bool oneLine = (align & plat::Align::SingleLine) ||
                             (text.find(u'\n') == std::u16string::npos && size.cx <= r.Width());
        if (oneLine) {
            // The ink is worked out from the alignment, as the box given can be far wider than the
            // text: a centred text 40 wide in a box from 0 to 100 has its ink from 30 to 70.
            const int x = (align & plat::Align::Right)    ? r.right - size.cx
                          : (align & plat::Align::Center) ? r.left + (r.Width() - size.cx) / 2
                                                          : r.left;
            ink = {x, r.top, x + size.cx, r.top + size.cy};
        }
        trace->push_back({text, {r.left, r.top}, r, ink, m_traceCell, !oneLine, m_table, m_onScreen ? 0 : m_pageRight});
    }
    dc.DrawText(text, r, align);
}

void CReportTableWin::DrawCell(plat::DC& dc, const plat::Rect& cellIn, int topAllowance, int column, int row)
{
    const STableColumnInfo* info = m_table ? m_table->GetColumnInfo(column) : nullptr;
    if (!info || IsEmptyNumericCell(*info, row))
        return;
    plat::Rect cell = cellIn;
    // Puts the cells of a row on one line of writing. With an allowance of 8 a plain cell moves
    // down by 8, while an exponent cell has an ascent of 8 and stays, as its mantissa is drawn 8
    // lower anyway.
    cell.top += topAllowance - CellAscent(dc, column, row);
    const std::u16string text = GetCellText(row, column).Text();
    // A text that takes the blank cells after its own starts where its
    // cell starts.
    const unsigned align = cellIn.Width() > TextPixels(*info) ? plat::Align::Left : ColumnAlignment(*info);
    const int line = LineHeight(dc);
    if (IsExponentCell(*info, row)) {
        std::u16string mantissa, exponent;
        SplitExponent(text, mantissa, exponent);
        const int mw = dc.GetTextExtent(mantissa).cx;
        const int ew = dc.GetTextExtent(exponent).cx;
        const int total = mw + ew;
        // Power and mantissa are placed as a pair one and a half lines high, centred in the height
        // that is left. The mantissa begins half a line below the top, level with the plain cells
        // beside it.
        const int pair = line * 3 / 2;
        const int top = cell.top + (cell.Height() - pair) / 2;
        int x = cell.left;
        if (align == plat::Align::Center)
            x = cell.left + (cell.Width() - total) / 2;
        else if (align == plat::Align::Right)
            x = cell.right - total;
        const unsigned one = plat::Align::Left | plat::Align::SingleLine | plat::Align::NoPrefix;
        DrawText(dc, mantissa, {x, top + line / 2, x + mw + 1, top + line / 2 + line}, one);
        DrawText(dc, exponent, {x + mw, top, x + mw + ew + 1, top + line}, one);
        return;
    }
    if (IsNumeric(*info) && align == plat::Align::Center) {
        // The column's numbers line up on their decimal signs, the widest of
        // them centred in the cell; a number is never pushed out of its cell
        // while it fits it.
        std::u16string before, after;
        SplitAtDecimalSign(text, before, after);
        const int bw = dc.GetTextExtent(before).cx;
        const int aw = after.empty() ? 0 : dc.GetTextExtent(after).cx;
        SDecimalWidths widest;
        if (column >= 0 && size_t(column) < m_decimalWidths.size())
            widest = m_decimalWidths[size_t(column)];
        const int B = std::max(bw, widest.before), A = std::max(aw, widest.after);
        // point is where the decimal sign goes. In a cell from 0 to 90 with 30 as the widest part
        // before the sign and 20 from it on, it is (90 - 50) / 2 + 30 = 50; a number with 14
        // before its sign starts at 36.
        int point = cell.left + (cell.Width() - (B + A)) / 2 + B;
        point = std::min(point, cell.right - aw);
        // The left edge is applied last and so wins when a number is wider than its cell. The
        // boxes below are widened with min and max for that case, so that the text has its full
        // width to be drawn in.
        point = std::max(point, cell.left + bw);
        const unsigned one = plat::Align::SingleLine | plat::Align::NoPrefix;
        DrawText(dc, before, {std::min(cell.left, point - bw), cell.top, point, cell.top + line}, plat::Align::Right | one);
        if (!after.empty())
            DrawText(dc, after, {point, cell.top, std::max(cell.right, point + aw), cell.top + line},
                     plat::Align::Left | one);
        return;
    }
    // Each line of the cell on one line of its own, under the one before.
    int y = cell.top;
    // The cell comes with the width from CellSpanPixels that RecalcLayout measured with, so the
    // text breaks into the lines the row height was made for.
    for (const std::u16string& piece : CellLines(dc, text, cell.Width())) {
        const int h = dc.CalcTextRect(piece.empty() ? u" " : piece, {0, 0, cell.Width(), 0}, kCellLineFlags).Height();
        if (!piece.empty())
            DrawText(dc, piece, {cell.left, y, cell.right, y + h}, align | kCellLineFlags);
        y += h;
    }
}

void CReportTableWin::DrawTitle(plat::DC& dc, int left, int top)
{
    const int W = ItemWidth();
    CReportFont f = m_table->GetTitleFont();
    f.SelectInto(dc);
    dc.SetBkTransparent(true);
    const std::u16string& title = m_table->GetTitle().Text();
    const plat::Rect measured = dc.CalcTextRect(title, {left, top, left + W, top}, plat::Align::Center | kTableTextFlags);
    DrawText(dc, title, {left, top, left + W, top + measured.Height()}, plat::Align::Center | kTableTextFlags);
    // Set again here because PrintPage moves down by m_titleHeight right after this call.
    m_titleHeight = measured.Height() * 5 / 4;
    f.RestoreFrom(dc);
}

void CReportTableWin::DrawHeadings(plat::DC& dc, int left, int top, int firstRow, int, bool highlight)
{
    if (!m_table)
        return;
    CReportFont f = m_table->GetHeadingFont();
    f.SelectInto(dc);
    dc.SetBkTransparent(true);
    const plat::Color textColor = dc.GetTextColor();
    const int S = VisibleColumnsWidth();
    const int N = MaxRowCount();
    for (int b = 0; b < m_blocks; ++b) {
        int x = left + b * (S + m_blockGap);
        // A block whose rows are used up before firstRow gets no headings, as nothing would stand
        // below them. The first block of a table without rows is the exception, so that an empty
        // table still shows its columns.
        if (TableRowOf(b, std::max(firstRow, 0)) >= N && !(b == 0 && N == 0))
            continue;
        for (int c = 0; c < m_table->GetColumnCount(); ++c) {
            const STableColumnInfo* info = m_table->GetColumnInfo(c);
            if (!info->IsVisible())
                continue;
            const plat::Rect cell{x, top, x + TextPixels(*info), top + m_headingHeight};
            if (dc.RectVisible(cell)) {
                plat::Color ink = textColor;
                // The highlight shows which column the menu's commands act on. It is on for the
                // window and off for pages, where PrintPage passes false.
                if (highlight && c == m_focusColumn && b == m_focusBlock) {
                    dc.FillRect(cell, plat::GetSysColor(plat::SysColor::Highlight));
                    ink = plat::GetSysColor(plat::SysColor::HighlightText);
                } else if (m_onScreen) {
                    dc.FillRect(cell, plat::GetSysColor(plat::SysColor::Window));
                }
                dc.SetTextColor(ink);
                // Each line of the heading on one line of its own, inside
                // its cell.
                m_traceCell = cell;
                int y = cell.top;
                for (const std::u16string& line : HeadingLines(dc, info->heading.Text(), cell.Width())) {
                    const int h =
                        dc.CalcTextRect(line.empty() ? u" " : line, {0, 0, std::max(cell.Width(), 1), 0}, kCellLineFlags)
                            .Height();
                    if (!line.empty())
                        DrawText(dc, line, {cell.left, y, cell.right, y + h}, plat::Align::Center | kCellLineFlags);
                    y += h;
                }
                m_traceCell = {};
                const int lineY = cell.bottom - m_resY / 16;
                dc.FillRect({cell.left + 1, lineY, cell.right - 1, lineY + 1}, ink);
                // The colour is put back for the next column, which would otherwise take the
                // highlight's text colour.
                dc.SetTextColor(textColor);
            }
            x += ColumnPixels(*info);
        }
    }
    f.RestoreFrom(dc);
}

void CReportTableWin::DrawRows(plat::DC& dc, int left, int top, int firstRow, int rowCount, bool fill)
{
    if (!m_table)
        return;
    CReportFont f = m_table->GetCellFont();
    f.SelectInto(dc);
    dc.SetBkTransparent(true);
    const int S = VisibleColumnsWidth();
    const int lines = DrawnRowLines();
    int y = top;
    // top is the place of row line firstRow, not of the table's first row, so the caller has
    // already taken account of what is scrolled away or stands on earlier pages.
    for (int i = std::max(firstRow, 0); i < std::min(firstRow + rowCount, lines); ++i) {
        const int lh = RowLineHeight(i);
        const int allowance = RowLineAllowance(i);
        for (int b = 0; b < m_blocks; ++b) {
            const int row = m_variableRows ? i : TableRowOf(b, i);
            // The row's cells are filled before any is drawn: a text may
            // take the blank cells after it.
            if (fill) {
                int x = left + b * (S + m_blockGap);
                for (int c = 0; c < m_table->GetColumnCount(); ++c) {
                    const STableColumnInfo* info = m_table->GetColumnInfo(c);
                    if (!info->IsVisible())
                        continue;
                    const plat::Rect cell{x, y, x + TextPixels(*info), y + lh};
                    if (dc.RectVisible(cell))
                        dc.FillRect(cell, plat::GetSysColor(plat::SysColor::Window));
                    x += ColumnPixels(*info);
                }
            }
            int x = left + b * (S + m_blockGap);
            for (int c = 0; c < m_table->GetColumnCount(); ++c) {
                const STableColumnInfo* info = m_table->GetColumnInfo(c);
                if (!info->IsVisible())
                    continue;
                const plat::Rect cell{x, y, x + CellSpanPixels(dc, c, row), y + lh};
                // The row is compared with the column's own count, since MaxRowCount follows the
                // longest column and the last block can be short.
                if (dc.RectVisible(cell) && info->column && row < info->column->GetCount()) {
                    m_traceCell = cell; // for the drawing trace: the cell a piece of text is drawn for
                    DrawCell(dc, cell, allowance, c, row);
                    m_traceCell = {};
                }
                x += ColumnPixels(*info);
            }
        }
        y += lh;
    }
    f.RestoreFrom(dc);
}

void CReportTableWin::DrawTable(plat::DC& dc)
{
    if (!m_table)
        return;
    const bool titleShown = m_table->IsTitleShown();
    const bool headingsShown = m_table->IsHeadingsShown();
    if (titleShown && m_hiddenAbove < m_titleHeight)
        DrawTitle(dc, 0, 0);
    const int th = titleShown ? m_titleHeight : 0;
    const int hh = headingsShown ? m_headingHeight : 0;
    // The headings stay in sight: they stand below the title or at the top of the visible part,
    // whichever is lower, and the rows start beneath them. With a title of 25, headings of 30 and
    // 100 hidden, the headings are at 100 and the rows at 130.
    const int y = std::max(m_hiddenAbove, th) + hh;
    const int lines = DrawnRowLines();
    int first = 0, count = lines;
    // Both values at 0 mean that no visible part was set, and then the whole table is drawn.
    if (m_hiddenAbove != 0 || m_visibleHeight != 0) {
        // In that example 75 pixels of rows are scrolled away. With rows 20 high the first one
        // drawn is 75 / 20 = 3, and it is drawn whole from its top, so the rows move in whole
        // steps under the headings.
        const int offset = std::max(0, y - hh - th);
        const int room = m_visibleHeight + m_hiddenAbove - y;
        if (m_variableRows) {
            first = 0;
            // Looks for the first row whose lower edge lies below the part scrolled away; the last
            // row is kept in any case.
            while (first + 1 < m_rowCount && m_rowTops[size_t(first) + 1] <= offset)
                ++first;
            count = 0;
            int used = 0;
            while (first + count < m_rowCount && (count == 0 || used < room)) {
                used += RowLineHeight(first + count);
                ++count;
            }
        } else if (m_rowHeight > 0) {
            count = room / m_rowHeight + 1;
            first = offset / m_rowHeight;
        }
        // The room can be 0 or negative when title and headings fill the visible part; one row
        // line is then still drawn.
        count = std::max(count, 1);
    }
    if (headingsShown)
        DrawHeadings(dc, m_leftMargin, std::max(th, m_hiddenAbove), first, count, true);
    DrawRows(dc, m_leftMargin, y, first, count, m_onScreen);
}

void CReportTableWin::OnPaint(plat::DC& dc)
{
    const plat::Rect client = ItemClientRect();
    const plat::Color window = plat::GetSysColor(plat::SysColor::Window);
    if (client.Width() > 0 && client.Height() > 0) {
        // The table is drawn into an image first and copied in one go, so the window does not
        // flicker. The image gets the screen's resolution that RecalcLayout measured with.
        plat::Image image(client.Width(), client.Height(), window);
        image.SetDpi(m_screenX > 0 ? m_screenX : 96, m_screenY > 0 ? m_screenY : 96);
        if (!image.IsNull()) {
            {
                plat::DC memory(image);
                // m_onScreen is read by the drawing methods: it turns on the filling of cells and
                // headings with the window's colour and keeps the page's edge out of the trace. It
                // must be off again before a page is printed.
                m_onScreen = true;
                DrawTable(memory);
                m_onScreen = false;
            }
            dc.DrawImage(0, 0, image);
        } else {
            // If no image can be had, the table is drawn straight into the window, with the
            // background filled first.
            dc.FillRect(client, window);
            m_onScreen = true;
            DrawTable(dc);
            m_onScreen = false;
        }
    }
}

// --- pages -----------------------------------------------------------------------

int CReportTableWin::Paginate(plat::DC& dc, const plat::Rect& A, const plat::Rect& B)
{
    m_deviceX = dc.GetDpiX();
    m_deviceY = dc.GetDpiY();
    // (a printer's page area is what it can print; a PDF page has no such
    // edge: a quarter of an inch is kept clear there)
    m_pageRight = A.right - (dc.GetDeviceCaps().printing ? 0 : m_deviceX / 4);
    // Must come after m_pageRight is set, because the layout reads it to widen a table whose text
    // goes on in lines. The item's rectangle is then stretched to the width that results.
    RecalcLayout(&dc);
    plat::Rect R = GetDeviceRect(dc);
    R.right = std::max(R.right, R.left + ItemWidth());
    int p = 0, t = 0;
    PageStart(dc, A, B, p, t);
    m_slices.clear();
    if (!m_table)
        return p;
    const int th = m_table->IsTitleShown() ? m_titleHeight : 0;
    const int hh = m_table->IsHeadingsShown() ? m_headingHeight : 0;
    const int lines = DrawnRowLines();
    const int keep = std::min(lines, std::max(0, m_table->GetKeepTogetherRows()));
    int kept = 0;
    for (int i = 0; i < keep; ++i)
        kept += RowLineHeight(i);
    // The title, the headings and the first rows must stand on one page. With the bottom at 1000,
    // a title of 25, headings of 30 and two rows of 20, a table that starts at 900 ends at 995 and
    // stays, while one at 910 would reach 1005 and goes to the next page.
    if (kept + hh + t + th >= B.bottom) {
        t = B.top;
        ++p;
    }
    SPageSlice slice;
    slice.page = p;
    slice.firstRow = 0;
    slice.first = 1;
    slice.rect = {R.left, t, R.right, t};
    int y = t + hh + th;
    for (int i = 0; i < lines; ++i) {
        const int h = RowLineHeight(i);
        // A slice has at least one row: a row higher than the page is placed alone instead of
        // opening one new page after another.
        if (y + h > B.bottom && i > slice.firstRow) {
            slice.rowCount = i - slice.firstRow;
            slice.rect.bottom = y;
            m_slices.push_back(slice);
            ++p;
            slice = SPageSlice{};
            slice.page = p;
            slice.firstRow = i;
            slice.rect = {R.left, B.top, R.right, B.top};
            // Title and headings are repeated on a following page, so their height is counted
            // there too; PrintPage draws both for each slice.
            y = B.top + hh + th;
        }
        y += h;
    }
    slice.rowCount = lines - slice.firstRow;
    slice.rect.bottom = y;
    // The last slice is added after the loop, so a table without rows still has one, with no rows
    // but with its title and headings.
    m_slices.push_back(slice);
    return p;
}

plat::Rect CReportTableWin::PrintPage(plat::DC& dc, int page, const plat::Rect&)
{
    const SPageSlice* slice = nullptr;
    // The slices come from Paginate, which has to run before the pages are printed. A page this
    // table does not reach gives an empty rectangle.
    for (const SPageSlice& s : m_slices)
        if (s.page == page)
            slice = &s;
    if (!slice || !m_table)
        return {};
    const SPageSlice s = *slice;
    // The window may have laid itself out at the screen's resolution since Paginate, so the
    // measures are made again for the page. The slice's row numbers stay valid as long as the
    // table is the same.
    RecalcLayout(&dc);
    m_onScreen = false;
    int top = s.rect.top;
    if (m_table->IsTitleShown()) {
        DrawTitle(dc, s.rect.left, top);
        top += m_titleHeight;
    }
    if (m_table->IsHeadingsShown()) {
        DrawHeadings(dc, s.rect.left + m_leftMargin, top, s.firstRow, s.rowCount, false);
        top += m_headingHeight;
    }
    DrawRows(dc, s.rect.left + m_leftMargin, top, s.firstRow, s.rowCount, false);
    return s.rect;
}

// --- text output -----------------------------------------------------------------

void CReportTableWin::WriteText(std::u16string& out)
{
    if (!m_table)
        return;
    plat::WaitCursor wait;
    struct Col {
        int index;
        size_t width;
        unsigned align;
        std::vector<std::u16string> titleLines;
    };
    std::vector<Col> cols;
    int rows = 0;
    for (int c = 0; c < m_table->GetColumnCount(); ++c) {
        STableColumnInfo* info = m_table->GetColumnInfo(c);
        if (!info->IsVisible())
            continue;
        Col col{c, 0, ColumnAlignment(*info), {}};
        const int n = info->column ? info->column->GetCount() : 0;
        rows = std::max(rows, n);
        // A first pass over the rows finds the widths in characters, as a column has to be padded
        // to its longest text before the first line can be written.
        for (int r = 0; r < n; ++r)
            col.width = std::max(col.width, size_t(info->FormatCell(r).GetLength()));
        col.titleLines = BreakColumnTitle(info->heading.Text(), col.width);
        for (const std::u16string& l : col.titleLines)
            col.width = std::max(col.width, l.size());
        // Two blanks on each side, which PadTableCell and the dashes below count on.
        col.width += 4;
        cols.push_back(std::move(col));
    }
    size_t total = 0;
    for (const Col& c : cols)
        total += c.width;
    if (m_table->IsTitleShown()) {
        const std::u16string& title = m_table->GetTitle().Text();
        // The title is centred over the table by a single blank printed in a field of that width:
        // a total of 40 and a title of 10 give a field of 15. At least 1 is needed, as a title
        // wider than the table would give a negative field.
        const int pad = std::max(1, int((int64_t(total) - int64_t(title.size())) / 2));
        const std::u16string format = CStr(wformat(u"%%%dc%%s") % pad).Text();
        out += CStr(wformat(CStr(format)) % u' ' % title).Text();
        out += u"\r\n";
    }
    out += u"\r\n";
    if (m_table->IsHeadingsShown() && !cols.empty()) {
        size_t lines = 0;
        for (const Col& c : cols)
            lines = std::max(lines, c.titleLines.size());
        for (size_t l = 0; l < lines; ++l) {
            for (const Col& c : cols) {
                // Headings with fewer lines stand at the bottom, next to the dashes. With 3 lines
                // in all, a heading of one line is skipped twice and comes in the third.
                const size_t skip = lines - c.titleLines.size();
                const std::u16string text = l >= skip ? c.titleLines[l - skip] : std::u16string();
                out += PadTableCell(text, c.width, plat::Align::Center);
            }
            out += u"\r\n";
        }
        for (const Col& c : cols) {
            out += u"  ";
            out.append(c.width > 4 ? c.width - 4 : 0, u'-');
            out += u"  ";
        }
        out += u"\r\n";
    }
    for (int r = 0; r < rows; ++r) {
        // At row 5000, 10000 and so on pending events get their turn, so that a very long table
        // does not block the program. The infos and counts are therefore looked up again for the
        // cells below rather than kept from the first pass.
        if (r > 0 && r % 5000 == 0)
            plat::Application::ProcessPending();
        for (const Col& c : cols) {
            STableColumnInfo* info = m_table->GetColumnInfo(c.index);
            const int n = info && info->column ? info->column->GetCount() : 0;
            const std::u16string text = r < n ? info->FormatCell(r).Text() : std::u16string();
            out += PadTableCell(text, c.width, c.align);
        }
        out += u"\r\n";
    }
}

void CReportTableWin::WriteTabbedData(std::u16string& out)
{
    if (!m_table || m_table->GetColumnCount() == 0)
        return;
    const STableColumnInfo* first = m_table->GetColumnInfo(0);
    // The first column decides how many rows are written. Hidden columns are written too, unlike
    // in WriteText, so the column positions do not depend on what the user has hidden.
    const int rows = first->column ? first->column->GetCount() : 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < m_table->GetColumnCount(); ++c) {
            if (c > 0)
                out += u"\t";
            // Data for other programs: numbers keep the full stop.
            if (STableColumnInfo* info = m_table->GetColumnInfo(c))
                out += info->FormatDataCell(r).Text();
        }
        out += u"\n";
    }
}

void CReportTableWin::CopyToClipboard()
{
    std::u16string text;
    WriteText(text);
    plat::SetClipboardText(text);
}

// --- focus cell ------------------------------------------------------------------

int CReportTableWin::ColumnAt(int x) const
{
    if (!m_table)
        return -1;
    // Goes through the columns by the same steps as the drawing, so the gap after a column belongs
    // to it. The margins and the gaps between blocks give -1.
    int left = m_leftMargin;
    for (int b = 0; b < m_blocks; ++b) {
        for (int c = 0; c < m_table->GetColumnCount(); ++c) {
            const STableColumnInfo* info = m_table->GetColumnInfo(c);
            if (!info->IsVisible())
                continue;
            const int w = ColumnPixels(*info);
            if (x >= left && x < left + w)
                return c;
            left += w;
        }
        left += m_blockGap;
    }
    return -1;
}

int CReportTableWin::BlockAt(int x) const
{
    const int S = VisibleColumnsWidth();
    int left = m_leftMargin;
    for (int b = 0; b < m_blocks; ++b) {
        if (x >= left && x < left + S)
            return b;
        left += S + m_blockGap;
    }
    // Outside the blocks the answer is 0, not -1, so that together with the -1 of ColumnAt it
    // makes a valid "no focus".
    return 0;
}

void CReportTableWin::SetFocusCell(int column, int block)
{
    if (column == m_focusColumn && block == m_focusBlock)
        return;
    m_focusColumn = column;
    m_focusBlock = block;
    // The focus is seen in the headings alone, so without them nothing has to be drawn again.
    // Column -1 means no focus, and scrolling then ends at the missing column info.
    if (m_table && m_table->IsHeadingsShown())
        Invalidate();
    ScrollFocusIntoView();
}

void CReportTableWin::ScrollFocusIntoView()
{
    STableColumnInfo* info = m_table ? m_table->GetColumnInfo(m_focusColumn) : nullptr;
    if (!info || !m_typeWin || m_visibleWidth <= 0)
        return;
    // The left edge goes first, so a column wider than the visible part is shown from its start.
    // With 100 hidden and 300 visible, a column from 380 to 450 scrolls by 450 - 400 = 50.
    int left = m_leftMargin + m_focusBlock * (VisibleColumnsWidth() + m_blockGap);
    for (int c = 0; c < m_focusColumn; ++c)
        if (m_table->GetColumnInfo(c)->IsVisible())
            left += ColumnPixels(*m_table->GetColumnInfo(c));
    const int right = left + ColumnPixels(*info);
    if (left < m_hiddenLeft)
        m_typeWin->ScrollHorizontallyBy(left - m_hiddenLeft);
    else if (right > m_hiddenLeft + m_visibleWidth)
        m_typeWin->ScrollHorizontallyBy(right - (m_hiddenLeft + m_visibleWidth));
}

void CReportTableWin::MoveFocus(bool forward)
{
    if (!m_table || m_table->GetColumnCount() == 0)
        return;
    const int count = m_table->GetColumnCount();
    int col = m_focusColumn, block = m_focusBlock;
    // Without a focus the search starts just outside the columns, so that the first step lands on
    // the first column going forward and on the last one going back. The block is brought into
    // range, as the number of blocks may have changed.
    if (col < 0 || col >= count) {
        col = forward ? -1 : count;
        block = std::clamp(block, 0, m_blocks - 1);
    }
    // Hidden columns are skipped, and the end of one block leads to the next and from the last to
    // the first. The number of steps is limited so that the search also ends when no column is
    // visible.
    for (int steps = 0; steps < count * m_blocks + 1; ++steps) {
        col += forward ? 1 : -1;
        if (col >= count) {
            col = 0;
            block = block + 1 >= m_blocks ? 0 : block + 1;
        } else if (col < 0) {
            col = count - 1;
            block = block - 1 < 0 ? m_blocks - 1 : block - 1;
        }
        if (col == m_focusColumn && block == m_focusBlock)
            return;
        if (m_table->GetColumnInfo(col)->IsVisible()) {
            SetFocusCell(col, block);
            return;
        }
    }
}

// --- messages --------------------------------------------------------------------

void CReportTableWin::OnSize(int cx, int cy)
{
    // CreateItemWindow has noted the first size already, so the message that reports it costs no
    // second layout.
    if (cx == m_clientWidth && cy == m_clientHeight)
        return;
    // True for any change of width, a narrower window included. A change of height alone must not
    // lead to FitToContent, which sets the height itself and could be called again by its own
    // result.
    const bool wider = cx != m_clientWidth;
    m_clientWidth = cx;
    m_clientHeight = cy;
    // The window may get its size after the report window placed it (a
    // size set while it was hidden arrives when it shows): the part in
    // sight follows.
    if (m_askedVisibleHeight > 0)
        m_visibleHeight = m_clientHeight > 0 ? std::min(m_askedVisibleHeight, m_clientHeight) : m_askedVisibleHeight;
    RecalcLayout();
    // A table that takes the pane's width (a report of one table) is as
    // high as its rows are at that width.
    if (wider && IsFrozen() && m_linesColumn)
        FitToContent();
    Invalidate();
}

plat::Size CReportTableWin::GetPixelSize(plat::Size available) const
{
    plat::Size s = CReportDataItemViewBase::GetPixelSize(available);
    // A text that goes on in lines of its own takes the width the pane has.
    if (m_linesColumn && available.cx > s.cx)
        s.cx = available.cx;
    return s;
}

void CReportTableWin::OnSetFocus(plat::Window*)
{
    OnItemSetFocus();
    SetFocusCell(0, 0);
}

void CReportTableWin::OnKillFocus(plat::Window* next)
{
    OnItemKillFocus(next);
    SetFocusCell(-1, 0);
}

bool CReportTableWin::OnKeyDown(int vk, bool shift, bool control, bool)
{
    if (vk == plat::Key::Left || vk == plat::Key::Right) {
        MoveFocus(vk == plat::Key::Right);
        return true;
    }
    if (vk == plat::Key::F1 + 8 && shift) {
        OpenContextMenu(ClientToScreen({0, 0}));
        return true;
    }
    return OnItemKeyDown(vk, shift, control);
}

bool CReportTableWin::OnMouseDown(plat::Point, int, bool)
{
    OnItemMouseDown();
    return true;
}

bool CReportTableWin::OnMouseUp(plat::Point p, int button)
{
    // The focus moves before the menu opens, because the menu's entries are enabled for the
    // focused column and its commands act on it.
    SetFocusCell(ColumnAt(p.x), BlockAt(p.x));
    if (button == 2)
        OpenContextMenu(ClientToScreen(p));
    return true;
}

bool CReportTableWin::OnMouseMove(plat::Point)
{
    OnItemMouseMove();
    return false;
}

// --- context menu and commands ---------------------------------------------------

void CReportTableWin::OpenContextMenu(plat::Point screen)
{
    if (!m_table || !IsInteractive())
        return;
    auto menu = std::make_unique<plat::PopupMenu>();
    if (!menu->Load(MenuId))
        return;
    // Held in a member so that the menu lives on after this method returns; the previous one is
    // released here.
    m_menu = std::move(menu);
    plat::MenuHandle sub = m_menu->SubMenu(0);
    const int count = m_table->GetColumnCount();
    const bool headings = m_table->IsHeadingsShown();
    const bool inRange = m_focusColumn >= 0 && m_focusColumn < count;
    plat::MenuHandle move = sub.SubMenu(3);
    // The move entries are looked up by command, the others further down by position. Positions
    // count the entries of the loaded menu, so a change there must be matched here.
    if (move.IsValid()) {
        const int l = move.FindItem(CmdMoveLeft), r = move.FindItem(CmdMoveRight);
        if (l >= 0)
            move.Enable(l, m_focusColumn > 0);
        if (r >= 0)
            move.Enable(r, m_focusColumn < count - 1);
    }
    plat::MenuHandle columns = sub.SubMenu(6);
    if (columns.IsValid()) {
        for (int i = 0; i < count; ++i) {
            const STableColumnInfo* info = m_table->GetColumnInfo(i);
            // The heading becomes a one-line entry: breaks turn into blanks, and the part from the
            // first bracket on is left out, so "Mass (mg)" is listed without its unit. This works
            // on a copy.
            std::u16string t = info->heading.Text();
            for (char16_t& ch : t)
                if (ch == 8 || ch == u'\n')
                    ch = u' ';
            const size_t paren = t.find(u'(');
            if (paren != std::u16string::npos)
                t = t.substr(0, paren);
            // The column's index travels in the command number, and OnCommand takes it off again.
            // Which of the two ranges is used tells whether the command hides or shows.
            if (info->IsVisible())
                columns.InsertItem(-1, CmdHideColumn + i, t, true);
            else
                columns.InsertItem(-1, CmdShowColumn + i, t, false);
        }
        columns.DeleteItem(0);
    }
    // These entries act on the focused column, so they need a valid focus, and headings, in which
    // the focus is shown.
    for (int pos : {0, 1, 3, 4})
        sub.Enable(pos, headings && inRange);
    for (int pos : {6, 9})
        sub.Enable(pos, headings);
    sub.Enable(11, m_table->IsTitleShown());
    plat::PopupMenu::Track(sub, this, screen);
}

void CReportTableWin::Refresh()
{
    FitToContent();
    OnLinkNotify(0);
    Invalidate();
}

bool CReportTableWin::OnCommand(int id, int code, plat::Window* ctrl)
{
    if (!m_table)
        return plat::Window::OnCommand(id, code, ctrl);
    const int count = m_table->GetColumnCount();
    // Null when no column has the focus, which is why the commands for a single column test it
    // before doing anything.
    STableColumnInfo* focused = m_table->GetColumnInfo(m_focusColumn);
    switch (id) {
    case CmdRename:
        if (focused) {
            CRSColumnNameDlg dlg;
            dlg.m_name = focused->heading;
            if (dlg.DoModal(this) == plat::IDOK) {
                focused->heading = dlg.m_name;
                FitToContent();
                OnLinkNotify(0);
                Invalidate();
            }
        }
        break;
    case CmdMoveLeft:
    case CmdMoveRight: {
        const int other = m_focusColumn + (id == CmdMoveLeft ? -1 : 1);
        if (focused && other >= 0 && other < count) {
            m_table->MoveColumn(m_focusColumn, other);
            // The focus follows the column to its new place, so that the same command can be given
            // again to move it on.
            m_focusColumn = other;
            RecalcLayout();
            Invalidate();
        }
        break;
    }
    case CmdAlignLeft:
    case CmdAlignRight:
    case CmdAlignCentre:
        if (focused) {
            // Both bits are cleared first, as they exclude each other; left alignment is what
            // remains when neither is set again.
            focused->flags &= uint8_t(~(STableColumnInfo::AlignCentered | STableColumnInfo::AlignRight));
            if (id == CmdAlignRight)
                focused->flags |= STableColumnInfo::AlignRight;
            else if (id == CmdAlignCentre)
                focused->flags |= STableColumnInfo::AlignCentered;
            RecalcLayout();
            Invalidate();
        }
        break;
    case CmdBodyFont:
    case CmdHeadingsFont: {
        CReportFont f = id == CmdBodyFont ? m_table->GetCellFont() : m_table->GetHeadingFont();
        if (EditItemFont(f, this)) {
            if (id == CmdBodyFont)
                m_table->SetCellFont(f);
            else
                m_table->SetHeadingFont(f);
            Refresh();
        }
        break;
    }
    case CmdCopy: CopyToClipboard(); break;
    case CmdResize:
        if (focused) {
            CRSColumnResizeDlg dlg;
            dlg.m_width = focused->columnWidth / 100.0;
            if (dlg.DoModal(this) == plat::IDOK) {
                // Stored in hundredths of the unit shown: 1.25 becomes 125. The dialog accepts a
                // number only if its hundredths fit 32 bits, which this conversion needs.
                focused->columnWidth = static_cast<int32_t>(dlg.m_width * 100);
                FitToContent();
                OnLinkNotify(0);
                Invalidate();
            }
        }
        break;
    case CmdTitle: {
        CRSTableTitleDlg dlg;
        // The dialog works on copies of the title and the font, so the table stays as it was
        // unless the dialog ends with OK.
        dlg.m_title = m_table->GetTitle();
        dlg.m_font = m_table->GetTitleFont();
        if (dlg.DoModal(this) == plat::IDOK) {
            m_table->SetTitle(dlg.m_title);
            m_table->SetTitleFont(dlg.m_font);
            Refresh();
        }
        break;
    }
    default:
        // The ranges follow the present number of columns, so an index taken from the command is
        // valid. After hiding, the focus goes on to the next visible column, since a hidden one
        // cannot show it.
        if (id >= CmdHideColumn && id < CmdHideColumn + count) {
            m_table->GetColumnInfo(id - CmdHideColumn)->flags &= uint8_t(~STableColumnInfo::Visible);
            Refresh();
            MoveFocus(true);
        } else if (id >= CmdShowColumn && id < CmdShowColumn + count) {
            m_table->GetColumnInfo(id - CmdShowColumn)->flags |= STableColumnInfo::Visible;
            Refresh();
        } else {
            return plat::Window::OnCommand(id, code, ctrl);
        }
        break;
    }
    if (IsCreated())
        SetFocus();
    return true;
}

// --- the three dialogs -------------------------------------------------------------

bool CRSColumnNameDlg::OnInitDialog()
{
    if (plat::Window* e = GetDlgItem(NameEdit))
        e->SetText(m_name.Text());
    return true;
}

void CRSColumnNameDlg::OnOK()
{
    if (plat::Window* e = GetDlgItem(NameEdit))
        m_name = CStr(e->GetText());
    EndDialog(plat::IDOK);
}

bool CRSColumnResizeDlg::OnInitDialog()
{
    if (plat::Window* e = GetDlgItem(WidthEdit)) {
        // Shown with the user's decimal sign, and read back in OnOK by ReadShownNumber, which
        // expects the same form.
        e->SetText(ShownNumber(m_width).Text());
    }
    return true;
}

void CRSColumnResizeDlg::OnOK()
{
    plat::Window* e = GetDlgItem(WidthEdit);
    double v = 0;
    // A width must be a number whose hundredths fit the column's field.
    const bool number =
        e && ReadShownNumber(CStr(e->GetText()), v) && std::isfinite(v) && std::fabs(v * 100) < 2147483647.0;
    // A bad entry brings a message and leaves the dialog open with the cursor back in the field;
    // m_width keeps its old value.
    if (!number) {
        plat::MessageBoxRequest box;
        box.owner = this;
        box.text = plat::res::String16(2798);
        box.icon = plat::MsgIcon::Exclamation;
        plat::ShowMessageBox(box);
        if (e)
            e->SetFocus();
        return;
    }
    m_width = v;
    EndDialog(plat::IDOK);
}

bool CRSTableTitleDlg::OnInitDialog()
{
    if (plat::Window* e = GetDlgItem(TitleEdit))
        e->SetText(m_title.Text());
    return true;
}

void CRSTableTitleDlg::OnOK()
{
    if (plat::Window* e = GetDlgItem(TitleEdit))
        m_title = CStr(e->GetText());
    EndDialog(plat::IDOK);
}

bool CRSTableTitleDlg::OnCommand(int id, int code, plat::Window* ctrl)
{
    if (id == FontButton && code == plat::Notify::Clicked) {
        // The choice is kept in the dialog's m_font. The table gets it in
        // CReportTableWin::OnCommand, and only when the dialog ends with OK.
        EditItemFont(m_font, this);
        return true;
    }
    return plat::Dialog::OnCommand(id, code, ctrl);
}
