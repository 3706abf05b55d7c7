// The SaveTables dialog, the table text file and the menu commands of
// saving, printing and reading tables.
#include "calculator/tables/SaveTables.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>

#include "calculator/shell/CalcFile.h"
#include "calculator/shell/UnitText.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/MainWindowPlacement.h"
#include "calculator/shell/MenuIds.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/Preferences.h"
#include "calculator/shell/State.h"
#include "calculator/tables/ColumnFormat.h"
#include "calculator/tables/ReadData.h"
#include "calculator/tables/TableEditing.h"
#include "calculator/tables/TableModel.h"
#include "calculator/tables/TableTexts.h"
#include "platform/os/Files.h"
#include "platform/os/Text.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

namespace praxol {

// Lets the user pick open windows in a dialog and either writes the chosen tables to a text file
// or hands the windows to printing. A menu command sets SaveMode (1 saves, 0 prints) and calls
// Show, which runs the dialog. The dialog's OnOK stores the output options in shared globals and
// keeps the chosen window tags. When saving, SaveTablesFile has TablesText turn each tag into a
// table slot and a TableWriter lay out that table by those globals, so the options must be set
// before any text is built.
int16_t SaveMode = 1;
// The position, counted from 1, where column 1 begins when columns are padded with blanks. 7
// leaves six characters for the row number; OnOK lowers it to 1 without row numbers and
// OnInitDialog puts 7 back.
int16_t FirstColumnStart = 7;
// Is 1 only while PrintDialogCommand runs, which sets it back to 0 afterwards.
int16_t ShowPrinterDialog;
int16_t PrinterOrientation;

namespace SaveTables {

namespace {

// Windows-1252 has one byte per character, so size() of the result is also the printed width. The
// column arithmetic in PrintTab relies on this; UTF-8 text would count accented letters twice.
std::string ToCp1252(const std::string& utf8) { return plat::Utf16ToCp1252(plat::Utf8ToUtf16(utf8)); }

// The slot of the open table whose window's tag is the index (0: none).
int TableSlotOf(int index)
{
    // Slots count from 1, which leaves 0 free to mean that no table was found. A slot in use whose
    // window is null is passed over, so a slot returned here always had a window.
    for (int s = 1; s <= TableSlotCount && s <= MaxTables; ++s)
        if (Tables[static_cast<size_t>(s)].inUse)
            if (const PropertyGrid* w = TableWindow(s); w && w->TagValue() == index)
                return s;
    return 0;
}

// One table's lines as the output options lay them out.
class TableWriter {
public:
    // The slot must have a window, because the pointer is dereferenced here; TablesText ensures it
    // through TableSlotOf. Both out and the window are held by reference and must outlive the
    // writer.
    TableWriter(std::string& out, int slot) : m_out(out), m_slot(slot), m_w(*TableWindow(slot))
    {
        // Only tab and comma output use m_sep. For kind 2 PrintTab works out the number of blanks
        // itself.
        m_sep = DelimiterKind == 1 ? ", " : DelimiterKind == 2 ? " " : "\t";
    }

    void Write()
    {
        Line(ToCp1252(plat::Utf16ToUtf8(m_w.Caption())));
        EndLine();
        EndLine();
        if (PageWidthOption == 0)
            FullWidth();
        else
            PageWidth();
    }

private:
    // All text except line ends must go through here, since PrintTab computes its padding from
    // m_column.
    void Line(const std::string& text)
    {
        m_out += text;
        m_column += static_cast<int>(text.size());
    }
    void EndLine()
    {
        m_out += "\r\n";
        m_column = 0;
    }

    // Finishes a cell that began at position p with L characters.
    void PrintTab(int n, int& p, int length, int write)
    {
        // With blanks, p is the position, counted from 1, where the next cell starts. With start 7
        // and width 13, column 2 belongs at 7 + 13 * 1 = 20. A cell of 5 characters at 7 ends
        // before that, so p becomes 20; one of 13 characters reaches 20, so p becomes 21 and one
        // blank still parts the cells.
        if (DelimiterKind == 2) {
            const int start = FirstColumnStart + SaveColumnWidth * n;
            p = p + length >= start ? p + length + 1 : start;
            // p moves on even when write is 0. PageWidth needs that to find where a block ends
            // when the headings are left out.
            if (write == 1) {
                // Blanks up to the new position (one at least).
                const int blanks = std::max(p - (m_column + 1), 1);
                Line(std::string(static_cast<size_t>(blanks), ' '));
            }
        } else if (write == 1) {
            // Tab and comma output leaves p unchanged, so positions have a meaning only for kind
            // 2.
            Line(m_sep);
        }
    }

    // Line k of a column heading (fetched, made plain, written, padded);
    // p becomes -1 when the column does not fit into the block.
    void PrintColumnHeader(int c, int n, int k, int& p, int last)
    {
        std::string full, line;
        GeneralCode::GetHeaderLine(static_cast<int16_t>(m_slot), static_cast<int16_t>(c), static_cast<int16_t>(k), full,
                                   line);
        if (PageWidthOption == 1 && k == 1 && p >= 77) {
            p = -1;
            return;
        }
        const std::string t = ToCp1252(Graphics::PlainUnitText(line));
        if (IncludeColumnHeadings == 1 && !t.empty())
            Line(t);
        // The last column gets no separator, so a line does not end in a stray tab or comma.
        if (c != last)
            PrintTab(n, p, static_cast<int>(t.size()), IncludeColumnHeadings);
    }

    std::string Cell(int r, int c) const { return ToCp1252(m_w.Text(r, c)); }

    void FullWidth()
    {
        // Column 0 of the grid holds the row numbers, so leaving them out just means starting at
        // column 1.
        const int c0 = IncludeRowNumbers == 1 ? 0 : 1;
        const int last = m_w.Cols() - 1;
        if (IncludeColumnHeadings == 1)
            for (int k = 1; k <= 3; ++k) {
                // Each line starts again at position 1. The grid column also serves as n: column 0
                // is followed by position 7, column 1 by 20 with the default widths.
                int p = 1;
                for (int c = c0; c <= last; ++c)
                    PrintColumnHeader(c, c, k, p, last);
                EndLine();
            }
        for (int r = 1; r < m_w.Rows(); ++r) {
            // Rows with nothing in their first two columns count as unused and are left out, so
            // the written lines need not match the grid's row count.
            if (m_w.Text(r, 1).empty() && m_w.Text(r, 2).empty())
                continue;
            int p = 1;
            for (int c = c0; c <= last; ++c) {
                const std::string text = Cell(r, c);
                Line(text);
                if (c < last)
                    PrintTab(c, p, static_cast<int>(text.size()), 1);
            }
            EndLine();
        }
        EndLine();
        EndLine();
    }

    // Cuts a wide table into blocks of columns placed one below the other, each with its own
    // headings and, if wanted, row numbers. The first heading pass finds the block's end, and the
    // rows then use the same range.
    void PageWidth()
    {
        const int cols = m_w.Cols(), last = cols - 1;
        int first = 1;
        while (first < cols) {
            int end = cols;
            for (int k = 1; k <= 3; ++k) {
                int p = 1, counter = 0;
                if (IncludeRowNumbers == 1)
                    PrintTab(0, p, 0, IncludeColumnHeadings);
                const int passEnd = end;
                // The first column of a block starts at 1 or FirstColumnStart, well below the
                // limit of 77, so a block takes at least one column and the outer loop moves on.
                // The counter restarts per block, so positions are those of the block and not of
                // the whole table.
                for (int c = first; c < passEnd; ++c) {
                    ++counter;
                    PrintColumnHeader(c, counter, k, p, passEnd - 1);
                    if (p == -1 && k == 1) {
                        end = c;
                        break;
                    }
                }
                if (IncludeColumnHeadings == 1)
                    EndLine();
            }
            for (int r = 1; r < m_w.Rows(); ++r) {
                if (m_w.Text(r, 1).empty())
                    continue;
                int p = 1, counter = 0;
                if (IncludeRowNumbers == 1) {
                    Line(Cell(r, 0));
                    // The length is passed as 0 although the number is already written. The blanks
                    // still come out right because they are counted from m_column: after "12"
                    // there are 7 - 3 = 4 of them.
                    PrintTab(0, p, 0, 1);
                }
                for (int c = first; c < end; ++c) {
                    ++counter;
                    const std::string text = Cell(r, c);
                    Line(text);
                    if (c != last)
                        PrintTab(counter, p, static_cast<int>(text.size()), 1);
                }
                EndLine();
            }
            EndLine();
            if (end >= cols)
                break;
            // The column that did not fit becomes the first one of the next block.
            first = end;
        }
        EndLine();
    }

    std::string& m_out;
    const int m_slot;
    const PropertyGrid& m_w;
    std::string m_sep;
    int m_column = 0;  // characters on the current line
};

} // namespace

// Joins the tables in the order of the indexes, and an index given twice is written twice. The
// first index without an open table ends the text; what was added before it stays.
std::string TablesText(const std::vector<int>& indexes)
{
    std::string out;
    for (int index : indexes) {
        const int slot = TableSlotOf(index);
        if (slot == 0)
            break;
        TableWriter(out, slot).Write();
    }
    return out;
}

bool SaveTablesFile(const std::string& path, const std::vector<int>& indexes)
{
    // The whole text is built before the file is touched.
    const std::string text = TablesText(indexes);
    if (GeneralCode::SaveFileReplacing(path, text))
        return true;
    // errno has to be read close to the failed write, as later library calls may change it.
    ShowNote(Format(Message(TableText::TableFileNotWritten), path, GeneralCode::WriteFailure(errno)));
    return false;
}

// ---- the dialog ----------------------------------------------------------------

namespace {

using namespace SaveTablesIds;

class SaveTablesDialog : public plat::Dialog {
public:
    SaveTablesDialog() : plat::Dialog(SaveTablesIds::Dialog) {}

    // These accessors dereference the lookup result, so the dialog must contain each id with a
    // control of the type asked for.
    plat::ListBox& Available() { return *GetDlgItemAs<plat::ListBox>(AvailableTables); }
    plat::ListBox& Selected() { return *GetDlgItemAs<plat::ListBox>(SelectedTables); }
    plat::Button& ButtonOf(int id) { return *GetDlgItemAs<plat::Button>(id); }
    std::string TextOf(int id) { return plat::Utf16ToUtf8(GetDlgItem(id)->GetText()); }
    void SetTextOf(int id, const std::string& t) { GetDlgItem(id)->SetText(plat::Utf8ToUtf16(t)); }

    bool OnInitDialog() override
    {
        plat::Dialog::OnInitDialog();
        if (SaveColumnWidth < 1)
            SaveColumnWidth = 13;
        // OnOK may have left 1 here from an earlier run without row numbers.
        FirstColumnStart = 7;
        const bool save = SaveMode == 1;
        SetText(save ? u"Save Tables to File" : u"Select Windows to Print");
        SetTextOf(Label1, save ? "&Available tables:" : "&Available windows:");
        SetTextOf(Label2, save ? "Ta&bles to be saved:" : "Win&dows to be printed:");
        // One dialog serves both modes: the delimiter, layout and width controls show only when
        // saving, the font size and header box only when printing. Hidden controls are still
        // filled, because OnOK reads them back.
        GetDlgItem(IncludeHeaderBox)->Show(!save);
        for (int id : {DelimiterFrame, DelimiterOption0, DelimiterOption1, DelimiterOption2, SaveTypeOption0,
                       SaveTypeOption1, ColumnWidthLabel, ColumnWidth})
            GetDlgItem(id)->Show(save);
        GetDlgItem(FontSizeBox)->Show(!save);
        GetDlgItem(Label4)->Show(!save);
        ButtonOf(SaveTypeOption0).SetCheck(PageWidthOption == 0 ? 1 : 0);
        ButtonOf(SaveTypeOption1).SetCheck(PageWidthOption == 0 ? 0 : 1);
        SetTextOf(FontSizeBox, Library::FormatNumberTrimmed(PrintFontSize, 6));
        SetTextOf(ColumnWidth, std::to_string(SaveColumnWidth));
        ButtonOf(ColumnHeadingsBox).SetCheck(IncludeColumnHeadings == 1 ? 1 : 0);
        ButtonOf(RowNumberBox).SetCheck(IncludeRowNumbers == 1 ? 1 : 0);
        ButtonOf(IncludeHeaderBox).SetCheck((save ? SaveIncludeHeader : PrintIncludeHeader) == 1 ? 1 : 0);
        // Must come after the layout buttons are set, since LayoutRule may switch them back to
        // full width. The clamp makes sure that one of the three buttons is checked even for a
        // stored kind out of range.
        ChooseDelimiter(std::clamp<int>(DelimiterKind, 0, 2));
        // The windows of the Window menu.
        Available().ResetContent();
        Selected().ResetContent();
        for (const WindowListEntry& e : WindowList) {
            // Saving offers only windows with a positive tag, while printing takes any visible
            // window. Show tests the same condition before opening the dialog, so the two must
            // stay in step.
            if (!e.visible || (save && e.tag <= 0))
                continue;
            InsertByNumber(Available(), plat::Utf8ToUtf16(e.caption), static_cast<uint32_t>(e.tag));
        }
        // A single window is chosen for the user at once; with several, the active one is.
        if (Available().GetCount() == 1) {
            Available().SetSel(0, true);
            Move(0);
        } else if (ActiveWindowIndex != 0) {
            for (int i = 0; i < Available().GetCount(); ++i)
                if (static_cast<int32_t>(Available().GetItemData(i)) == ActiveWindowIndex) {
                    // Move(0) takes every selected entry, so the others must be deselected first.
                    for (int j = 0; j < Available().GetCount(); ++j)
                        Available().SetSel(j, j == i);
                    Move(0);
                    break;
                }
        }
        if (Available().GetCount() > 0)
            Available().SetCurSel(0);
        if (Available().GetCount() == 0 && Selected().GetCount() == 0)
            m_empty = true;
        else
            Available().SetFocus();
        return true;
    }

    void OnActivated() override
    {
        // Closes a dialog that found no windows while it was being filled.
        if (m_empty)
            EndDialog(plat::IDCANCEL);
    }

    void ChooseDelimiter(int kind)
    {
        // The three button ids must be consecutive and in the order of DelimiterKind: 0 tab, 1
        // comma, 2 blanks. OnCommand and OnOK count on the same order.
        for (int k = 0; k < 3; ++k)
            ButtonOf(DelimiterOption0 + k).SetCheck(k == kind ? 1 : 0);
        LayoutRule();
    }

    // Page width is allowed only with blanks. With tabs or commas PrintTab never advances p, so
    // the limit in PrintColumnHeader would never be reached and nothing would be cut into blocks.
    void LayoutRule()
    {
        const bool spaces = ButtonOf(DelimiterOption2).GetCheck() == 1;
        ButtonOf(SaveTypeOption1).Enable(spaces);
        if (!spaces) {
            ButtonOf(SaveTypeOption0).SetCheck(1);
            ButtonOf(SaveTypeOption1).SetCheck(0);
        }
    }

    // The windows available stand in the order of their numbers ("2: ..."
    // before "10: ..."), whatever order they were opened or put back in.
    static void InsertByNumber(plat::ListBox& list, const std::u16string& caption, uint32_t data)
    {
        const auto number = [](const std::u16string& text) {
            // The namespace must be named, because the class's own LeadingNumber, which takes a
            // control id, hides this one. Captions without a positive number get 1e300 and so sort
            // to the end.
            const double n = praxol::LeadingNumber(plat::Utf16ToUtf8(text));
            return n > 0 ? n : 1e300;
        };
        const double own = number(caption);
        int at = 0;
        // Using <= puts an entry behind those with an equal number, which keeps their order of
        // arrival. Putting "3: ..." between "2: ..." and "10: ..." stops at position 1.
        while (at < list.GetCount() && number(list.GetText(at)) <= own)
            ++at;
        list.SetItemData(list.InsertString(at, caption), data);
    }

    static std::vector<int> Indexes(plat::ListBox& list)
    {
        std::vector<int> out;
        // The tag was stored as unsigned, and the cast brings negative ones back: 4294967293
        // becomes -3 again. The list's order is the order of output.
        for (int i = 0; i < list.GetCount(); ++i)
            out.push_back(static_cast<int32_t>(list.GetItemData(i)));
        return out;
    }

    // The buttons ">", ">>", "<", "<<".
    void Move(int k)
    {
        // k is 0 for ">", 1 for ">>", 2 for "<" and 3 for "<<".
        plat::ListBox& from = k <= 1 ? Available() : Selected();
        plat::ListBox& to = k <= 1 ? Selected() : Available();
        const bool all = k == 1 || k == 3;
        // Each pass moves one entry and searches again from the top, because deleting shifts the
        // later positions. It ends when the source has no selected entry left or, for the "all"
        // buttons, when it is empty.
        for (;;) {
            int i = -1;
            for (int j = 0; j < from.GetCount(); ++j)
                if (all || from.GetSel(j)) {
                    i = j;
                    break;
                }
            if (i < 0)
                break;
            // Text and data must be taken over before DeleteString, after which i refers to
            // another entry.
            const uint32_t data = from.GetItemData(i);
            if (&to == &Available())
                InsertByNumber(to, from.GetText(i), data);
            else
                to.SetItemData(to.InsertString(-1, from.GetText(i)), data);
            from.DeleteString(i);
            // (the focus mark only: selecting there would move that entry too)
            if (!all && from.GetCount() > 0)
                from.SetCaretIndex(std::min(i, from.GetCount() - 1));
        }
        // Leaves exactly one entry selected in each list that is not empty, so that the next ">"
        // or "<" moves a single entry unless the user selects more.
        for (plat::ListBox* list : {&Available(), &Selected()}) {
            if (list->GetCount() == 0)
                continue;
            int current = list->GetCurSel();
            if (current < 0 || all)
                current = 0;
            for (int j = 0; j < list->GetCount(); ++j)
                list->SetSel(j, false);
            list->SetCurSel(current);
            list->SetSel(current, true);
        }
        if (Available().GetCount() == 0)
            Selected().SetFocus();
        else if (Selected().GetCount() == 0)
            Available().SetFocus();
    }

    bool OnChar(char16_t ch) override
    {
        // The full stop and comma share their keys with > and < on a US keyboard, so they work
        // without Shift. They count only while a list has the focus; in the number boxes they are
        // typed as usual.
        if (ch == u'>' || ch == u'.' || ch == u'<' || ch == u',') {
            plat::Window* focus = plat::Window::GetFocus();
            if (focus == &Available() || focus == &Selected()) {
                Move(ch == u'>' || ch == u'.' ? 0 : 2);
                return true;
            }
        }
        return plat::Dialog::OnChar(ch);
    }

    bool OnCommand(int id, int code, plat::Window* ctrl) override
    {
        // The ids of the four move buttons must be consecutive, as their offset from MoveBox0 is
        // the k of Move.
        if (id >= MoveBox0 && id <= MoveBox0 + 3 && code == plat::Notify::Clicked) {
            Move(id - MoveBox0);
            return true;
        }
        if ((id == AvailableTables || id == SelectedTables) && code == plat::Notify::DblClk) {
            Move(id == AvailableTables ? 0 : 2);
            return true;
        }
        if (id >= DelimiterOption0 && id <= DelimiterOption2 && code == plat::Notify::Clicked) {
            ChooseDelimiter(id - DelimiterOption0);
            return true;
        }
        if ((id == SaveTypeOption0 || id == SaveTypeOption1) && code == plat::Notify::Clicked) {
            ButtonOf(SaveTypeOption0).SetCheck(id == SaveTypeOption0 ? 1 : 0);
            ButtonOf(SaveTypeOption1).SetCheck(id == SaveTypeOption1 ? 1 : 0);
            // Takes a click on page width back if the delimiter is not blanks.
            LayoutRule();
            return true;
        }
        if (id == FontSizeBox && code == plat::Notify::SetFocus) {
            GetDlgItemAs<plat::Edit>(FontSizeBox)->SetSel(0, -1);
            return true;
        }
        return plat::Dialog::OnCommand(id, code, ctrl);
    }

    // The leading number of a box's text (0 without one).
    double LeadingNumber(int id)
    {
        const std::string t = TextOf(id);
        const char* s = t.c_str();
        while (*s == ' ')
            ++s;
        char* end = nullptr;
        const double v = std::strtod(s, &end);
        // Text after the number is ignored, so "12 pt" gives 12. strtod also accepts words such as
        // "inf" and "nan", which count as 0 here.
        return end != s && std::isfinite(v) ? v : 0;
    }

    void OnOK() override
    {
        // An empty choice would write an empty file: the dialog stays open.
        if (Selected().GetCount() == 0) {
            ShowNote(Message(SaveMode == 1 ? TableText::NothingToSave : TableText::NothingToPrint));
            return;
        }
        IncludeColumnHeadings = ButtonOf(ColumnHeadingsBox).GetCheck() == 1 ? 1 : 0;
        IncludeRowNumbers = ButtonOf(RowNumberBox).GetCheck() == 1 ? 1 : 0;
        PageWidthOption = ButtonOf(SaveTypeOption1).GetCheck() == 1 ? 1 : 0;
        // Rounds to a whole number, by default with halves going to the even one: 12.5 gives 12
        // and 13.5 gives 14. The range is tested before the cast because converting a double that
        // does not fit is undefined. A width below 1 passes, and OnInitDialog replaces it with 13
        // next time.
        const double width = std::nearbyint(LeadingNumber(ColumnWidth));
        if (width > 32767 || width < -32768)
            return;  // not a 16-bit number: the dialog stays open
        SaveColumnWidth = static_cast<int16_t>(width);
        PrintFontSize = LeadingNumber(FontSizeBox);
        // Without row numbers column 1 starts at the edge, and with width 13 column 2 at 1 + 13 =
        // 14.
        if (IncludeRowNumbers == 0)
            FirstColumnStart = 1;
        for (int k = 0; k < 3; ++k)
            if (ButtonOf(DelimiterOption0 + k).GetCheck() == 1)
                DelimiterKind = static_cast<int16_t>(k);
        // Copied into a member because Show needs the choice after the dialog has closed.
        m_chosen = Indexes(Selected());
        // The box is hidden when saving, so this writes back the value OnInitDialog loaded. When
        // printing, the value waits in m_includeHeader until Show stores it.
        if (SaveMode == 1)
            SaveIncludeHeader = ButtonOf(IncludeHeaderBox).GetCheck() == 1 ? 1 : 0;
        else
            m_includeHeader = ButtonOf(IncludeHeaderBox).GetCheck() == 1 ? 1 : 0;
        EndDialog(plat::IDOK);
    }

    std::vector<int> m_chosen;
    int16_t m_includeHeader = 0;
    bool m_empty = false;
};

} // namespace

// Returns the dialog's answer only: IDOK also comes back when the file choice was cancelled or the
// file could not be written. SaveMode must be set before the call.
int Show()
{
    // Nothing to save or print: the dialog closes at once.
    if (std::none_of(WindowList.begin(), WindowList.end(),
                     [](const WindowListEntry& e) { return e.visible && (SaveMode != 1 || e.tag > 0); }))
        return plat::IDCANCEL;
    SaveTablesDialog dialog;
    const int answer = dialog.DoModal(TableFrame());
    if (answer != plat::IDOK)
        return answer;
    if (SaveMode == 0) {
        PrintIncludeHeader = dialog.m_includeHeader;
        PrintWindows(dialog.m_chosen);
        return answer;
    }
    const std::string name = GeneralCode::ChooseFile("*.txt", "", GeneralCode::ChooseMode::Save);
    // The returned name only tells whether a file was chosen; the path to write comes from
    // ChosenFilePath.
    if (name.empty())
        return answer;
    SaveTablesFile(GeneralCode::ChosenFilePath(), dialog.m_chosen);
    return answer;
}

void SaveTablesCommand()
{
    // Called for its effect, as the result is dropped, and before Show, whose dialog preselects
    // the window given by ActiveWindowIndex.
    PropertyCode::GetActiveWindowIndex();
    SaveMode = 1;
    Show();
}

void PrintCommand()
{
    PropertyCode::GetActiveWindowIndex();
    SaveMode = 0;
    Show();
}

void PrintDialogCommand()
{
    // The flag can be reset right after the call because PrintCommand returns only when the modal
    // dialog and PrintWindows are done.
    ShowPrinterDialog = 1;
    PrintCommand();
    ShowPrinterDialog = 0;
}

} // namespace SaveTables

void RegisterTableFileCommands()
{
    using namespace MenuId;
    MainWindowPlacement::SetCommand(FileSaveTables, [] { SaveTables::SaveTablesCommand(); });
    MainWindowPlacement::SetCommand(FilePrint, [] { SaveTables::PrintCommand(); });
    MainWindowPlacement::SetCommand(FilePrintDialog, [] { SaveTables::PrintDialogCommand(); });
    MainWindowPlacement::SetCommand(FilePrintSetup, [] { SaveTables::PrintSetupCommand(); });
    TableEditing::SetReadDataDialog([] { ReadData::ShowForChosenFile(); });
    TableEditing::SetColumnFormatDialog([](int column) {
        // ColumnOptions::Show takes no argument, so the column has to be set in SelectedColumn
        // first.
        SelectedColumn = static_cast<int16_t>(column);
        ColumnOptions::Show();
    });
}

} // namespace praxol
