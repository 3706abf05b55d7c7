#include "reports/CRSysView.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/CBaseApp.h"
#include "foundation/CFileSpec.h"
#include "platform/os/Process.h"
#include "platform/os/Profile.h"
#include "platform/res/Resources.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "platform/app/Application.h"
#include "reports/CPdfWriter.h"
#include "reports/CSheetBuilder.h"
#include <pugixml.hpp>
#include "reports/CReportFrame.h"
#include "platform/window/MouseInput.h"
#include "reports/ReportWheel.h"
#include "reports/CReportModel.h"
#include "reports/CReportTypeData.h"

namespace {
CRSysView::PrintHook& ReportPrintHookSlot()
{
    static CRSysView::PrintHook hook;
    return hook;
}

std::string& SplitterSettingsOverride()
{
    static std::string path;
    return path;
}

// A double in the classic "C" form; 0 when the text does not parse.
double ParseSplitFraction(const std::u16string& text)
{
    std::istringstream in(CStr(text).ToUtf8());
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
    const CStr& profile = CBaseApp::GetProfilePath();
    std::string folder = profile.IsEmpty() ? plat::ProgramFolder() : CFileSpec(profile).GetFolderPath().ToUtf8();
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + "rptsys.ini";
}

void CRSysSplitterWnd::SetSettingsPathForTesting(const std::string& path) { SplitterSettingsOverride() = path; }

CRSysSplitterWnd::CRSysSplitterWnd(plat::Window* parent)
{
    m_split = ParseSplitFraction(plat::GetPrivateProfileString(u"Settings", u"SplitLoc", u"0.2", 64, SettingsPath()));
    if (CreateChild(parent, ControlId, {}))
        SetText(u"CReportTypeWinFrame");
    // The vertical sizing cursor over the whole splitter; the wheel over the
    // splitter itself does nothing.
    plat::SetWindowCursor(this, plat::CursorShape::SizeNS);
    if (m_wheelWatch.Attach(this))
        m_wheelWatch.onWheel = [](const plat::WheelTurn& turn) { return !turn.overChild; };
}

CRSysSplitterWnd::~CRSysSplitterWnd()
{
    m_upper.reset();
    m_lower.reset();
    Destroy();
}

int CRSysSplitterWnd::BarTop() const { return static_cast<int>((m_height - BarHeight) * m_split); }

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
    if (button != 1 || m_dragging)
        return false;
    const int top = BarTop();
    if (p.y >= top && p.y <= top + BarHeight) {
        m_dragging = 1;
        m_dragStart = p.y;
        plat::SetCapture(this);
    }
    return true;
}

bool CRSysSplitterWnd::OnMouseUp(plat::Point p, int button)
{
    if (button != 1 || !m_dragging)
        return false;
    m_dragging = 0;
    if (plat::GetCapture() == this)
        plat::ReleaseCapture();
    if (m_height > BarHeight) {
        m_split += double(p.y - m_dragStart) / double(m_height - BarHeight);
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
    m_tabs.ClearObserver();
    m_splitter.reset();
    Destroy();
}

void CRSysView::SetPrintHook(PrintHook hook) { ReportPrintHookSlot() = std::move(hook); }

CReportModel* CRSysView::GetModel() const
{
    if (m_frame && m_frame->GetModel())
        return m_frame->GetModel().get();
    static CReportModel empty;
    return &empty;
}

bool CRSysView::InModel(const CReportTypeData* type) const
{
    CReportModel* model = GetModel();
    for (int i = 0; type && i < model->GetReportCount(); ++i)
        if (model->GetReport(i) == type)
            return true;
    return false;
}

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
    m_splitter.reset();
    if (!IsCreated())
        return;
    m_splitter = std::make_unique<CRSysSplitterWnd>(this);
    m_splitter->Move(m_tabs.GetDisplayArea());
    m_splitter->ShowPanes(type);
}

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
    OnTabSelChanged();
}

void CRSysView::RebuildTabs(CReportTypeData* type)
{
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
    m_tabs.TakeFocus();
}

void CRSysView::OnTabSelChanged()
{
    const int32_t data = m_tabs.GetFocusedData();
    if (CReportTypeData* type = TypeOfTabData(data)) {
        ShowReport(type);
        return;
    }
    if (data == 0 && m_tabs.GetItemCount() > 0 && m_tabsState == 1)
        m_tabs.SelectTabAt(0);
    else if (m_tabs.GetItemCount() == 0)
        ResetTabs();
}

bool CRSysView::IsShownReport(const CReportTypeData* type) const
{
    return GetShownReport() == type;
}

CReportTypeData* CRSysView::GetShownReport() const
{
    if (!m_splitter)
        return nullptr;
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

void CRSysView::PrintAllReports()
{
    if (ReportPrintHookSlot())
        ReportPrintHookSlot()(*this);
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

void ReportSaveFailed(const CFileSpec& fspec)
{
    CUserMessage().Error(CStr(wformat(CStr(1398)) % fspec.GetFullPath()));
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
    CReportModel* model = GetModel();
    plat::WaitCursor wait;
    const std::string path = fspec.GetNativePath();
    if (ReportExtensionIs(fspec, u".rep")) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (out)
            model->WriteReportFile(out);
        out.flush();
        if (!out)
            ReportSaveFailed(fspec);
        return bool(out);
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
            if (c == '\n')
                lines += '\r';
            lines += c;
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << lines;
        out.flush();
        if (!out)
            ReportSaveFailed(fspec);
        return bool(out);
    }
    if (ReportExtensionIs(fspec, u".txt") || ReportExtensionIs(fspec, u".ecd")) {
        const bool data = ReportExtensionIs(fspec, u".ecd");
        std::u16string text;
        {
            CReportTypeWin win(2);
            if (win.CreateTypeWindow(CStr(data ? u"ECDOutTempReportWin" : u"AsciiOutTempReportWin"), {}, this))
                for (CReportTypeData* type : list) {
                    win.AttachTo(type);
                    win.OnLinkNotify(0);
                    if (data)
                        win.WriteReportData(text);
                    else
                        win.WriteReportText(text);
                }
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!data) {
            out.put(char(0xFF)).put(char(0xFE));
            for (char16_t c : text)
                out.put(char(c & 0xFF)).put(char(c >> 8));
        } else {
            // One byte a character; characters above 255 cannot be written
            // and become "?" (logged once for the file).
            bool replaced = false;
            for (char16_t c : text) {
                if (c == u'\n')
                    out.put('\r');
                if (c > 255) {
                    c = u'?';
                    replaced = true;
                }
                out.put(char(c));
            }
            if (replaced)
                CUserMessage().Log(CStr(wformat(CStr(3006)) % fspec.GetFullPath()));
        }
        out.flush();
        if (!out)
            ReportSaveFailed(fspec);
        return bool(out);
    }
    if (ReportExtensionIs(fspec, u".pdf")) {
        const bool saved = ExportPdf(fspec.GetFullPath(), list);
        if (!saved && !list.empty())
            ReportSaveFailed(fspec);
        return saved;
    }
    return false;
}

bool CRSysView::ExportPdf(const CStr& fileName, const std::vector<CReportTypeData*>& exportList)
{
    if (exportList.empty())
        return false;
    CPdfWriter writer;
    if (writer.IsAvailable()) {
        plat::DC* dc = writer.GetCanvasDC();
        // One print window per report type, laid out on the canvas.
        std::vector<std::unique_ptr<CReportTypeWin>> windows;
        std::vector<int> pageCounts;
        int total = 0;
        const plat::Rect page{0, 0, writer.GetCanvasWidth(), writer.GetCanvasHeight()};
        for (CReportTypeData* type : exportList) {
            auto win = std::make_unique<CReportTypeWin>(2);
            win->AttachTo(type);
            if (!dc || !win->CreateTypeWindow(type->GetTitle(), {0, 0, 800, 600}, this))
                continue;
            win->PreparePrint(*dc, page);
            win->PaginateReport(*dc);
            pageCounts.push_back(win->GetPageCount());
            total += win->GetPageCount();
            windows.push_back(std::move(win));
        }
        size_t current = 0;
        int firstPage = 0;
        for (int i = 0; i < total && dc; ++i) {
            while (current < windows.size() && i - firstPage >= pageCounts[current]) {
                firstPage += pageCounts[current];
                ++current;
            }
            if (current >= windows.size())
                break;
            windows[current]->PrintReportPage(*dc, i - firstPage, i, total);
            if (i == 0)
                writer.AddFirstPage();
            else
                writer.AddPage();
            dc = writer.GetCanvasDC();
        }
    }
    return writer.SaveToFile(fileName);
}
