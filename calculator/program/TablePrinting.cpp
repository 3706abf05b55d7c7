// Printing tables and plots: the print mode of the SaveTables dialog and
// the File menu's Print Setup.
#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>

#include "calculator/plots/GraphForm.h"
#include "calculator/plots/Graphics.h"
#include "calculator/shell/CalcPrinter.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/State.h"
#include "calculator/tables/SaveTables.h"
#include "calculator/tables/TableModel.h"
#include "calculator/tables/TableTexts.h"
#include "platform/draw/Surface.h"
#include "platform/os/Clock.h"
#include "platform/os/Text.h"
#include "platform/print/Printing.h"

namespace praxol::SaveTables {

namespace {

// The page as the print run sees it: the printer's drawing surface in
// twips from the top left of the printable page, with a current position.
class PrintPage : public CalcPrinter {
public:
    // Reset comes before the first drawing so that one unit is one twip with the origin at the top
    // left. Width and height are then read once, and later margins and limits are measured against
    // them.
    PrintPage(plat::DC& dc, int widthPixels, int heightPixels)
        : m_surface(dc, plat::Size{widthPixels, heightPixels})
    {
        Reset();
        width = m_surface.WidthTwips();
        height = m_surface.HeightTwips();
    }

    plat::Surface& Surface() { return m_surface; }
    // PrintHeader calls this again on each page. The plot drawing works on the same surface, so
    // text placed after a plot must not depend on the scale it left.
    void Reset() { m_surface.Scale(0, 0, m_surface.WidthTwips(), m_surface.HeightTwips()); }

    double X() const { return m_surface.CurrentX; }
    double Y() const { return m_surface.CurrentY; }
    void SetX(double x) { m_surface.CurrentX = x; }
    void SetY(double y) { m_surface.CurrentY = y; }
    void Size(double points) { m_surface.SetFontSize(points); }
    double FontSize() { return m_surface.CurrentFont().m_points; }
    void Bold(bool on) { m_surface.SetFontBold(on); }
    void Italic(bool on) { m_surface.CurrentFont().m_italic = on; }
    void Face(const std::u16string& face) { m_surface.SetFontName(face); }
    double Width(const std::string& text) { return m_surface.TextWidth(plat::Utf8ToUtf16(text)); }
    // Writes the text at the current position; the position moves to its end.
    void Write(const std::string& text)
    {
        if (!text.empty())
            m_surface.Print(plat::Utf8ToUtf16(text), false);
    }
    // Ends the line: x back to 0, y one line of the current font down.
    void EndLine()
    {
        // The sample has a capital and a descender, so the step depends on the font and not on the
        // text written. An empty line therefore advances as far as a full one.
        const double h = m_surface.TextHeight(u"Xg");
        m_surface.CurrentX = 0;
        m_surface.CurrentY += h;
    }

    // CalcPrinter, for the wrapped captions and notes.
    int PageWidth() const override { return static_cast<int>(width); }
    int TextWidth(const std::string& text) const override
    {
        // The interface wants a const method, hence the cast on the surface for measuring.
        return static_cast<int>(std::lround(const_cast<plat::Surface&>(m_surface).TextWidth(plat::Utf8ToUtf16(text))));
    }
    void PrintLine(int x, const std::string& text) override
    {
        SetX(x);
        Write(text);
        EndLine();
    }

    double width = 0, height = 0;

private:
    plat::Surface m_surface;
};

// Prints a list of tables and plots one after another on one page surface. Page ends are only
// noted by EndPage; StartPendingPage carries them out when the next header or plot is drawn.
// m_last tells each item what came before it, since tables may follow each other on a page while a
// plot begins on a fresh one after a table or plot.
class PrintRun {
public:
    PrintRun(plat::DC& dc, int w, int h, std::function<void()> newPage)
        : m_page(dc, w, h), m_newPage(std::move(newPage))
    {
    }

    int Run(const std::vector<int>& indexes)
    {
        // This changes the shared setting itself, so the 10 points stay in force after the run.
        if (PrintFontSize < 1)
            PrintFontSize = 10;
        m_page.Reset();
        m_page.Face(u"Arial");
        m_page.Size(PrintFontSize);
        m_page.Italic(false);
        // The margin is 7% of the page width: a page 12240 twips wide gives 856.8, rounded to 857.
        m_margin = static_cast<int>(std::nearbyint(m_page.width * 0.07));
        // The width of this sample is the distance between column centres. It is measured after
        // the face and size are set, since it depends on both.
        m_pitch = static_cast<int>(std::lround(m_page.Width("Spec. Heat Input")));
        m_rowNumberWidth = IncludeRowNumbers == 1 ? m_margin : 0;
        PrintHeader();
        for (int index : indexes) {
            // Positive indexes name tables and negative ones plots. An index that matches no open
            // window, or 0, ends the run, and those after it are not printed.
            if (const int slot = TableSlot(index); slot > 0) {
                PrintTable(slot);
            } else if (const int plot = PlotSlot(index); plot > 0) {
                PrintPlot(plot);
            } else {
                break;
            }
            CheckPrinterEnd();
        }
        return m_pages;
    }

private:
    // Finds the slot whose window carries the index as its tag; 0 means none, as slots count from
    // 1. PlotSlot does the same for negative indexes.
    static int TableSlot(int index)
    {
        if (index <= 0)
            return 0;
        for (int s = 1; s <= TableSlotCount && s <= MaxTables; ++s)
            if (Tables[static_cast<size_t>(s)].inUse)
                if (const PropertyGrid* w = TableWindow(s); w && w->TagValue() == index)
                    return s;
        return 0;
    }
    static int PlotSlot(int index)
    {
        if (index >= 0)
            return 0;
        for (int s = 1; s <= PlotSlotCount && s <= MaxPlots; ++s)
            if (PlotInUse[static_cast<size_t>(s)])
                if (const GraphForm* w = PlotWindow(s); w && w->TagValue() == index)
                    return s;
        return 0;
    }

    static std::string Today()
    {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return plat::Utf16ToUtf8(plat::FormatLocaleShortDate(local));
    }

    // A page ends; the next one is started when something is drawn on it,
    // so that the document does not end with an empty page.
    void EndPage()
    {
        // The number for the next header goes up here, while m_pages goes up only when that page
        // is really started.
        ++m_pageNumber;
        m_pageEnded = true;
    }
    void StartPendingPage()
    {
        // Does nothing unless a page has ended, so callers may call it before any drawing. Without
        // a newPage callback the pages are still counted, but no new one is asked for.
        if (!m_pageEnded)
            return;
        m_pageEnded = false;
        ++m_pages;
        if (m_newPage)
            m_newPage();
    }

    void PrintHeader()
    {
        StartPendingPage();
        m_page.Reset();
        m_page.SetX(0);
        m_page.SetY(0);
        m_page.Size(PrintFontSize);
        m_page.Bold(false);
        m_page.EndLine();
        m_page.SetX(m_margin);
        if (PrintIncludeHeader == 1) {
            m_page.Write("PRAXOL Version 8.0");
            // The first page carries the date, later ones their number.
            const std::string right = m_pageNumber == 1 ? Today() : "Page " + std::to_string(m_pageNumber);
            m_page.SetX(m_page.width - m_page.Width(right) - m_margin);
            m_page.Write(right);
            m_page.EndLine();
        }
        // The body starts five 12-point lines from the top, whether or not a header was printed
        // and whatever the print font size is.
        m_page.SetY(0);
        m_page.Size(12);
        for (int i = 0; i < 5; ++i)
            m_page.EndLine();
        m_page.Size(PrintFontSize);
    }

    void CheckPrinterEnd()
    {
        // Checked after a line is drawn, so the line that crosses the limit stays on its page.
        // With a height of 15840 and a margin of 857 the limit is 15840 - 1714 = 14126 twips.
        if (m_page.Y() > m_page.height - 2 * m_margin) {
            EndPage();
            PrintHeader();
        }
    }

    void WriteCentred(const std::string& text, double centre)
    {
        m_page.SetX(centre - m_page.Width(text) / 2);
        m_page.Write(text);
    }

    void PrintTable(int slot)
    {
        const PropertyGrid& w = *TableWindow(slot);
        // A plot has ended its page, so the header starts the pending one before the caption is
        // drawn.
        if (m_last == 2)
            PrintHeader();
        m_page.Italic(false);
        m_page.Bold(true);
        m_page.Size(PrintFontSize);
        if (m_page.Y() == 0)
            m_page.SetY(m_page.height / 14);
        GeneralCode::PrintWrapped(m_page, plat::Utf16ToUtf8(w.Caption()), m_margin, 0);
        m_page.EndLine();
        CheckPrinterEnd();
        const int cols = w.Cols();
        // Columns from 1 on are printed in bands as wide as the page allows, each band with its
        // headings and all rows. With a width of 12240, margin 857, pitch 1500 and no row numbers,
        // centres up to 10526 fit: the seventh is at 10500, the eighth at 12000. Twelve columns
        // then print as 1 to 7 and 8 to 12.
        int first = 1;
        while (first < cols) {
            m_page.Bold(true);
            m_page.Italic(false);
            int end = cols;
            // There are three heading lines. Only the first pass can shorten the band; the other
            // two and the rows use the end it found.
            for (int k = 1; k <= 3; ++k) {
                const int passEnd = end;
                for (int c = first; c < passEnd; ++c) {
                    const double x = m_rowNumberWidth + static_cast<double>(m_pitch) * (c - first + 1);
                    std::string full, line;
                    GeneralCode::GetHeaderLine(static_cast<int16_t>(slot), static_cast<int16_t>(c),
                                               static_cast<int16_t>(k), full, line);
                    // The first column of a band is exempt, so each band takes at least one column
                    // and the outer loop moves on even when the pitch is wider than the page.
                    if (k == 1 && c > first && x > m_page.width - 2 * m_margin) {
                        end = c;
                        break;
                    }
                    // A heading wider than its column is tried up to two steps smaller, for
                    // example 10, 8, then 6 points. The size is set back after each column.
                    for (int shrink = 0; shrink < 2; ++shrink)
                        if (m_page.Width(line) > m_pitch && m_page.FontSize() > 2)
                            m_page.Size(m_page.FontSize() - 2);
                    if (IncludeColumnHeadings == 1)
                        WriteCentred(line, x);
                    m_page.Size(PrintFontSize);
                }
                if (IncludeColumnHeadings == 1)
                    m_page.EndLine();
                CheckPrinterEnd();
            }
            m_page.Bold(false);
            for (int r = 1; r < w.Rows(); ++r) {
                m_page.SetX(m_margin);
                // A row with nothing in column 1 prints as a blank line, without its row number.
                if (!w.Text(r, 1).empty()) {
                    // Rows with an entry in column 0 of the second grid are set in italics.
                    m_page.Italic(!w.grid2.Text(r, 0).empty());
                    if (IncludeRowNumbers == 1)
                        m_page.Write(w.Text(r, 0));
                    for (int c = first; c < end; ++c)
                        WriteCentred(w.Text(r, c), m_rowNumberWidth + static_cast<double>(m_pitch) * (c - first + 1));
                }
                m_page.EndLine();
                m_page.Italic(false);
                CheckPrinterEnd();
            }
            m_page.EndLine();
            CheckPrinterEnd();
            if (end >= cols)
                break;
            first = end;
        }
        m_page.EndLine();
        m_last = 1;
    }

    void PrintPlot(int slot)
    {
        // After a table the plot needs a page of its own. After another plot the page has already
        // been ended, and a plot that comes first uses the page the run began with.
        if (m_last == 1)
            EndPage();
        StartPendingPage();
        PrintingPlot = 1;
        CurrentPlot = static_cast<int16_t>(slot);
        // The plot code now draws on this page; 2 stands for a page wider than high, 1 for any
        // other.
        Graphics::SetPlotPrinter(&m_page.Surface(), m_page.width > m_page.height ? 2 : 1);
        RedrawDataSets = 1;
        int16_t result = 0;
        Graphics::RedrawPlot(result);
        // When the redraw reports a failure the drawing steps are left out, but the page still
        // gets its header, caption and notes.
        if (result == 0) {
            Graphics::DrawDataSets();
            RedrawDataSets = 2;
            Graphics::DrawAxes();
            RedrawDataSets = 1;
            Graphics::DrawLabels();
        }
        // The header follows the plot because its Reset brings back the twips scale that the
        // caption and notes are placed in.
        PrintHeader();
        m_page.Bold(true);
        m_page.Size(12);
        GeneralCode::PrintWrapped(m_page, plat::Utf16ToUtf8(PlotWindow(slot)->Caption()), m_margin, 1);
        PrintingPlot = 0;
        const std::string& notes = PlotNotes[static_cast<size_t>(slot)];
        if (!notes.empty()) {
            m_page.Size(10);
            // The notes begin two 10-point lines below the bottom edge of the plot.
            m_page.SetY(PrintedPlotBottom);
            m_page.EndLine();
            m_page.EndLine();
            GeneralCode::PrintWrapped(m_page, notes, m_margin, 0);
        }
        // The surface belongs to this run, so the plot code must let go of the pointer before the
        // run ends.
        Graphics::SetPlotPrinter(nullptr, 0);
        RedrawDataSets = 0;
        EndPage();
        m_last = 2;
    }

    PrintPage m_page;
    std::function<void()> m_newPage;
    int m_margin = 0, m_pitch = 0, m_rowNumberWidth = 0;
    // m_last is 0 before the first item, 1 after a table and 2 after a plot.
    int m_pageNumber = 1, m_pages = 1, m_last = 0;
    bool m_pageEnded = false;
};

class TablesPrintClient : public plat::PrintClient {
public:
    explicit TablesPrintClient(std::vector<int> indexes) : m_indexes(std::move(indexes)) {}

    bool OnPreparePrinting(plat::PrintInfo& info) override
    {
        if (ShowPrinterDialog == 1) {
            info.dialog = std::make_unique<plat::PrintDialog>(SaveTablesIds::PrintDialog);
            info.dialog->Settings().orientation = PrinterOrientation;
        }
        // A refusal leaves here before the kept orientation is touched.
        if (!plat::DoPreparePrinting(info, TableFrame()))
            return false;
        // With the dialog, the orientation chosen there is kept for later runs; without it, the
        // kept one is put into the settings.
        if (ShowPrinterDialog == 1)
            PrinterOrientation = static_cast<int16_t>(info.settings.orientation);
        else
            info.settings.orientation = PrinterOrientation;
        return true;
    }
    // The whole run is drawn in one print step; further pages are started from within it through
    // info.newPage.
    void OnBeginPrinting(plat::DC&, plat::PrintInfo& info) override { info.maxPage = 1; }
    void OnPrint(plat::DC& dc, plat::PrintInfo& info) override
    {
        PrintOnDC(dc, info.drawRect.Width(), info.drawRect.Height(), m_indexes, info.newPage);
        // The last page is the one the print step itself counts.
    }

private:
    std::vector<int> m_indexes;
};

} // namespace

int PrintOnDC(plat::DC& dc, int pageWidthPixels, int pageHeightPixels, const std::vector<int>& indexes,
              const std::function<void()>& newPage)
{
    // PrintPlot changes the current plot, so the user's is kept and put back after the run.
    const int16_t plot = CurrentPlot;
    PrintRun run(dc, pageWidthPixels, pageHeightPixels, newPage);
    const int pages = run.Run(indexes);
    CurrentPlot = plot;
    return pages;
}

int PrintWindows(const std::vector<int>& indexes)
{
    // Without a printer to print to at once (the PDF file, which needs its
    // name, is then the only one), File > Print asks as Print Dialog does.
    const int16_t asked = ShowPrinterDialog;
    // The setting is changed only for this command, because OnPreparePrinting reads it too; it is
    // put back once printing returns.
    if (ShowPrinterDialog != 1 && !plat::CanPrintTo(plat::DefaultPrinterSettings()))
        ShowPrinterDialog = 1;
    TablesPrintClient client(indexes);
    const int printed = plat::RunPrintCommand(client, TableFrame(), ShowPrinterDialog != 1);
    ShowPrinterDialog = asked;
    return printed;
}

void PrintSetupCommand()
{
    plat::PrinterSettings settings = plat::DefaultPrinterSettings();
    // Only the orientation is kept between calls; the other settings start from the defaults each
    // time.
    settings.orientation = PrinterOrientation;
    if (plat::RunPrintSetup(SaveTablesIds::PrintSetupDialog, settings, TableFrame()))
        PrinterOrientation = static_cast<int16_t>(settings.orientation);
}

} // namespace praxol::SaveTables
