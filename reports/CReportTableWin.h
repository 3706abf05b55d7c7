#pragma once
// The window of a table item (kind 1): lays the columns out from their
// widths, wraps a long and narrow table into side-by-side blocks, measures
// rows (numbers in exponent form get a raised exponent), paints only what
// is visible, cuts the table into page slices by whole rows, writes it as
// aligned plain text or tab-separated data, and lets the user rename,
// resize, move, align, hide and show columns and change fonts and the title.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/menu/PopupMenu.h"
#include "platform/window/Dialog.h"
#include "reports/CReportDataItemViewBase.h"
#include "reports/CReportTableData.h"

// What a table's owner tells the table window when the table changed.
class CReportTableNotify {
public:
    virtual ~CReportTableNotify() = default;
    virtual void OnTableChanged() = 0;
};

class CReportTableWin : public plat::Window, public CReportDataItemViewBase, public CReportTableNotify {
public:
    // Context menu commands.
    enum : int { CmdRename = 34000, CmdMoveLeft = 34001, CmdMoveRight = 34002, CmdAlignLeft = 34003,
                 CmdAlignRight = 34004, CmdAlignCentre = 34005, CmdBodyFont = 34006, CmdHeadingsFont = 34007,
                 CmdCopy = 34008, CmdResize = 34015, CmdTitle = 34016, CmdHideColumn = 1244,
                 CmdShowColumn = 1345 };
    static constexpr int MenuId = 201;
    static constexpr int FrameSize = 4; // the system's sizing frame

    CReportTableWin();
    ~CReportTableWin() override;

    // --- item view ---------------------------------------------------------
    plat::Window* GetItemWindow() override { return this; }
    void AttachTo(CReportDataItemBase* item) override;
    void OnUnlinked() override;
    void OnLinkNotify(unsigned long hint) override;
    void OnGraphChanged() override;
    bool CreateItemWindow(CReportDataItemBase* item, plat::Window* parent) override;
    void FitToContent() override;
    plat::Size GetPixelSize(plat::Size available) const override;
    void SetVisibleArea(int hiddenAbove, int visibleHeight, int hiddenLeft, int visibleWidth) override;
    int Paginate(plat::DC& dc, const plat::Rect& pageArea, const plat::Rect& bodyArea) override;
    plat::Rect PrintPage(plat::DC& dc, int page, const plat::Rect& bodyArea) override;
    void WriteText(std::u16string& out) override;
    void WriteTabbedData(std::u16string& out) override;
    void OnTableChanged() override;

    // --- layout and drawing ------------------------------------------------
    void RecalcLayout(plat::DC* dc = nullptr);
    void DrawTable(plat::DC& dc);
    void DrawHeadings(plat::DC& dc, int left, int top, int firstRow, int rowCount, bool highlight);
    void DrawRows(plat::DC& dc, int left, int top, int firstRow, int rowCount, bool fill);
    void DrawCell(plat::DC& dc, const plat::Rect& cell, int topAllowance, int column, int row);
    int MeasureCell(plat::DC& dc, const plat::Rect& cell, int column, int row);
    int CellAscent(plat::DC& dc, int column, int row);

    // --- focus cell and hit tests ------------------------------------------
    void SetFocusCell(int column, int block);
    int ColumnAt(int x) const;
    int BlockAt(int x) const;
    int GetFocusColumn() const { return m_focusColumn; }
    int GetFocusBlock() const { return m_focusBlock; }
    void MoveFocus(bool forward);

    // --- cells and the clipboard -------------------------------------------
    void CopyToClipboard();
    CStr GetCellText(int row, int column) const;
    void SetCellText(int row, int column, const CStr& text);
    // The mantissa (with the "x10" text) and the exponent of a number text
    // in exponent form ("1.5E+10": "1.5" and "10").
    static void SplitExponent(const std::u16string& text, std::u16string& mantissa, std::u16string& exponent);

    // --- context menu and commands -----------------------------------------
    void OpenContextMenu(plat::Point screen);
    plat::PopupMenu* GetContextMenu() const { return m_menu.get(); }
    bool OnCommand(int id, int code, plat::Window* ctrl) override;

    // --- state read by tests and the header window -------------------------
    CReportTableData* GetTable() const { return m_table; }
    int GetBlocks() const { return m_blocks; }
    int GetBlockGap() const { return m_blockGap; }
    int GetRowsPerBlock() const { return m_rowsPerBlock; }
    int GetLeftMargin() const { return m_leftMargin; }
    int GetTitleHeight() const { return m_titleHeight; }
    int GetHeadingHeight() const { return m_headingHeight; }
    int GetRowHeight() const { return m_rowHeight; }
    int GetExponentAllowance() const { return m_exponentAllowance; }
    bool IsVariableRowMode() const { return m_variableRows; }
    int VisibleColumnsWidthForTest() const { return VisibleColumnsWidth(); }
    int RowLineHeight(int line) const;
    int RowLineAllowance(int line) const;

    // Texts drawn (tests): each with its position.
    struct SDrawnText {
        std::u16string text;
        plat::Point at;
        plat::Rect box; // the rectangle it was drawn into
        plat::Rect ink; // where its characters land (the box for wrapped text)
        plat::Rect cell; // the cell it belongs to (empty for titles and headings)
        bool wrapped = false; // drawn on more than one line
        const CReportTableData* table = nullptr; // the table drawn
        int pageRight = 0; // on a page: the right edge of its printable width (0 on screen)
    };
    void SetDrawTrace(std::vector<SDrawnText>* trace) { m_trace = trace; }
    // A table that is part of another item (a report header's): its text
    // column that goes on in lines takes no more than the room its table
    // has beyond its columns, and the table keeps its own width on a page.
    void SetPartOfAnotherItem() { m_partOfItem = true; }
    // The texts of every table window without a trace of its own (on
    // screen, printed and exported alike); none when null.
    static void SetDrawTraceOfAll(std::vector<SDrawnText>* trace) { s_traceAll = trace; }

    // --- messages ----------------------------------------------------------
    void OnPaint(plat::DC& dc) override;
    void OnSize(int cx, int cy) override;
    void OnSetFocus(plat::Window* previous) override;
    void OnKillFocus(plat::Window* next) override;
    bool OnKeyDown(int vk, bool shift, bool control, bool alt) override;
    bool OnMouseDown(plat::Point p, int button, bool doubleClick) override;
    bool OnMouseUp(plat::Point p, int button) override;
    bool OnMouseMove(plat::Point p) override;

private:
    void Refresh();
    int FittedPixels(int32_t hundredths) const;
    int ColumnPixels(const STableColumnInfo& info) const;
    int TextPixels(const STableColumnInfo& info) const;
    int VisibleColumnsWidth() const;
    int MaxRowCount() const;
    bool IsNumeric(const STableColumnInfo& info) const;
    bool IsEmptyNumericCell(const STableColumnInfo& info, int row) const;
    bool IsExponentCell(const STableColumnInfo& info, int row) const;
    int LineHeight(plat::DC& dc);
    int TableRowOf(int block, int line) const;
    int ItemWidth() const;
    void DrawText(plat::DC& dc, const std::u16string& text, const plat::Rect& r, unsigned align);
    // The widest part before the decimal sign and the widest part from it
    // on, of the numbers of each centred number column (pixels of the
    // layout's device, body font); measured by RecalcLayout.
    void MeasureDecimalColumns(plat::DC& dc);
    void DrawTitle(plat::DC& dc, int left, int top);
    int DrawnRowLines() const;
    void ScrollFocusIntoView();

    CReportTableData* m_table = nullptr;
    int m_hiddenAbove = 0, m_visibleHeight = 0, m_hiddenLeft = 0, m_visibleWidth = 0;
    // The visible height the report window asked for, before it was held to
    // the client height (which may still grow when a pending size arrives).
    int m_askedVisibleHeight = 0;
    int m_clientWidth = 0, m_clientHeight = 0;
    int m_titleHeight = 0;
    int m_headingHeight = 0;
    int m_blocks = 1;
    int m_blockGap = 0;
    int m_rowsPerBlock = 0;
    int m_rowHeight = 0;
    int m_exponentAllowance = 0;
    std::vector<int> m_rowTops;
    std::vector<int> m_rowAscents;
    int m_rowCount = 0;
    bool m_variableRows = false;
    int m_resX = 96, m_resY = 96;
    // Columns narrowed to the table's width: their pixels times fit width
    // over wanted width (no narrowing while wanted is 0).
    int m_fitWidth = 0, m_fitWanted = 0;
    int m_leftMargin = 0;
    int m_focusColumn = -1;
    int m_focusBlock = 0;
    bool m_onScreen = false;
    std::vector<CStr> m_titleWords;
    std::unique_ptr<plat::PopupMenu> m_menu;
    std::vector<SDrawnText>* m_trace = nullptr;
    static std::vector<SDrawnText>* s_traceAll;
    plat::Rect m_traceCell;
    struct SDecimalWidths {
        int before = 0;
        int after = 0;
    };
    std::vector<SDecimalWidths> m_decimalWidths;
    // Numbers too wide for their column, in a form that fits it (fewer
    // decimals, else exponent form), found by RecalcLayout for the device
    // of the layout: a number is never cut or wrapped.
    struct SFittedCell {
        std::u16string text;
        bool exponent = false;
    };
    std::map<std::pair<const STableColumnInfo*, int>, SFittedCell> m_fitted;
    void FitNumbers(plat::DC& dc);
    // Text cells that hold a bare figure ("  100.000000"), fitted alike.
    void FitTextFigures(plat::DC& dc, const STableColumnInfo& info, int room);
    bool IsBlankCell(const STableColumnInfo& info, int row) const;
    // The width a cell's text may take: its column's, or, for a text wider
    // than that, its column and the blank cells after it in its row.
    int CellSpanPixels(plat::DC& dc, int column, int row) const;
    const SFittedCell* FittedCell(const STableColumnInfo& info, int row) const;
    int NumberWidth(plat::DC& dc, const std::u16string& text, bool exponent, bool centred) const;
    // Pixels a column gives to or takes from the others of its table, so
    // that a text column too narrow for its widest text shows it whole on
    // one line where the others have room to spare (found by RecalcLayout
    // for the device of the layout; the total width stays).
    std::map<const STableColumnInfo*, int> m_widthShift;
    // The text column whose text goes on in lines of its own even so: it
    // takes the width the table has beyond its columns.
    const STableColumnInfo* m_linesColumn = nullptr;
    // On a page: the device x up to which such a table reaches (the right
    // edge of the page's printable width; 0 on screen), and what the table
    // gains there beyond its own width.
    int m_pageRight = 0;
    int m_pageGrowth = 0;
    bool m_partOfItem = false;
    void ShareSpareWidth(plat::DC& dc);
    int WidthShift(const STableColumnInfo& info) const;
};

// Column name (template 1059): edit 1544 holds the title.
class CRSColumnNameDlg : public plat::Dialog {
public:
    static constexpr int TemplateId = 1059, NameEdit = 1544;
    CRSColumnNameDlg() : plat::Dialog(TemplateId) {}
    bool OnInitDialog() override;
    void OnOK() override;
    CStr m_name;
};

// Column width (template 1058): edit 1538 holds the width in inches.
class CRSColumnResizeDlg : public plat::Dialog {
public:
    static constexpr int TemplateId = 1058, WidthEdit = 1538;
    CRSColumnResizeDlg() : plat::Dialog(TemplateId) {}
    bool OnInitDialog() override;
    void OnOK() override;
    double m_width = 0;
};

// Table title (template 1053): edit 1513 the title, button 1523 its font.
class CRSTableTitleDlg : public plat::Dialog {
public:
    static constexpr int TemplateId = 1053, TitleEdit = 1513, FontButton = 1523;
    CRSTableTitleDlg() : plat::Dialog(TemplateId) {}
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, plat::Window* ctrl) override;
    CStr m_title;
    CReportFont m_font;
};
