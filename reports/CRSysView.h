#pragma once
// The report view of a report frame: a tab strip with one tab for every
// report type the user has not hidden, and under it a splitter with two
// report type windows of the selected report type (the header above, the
// body below). The bar between the panes can be dragged; its place is a
// fraction of the splitter's height kept for all report windows in
// "rptsys.ini" beside the profile; until the user places it, the header
// pane is as high as the header where the window allows. The view prints
// chosen report types (pages numbered through the whole job), previews
// them, and writes the report to files: the report file (REP), a workbook
// (XLS), XML, plain text (TXT, UTF-16 with its byte-order mark),
// tab-separated data (ECD) and PDF.

#include <functional>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "foundation/FilePath.h"
#include "platform/print/Printing.h"
#include "platform/window/Window.h"
#include "platform/pointer/Pointer.h"
#include "reports/CReportTypeWin.h"
#include "reports/CRptTabCtrl.h"

class CReportFrame;
class CReportModel;
class CReportTypeData;

class CRSysSplitterWnd : public plat::Window {
public:
    static constexpr int ControlId = 21400;
    static constexpr int BarHeight = 5;

    explicit CRSysSplitterWnd(plat::Window* parent);
    ~CRSysSplitterWnd() override;

    // Makes the header pane (mode 0) and the body pane (mode 1), attached to
    // the report type or empty.
    void ShowPanes(CReportTypeData* type);
    void LayoutPanes();
    double GetSplit() const { return m_split; }
    // The bar's top: the split fraction of the height; while the user has
    // not placed the bar, at least as low as the header pane needs to show
    // the header whole, as long as the body keeps half the height.
    int BarTop() const;
    CReportTypeWin* GetUpperPane() const { return m_upper.get(); }
    CReportTypeWin* GetLowerPane() const { return m_lower.get(); }
    bool IsDragging() const { return m_dragging != 0; }

    // "rptsys.ini" in the profile's folder; tests use another path.
    static std::string SettingsPath();
    static void SetSettingsPathForTesting(const std::string& path);

    void OnSize(int cx, int cy) override;
    void OnPaint(plat::DC& dc) override;
    bool OnMouseDown(plat::Point p, int button, bool doubleClick) override;
    bool OnMouseUp(plat::Point p, int button) override;
    void OnSetFocus(plat::Window* previous) override;

private:
    double m_split = 0.2;
    // A split the user chose (stored in "rptsys.ini") is kept as it is.
    bool m_splitChosen = false;
    int m_width = 1, m_height = 5;
    uint8_t m_dragging = 0;
    int m_dragStart = 0;
    std::unique_ptr<CReportTypeWin> m_upper;
    std::unique_ptr<CReportTypeWin> m_lower;
    // The wheel over the splitter itself (not over a pane) ends here.
    plat::PointerWatch m_wheelWatch;
};

class CRSPrintDlg;
class CFileSelector;

class CRSysView : public plat::Window, public CRptTabCtrlNotify, public plat::PrintClient {
public:
    static constexpr int TabControlId = 1184274;
    // Commands of the view (posted by the frame as command messages).
    static constexpr int IdFileSaveAs = 57604, IdFilePrintDirect = 57606, IdFilePrint = 57607,
                         IdFilePrintPreview = 57609;
    static constexpr unsigned CommandMessage = 0x0111;
    // One entry of the print list: an index and the title of a report type.
    using PrintList = std::vector<std::pair<int, CStr>>;

    explicit CRSysView(CReportFrame* frame);
    ~CRSysView() override;

    bool CreateView(plat::Window* parent, int id);
    CReportFrame* GetFrame() const { return m_frame; }
    // The frame's model, or an empty one for a view without a frame.
    CReportModel* GetModel() const;

    // --- tabs ------------------------------------------------------------------
    void AddReportTab(CReportTypeData* type);
    void ResetTabs();
    // Tabs of every visible report type, the first of them selected.
    void RebuildTabs(CReportTypeData* type);
    void SelectReportTab(CReportTypeData* type);
    void ShowReport(CReportTypeData* type);
    bool IsShownReport(const CReportTypeData* type) const;
    CReportTypeData* GetShownReport() const;
    // The report types that have tabs, in tab order (none for the placeholder).
    std::vector<CReportTypeData*> GetTabs() const;
    std::vector<CReportTypeData*> GetReports() const;
    CRptTabCtrl& GetTabStrip() { return m_tabs; }
    CRSysSplitterWnd* GetSplitter() const { return m_splitter.get(); }
    void OnTabSelChanged() override;
    void OnDisplayAreaChanged() override;

    // --- output ------------------------------------------------------------------
    // The print command: the print dialog, then the chosen report types.
    // Nothing while a job of this view is being prepared or runs.
    virtual void StartPrint();
    // Prints every report type once, without asking.
    void PrintAllReports();
    // The print preview of the report types shown as tabs.
    int PrintPreview();
    // One print window per title of the print list found in the model, laid
    // out on the page of the device; answers the total page count.
    plat::Rect PageAreaInLayoutPixels(const plat::DC& dc) const;
    int LayoutPrintWindows(plat::DC& dc, const plat::PrinterSettings* settings);
    const PrintList& GetPrintList() const { return m_printList; }
    bool IsPrinting() const { return m_printing != 0; }
    bool IsSaving() const { return m_saving != 0; }
    int GetTotalPages() const { return m_totalPages; }
    int GetPrintWindowCount() const { return int(m_printWindows.size()); }
    // The printing steps.
    bool OnPreparePrinting(plat::PrintInfo& info) override;
    void OnBeginPrinting(plat::DC& dc, plat::PrintInfo& info) override;
    void OnPrint(plat::DC& dc, plat::PrintInfo& info) override;
    void OnEndPrinting(plat::DC& dc, plat::PrintInfo& info) override;
    // The save-as dialog, then the export in the chosen form. Nothing while
    // the dialog of this view is open.
    void SaveReportAs();
    // The file the save-as and print-to-file dialogs propose, with the given
    // extension: the window's own save path, in the reports' folder when
    // that path's folder does not exist.
    CFileSpec ProposedReportFile(const CStr& extension) const;
    // Shows the save dialog of the selector (the proposed file given):
    // leaves the chosen file in the selector and answers false when the
    // user cancelled. Installed by the file dialogs; without one nothing is
    // saved.
    using SaveDialogRunner = std::function<bool(CFileSelector& selector, const CFileSpec& proposed)>;
    static void SetSaveDialogRunner(SaveDialogRunner runner);
    // Writes the report to the file name by its extension (REP, XLS, XML,
    // TXT, ECD, PDF); a failed save is reported, a save made is logged.
    // False on failure or for another extension.
    bool ExportToFile(const CFileSpec& fspec);
    // Every report type of the model, hidden ones too, in model order.
    std::vector<CReportTypeData*> BuildExportList() const;
    // Writes the report types of the list as a PDF file, page by page as
    // printed; an empty list writes nothing. True when a file was written.
    bool ExportPdf(const CStr& fileName, const std::vector<CReportTypeData*>& exportList);
    // The plain text of every report type, in model order.
    std::u16string GetReportText();

    void OnSize(int cx, int cy) override;
    void OnSetFocus(plat::Window* previous) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    bool OnCommand(int id, int code, plat::Window* ctrl) override;

private:
    bool WriteExport(const CFileSpec& fspec);
    // Runs the print command; a job printed to a file is logged.
    int RunPrintJob(bool direct);
    void DestroyPrintWindows();
    CReportTypeWin* CurrentPrintWindow() const;
    // Moves to the next print window when page lies beyond the current one.
    void AdvancePrintWindow(int page);

    int32_t TabDataOf(CReportTypeData* type);
    CReportTypeData* TypeOfTabData(int32_t data) const;
    bool InModel(const CReportTypeData* type) const;
    void MakeSplitter(CReportTypeData* type);

    CReportFrame* m_frame;
    CRptTabCtrl m_tabs;
    std::unique_ptr<CRSysSplitterWnd> m_splitter;
    uint8_t m_tabsState = 0;
    // Tab data are 1-based indices into this list of report types.
    std::vector<CReportTypeData*> m_tabData;
    // Wheel turns over the view scroll the pane under the pointer.
    plat::PointerWatch m_wheelWatch;

    // Print job state.
    uint8_t m_printing = 0;
    uint8_t m_saving = 0;
    uint8_t m_directPrint = 0;
    std::string m_printFile; // the job's file, when it prints to one
    PrintList m_printList;
    std::vector<std::unique_ptr<CReportTypeWin>> m_printWindows;
    bool m_hasCurrentPrintWindow = false;
    int m_firstPageOfCurrent = 0;
    int m_pagesPrinted = 0;
    int m_totalPages = 0;
    plat::Rect m_printPageArea;
};
