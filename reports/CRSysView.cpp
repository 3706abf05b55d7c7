/*
 * Shows a report as tabs over a two-pane splitter and turns the same report types into printed
 * pages and export files. The model, reached through the frame, holds the report types; a tab
 * carries a number that leads back to its type, and selecting a tab builds a new splitter for that
 * type. Printing fills a print list, lays out a hidden window per entry and uses these windows up
 * from the front as the pages go by. PDF export runs through the same list, windows and page
 * counters, whereas the other formats are built in memory from the model or from a temporary
 * window. The flags for printing and saving keep a second command from starting while the first is
 * under way.
 */
#include "reports/CRSysView.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "services/IApp.h"
#include "files/CFileSelector.h"
#include "files/CFileSubsystem.h"
#include "foundation/FilePath.h"
#include "platform/os/Files.h"
#include "platform/os/Process.h"
#include "platform/os/Profile.h"
#include "platform/res/Resources.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "platform/app/Application.h"
#include "reports/CPdfWriter.h"
#include "reports/CRSPrintDlg.h"
#include "reports/CSheetBuilder.h"
#include <pugixml.hpp>
#include "reports/CReportFrame.h"
#include "platform/window/MouseInput.h"
#include "reports/ReportWheel.h"
#include "reports/CReportModel.h"
#include "reports/CReportTypeData.h"

namespace {
// "The report was saved as %s." (as the PDF writer logs it) and "The
// report was printed to the file %s."
constexpr int kTextSavedAs = 3004, kTextPrintedToFile = 3007;

// Holds the path set for tests. An empty string means no override, so setting an empty path brings
// the normal one back. Being local to a function, the string exists from the first call, whatever
// the order in which other statics are set up.
std::string& SplitterSettingsOverride()
{
    static std::string path;
    return path;
}

// A double in the classic "C" form; 0 when the text does not parse.
double ParseSplitFraction(const std::u16string& text)
{
    std::istringstream in(CStr(text).ToUtf8());
    // A new stream takes the global locale, under which "0.25" could be read with another decimal
    // sign; the classic locale always takes the point.
    in.imbue(std::locale::classic());
    double v = 0;
    if (!(in >> v))
        return 0;
    return v;
}
} // namespace

// --- the splitter ------------------------------------------------------------

std::string CRSysSplitterWnd::SettingsPath()
{
    if (!SplitterSettingsOverride().empty())
        return SplitterSettingsOverride();
    const CStr& profile = IApp::GetProfilePath();
    // An empty profile path means the program's own folder. The slash is added only where one is
    // lacking: "/data/app" gives "/data/app/rptsys.ini", while an empty folder leaves the bare
    // name, which is relative to the working directory.
    std::string folder = profile.IsEmpty() ? plat::ProgramFolder() : CFileSpec(profile).GetFolderPath().ToUtf8();
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + "rptsys.ini";
}

void CRSysSplitterWnd::SetSettingsPathForTesting(const std::string& path) { SplitterSettingsOverride() = path; }

CRSysSplitterWnd::CRSysSplitterWnd(plat::Window* parent)
{
    const std::u16string stored = plat::GetPrivateProfileString(u"Settings", u"SplitLoc", u"", 64, SettingsPath());
    // Only the presence of a stored value counts as a choice of the user. Without one the fraction
    // is 0.2, and BarTop may still lower the bar to fit the header.
    m_splitChosen = !stored.empty();
    m_split = ParseSplitFraction(m_splitChosen ? stored : u"0.2");
    if (CreateChild(parent, ControlId, {}))
        SetText(u"CReportTypeWinFrame");
    // The vertical sizing cursor over the whole splitter; the wheel over the
    // splitter itself does nothing.
    plat::SetWindowCursor(this, plat::CursorShape::SizeNS);
    // The handler answers true for turns over the splitter itself and false for turns over a
    // child, which are left to the pane's side.
    if (m_wheelWatch.Attach(this))
        m_wheelWatch.onWheel = [](const plat::WheelTurn& turn) { return !turn.overChild; };
}

CRSysSplitterWnd::~CRSysSplitterWnd()
{
    // The panes are child windows of this one, so they are destroyed while their parent still
    // exists.
    m_upper.reset();
    m_lower.reset();
    Destroy();
}

// Painting, hit testing, layout and the end of a drag all take the bar's place from here, so they
// agree on it.
int CRSysSplitterWnd::BarTop() const
{
    const int top = static_cast<int>((m_height - BarHeight) * m_split);
    if (m_splitChosen || !m_upper || !m_upper->IsCreated())
        return top;
    // With a height of 405 and a fraction of 0.2, top is 80. A header that needs 120 moves the bar
    // to 120; one that needs 300 is held to 200, half of the 400 pixels left beside the bar.
    const int header = std::min(m_upper->GetHeightToShowAll(m_width), (m_height - BarHeight) / 2);
    return std::max(top, header);
}

// Replaces both panes, and attaches them to the same report type before their windows are created.
// With a null type the panes get windows but no report, which is what the placeholder tab shows.
// LayoutPanes must come last, because BarTop asks the created upper pane for its height.
void CRSysSplitterWnd::ShowPanes(CReportTypeData* type)
{
    m_upper = std::make_unique<CReportTypeWin>(0);
    m_lower = std::make_unique<CReportTypeWin>(1);
    if (type) {
        m_upper->AttachTo(type);
        m_lower->AttachTo(type);
        m_upper->CreateTypeWindow(type->GetTitle(), {}, this);
        m_lower->CreateTypeWindow(type->GetTitle(), {}, this);
    } else {
        m_upper->CreateTypeWindow(CStr(u"EmptyTop"), {}, this);
        m_lower->CreateTypeWindow(CStr(u"EmprtBottom"), {}, this);
    }
    LayoutPanes();
}

void CRSysSplitterWnd::LayoutPanes()
{
    const int y = BarTop();
    if (m_upper && m_upper->IsCreated())
        m_upper->Move({0, 0, m_width, y});
    if (m_lower && m_lower->IsCreated()) {
        if (m_upper)
            m_lower->Move({0, y + 4, m_width, m_height});
        else
            m_lower->Move({0, 0, m_width, m_height});
    }
}

void CRSysSplitterWnd::OnSize(int cx, int cy)
{
    // The lower limits keep m_height - BarHeight from going negative in BarTop, even when the
    // window is squeezed to nothing.
    m_width = cx > 0 ? cx : 1;
    m_height = cy < 5 ? 5 : cy;
    LayoutPanes();
}

void CRSysSplitterWnd::OnPaint(plat::DC& dc)
{
    dc.FillRect(GetClientRect(), 0xFFFFFF);
    const int y = BarTop();
    dc.FillRect({0, y, m_width, y + BarHeight}, m_upper ? plat::Rgb(192, 192, 192) : plat::Rgb(255, 255, 255));
}

bool CRSysSplitterWnd::OnMouseDown(plat::Point p, int button, bool)
{
    // A second press during a drag is refused, so m_dragStart keeps the place where the drag
    // began. Button 1 pressed off the bar starts nothing but still counts as handled.
    if (button != 1 || m_dragging)
        return false;
    const int top = BarTop();
    if (p.y >= top && p.y <= top + BarHeight) {
        m_dragging = 1;
        m_dragStart = p.y;
        // With the capture the release reaches OnMouseUp even when the pointer has left the
        // splitter by then.
        plat::SetCapture(this);
    }
    return true;
}

// The bar is moved here, on release, by the distance between press and release. The new fraction
// is then clamped to 0 through 1 and stored for later splitters.
bool CRSysSplitterWnd::OnMouseUp(plat::Point p, int button)
{
    if (button != 1 || !m_dragging)
        return false;
    m_dragging = 0;
    if (plat::GetCapture() == this)
        plat::ReleaseCapture();
    // At the minimum height there is no room beside the bar, and the divisions below would divide
    // by zero.
    if (m_height > BarHeight) {
        // From where the bar stood, which may lie below the fraction's place.
        const int top = BarTop();
        // When BarTop lowered the bar for the header, m_split still holds the old fraction, and
        // adding the drag to it would make the bar jump. With a height of 405, a fraction of 0.2
        // and the bar at 120, the fraction first becomes 0.3; a drag of 40 pixels down then makes
        // it 0.4.
        if (top != static_cast<int>((m_height - BarHeight) * m_split))
            m_split = double(top) / double(m_height - BarHeight);
        m_split += double(p.y - m_dragStart) / double(m_height - BarHeight);
        // From now on BarTop follows the fraction alone and no longer makes room for the header,
        // so this must be set before LayoutPanes.
        m_splitChosen = true;
        m_split = std::max(0.0, std::min(1.0, m_split));
        Invalidate();
        LayoutPanes();
        char text[64];
        std::snprintf(text, sizeof text, "%.4f", m_split);
        plat::WritePrivateProfileString(u"Settings", u"SplitLoc", CStr(text).Text().c_str(), SettingsPath());
    }
    return true;
}

void CRSysSplitterWnd::OnSetFocus(plat::Window*)
{
    if (m_upper && m_upper->IsCreated())
        m_upper->OnSetFocus(this);
    if (m_lower && m_lower->IsCreated())
        m_lower->OnSetFocus(this);
}

// --- the view --------------------------------------------------------------------

CRSysView::CRSysView(CReportFrame* frame) : m_frame(frame) { m_tabs.SetObserver(this); }

CRSysView::~CRSysView()
{
    // The strip must stop notifying first: a tab change during the teardown would otherwise call
    // back into a view that is already half gone. The splitter and the print windows are children
    // of the view and go before its own window.
    m_tabs.ClearObserver();
    m_splitter.reset();
    DestroyPrintWindows();
    m_printList.clear();
    Destroy();
}

CReportModel* CRSysView::GetModel() const
{
    if (m_frame && m_frame->GetModel())
        return m_frame->GetModel().get();
    // One empty model serves all views without a frame or a model, so callers may use the result
    // without a null check and simply find no reports.
    static CReportModel empty;
    return &empty;
}

// Compares addresses only and never reads the type, so the tab methods can use it to turn away
// null and types that are no longer in the model before they touch them.
bool CRSysView::InModel(const CReportTypeData* type) const
{
    CReportModel* model = GetModel();
    for (int i = 0; type && i < model->GetReportCount(); ++i)
        if (model->GetReport(i) == type)
            return true;
    return false;
}

// Gives a type the number its tab carries, adding the type to the list at its first use: the first
// type gets 1, the second 2, and asking again for the first gives 1. 0 stays free for the
// placeholder tab. Entries are not removed singly, since that would shift the numbers held by the
// other tabs; ResetTabs clears the list together with the tabs.
int32_t CRSysView::TabDataOf(CReportTypeData* type)
{
    auto it = std::find(m_tabData.begin(), m_tabData.end(), type);
    if (it != m_tabData.end())
        return int32_t(it - m_tabData.begin()) + 1;
    m_tabData.push_back(type);
    return int32_t(m_tabData.size());
}

CReportTypeData* CRSysView::TypeOfTabData(int32_t data) const
{
    return data > 0 && size_t(data) <= m_tabData.size() ? m_tabData[size_t(data) - 1] : nullptr;
}

bool CRSysView::CreateView(plat::Window* parent, int id)
{
    if (!CreateChild(parent, id, {}))
        return false;
    SetText(u"Report View");
    m_tabs.CreateTabCtrl({}, this, TabControlId);
    // Needs the view's window and the strip to exist already: it inserts the placeholder tab, and
    // MakeSplitter does nothing before the view is created.
    ResetTabs();
    // The report frame's wheel handling: the pane under the pointer scrolls.
    if (m_wheelWatch.Attach(this))
        m_wheelWatch.onWheel = [this](const plat::WheelTurn& turn) {
            ScrollReportPaneByWheel(*this, turn.delta, turn.screen.y, plat::WheelScrollLines());
            return true;
        };
    return true;
}

void CRSysView::MakeSplitter(CReportTypeData* type)
{
    // The old splitter is destroyed before the new one is made, so two never share the control id.
    // Before the view's window exists this leaves m_splitter null, which callers have to check.
    m_splitter.reset();
    if (!IsCreated())
        return;
    m_splitter = std::make_unique<CRSysSplitterWnd>(this);
    m_splitter->Move(m_tabs.GetDisplayArea());
    m_splitter->ShowPanes(type);
}

// Returns to the placeholder state: a single tab with data 0, which TypeOfTabData maps to no type,
// over two empty panes. The numbers in m_tabData are dropped only after the tabs that carry them.
// State 0 means that this placeholder is present, state 1 that the strip holds report tabs.
void CRSysView::ResetTabs()
{
    m_splitter.reset();
    m_tabs.DeleteAllTabs();
    m_tabData.clear();
    m_tabs.InsertTab(CStr(3074), m_tabs.GetItemCount(), 0);
    MakeSplitter(nullptr);
    m_tabsState = 0;
}

void CRSysView::AddReportTab(CReportTypeData* type)
{
    if (!InModel(type))
        return;
    if (m_tabsState == 1 && m_tabs.FindTabByData(TabDataOf(type)) >= 0)
        return;
    // The placeholder goes when the first real tab comes. The state must change with it, or the
    // next call would delete the tab added here.
    if (m_tabsState == 0) {
        m_tabs.DeleteAllTabs();
        m_tabsState = 1;
    }
    m_tabs.InsertTab(type->GetTitle(), m_tabs.GetItemCount(), TabDataOf(type));
}

void CRSysView::SelectReportTab(CReportTypeData* type)
{
    if (!InModel(type))
        return;
    if (m_tabsState == 0) {
        m_tabs.DeleteAllTabs();
        m_tabsState = 1;
    }
    const int32_t data = TabDataOf(type);
    if (m_tabs.FindTabByData(data) < 0)
        m_tabs.InsertTab(type->GetTitle(), m_tabs.GetItemCount(), data);
    m_tabs.SelectTabByData(data);
    // Called directly so that the panes are built for this type even if its tab was the selected
    // one before.
    OnTabSelChanged();
}

void CRSysView::RebuildTabs(CReportTypeData* type)
{
    // The type only decides whether anything happens; which tab ends up selected depends on the
    // first visible report of the model.
    if (!InModel(type))
        return;
    ResetTabs();
    CReportTypeData* first = nullptr;
    CReportModel* model = GetModel();
    for (int i = 0; i < model->GetReportCount(); ++i) {
        CReportTypeData* t = model->GetReport(i);
        if (m_frame && m_frame->IsReportVisible(t)) {
            AddReportTab(t);
            if (!first)
                first = t;
        }
    }
    // With no visible report the placeholder set by ResetTabs stays.
    if (first)
        SelectReportTab(first);
}

void CRSysView::ShowReport(CReportTypeData* type)
{
    if (!InModel(type))
        return;
    MakeSplitter(type);
    if (m_splitter) {
        if (m_splitter->GetUpperPane())
            m_splitter->GetUpperPane()->JoinFocusRing(&m_tabs);
        if (m_splitter->GetLowerPane())
            m_splitter->GetLowerPane()->JoinFocusRing(&m_tabs);
    }
    // Done after the panes have joined the strip's focus ring, so the focus ends on the tabs and
    // not in a pane just created.
    m_tabs.TakeFocus();
}

void CRSysView::OnTabSelChanged()
{
    const int32_t data = m_tabs.GetFocusedData();
    if (CReportTypeData* type = TypeOfTabData(data)) {
        ShowReport(type);
        return;
    }
    // Report tabs without a selected one: the first is chosen. In state 0 the same data 0 belongs
    // to the placeholder, which needs no action. An empty strip gets its placeholder back.
    if (data == 0 && m_tabs.GetItemCount() > 0 && m_tabsState == 1)
        m_tabs.SelectTabAt(0);
    else if (m_tabs.GetItemCount() == 0)
        ResetTabs();
}

bool CRSysView::IsShownReport(const CReportTypeData* type) const
{
    // While there is no splitter, GetShownReport gives null, so a null type then counts as shown.
    return GetShownReport() == type;
}

CReportTypeData* CRSysView::GetShownReport() const
{
    if (!m_splitter)
        return nullptr;
    // ShowPanes attaches both panes to one type, so the upper pane speaks for both; the lower one
    // is asked only when there is no upper.
    if (CReportTypeWin* upper = m_splitter->GetUpperPane())
        return upper->GetObject();
    if (CReportTypeWin* lower = m_splitter->GetLowerPane())
        return lower->GetObject();
    return nullptr;
}

std::vector<CReportTypeData*> CRSysView::GetTabs() const
{
    std::vector<CReportTypeData*> out;
    for (int i = 0; i < m_tabs.GetItemCount(); ++i)
        if (CReportTypeData* t = TypeOfTabData(int32_t(m_tabs.GetItemData(i))))
            out.push_back(t);
    return out;
}

std::vector<CReportTypeData*> CRSysView::GetReports() const
{
    std::vector<CReportTypeData*> out;
    CReportModel* model = GetModel();
    for (int i = 0; i < model->GetReportCount(); ++i)
        if (CReportTypeData* t = model->GetReport(i))
            out.push_back(t);
    return out;
}

void CRSysView::OnSize(int cx, int cy)
{
    if (m_tabs.IsCreated())
        m_tabs.Move({0, 0, cx, cy});
    // The area under the tabs at this size, whether or not the strip has
    // been resized yet.
    if (m_splitter && m_splitter->IsCreated())
        m_splitter->Move(m_tabs.DisplayAreaFor(cx, cy));
}

void CRSysView::OnDisplayAreaChanged()
{
    if (m_splitter && m_splitter->IsCreated())
        m_splitter->Move(m_tabs.GetDisplayArea());
}

void CRSysView::OnSetFocus(plat::Window* previous)
{
    if (m_tabs.HasFocusFlag())
        m_tabs.SetFocus();
    else if (m_splitter)
        m_splitter->OnSetFocus(previous);
}

intptr_t CRSysView::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == CommandMessage) {
        // The command id is in the low 16 bits of wParam; the rest is ignored.
        OnCommand(int(wParam & 0xFFFF), 0, nullptr);
        return 0;
    }
    return plat::Window::OnMessage(msg, wParam, lParam);
}

bool CRSysView::OnCommand(int id, int code, plat::Window* ctrl)
{
    switch (id) {
    case IdFileSaveAs: SaveReportAs(); return true;
    case IdFilePrint:
    case IdFilePrintDirect: StartPrint(); return true;
    case IdFilePrintPreview: PrintPreview(); return true;
    default: return plat::Window::OnCommand(id, code, ctrl);
    }
}

// --- save as ---------------------------------------------------------------------

namespace {
CRSysView::SaveDialogRunner& SaveReportDialogRunnerSlot()
{
    static CRSysView::SaveDialogRunner runner;
    return runner;
}
} // namespace

void CRSysView::SetSaveDialogRunner(SaveDialogRunner runner) { SaveReportDialogRunnerSlot() = std::move(runner); }

CFileSpec CRSysView::ProposedReportFile(const CStr& extension) const
{
    CFileSpec proposed(m_frame ? m_frame->GetDefaultSavePath() : CStr());
    // When the folder is gone only the file name is kept and joined to the reports' folder. The
    // extension is set last, so it applies to either path.
    if (!proposed.FolderExists()) {
        CFileSpec folder = CFileSubsystem::GetDirectoryInfo(10).folder;
        folder.SetFileName(proposed.GetFileName());
        proposed = folder;
    }
    proposed.SetExtension(extension);
    return proposed;
}

void CRSysView::SaveReportAs()
{
    // The dialog may let further commands through while it is open; the flag keeps them from
    // opening a second one.
    if (m_saving)
        return;
    m_saving = 1;
    const CFileSpec proposed = ProposedReportFile(CStr(u"*.REP"));
    // The dialog starts at the proposed file: its folder, its name.
    CFileSelector selector(GetFileSelectorSettings(2), proposed.GetFullPath(), nullptr, 0);
    for (int32_t type : {26, 27, 28, 25})
        selector.AddFileType(type);
    if (IsPdfAvailable())
        selector.AddFileType(24);
    // The report file's type is the one the dialog shows chosen: a name typed
    // without an extension gets its extension, as with any other type chosen.
    selector.TypeList().currentMask = CStr(u"*.REP");
    const SaveDialogRunner& run = SaveReportDialogRunnerSlot();
    const bool chosen = run && run(selector, proposed);
    const CStr file = selector.GetFirstSelectedFile();
    if (chosen && !file.IsEmpty()) {
        const CFileSpec target(file);
        // Cleared so that an errno left by an earlier call is not given as the reason if this
        // check fails.
        errno = 0;
        if (target.IsWritable(true)) {
            if (GetModel()->IsSaveNoteShown())
                CUserMessage().NoteById(3077);
            ExportToFile(target);
        } else {
            // A missing folder is named first, then whatever the check left in errno, and EACCES
            // when it left nothing. The error count is taken at this moment, so no earlier message
            // can hold this one back.
            const int code = !target.FolderExists() ? ENOENT : errno ? errno : EACCES;
            CUserMessage().WriteFailed(target.GetFullPath(), code, CUserMessage::ErrorsReported());
        }
    }
    m_saving = 0;
}

// --- printing ------------------------------------------------------------------

void CRSysView::StartPrint()
{
    if (m_printing)
        return;
    m_printing = 1;
    m_pagesPrinted = 0;
    // A negative result means that the job came to nothing, so the flag is cleared here. Otherwise
    // it stays set until OnEndPrinting, or until OnPreparePrinting gives up.
    if (RunPrintJob(false) < 0)
        m_printing = 0;
}

int CRSysView::RunPrintJob(bool direct)
{
    // OnPreparePrinting fills this in during the call below. Without the clearing, a job sent to a
    // printer could be logged under the file of the job before.
    m_printFile.clear();
    const int printed = plat::RunPrintCommand(*this, this, direct);
    if (printed > 0 && !m_printFile.empty())
        CUserMessage().Log(CStr(wformat(CStr(kTextPrintedToFile)) % CStr::FromUtf8(m_printFile)));
    return printed;
}

void CRSysView::PrintAllReports()
{
    m_directPrint = 1;
    m_pagesPrinted = 0;
    m_printList.clear();
    CReportModel* model = GetModel();
    for (int i = 0; i < model->GetReportCount(); ++i)
        m_printList.emplace_back(i, model->GetReport(i)->GetTitle());
    RunPrintJob(true);
}

int CRSysView::PrintPreview()
{
    m_pagesPrinted = 0;
    return plat::RunPrintPreview(*this, this);
}

bool CRSysView::OnPreparePrinting(plat::PrintInfo& info)
{
    info.direct = m_directPrint != 0;
    auto dialog = std::make_unique<CRSPrintDlg>(this);
    dialog->SetTemplateId(CRSPrintDlg::TemplateId);
    // A PDF file starts where Save as does.
    const CFileSpec pdf = ProposedReportFile(CStr(u"PDF"));
    dialog->SetPdfProposal(pdf.GetName().IsEmpty() ? pdf.GetFolderPath().ToUtf8() + "/" : pdf.GetNativePath());
    // The print info owns the dialog from here on; OnBeginPrinting gets it back from there to read
    // the selected rows.
    info.dialog = std::move(dialog);
    info.minPage = 1;
    // Only an upper limit for the dialog. The true count is known after the layout, and
    // OnBeginPrinting then replaces it.
    info.maxPage = 65535;
    if (!plat::DoPreparePrinting(info, this)) {
        m_printing = 0;
        return false;
    }
    m_printFile = info.settings.outputFile;
    return true;
}

plat::Rect CRSysView::PageAreaInLayoutPixels(const plat::DC& dc) const
{
    const int dpiX = dc.GetDpiX() > 0 ? dc.GetDpiX() : 96;
    const int dpiY = dc.GetDpiY() > 0 ? dc.GetDpiY() : 96;
    // A little short of the page, so that an item of the window's size still
    // starts on the first page.
    const int w = int(int64_t(m_printPageArea.Width()) * 96 / dpiX) - 4;
    const int h = int(int64_t(m_printPageArea.Height()) * 96 / dpiY) - 4;
    return {0, 0, std::max(w, 1), std::max(h, 1)};
}

// Adds to m_printWindows without emptying it and reads m_printPageArea, so callers first destroy
// the old windows and set the area. Entries whose title is not in the model, or whose window
// cannot be made, are left out and add no pages.
int CRSysView::LayoutPrintWindows(plat::DC& dc, const plat::PrinterSettings*)
{
    int total = 0;
    CReportModel* model = GetModel();
    for (const auto& entry : m_printList) {
        CReportTypeData* type = model->FindReport(entry.second);
        if (!type)
            continue;
        auto win = std::make_unique<CReportTypeWin>(2);
        win->AttachTo(type);
        // The print window has the page's size (at the 96 pixels an inch the
        // report is laid out in), so that items laid out to the window, a
        // lone graph above all, fill the page and not a corner of it.
        if (!win->CreateTypeWindow(CStr(u"Temp Printing Report"), PageAreaInLayoutPixels(dc), this))
            continue;
        win->Show(false);
        win->OnLinkNotify(0);
        win->PreparePrint(dc, m_printPageArea);
        total += win->PaginateReport(dc);
        m_printWindows.push_back(std::move(win));
    }
    return total;
}

void CRSysView::OnBeginPrinting(plat::DC& dc, plat::PrintInfo& info)
{
    if (!m_directPrint) {
        if (info.preview) {
            // A preview shows the report types shown as tabs, as the print
            // dialog would start.
            m_printList.clear();
            CReportModel* model = GetModel();
            for (int i = 0; i < model->GetReportCount(); ++i)
                if (m_frame && m_frame->IsReportVisible(model->GetReport(i)))
                    m_printList.emplace_back(i, model->GetReport(i)->GetTitle());
        } else if (auto* dialog = dynamic_cast<CRSPrintDlg*>(info.dialog.get())) {
            m_printList = dialog->GetSelectionList();
        }
    }
    // For a direct job the list made by PrintAllReports is left as it is; in every case the
    // windows are laid out anew for this device.
    DestroyPrintWindows();
    m_pagesPrinted = 0;
    m_printPageArea = info.drawRect;
    m_totalPages = LayoutPrintWindows(dc, &info.settings);
    // A job without a print window has no pages at all.
    info.maxPage = m_printWindows.empty() ? 0 : std::min(m_totalPages, 65535);
    m_hasCurrentPrintWindow = !m_printWindows.empty();
    // The job's starting page number counts as page 0 of the first window, so numbering from 1
    // works as well as from 0.
    m_firstPageOfCurrent = info.currentPage;
}

CReportTypeWin* CRSysView::CurrentPrintWindow() const
{
    return m_hasCurrentPrintWindow && !m_printWindows.empty() ? m_printWindows.front().get() : nullptr;
}

// Drops windows from the front until the page falls into the current one. With windows of 3 and 2
// pages and a start at 0, page 3 gives 3 - 0 >= 3, so the first window goes, 3 becomes the new
// base and the second window prints its page 0. Passed windows are destroyed, so pages have to
// come in rising order.
void CRSysView::AdvancePrintWindow(int page)
{
    // A window of no pages is passed over as well.
    for (CReportTypeWin* current = CurrentPrintWindow();
         current && page - m_firstPageOfCurrent >= current->GetPageCount(); current = CurrentPrintWindow()) {
        if (!m_printList.empty())
            m_printList.erase(m_printList.begin());
        m_printWindows.erase(m_printWindows.begin());
        m_hasCurrentPrintWindow = !m_printWindows.empty();
        m_firstPageOfCurrent = page;
    }
}

void CRSysView::OnPrint(plat::DC& dc, plat::PrintInfo& info)
{
    dc.SetBkTransparent(true);
    const int page = info.currentPage;
    AdvancePrintWindow(page);
    // The window gets its own page index and, apart from it, the count of pages done in the whole
    // job, which is 0 for the first page because it is raised only afterwards.
    if (CReportTypeWin* current = CurrentPrintWindow())
        current->PrintReportPage(dc, page - m_firstPageOfCurrent, m_pagesPrinted, m_totalPages);
    ++m_pagesPrinted;
}

void CRSysView::DestroyPrintWindows()
{
    for (auto& win : m_printWindows)
        if (win) {
            win->Detach();
            win.reset();
        }
    m_printWindows.clear();
    m_hasCurrentPrintWindow = false;
}

void CRSysView::OnEndPrinting(plat::DC&, plat::PrintInfo&)
{
    DestroyPrintWindows();
    m_printing = 0;
    m_saving = 0;
}

std::u16string CRSysView::GetReportText()
{
    std::u16string out;
    CReportModel* model = GetModel();
    for (int i = 0; i < model->GetReportCount(); ++i) {
        CReportTypeWin win(2);
        win.AttachTo(model->GetReport(i));
        if (win.CreateTypeWindow(model->GetReport(i)->GetTitle(), {0, 0, 800, 600}, this))
            win.WriteReportText(out);
    }
    return out;
}
namespace {
// The expected extension includes its dot, and case is ignored for the letters A to Z only,
// whatever the locale. ".XLS" matches ".xls"; ".xlsx" fails at once by its length.
bool ReportExtensionIs(const CFileSpec& fspec, const char16_t* e)
{
    const std::u16string& ext = fspec.GetExtension().Text();
    if (ext.size() != std::char_traits<char16_t>::length(e))
        return false;
    auto low = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
    for (size_t i = 0; i < ext.size(); ++i)
        if (low(ext[i]) != low(e[i]))
            return false;
    return true;
}

// Tells once that the report could not be written and why (errno), unless
// an error was told since errorsBefore.
void ReportSaveFailed(const CFileSpec& fspec, uint64_t errorsBefore)
{
    CUserMessage().WriteFailed(fspec.GetFullPath(), errno, errorsBefore);
}
} // namespace

std::vector<CReportTypeData*> CRSysView::BuildExportList() const
{
    // Every report type, hidden ones too, looked up by title.
    std::vector<CReportTypeData*> out;
    CReportModel* model = GetModel();
    for (CReportTypeData* t : GetReports())
        if (CReportTypeData* found = model->FindReport(t->GetTitle()))
            out.push_back(found);
    return out;
}

bool CRSysView::ExportToFile(const CFileSpec& fspec)
{
    const bool saved = WriteExport(fspec);
    // (the PDF writer logs its own)
    if (saved && !ReportExtensionIs(fspec, u".pdf"))
        CUserMessage().Log(CStr(wformat(CStr(kTextSavedAs)) % fspec.GetFullPath()));
    return saved;
}

bool CRSysView::WriteExport(const CFileSpec& fspec)
{
    CReportModel* model = GetModel();
    plat::WaitCursor wait;
    const std::string path = fspec.GetNativePath();
    // Taken before any work, so that ReportSaveFailed can tell whether a step below has already
    // told the user of an error and keep silent then.
    const uint64_t errorsBefore = CUserMessage::ErrorsReported();
    errno = 0;
    // Every form is made in memory and written beside the file, which it
    // replaces only when written whole: a failed export keeps the old file.
    auto save = [&](const std::string& bytes) {
        if (plat::WriteFileReplacing(path, bytes))
            return true;
        ReportSaveFailed(fspec, errorsBefore);
        return false;
    };
    if (ReportExtensionIs(fspec, u".rep")) {
        std::ostringstream out(std::ios::binary);
        model->WriteReportFile(out);
        if (!out) {
            ReportSaveFailed(fspec, errorsBefore);
            return false;
        }
        return save(out.str());
    }
    const std::vector<CReportTypeData*> list = BuildExportList();
    if (ReportExtensionIs(fspec, u".xls")) {
        // Report types side by side, each followed by a column of "|".
        CSheetBuilder sheet(fspec.GetFullPath());
        uint64_t start = 0, previous = 0;
        sheet.SetOrigin(0, 0);
        for (CReportTypeData* type : list) {
            uint64_t h = 0, c = 0;
            type->ExportToSheet(sheet, h, c);
            // The bar after a type is drawn only when the next one comes, so none follows the
            // last. Say the first type is 5 rows by 3 columns and the second 2 by 2: start is 4 at
            // the second, the bars fill rows 0 to 4 of column 3, and start becomes 7. At the first
            // type previous is 0, which also keeps the unsigned start - 1 from wrapping round.
            if (previous != 0) {
                sheet.SetOrigin(0, 0);
                for (uint64_t r = 0; r < std::max(previous, h); ++r)
                    sheet.SetText(r, start - 1, CStr(u"|"));
            }
            start += c + 1;
            sheet.SetOrigin(0, start);
            previous = h;
        }
        return sheet.Finish(); // the builder reports its own failures
    }
    if (ReportExtensionIs(fspec, u".xml")) {
        pugi::xml_document doc;
        model->WriteXml(doc);
        std::ostringstream text;
        doc.save(text, "", pugi::format_indent | pugi::format_write_bom, pugi::encoding_utf8);
        std::string lines;
        for (char c : text.str()) {
            // pugixml ends its lines with a bare line feed; the file gets a carriage return before
            // each.
            if (c == '\n')
                lines += '\r';
            lines += c;
        }
        return save(lines);
    }
    if (ReportExtensionIs(fspec, u".txt") || ReportExtensionIs(fspec, u".ecd")) {
        const bool data = ReportExtensionIs(fspec, u".ecd");
        std::u16string text;
        {
            CReportTypeWin win(2);
            if (win.CreateTypeWindow(CStr(data ? u"ECDOutTempReportWin" : u"AsciiOutTempReportWin"), {}, this))
                for (CReportTypeData* type : list) {
                    // One window serves all the types in turn, each adding to the same text. The
                    // enclosing block destroys the window before the bytes are made and saved.
                    win.AttachTo(type);
                    win.OnLinkNotify(0);
                    if (data)
                        win.WriteReportData(text);
                    else
                        win.WriteReportText(text);
                }
        }
        std::string out;
        if (!data) {
            out.reserve(2 + 2 * text.size());
            // The mark FF FE announces the low byte first, and the loop writes in that order: "A"
            // becomes 41 00. The reserve is exact, two bytes for the mark and two for each
            // character.
            out += char(0xFF);
            out += char(0xFE);
            for (char16_t c : text) {
                out += char(c & 0xFF);
                out += char(c >> 8);
            }
        } else {
            // One byte a character; characters above 255 cannot be written
            // and become "?" (logged once for the file).
            bool replaced = false;
            for (char16_t c : text) {
                if (c == u'\n')
                    out += '\r';
                // U+00E9 is written as the byte E9, while U+20AC is above 255 and becomes "?".
                if (c > 255) {
                    c = u'?';
                    replaced = true;
                }
                out += char(c);
            }
            if (replaced)
                CUserMessage().Log(CStr(wformat(CStr(3006)) % fspec.GetFullPath()));
        }
        return save(out);
    }
    if (ReportExtensionIs(fspec, u".pdf")) {
        const bool saved = ExportPdf(fspec.GetFullPath(), list);
        // An empty list also gives false, but nothing was attempted then, so no failure is told.
        if (!saved && !list.empty())
            ReportSaveFailed(fspec, errorsBefore);
        return saved;
    }
    return false;
}

// Plays the part of the print system for the PDF canvas: fills the print list, lays out the
// windows and prints page after page, counted from 0. It takes over the list, windows and counters
// of the print job and replaces what they held.
bool CRSysView::ExportPdf(const CStr& fileName, const std::vector<CReportTypeData*>& exportList)
{
    m_printList.clear();
    for (size_t i = 0; i < exportList.size(); ++i)
        if (exportList[i])
            m_printList.emplace_back(int(i), exportList[i]->GetTitle());
    if (m_printList.empty())
        return false;
    CPdfWriter writer;
    if (writer.IsAvailable()) {
        plat::DC* dc = writer.GetCanvasDC();
        if (dc) {
            DestroyPrintWindows();
            m_printPageArea = {0, 0, writer.GetCanvasWidth(), writer.GetCanvasHeight()};
            m_totalPages = LayoutPrintWindows(*dc, nullptr);
            m_pagesPrinted = 0;
            m_hasCurrentPrintWindow = !m_printWindows.empty();
            m_firstPageOfCurrent = 0;
        }
        for (int i = 0; dc && i < m_totalPages; ++i) {
            AdvancePrintWindow(i);
            if (CReportTypeWin* current = CurrentPrintWindow())
                current->PrintReportPage(*dc, i - m_firstPageOfCurrent, m_pagesPrinted, m_totalPages);
            // The page is drawn on the canvas first and then added to the document. The canvas is
            // asked for again after each page, and a null one ends the loop early.
            if (i == 0)
                writer.AddFirstPage();
            else
                writer.AddPage();
            dc = writer.GetCanvasDC();
            ++m_pagesPrinted;
        }
    }
    const bool saved = writer.SaveToFile(fileName);
    DestroyPrintWindows();
    m_printing = 0;
    m_saving = 0;
    return saved;
}
