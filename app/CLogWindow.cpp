/*
 * Shows the program log in a list that fills a hidden top-level window. Install gives the log
 * service a factory; the service then drives the window through the LogWindow calls, which go
 * straight to the list. Closing only hides the window, so its lines stay and Show can bring them
 * back.
 */
#include "app/CLogWindow.h"

#include "foundation/CLogger.h"

namespace {
constexpr int kTextTitle = 2560;
// The list of the message log view (template 1070, control 100).
constexpr int kListId = 100;
} // namespace

CLogWindow::CLogWindow() = default;

CLogWindow::~CLogWindow()
{
    if (IsCreated())
        plat::Window::Destroy();
}

bool CLogWindow::Make()
{
    // The size of the view's template (320 x 160 dialog units).
    if (!CreateTopLevel(CStr(kTextTitle).Text(), {80, 80, 80 + 480, 80 + 260}, CLogger::MainWindow()))
        return false;
    plat::Window::Show(false);
    const plat::Rect r = GetClientRect();
    return m_list.Create(this, plat::ControlKind::List, kListId, u"", r, "tabstop vscroll");
}

int CLogWindow::GetLineCount() const { return m_list.GetCount(); }
void CLogWindow::DeleteLine(int index) { m_list.DeleteString(index); }
void CLogWindow::AppendLine(const CStr& line) { m_list.AddString(line.Text()); }
void CLogWindow::SelectLine(int index) { m_list.SetCurSel(index); }
void CLogWindow::Show(bool show) { plat::Window::Show(show); }

bool CLogWindow::OnClose()
{
    plat::Window::Show(false);
    return false;
}

void CLogWindow::OnSize(int cx, int cy)
{
    // A size notice can come before Make has created the list; Make then gives the list the client
    // area itself.
    if (m_list.IsCreated())
        m_list.Move({0, 0, cx, cy});
}

void CLogWindow::Install()
{
    CLogUI::SetLogWindowFactory([]() -> std::unique_ptr<CLogUI::LogWindow> {
        auto window = std::make_unique<CLogWindow>();
        if (!window->Make())
            return nullptr;
        return window;
    });
}
