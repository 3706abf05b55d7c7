/*
 * Runs the program's main window: it turns menu choices and window messages into events, builds
 * the tools and Window menus, keeps the lists of open documents and reports, and ends the program.
 * OnCommand passes a choice to the platform's frame first and then fires it to the menu's
 * subscribers, OnFileCommand for file commands and OnToolCommand for user tools. Further file
 * commands are bound by the Register methods, so the menu must exist before the first
 * registration. The registered types and groups decide what ChooseFileType offers and when Save As
 * is enabled. OnClose asks before closing, unless CloseWithMessage has forced the end.
 */
#include "app/CMainFrameBase.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/CAboutDlg.h"
#include "services/CAccountInfo.h"
#include "app/CBaseApp.h"
#include "services/CDefaults.h"
#include "app/CExportOptions.h"
#include "app/CLibraryManagerDlg.h"
#include "app/CNewSampleTypeChoice.h"
#include "services/COptionKeyNotify.h"
#include "app/CreateDirectoryDlg.h"
#include "app/CWindowMenuDlg.h"
#include "files/CFileSubsystem.h"
#include "forms/CContainer.h"
#include "foundation/CIniFile.h"
#include "foundation/CSubsetOptions.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "instrument/CInstrumentManager.h"
#include "instrument/link/CCommPhysicalLocal.h"
#include "platform/app/Application.h"
#include "platform/os/Files.h"
#include "platform/os/Process.h"
#include "platform/os/Shell.h"
#include "platform/res/Resources.h"
#include "reports/CReportFrame.h"
#include "files/CReportDest.h"
#include "samples/CSampleBase.h"
#include "samples/FileNameForType.h"
#include "files/CCoordSubset.h"
#include "userreports/CPyManager.h"
#include "userreports/SetPythonHome.h"

namespace {
CMainFrameBase* g_frame = nullptr;

constexpr int kTextNoWindow = 1397;
constexpr int kTextLinkFailed = 1402;
constexpr int kTextWebFailed = 1953;
constexpr int kTextNoOpener = 2724;
constexpr unsigned kWmClose = 16;
constexpr int kExportOptionsTemplate = 1268;
constexpr uint32_t kBatchExportSettings = 65537;

// Answers the text from its last dot on, with the dot: "*.SMP" gives ".SMP". Without a dot the
// answer is empty.
CStr ExtensionOf(const CStr& pattern)
{
    std::u16string t = pattern.Text();
    auto dot = t.rfind(u'.');
    return dot == std::u16string::npos ? CStr() : CStr(t.substr(dot));
}

bool SameNoCase(const CStr& a, const CStr& b) { return a.CompareNoCase(b) == 0; }

// The whole file in one read (empty when it is no file that can be read).
std::vector<unsigned char> ReadBytes(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error); // fails for a folder
    if (error || size == 0)
        return {};
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The count actually read decides the size. A file that shrank from 100 to 60 bytes after its
    // size was taken gives 60 bytes, and one that could not be opened gives 0, hence an empty
    // vector.
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}
} // namespace

CMainFrameBase::CMainFrameBase(uint16_t iconId, Extension extension)
    : m_iconId(iconId), m_extension(std::move(extension)), m_lastSamplePattern(CStr(u"*.SMP"))
{
    g_frame = this;
    SetMainFrame(this);
    // The user's locale for the C runtime's text functions, but numbers
    // with a full stop: the files and fluid data are read and written with
    // the C runtime, the user's numbers with the formatters' locale.
    std::setlocale(LC_ALL, "");
    // This call must come second: LC_ALL includes LC_NUMERIC, so in the other order the user's
    // decimal sign would come back.
    std::setlocale(LC_NUMERIC, "C");
    // The interpreter home of the script worker, which starts with the first
    // script a report runs: start-up does not wait for it, nor hold its memory.
    SetPythonHome(CStr(ProgramFolder(), u"python"));
    if (plat::Application* app = plat::Application::Instance()) {
        app->SetSessionEndHandler([] { return MayEnd(0) != 0; });
        // A request to end from outside (a log-out, a kill) closes the
        // program as its Exit command does, without questions: settings
        // and units are saved, nothing is treated as a crash.
        app->SetTerminationHandler([this] { CloseWithMessage(0); });
    }
}

CMainFrameBase::~CMainFrameBase()
{
    // Report frames still open go with the main window's children, after
    // this part of it: they must not call back into it.
    for (CReportFrame* report : m_reports)
        report->ForgetMainFrame();
    m_reports.clear();
    // The termination handler holds a pointer to this frame, so it must be taken back before the
    // frame is gone.
    if (plat::Application* app = plat::Application::Instance()) {
        app->SetSessionEndHandler(nullptr);
        app->SetTerminationHandler(nullptr);
    }
    // A frame constructed later has replaced g_frame with itself; the global is cleared only while
    // it still names this one.
    if (g_frame == this) {
        g_frame = nullptr;
        SetMainFrame(nullptr);
    }
}

CMainFrameBase* CMainFrameBase::Get() { return g_frame; }

CStr CMainFrameBase::ProgramFolder() const
{
    // Without CDefaults the platform's own answer is used, so the folder is available even when
    // the defaults do not exist.
    if (CDefaults* d = CDefaults::Get())
        return d->GetProgramFolder();
    return CStr::FromUtf8(plat::ProgramFolder());
}

bool CMainFrameBase::LoadFrame(int menuId, const std::u16string& title)
{
    if (!Create(title, menuId))
        return false;
    LoadPictures();
    return true;
}

void CMainFrameBase::LoadPictures()
{
    const std::string folder = ProgramFolder().ToUtf8();
    auto bg = ReadBytes(folder + "Bkgnd.png");
    auto centre = ReadBytes(folder + "ZelCenterIcon.emf");
    // The result is a bit set: 1 for the background, 2 for the centre picture. A result of 2 thus
    // leaves m_backgroundMissing at 1 and m_centreMissing at 0. An unreadable file arrives here as
    // an empty vector and does not stop the frame from loading.
    int loaded = SetClientBackground(bg, centre, 37);
    m_backgroundMissing = (loaded & 1) ? 0 : 1;
    m_centreMissing = (loaded & 2) ? 0 : 1;
}

plat::Size CMainFrameBase::GetButtonBarSize(const plat::Window& window)
{
    return {window.GetClientRect().Width(), 23};
}

// --- menus and commands ---------------------------------------------------------

int CMainFrameBase::BuildMenus()
{
    BuildToolsMenu();
    BindCommands();
    SetIconId(m_iconId);
    return 1;
}

void CMainFrameBase::SetIconId(uint16_t iconId)
{
    m_iconId = iconId;
    if (const auto* icon = plat::res::Icon(iconId))
        SetFrameIcon(*icon);
}

void CMainFrameBase::BindCommands()
{
    if (!m_menu)
        return;
    // These commands need no registered type. The remaining ids that OnFileCommand handles are
    // subscribed by RegisterFileType, RegisterReportGroup and RegisterBatchReportHandler.
    for (uint32_t id : {1002u, 1001u, 1003u, 1004u, 1019u, 1030u, 1303u, 1304u, 1301u, 1298u, 1091u, 1033u, 1017u, 1101u})
        m_menu->SubscribeMenuCommand(this, &CMainFrameBase::OnFileCommand, id);
    SubscribeMessage(this, &CMainFrameBase::OnDeferredStart, 1334, 1344);
}

int CMainFrameBase::OnDeferredStart(zEvent* event)
{
    // Ten seconds stand when there are no defaults or no profile, and ten is also the default
    // passed for the entry itself.
    int seconds = 10;
    if (CDefaults* d = CDefaults::Get(); d && d->GetProfile())
        d->GetProfile()->GetInt(CStr(u"private"), CStr(u"CommTimeout"), seconds, 10);
    // The profile counts in seconds, this value in milliseconds: 10 becomes 10000. It is set
    // before RunDeferredStart so that the start already runs with the user's timeout.
    CommTimeoutMs = seconds * 1000;
    // The distance from the base message tells which start is meant: the message StartMessageBase
    // + 3 runs number 3.
    RunDeferredStart(int(event->id) - CInstrumentManager::StartMessageBase);
    return 1;
}

CStr CMainFrameBase::GetManualPath() const { return CStr(ProgramFolder(), u"manual/index.htm"); }
CStr CMainFrameBase::GetVideosPath() const { return CStr(ProgramFolder(), u"video/videos.html"); }

int CMainFrameBase::OpenLink(const CStr& target, int failureTextId)
{
    plat::WaitCursor wait;
    // The target and the text id are captured by value because the opener may call this after
    // OpenLink has returned, when references to its arguments would be dead.
    auto report = [target, failureTextId](int result) {
        // No program for the page (no browser installed): the user can
        // still open the named file with a program of their own.
        if (result == plat::ShellNoAssociation)
            CUserMessage().Error(CStr(wformat(CStr(kTextNoOpener)) % target));
        else
            CUserMessage().Error(CStr(wformat(CStr(failureTextId)) % target % result));
    };
    // An opener that gives up only after a while (no browser to be found)
    // is reported then.
    const int result = plat::ShellOpen(target.ToUtf8(), report);
    // Results up to 32 are failures, as with ShellExecute on Windows, and are reported at once; 33
    // and above count as opened. A failure found later reaches the user through the callback only,
    // since the caller already has its result.
    if (result <= 32)
        report(result);
    return result;
}

// Answers 1 for a command it knows, even when there was nothing to do, such as Close without an
// active window, and 0 for other ids.
int CMainFrameBase::OnFileCommand(zEvent* event)
{
    switch (event->id) {
    case 1001:
        // The loop runs over a copy, so a change to m_documents during a save does not disturb it.
        // Pending edits are committed first, or a value still being typed would be left out of the
        // saved file.
        for (CContainer* c : std::vector<CContainer*>(m_documents)) {
            c->CommitPendingEdit();
            c->Save(0);
        }
        return 1;
    case 1002:
        if (CContainer* c = GetActiveContainer(0, false))
            c->Save(1);
        return 1;
    case 1003:
        if (CContainer* c = GetActiveContainer(0, false))
            c->Close();
        return 1;
    case 1004: CloseAllWindows(0); return 1;
    case 1019:
        for (CReportFrame* r : std::vector<CReportFrame*>(m_reports))
            r->Post(kWmClose);
        for (CReportFrame* r : std::vector<CReportFrame*>(m_reports))
            r->Close();
        return 1;
    case 1033: {
        // Edit defaults: a window that shows a default document comes to the
        // front; else the chosen type's default document opens (the window
        // does not own it).
        CFileSubsystem* files = CFileSubsystem::Get();
        if (!files)
            return 1;
        // Only a window whose file is some type's default document counts here; the first one
        // found ends the search and no type is asked for.
        for (CContainer* c : m_documents)
            if (CCoordSubset* s = c->GetSubset(); s && files->FindDefaultDocumentType(s->GetFileSpec())) {
                c->Activate();
                return 1;
            }
        bool accepted = false;
        const uint16_t type = ChooseOpenFileType(&accepted);
        if (accepted)
            if (CCoordSubset* doc = files->GetDefaultDocument(type))
                doc->OpenWindow();
        return 1;
    }
    case 1091: CUserMessage::ShowLogWindow(true); return 1;
    case 1101: {
        CLibraryManagerDlg dlg(this);
        dlg.RunModal();
        return 1;
    }
    case 1298:
        if (!m_productPage.IsEmpty())
            OpenLink(m_productPage, kTextWebFailed);
        return 1;
    case 1301: OpenLink(CStr(MakerWebSite), kTextWebFailed); return 1;
    case 1303: OpenLink(GetManualPath(), kTextLinkFailed); return 1;
    case 1304: OpenLink(GetVideosPath(), kTextLinkFailed); return 1;
    case 1294: {
        CreateDirectoryDlg dlg(this);
        dlg.RunModal();
        return 1;
    }
    case 1300: RunExtension(); return 1;
    case 1293: {
        bool accepted = false;
        const uint16_t type = ChooseNewFileType(&accepted);
        if (!accepted)
            return 1;
        // A null result needs no message here, because CreateNewSampleFile has already shown one.
        if (CCoordSubset* subset = CreateNewSampleFile(type))
            OpenSubsetWindow(subset);
        return 1;
    }
    case 1011: ListFiles(); return 1;
    case 1016: RunBatchReports(); return 1;
    case 1017: ImportFiles(); return 1;
    case 1018: RunReportsOfFiles(); return 1;
    case 1030: OpenReports(); return 1;
    case 1035: OpenDocuments(); return 1;
    case 1295: RunAuditTrail(); return 1;
    default: return 0;
    }
}

// Makes a subset for a file name of the given type. The caller owns the result and normally passes
// it on to OpenSubsetWindow, which deletes it when no window comes of it. Null means that the
// failure has been reported.
CCoordSubset* CMainFrameBase::CreateNewSampleFile(uint16_t typeId)
{
    const CFileSpec file = MakeFileSpecForType(typeId);
    if (CFileSubsystem* files = CFileSubsystem::Get())
        files->GetFileManager().ReopenDefaultFile(typeId);
    CCoordSubset* subset = CreateSubsetById(typeId, file, 4, true);
    if (!subset)
        CUserMessage().Error(CStr(wformat(CStr(kTextNoWindow)) % file.GetFileName()));
    // The default sample's name is a template ("$"): the new sample shows its identifier there.
    if (auto* sample = dynamic_cast<CSampleBase*>(subset))
        sample->ApplySampleId(CStr());
    // Taking over the default document's settings and the identification
    // from the sample information belong to the sample documents.
    return subset;
}

plat::Window* CMainFrameBase::OpenSubsetWindow(CCoordSubset* subset)
{
    // The subset belongs to this method from here on, so a caller must not touch its pointer after
    // a null result. Null and unopened subsets share this branch, as deleting null does nothing;
    // neither gives a message.
    if (!subset || !subset->IsOpen()) {
        delete subset;
        return nullptr;
    }
    CacheFileAttributes(subset->GetFileSpec(), subset->GetFileLabel());
    plat::Window* window = subset->OpenWindow();
    if (!window) {
        // The path is copied before the delete because the message still needs it and the subset's
        // own file specification goes with the subset.
        const CStr path = subset->GetFileSpec().GetFullPath();
        delete subset;
        CUserMessage().Error(CStr(wformat(CStr(kTextNoWindow)) % path));
    } else if (auto* container = dynamic_cast<CContainer*>(window)) {
        // Not saved yet: its first Save asks for a file.
        container->SetNewDocument(true);
    }
    return window;
}

void CMainFrameBase::CacheFileAttributes(const CFileSpec& file, const CStr& label)
{
    m_attributeCache[file.GetFullPath().Text()] = label;
}

CStr CMainFrameBase::GetCachedAttribute(const CFileSpec& file, uint16_t id) const
{
    auto it = m_attributeCache.find(file.GetFullPath().Text());
    // Only attribute 0, the label, is cached. Another id, or a file that was never cached, gives
    // an empty text, so an empty answer does not tell which of these it was.
    return it != m_attributeCache.end() && id == 0 ? it->second : CStr();
}

void CMainFrameBase::RunExtension()
{
    // Both an empty extension function and one that returns no window are accepted and do nothing.
    if (m_extension)
        if (plat::Window* w = m_extension())
            w->Show();
}

// Handles About, Help and the Window menu entries itself and returns at once, so subscribers do
// not hear of those. Other ids go through the platform's frame and then to the menu's handlers.
bool CMainFrameBase::OnCommand(int id, int code, plat::Window* ctrl)
{
    if (id == CmdAbout) {
        CAboutDlg about(this);
        about.RunModal();
        return true;
    }
    if (id == CmdHelpTopics) {
        OpenLink(CBaseApp::GetHelpPath(), kTextLinkFailed);
        return true;
    }
    if (id >= CmdWindowFirst && id <= CmdMoreWindows) {
        RunWindowCommand(id);
        return true;
    }
    plat::MainFrame::OnCommand(id, code, ctrl);
    // Codes 0 and 1 are menu choices and accelerators, as in Win32; other codes are control
    // notices and are not fired. The closing flag is read only now because the call above may have
    // run Exit, after which no command should start.
    if ((code == 0 || code == 1) && id != 0 && !m_closing && m_menu)
        m_menu->FireEvent(this, EventMenuCommand, uint32_t(id));
    return true;
}

intptr_t CMainFrameBase::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    // Messages 1025 to 32766 and 49153 to 65534 become events, except 1524 to 1543, which belong
    // to the demo link. So 1334 is raised and can reach OnDeferredStart, while 1530 goes to
    // DispatchPosted below without an event.
    const bool raised = ((msg > 1024 && msg < 0x7FFF) || (msg >= 0xC001 && msg <= 0xFFFE)) && !(msg >= 1524 && msg <= 1543);
    if (raised)
        FireEvent(this, EventWindowMessage, msg, int(wParam));
    // Frames of the in-process demo link.
    if (msg >= 1524 && msg <= 1543 && CCommPhysicalLocalBase::DispatchPosted(msg, lParam))
        return 0;
    // Raised messages come here too: firing an event does not consume the message.
    return plat::MainFrame::OnMessage(msg, wParam, lParam);
}

void CMainFrameBase::OnInitMenu(plat::MenuRef)
{
    if (!m_menu)
        return;
    // The general rules come first and the event last, so a handler of the event can still change
    // the state of an item that was just enabled.
    UpdateRestrictedItems();
    RebuildWindowMenu();
    m_menu->FireEvent(this, EventMenuInit, 0);
}

void CMainFrameBase::OnInitMenuPopup(plat::MenuRef)
{
    if (!m_menu)
        return;
    // The same order as in OnInitMenu, but the Window menu stays as it was built there.
    UpdateRestrictedItems();
    m_menu->FireEvent(this, EventMenuInit, 0);
}

void CMainFrameBase::OnTimer(int timerId)
{
    if (timerId == CDefaults::ServiceTimerId)
        if (CDefaults* d = CDefaults::Get())
            d->OnServiceTimer();
}

bool CMainFrameBase::OnKeyDown(int virtualKey, bool shift, bool control, bool alt)
{
    if (virtualKey == plat::Key::F1 && !shift && !control && !alt) {
        OpenLink(GetManualPath(), kTextLinkFailed);
        return true;
    }
    return plat::MainFrame::OnKeyDown(virtualKey, shift, control, alt);
}

void CMainFrameBase::UpdateRestrictedItems()
{
    CFileSubsystem* fs = CFileSubsystem::Get();
    // Without a file subsystem nobody counts as restricted. The state is asked for again whenever
    // a menu opens, so a change shows at the next opening without further notice.
    const bool r = fs && fs->IsRestrictedUser();
    for (int id : {1100, 1304, 1031, 1097, 1017})
        EnableMenuItem(id, !r);
    for (uint32_t id : m_restricted)
        EnableMenuItem(int(id), !r);
    for (size_t i = 0; i < m_tools.size(); ++i)
        EnableMenuItem(FirstToolId + int(i), !r);
    // No shell libraries on this platform.
    EnableMenuItem(1101, false);
}

int CMainFrameBase::OnSaveAs(zEvent*)
{
    RunSaveAs();
    return 1;
}

void CMainFrameBase::UpdateDocumentItems(bool flag)
{
    // Save As is subscribed at the first call that finds a menu. The flag keeps later calls from
    // adding the handler again, which could run the command more than once.
    if (!m_saveAsBound && m_menu) {
        m_menu->SubscribeMenuCommand(this, &CMainFrameBase::OnSaveAs, 1000);
        m_saveAsBound = true;
    }
    CContainer* active = GetActiveContainer(0, false);
    CCoordSubset* a = active ? active->GetSubset() : nullptr;
    plat::MdiChild* child = ActiveChild();
    CContainer* holder = nullptr;
    for (CContainer* c : m_documents)
        if (c->GetChildFrame() == child) {
            holder = c;
            break;
        }
    // Two subsets are looked at: that of the innermost active container, and that of the document
    // window which holds the active child. They differ when one container is nested in another.
    CCoordSubset* cs = holder ? holder->GetSubset() : nullptr;
    bool saveAs = false;
    for (const auto& [type, info] : m_fileTypes) {
        // Save As is offered when the active subset, or a child of it, has a registered type; the
        // holder's subset must match by itself. With the flag set neither test can succeed and the
        // item is disabled.
        if (!flag && a && (a->GetSubsetId() == type || a->FindChild(type))) {
            saveAs = true;
            break;
        }
        if (cs && cs->GetSubsetId() == type && !flag) {
            saveAs = true;
            break;
        }
    }
    EnableMenuItem(1000, saveAs);
    EnableMenuItem(1003, active != nullptr);
    EnableMenuItem(1004, !m_documents.empty());
    EnableMenuItem(1002, active != nullptr);
    EnableMenuItem(1001, !m_documents.empty());
    EnableMenuItem(22, CDefaults::Get() && CDefaults::Get()->IsServiceMode());
    // This must follow the general enabling above, since it takes items away again. With user
    // accounts on, a user without full rights loses Save As, and Save as well unless the active
    // subset has id 300.
    if (COptionKeyNotify::IsOptionSet(COptionKeyNotify::SwitchUserAccounts) && active && !IsFullRightsUser()) {
        EnableMenuItem(1000, false);
        if (!(a && a->GetSubsetId() == 300))
            EnableMenuItem(1002, false);
    }
}

// --- Window menu ------------------------------------------------------------------

plat::MenuRef CMainFrameBase::FindWindowMenu() const
{
    // The Window menu is recognised by its Cascade item, not by position or caption, so moving or
    // translating the menu does no harm. An invalid reference tells the caller that there is none.
    plat::MenuRef bar = MenuBar();
    for (int i = 0; i < bar.ItemCount(); ++i) {
        plat::MenuRef sub = bar.SubMenu(i);
        for (int j = 0; sub.IsValid() && j < sub.ItemCount(); ++j)
            if (sub.ItemId(j) == CmdWindowCascade)
                return sub;
    }
    return {};
}

void CMainFrameBase::RebuildWindowMenu()
{
    plat::MenuRef menu = FindWindowMenu();
    if (!menu.IsValid())
        return;
    // 1. Keep the order in which the windows first appeared.
    std::vector<plat::MdiChild*> seen;
    // The children come in Z order, so the first one shown is taken as the active child.
    plat::MdiChild* activeChild = nullptr;
    for (plat::MdiChild* c : ChildrenInZOrder()) {
        if (!c->IsShownFlag())
            continue;
        if (!activeChild)
            activeChild = c;
        seen.push_back(c);
        if (std::find(m_windowList.begin(), m_windowList.end(), c) == m_windowList.end())
            m_windowList.push_back(c);
    }
    // Windows that are closed or hidden leave the list. The stored pointers are only compared,
    // never followed, since a closed window may no longer exist. A hidden window that is shown
    // again is listed anew at the end.
    m_windowList.remove_if(
        [&](plat::MdiChild* c) { return std::find(seen.begin(), seen.end(), c) == seen.end(); });
    // 2. Items from position 3 on go.
    for (int pos = menu.ItemCount() - 1; pos >= WindowMenuFixedItems; --pos)
        menu.DeleteItem(pos);
    // With no window shown the menu keeps just its fixed items, without a trailing separator.
    if (!activeChild)
        return;
    // 3. The active child within the first nine.
    int k = 0;
    for (auto it = m_windowList.begin(); it != m_windowList.end() && *it != activeChild; ++it)
        ++k;
    if (k >= MaxWindowItems) {
        m_windowList.splice(m_windowList.end(), m_windowList, m_windowList.begin());
        k = MaxWindowItems;
    }
    // 4. and 5.
    menu.InsertSeparator(WindowMenuFixedItems);
    int i = 0;
    for (plat::MdiChild* c : m_windowList) {
        if (i == MaxWindowItems)
            break;
        // The id carries the place in m_windowList, which RunWindowCommand turns back into the
        // window. The first entry gets CmdWindowFirst and a caption such as "&1 Title".
        menu.InsertItem(-1, CmdWindowFirst + i, u"&" + CStr(wformat(u"%d") % (i + 1)).Text() + u" " + c->Caption());
        ++i;
    }
    if (m_windowList.size() > size_t(MaxWindowItems))
        menu.InsertItem(-1, CmdMoreWindows, u"&More Windows...");
    // 6. The check mark.
    const int checkPos = k + WindowMenuFixedItems + 1;
    // The separator stands at WindowMenuFixedItems, so the windows begin one position later: an
    // active window listed third, k = 2, is at WindowMenuFixedItems + 3.
    if (checkPos < menu.ItemCount())
        CheckMenuItem(menu.ItemId(checkPos), true);
}

void CMainFrameBase::RunWindowCommand(int id)
{
    if (id == CmdMoreWindows) {
        CWindowMenuDlg dlg(this);
        dlg.DoModal();
        return;
    }
    // OnCommand lets only ids from CmdWindowFirst on come here, so the difference is not negative.
    // The test below catches an id beyond the present list.
    size_t index = size_t(id - CmdWindowFirst);
    if (index >= m_windowList.size())
        return;
    auto it = m_windowList.begin();
    std::advance(it, index);
    (*it)->Activate();
    (*it)->Restore();
}

// --- user tools ---------------------------------------------------------------------

void CMainFrameBase::BuildToolsMenu()
{
    m_tools.clear();
    // The tools are looked for beside the help file, or in the program folder when there is no
    // help path. The same folder is the base of the tools' relative paths.
    const CStr folder = CBaseApp::GetHelpPath().IsEmpty() ? ProgramFolder()
                                                          : CFileSpec(CBaseApp::GetHelpPath()).GetFolderPath();
    const std::string path = folder.ToUtf8() + "menu.txt";
    if (!plat::FileExists(path))
        return;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    plat::MenuRef bar = MenuBar();
    plat::MenuRef target;
    // Searching from the right finds the last menu on the bar that has a submenu; the tools go in
    // there.
    for (int i = bar.ItemCount() - 1; i >= 0 && !target.IsValid(); --i)
        target = bar.SubMenu(i);
    if (!target.IsValid())
        return;
    // Computed anew for each insertion, because the menu grows. With 5 items the answer is 4, then
    // 5, so entries appear in file order and the menu's last item stays last.
    auto beforeLast = [&] { return std::max(0, target.ItemCount() - 1); };
    target.InsertSeparator(beforeLast());
    plat::MenuRef submenu;
    std::string raw;
    while (std::getline(in, raw)) {
        // An overlong line ends the reading; the tools found before it remain.
        if (raw.size() > 4094)
            break;
        // The file is read in binary, so a Windows line end leaves its carriage return here.
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        if (raw.empty() || raw[0] == '#')
            continue;
        CStr line = CStr::FromUtf8(raw);
        line.Trim();
        if (line.IsEmpty())
            continue;
        const std::u16string& t = line.Text();
        auto comma = t.find(u',');
        // A line with a comma is a tool, "text,path"; one without is the caption of a submenu that
        // takes the tools after it. For "Notes,docs\notes.pdf" the text is "Notes". The first
        // comma splits, so a path may contain commas but a text may not.
        if (comma != std::u16string::npos) {
            CStr text(t.substr(0, comma));
            CStr tool(t.substr(comma + 1));
            text.Trim();
            tool.Trim();
            const std::u16string& tt = tool.Text();
            // The first backslash becomes a slash: "docs\notes.pdf" turns into "docs/notes.pdf".
            // One at the very start is left as it is.
            auto slash = tt.find(u'\\');
            std::u16string relative = (slash != std::u16string::npos && slash > 0)
                                          ? tt.substr(0, slash) + u"/" + tt.substr(slash + 1)
                                          : tt;
            CFileSpec fileSpec(CStr(folder, CStr(relative)));
            const std::u16string name = fileSpec.GetFileName().Text();
            // The name needs a dot that is not its first character and no wildcard. The search for
            // the dot comes before front() and fails on an empty name, on which front() must not
            // be called.
            const bool plain = name.find_first_of(u"*?") == std::u16string::npos && name.find(u'.') != std::u16string::npos &&
                               name.front() != u'.';
            const std::string native = fileSpec.GetFullPath().ToUtf8();
            if (!plain || !plat::FileExists(native) || plat::IsFolder(native))
                continue;
            // Ids are given only to accepted tools, so that id minus FirstToolId is the index into
            // m_tools. A skipped line uses up no number; giving it one would make RunTool open the
            // wrong file.
            const int id = FirstToolId + int(m_tools.size());
            if (submenu.IsValid())
                submenu.InsertItem(-1, id, text.Text());
            else
                target.InsertItem(beforeLast(), id, text.Text());
            m_tools.push_back(fileSpec);
        } else {
            submenu = plat::MenuRef();
            submenu = target.InsertPopup(beforeLast(), line.Text());
        }
    }
    target.InsertSeparator(beforeLast());
    if (m_menu) {
        m_menu->SubscribeMenuCommand(this, &CMainFrameBase::OnToolCommand, uint32_t(FirstToolId),
                                     uint32_t(FirstToolId + m_tools.size()));
        m_toolsBound = true;
    }
}

int CMainFrameBase::OnToolCommand(zEvent* event) { return RunTool(event->id); }

int CMainFrameBase::RunTool(uint32_t commandId)
{
    // An id below FirstToolId wraps to a large index here, which is why the id itself is tested as
    // well. Ids outside the list are ignored, yet still answered with 1.
    size_t index = commandId - FirstToolId;
    if (commandId >= uint32_t(FirstToolId) && index < m_tools.size())
        OpenLink(m_tools[index].GetFullPath(), kTextLinkFailed);
    return 1;
}

void CMainFrameBase::UnbindTools()
{
    if (m_menu && m_toolsBound)
        m_menu->RemoveHandler(this, &CMainFrameBase::OnToolCommand, EventMenuCommand, uint32_t(FirstToolId));
    m_toolsBound = false;
}

// --- registries ---------------------------------------------------------------------

void CMainFrameBase::RegisterFileType(uint16_t group, uint16_t type, const CStr& pattern, bool naming, bool second)
{
    // The first type registered binds the commands that need one. The test must come before the
    // type is stored; afterwards the map is no longer empty and the binding would never happen.
    if (m_fileTypes.empty() && m_menu) {
        for (uint32_t id : {1293u, 1300u, 1035u, 1294u, 1295u, 1011u})
            m_menu->SubscribeMenuCommand(this, &CMainFrameBase::OnFileCommand, id);
        if (!IsFullRightsUser())
            EnableMenuItem(1300, false);
    }
    m_fileTypes[type] = {pattern, naming, second};
    // Groups 1050 and 1620 are known as types, for Save As and file names, but ChooseFileType does
    // not offer them. When a group registers the same pattern twice, emplace keeps the first type.
    if (group != 1050 && group != 1620)
        m_groupPatterns[group].emplace(pattern.Text(), type);
}

void CMainFrameBase::RegisterReportGroup(uint16_t group, uint32_t statusMask)
{
    if (m_reportGroups.empty() && m_menu)
        m_menu->SubscribeMenuCommand(this, &CMainFrameBase::OnFileCommand, 1018);
    // The total mask only gathers bits: 1 and then 4 give 5. Registering a group again replaces
    // its own mask, while its old bits stay in the total.
    m_groupStatusMask |= statusMask;
    m_reportGroups[group] = statusMask;
}

void CMainFrameBase::RegisterBatchReportHandler(uint16_t group, uint32_t exportFlags)
{
    m_batchHandlers[group] = exportFlags;
    // The export options dialog of the batch, with the export settings of a
    // batch run.
    BatchReportAction action = MakeBatchReportAction(kExportOptionsTemplate, CStr());
    // The action is captured by value because it runs long after this method has returned. The
    // options are built for each run, so one batch cannot pass changed settings on to the next.
    m_batchActions[group] = [action](const std::vector<CFileSpec>& files, CReportDest& destination) {
        CExportOptions options;
        options.Unpack(kBatchExportSettings);
        return action(files, destination, options);
    };
    if (m_menu)
        m_menu->SubscribeMenuCommand(this, &CMainFrameBase::OnFileCommand, 1016);
}

uint32_t CMainFrameBase::GetGroupStatusMask(uint16_t group) const
{
    auto it = m_reportGroups.find(group);
    return it == m_reportGroups.end() ? 0 : it->second;
}

bool CMainFrameBase::IsRegisteredFileName(const CFileSpec& file) const
{
    const CStr ext = ExtensionOf(file.GetFullPath());
    // Only types registered with the naming flag count, and case is ignored: a pattern "*.SMP"
    // also accepts a file ending in ".smp".
    for (const auto& [type, info] : m_fileTypes)
        if (info.naming && SameNoCase(ExtensionOf(info.pattern), ext))
            return true;
    return false;
}

void CMainFrameBase::SetEnabledGroups(const std::set<uint16_t>& groups)
{
    m_enabledGroups = groups;
    // Once this is set even an empty set filters, and then excludes every group; without a call
    // there is no filter.
    m_groupFilter = true;
}

uint16_t CMainFrameBase::ChooseNewFileType(bool* accepted) { return ChooseFileType(CFileSpec(CStr(u"*.SMP")), 0, accepted); }
uint16_t CMainFrameBase::ChooseOpenFileType(bool* accepted) { return ChooseFileType(CFileSpec(CStr(u"*.SMP")), 1, accepted); }

// Finds the group first, asking the user only when several fit, and then the group's type for the
// pattern's extension. It answers 0 and leaves accepted false when the user cancels or nothing
// fits. The mode is only passed on to the choice dialog.
uint16_t CMainFrameBase::ChooseFileType(const CFileSpec& pattern, int mode, bool* accepted)
{
    if (accepted)
        *accepted = false;
    const CStr ext = ExtensionOf(pattern.GetFullPath());
    std::vector<uint16_t> candidates;
    for (const auto& [group, patterns] : m_groupPatterns) {
        if (m_groupFilter && !m_enabledGroups.count(group))
            continue;
        for (const auto& [p, type] : patterns)
            if (SameNoCase(ExtensionOf(CStr(p)), ext)) {
                candidates.push_back(group);
                break;
            }
    }
    uint16_t group = 0;
    // A sole registered group is taken without looking at the candidates, so neither the enabled
    // groups nor the extension matter yet; the pattern search below can still end with 0.
    if (m_groupPatterns.size() == 1)
        group = m_groupPatterns.begin()->first;
    else if (candidates.size() == 1)
        group = candidates.front();
    else if (!candidates.empty()) {
        std::sort(candidates.begin(), candidates.end());
        CNewSampleTypeChoice choice(mode, candidates);
        if (choice.RunModal())
            group = choice.GetChosenType();
    }
    if (!group)
        return 0;
    const auto& patterns = m_groupPatterns[group];
    auto it = patterns.find((u"*" + ext.Text()));
    if (it == patterns.end()) {
        // The lookup above needs the exact case. This second search finds a pattern registered as
        // "*.smp" when "*.SMP" is wanted.
        for (auto p = patterns.begin(); p != patterns.end(); ++p)
            if (SameNoCase(CStr(p->first), CStr(u"*" + ext.Text()))) {
                it = p;
                break;
            }
    }
    if (it == patterns.end() || it->second == 0)
        return 0;
    const uint16_t type = it->second;
    // The default file and the type's options are made ready before the type is returned, so that
    // the caller's next step already works with them.
    if (CFileSubsystem* fs = CFileSubsystem::Get()) {
        fs->GetFileManager().ReopenDefaultFile(group);
        SelectDefaultSubsetOptions(fs->GetFileManager().GetTypeName(type));
    }
    if (accepted)
        *accepted = true;
    return type;
}

// --- window lists ----------------------------------------------------------------------

void CMainFrameBase::AddDocumentWindow(CContainer* c)
{
    // Null and repeated windows are ignored, so a window appears once and a single removal is
    // enough. The order is that of opening, which closing runs through backwards.
    if (c && std::find(m_documents.begin(), m_documents.end(), c) == m_documents.end())
        m_documents.push_back(c);
}

void CMainFrameBase::RemoveDocumentWindow(CContainer* c)
{
    auto it = std::find(m_documents.begin(), m_documents.end(), c);
    if (it != m_documents.end())
        m_documents.erase(it);
}

void CMainFrameBase::AddReportFrame(CReportFrame* f)
{
    if (f && std::find(m_reports.begin(), m_reports.end(), f) == m_reports.end())
        m_reports.push_back(f);
}

void CMainFrameBase::RemoveReportFrame(CReportFrame* f)
{
    auto it = std::find(m_reports.begin(), m_reports.end(), f);
    if (it != m_reports.end())
        m_reports.erase(it);
}

CContainer* CMainFrameBase::GetActiveContainer(uint16_t typeId, bool topLevel) const
{
    plat::MdiChild* active = ActiveChild();
    for (CContainer* c : m_documents) {
        if (c->GetChildFrame() != active || !active)
            continue;
        // The caller gets the document's own container or the innermost active one. Type 0 accepts
        // either; another type must match the container chosen here, or the answer is null.
        CContainer* found = topLevel ? c : c->GetInnermost(active);
        if (typeId && found && found->GetSubsetType() != typeId)
            return nullptr;
        return found;
    }
    return nullptr;
}

CContainer* CMainFrameBase::FindContainerForFile(const CFileSpec& file) const
{
    for (CContainer* c : m_documents)
        if (CCoordSubset* s = c->GetSubset(); s && SameNoCase(s->GetFileSpec().GetFullPath(), file.GetFullPath()))
            return c;
    return nullptr;
}

CContainer* CMainFrameBase::FindContainerForType(uint16_t typeId) const
{
    for (CContainer* c : m_documents)
        if (c->GetSubsetType() == typeId)
            return c->GetInnermost(c->GetChildFrame());
    return nullptr;
}

void CMainFrameBase::CloseWithMessage(int textId)
{
    // Text 0 forces the end without a message, as the termination handler does. The text id must
    // fit in 16 bits. Both fields are set before the exit command, because OnClose reads them to
    // decide whether it may ask.
    m_forcedCloseText = uint16_t(textId);
    m_forcedClose = 1;
    if (Widget())
        plat::MainFrame::OnCommand(CmdAppExit, 0, nullptr);
}

// Goes from the last opened window to the first. A window that refuses is brought to the front and
// the others are still tried; one refusal makes the answer false, which keeps the main window open
// in OnClose.
bool CMainFrameBase::CloseAllWindows(int)
{
    bool all = true;
    for (auto it = m_documents.rbegin(); it != m_documents.rend();) {
        CContainer* c = *it;
        ++it;
        if (!c->Close()) {
            c->Activate();
            all = false;
        }
    }
    return all;
}

bool CMainFrameBase::OnClose()
{
    // Subscribers hear of the close request before any question is asked, so this event does not
    // yet mean that the program ends. The window placement is likewise saved even if the user then
    // stays.
    FireEvent(this, EventWindowMessage, kWmClose, 0);
    m_placement.Save();
    if (m_forcedClose && m_forcedCloseText)
        CUserMessage().ErrorById(m_forcedCloseText);
    if (!m_forcedClose) {
        // What runs is asked about first: a user who keeps the program
        // keeps every window as it was.
        if (!MayEnd(0))
            return false;
        // False leaves the program running, though windows that agreed to close before the refusal
        // are already gone.
        if (!CloseAllWindows(0))
            return false;
    } else {
        // Forced: the document windows close as Exit closes them, last to
        // first, but without a question, before the program's parts go.
        const std::vector<CContainer*> open = m_documents;
        // Closing one window may remove others from m_documents, so each pointer of the copy is
        // looked up there before it is used. One that is no longer listed is skipped, as its
        // window may not exist any more.
        for (auto it = open.rbegin(); it != open.rend(); ++it)
            if (std::find(m_documents.begin(), m_documents.end(), *it) != m_documents.end())
                (*it)->CloseUnasked();
    }
    // From here on the close is certain, and OnCommand fires no more menu commands while the parts
    // below are shut down.
    m_closing = true;
    m_placement.Detach(true);
    if (CDefaults* d = CDefaults::Get())
        d->SaveSettings();
    UnbindTools();
    CloseUnits();
    return true;
}
