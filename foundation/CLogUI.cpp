/*
 * Decides where log lines and messages appear: in the log window, in modeless message windows or
 * in a message box. Lines wait in a bounded queue until a log window can be made, and are then
 * handed over in order. Message windows are not owned here; they register and remove themselves,
 * and the list serves to find a text already on show. Window makers and the box function live in
 * static storage shared by all instances, and makers set for a test take precedence over the
 * program's own.
 */
#include "foundation/CLogUI.h"
#include "foundation/QuestionDefault.h"
#include "platform/app/Application.h"
#include "platform/os/Profile.h"
#include "platform/window/Frame.h"
#include "platform/window/MessageBox.h"

#include <algorithm>

namespace {

CLogUI::LogWindowFactory& LogWindowMaker()
{
    static CLogUI::LogWindowFactory f;
    return f;
}
CLogUI::PostedMessageFactory& PostedMaker()
{
    static CLogUI::PostedMessageFactory f;
    return f;
}
CLogUI::MessageBoxFunction& BoxFunction()
{
    static CLogUI::MessageBoxFunction f;
    return f;
}

constexpr char kProgramLogWindow[] = "CLogUI::SetProgramLogWindow";
constexpr char kProgramPostedMessage[] = "CLogUI::SetProgramPostedMessage";

// Held apart from the overriding maker, so clearing the override brings the program's maker back
// without setting it again.
CLogUI::LogWindowFactory& ProgramLogWindow()
{
    static CLogUI::LogWindowFactory f;
    return f;
}
CLogUI::PostedMessageFactory& ProgramPostedMessage()
{
    static CLogUI::PostedMessageFactory f;
    return f;
}

} // namespace

void CLogUI::SetProgramLogWindow(LogWindowFactory factory) { ProgramLogWindow() = std::move(factory); }
void CLogUI::SetProgramPostedMessage(PostedMessageFactory factory) { ProgramPostedMessage() = std::move(factory); }

std::vector<std::string> CLogUI::UnsetProgramWindows()
{
    std::vector<std::string> unset;
    if (!ProgramLogWindow())
        unset.emplace_back(kProgramLogWindow);
    if (!ProgramPostedMessage())
        unset.emplace_back(kProgramPostedMessage);
    return unset;
}

void CLogUI::SetLogWindowFactory(LogWindowFactory factory) { LogWindowMaker() = std::move(factory); }
void CLogUI::SetPostedMessageFactory(PostedMessageFactory factory) { PostedMaker() = std::move(factory); }
void CLogUI::SetMessageBoxFunction(MessageBoxFunction function) { BoxFunction() = std::move(function); }

CLogUI::CLogUI(const CFileSpec& logFile, const CFileSpec& profileFile) : m_logFile(logFile)
{
    int size = plat::GetPrivateProfileInt(u"public", u"LogSize", 400, profileFile.GetNativePath());
    uint32_t kb = static_cast<uint32_t>(size);   // read as an unsigned integer
    // Sizes are in units of 1024 bytes with a floor of 400: a stored 100 gives 409600 bytes, a
    // stored 1000 gives 1024000.
    if (kb < 400)
        kb = 400;
    m_sizeLimit = uint64_t(kb) * 1024;
}

CLogUI::~CLogUI()
{
    // Each window takes itself off the list as it closes; none reaches
    // back into a service that is going.
    const std::vector<PostedWindow*> open = m_postedMessages;
    m_postedMessages.clear();
    for (PostedWindow* window : open)
        window->CloseForService();
    m_pendingLines.clear();
    m_logWindow.reset();
}

void CLogUI::AddLogLine(const CStr& text)
{
    if (m_logWindow && !m_logWindow->Exists())
        m_logWindow.reset(); // the window went with the main window: keep lines for the next one
    if (m_logWindow) {
        m_logWindow->AddLogLine(text);
        return;
    }
    m_pendingLines.push_back(text);
    while (m_pendingLines.size() > size_t(MaxPendingLines))
        m_pendingLines.pop_front();
}

void CLogUI::ShowLogWindow(bool show)
{
    if (m_logWindow && !m_logWindow->Exists())
        m_logWindow.reset();
    if (!m_logWindow) {
        std::unique_ptr<LogWindow> window;
        // An override that returns null ends the attempt; the program's maker is tried only when
        // no override is set.
        if (LogWindowMaker())
            window = LogWindowMaker()();
        else if (ProgramLogWindow())
            window = ProgramLogWindow()();
        if (!window)
            return; // the lines stay queued; the next request tries again
        m_logWindow = std::move(window);
        // The window stays hidden while it is filled with the waiting lines, and only the last
        // call applies the caller's choice.
        m_logWindow->ShowLog(false);
        for (const auto& line : m_pendingLines)
            m_logWindow->AddLogLine(line);
        m_pendingLines.clear();
    }
    m_logWindow->ShowLog(show);
}

int CLogUI::ShowMessage(const CStr& text, int kind, plat::Window* owner, int style)
{
    // The main window stands in for a missing owner. If there is none either, nothing is shown and
    // the answer is 0.
    if (!owner)
        owner = CLogger::MainWindow();
    if (!owner)
        return 0;
    if (kind == 0)
        return 0;
    // Only kind 1 is held back while its text is already on show; kind 2 opens another window with
    // the same text.
    if (kind == 1 && IsPostedMessageOpen(text))
        return 0;
    if (kind < 1 || kind > 6)
        return 0;
    // Placed after the checks above, so a message that was turned away does not restore a
    // minimized main window.
    if (auto* main = dynamic_cast<plat::MainFrame*>(CLogger::MainWindow()); main && main->IsMinimized())
        main->ShowNormal();
    if (kind == 1 || kind == 2) {
        // Without a maker (a program whose start-up did not run) the
        // message stays in the log only.
        if (PostedMaker())
            PostedMaker()(text, *this, style);
        else if (ProgramPostedMessage())
            ProgramPostedMessage()(text, *this, style);
        return 0;
    }
    // One box at a time, whether opened here or elsewhere in the platform layer. A message
    // arriving meanwhile is not queued and answers 0, the same value as OK or Yes.
    if (m_boxShowing || plat::IsMessageBoxShowing())
        return 0;
    plat::MessageBoxRequest request;
    // The Desktop value is a marker for "no owner" and is passed on as null.
    request.owner = owner == CLogUIInterface::Desktop() ? nullptr : owner;
    request.text = text.Text();
    if (auto* app = plat::Application::Instance())
        request.caption = CStr::FromUtf8(app->Name()).Text();
    request.topMost = true;
    switch (kind) {
    case 3: request.buttons = plat::MsgButtons::Ok; request.icon = plat::MsgIcon::Exclamation; break;
    case 4: request.buttons = plat::MsgButtons::YesNo; request.icon = plat::MsgIcon::Question; break;
    case 5: request.buttons = plat::MsgButtons::YesNoCancel; request.icon = plat::MsgIcon::Question; break;
    default: request.buttons = plat::MsgButtons::OkCancel; request.icon = plat::MsgIcon::Question; break;
    }
    // Kind 6 is left out because its buttons are OK and Cancel, with no No to preselect.
    if ((kind == 4 || kind == 5) && CNoByDefault::Active())
        request.defaultButton = plat::MsgAnswer::No;
    // Set around the call because a box can let other code run while it waits, and that code may
    // come back into ShowMessage.
    m_boxShowing = true;
    plat::MsgAnswer answer = BoxFunction() ? BoxFunction()(request) : plat::ShowMessageBox(request);
    m_boxShowing = false;
    // Callers get a number, not a button: OK and Yes give 0, No gives 1, Cancel gives 2.
    switch (answer) {
    case plat::MsgAnswer::Cancel: return 2;
    case plat::MsgAnswer::No: return 1;
    default: return 0;
    }
}

bool CLogUI::UpdateMessage(const CStr& oldText, const CStr& newText)
{
    for (PostedWindow* window : m_postedMessages)
        if (window->GetShownText().Equals(oldText)) {
            // When old and new text are equal the window is left alone, but it still counts as
            // found.
            if (!window->GetShownText().Equals(newText))
                window->ShowText(newText);
            return true;
        }
    return false;
}

void CLogUI::RegisterPostedMessage(PostedWindow* window)
{
    // Null and windows already listed are ignored, so one removal is enough to take a window off.
    if (window && std::find(m_postedMessages.begin(), m_postedMessages.end(), window) == m_postedMessages.end())
        m_postedMessages.push_back(window);
}

void CLogUI::RemovePostedMessage(PostedWindow* window)
{
    m_postedMessages.erase(std::remove(m_postedMessages.begin(), m_postedMessages.end(), window),
                           m_postedMessages.end());
}

bool CLogUI::IsPostedMessageOpen(const CStr& text) const
{
    return std::any_of(m_postedMessages.begin(), m_postedMessages.end(),
                       [&](const PostedWindow* w) { return w->GetShownText().Equals(text); });
}

namespace {
// A depth, not a flag, so scopes can nest: two nested objects count 1, 2, 1, 0, and No stays the
// default until the outer one ends.
int& NoByDefaultDepth()
{
    static int depth = 0;
    return depth;
}
} // namespace

CNoByDefault::CNoByDefault() { ++NoByDefaultDepth(); }
CNoByDefault::~CNoByDefault() { --NoByDefaultDepth(); }
bool CNoByDefault::Active() { return NoByDefaultDepth() > 0; }
