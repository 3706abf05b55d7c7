#pragma once
// The program's main window: the MDI frame whose client holds every
// document and report window. It turns window messages into events on its
// own event server, hands menu commands to the application's menu (zMenu),
// keeps the lists of open document and report windows, registers the file
// types the commands offer, builds the Window menu and the user tools menu,
// and closes in order (placement, vetoes, defaults, tools, units).

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <vector>

#include "services/CWindowPlacementEntry.h"
#include "forms/CEventServer.h"
#include "foundation/FilePath.h"
#include "platform/window/Frame.h"
#include "services/IMainFrame.h"

class CContainer;
class CReportFrame;
class CCoordSubset;
class CReportDest;

class CMainFrameBase : public IMainFrame, public CEventServer {
public:
    using Extension = std::function<plat::Window*()>;

    // Window-list command ids.
    enum : int { CmdWindowFirst = 65280, CmdMoreWindows = 65289, CmdAbout = 57664, CmdHelpTopics = 57670 };
    static constexpr int FirstToolId = 1400;
    static constexpr int WindowMenuFixedItems = 3;
    static constexpr int MaxWindowItems = 9;

    CMainFrameBase(uint16_t iconId, Extension extension);
    ~CMainFrameBase() override;

    // The main window of the run (null outside its life).
    static CMainFrameBase* Get();

    // Makes the frame with its menu resource and loads the pictures
    // "Bkgnd.png" and "ZelCenterIcon.emf" from the program folder.
    bool LoadFrame(int menuId, const std::u16string& title);
    // The application's menu: every menu command is raised on it.
    void SetMenu(zMenu* menu) { m_menu = menu; }
    zMenu* GetMenu() const override { return m_menu; }
    CEventServer& Events() override { return *this; }

    virtual int BuildMenus();
    void UpdateRestrictedItems() override;
    virtual uint16_t ChooseNewFileType(bool* accepted);
    virtual uint16_t ChooseFileType(const CFileSpec& pattern, int mode, bool* accepted);
    virtual uint16_t ChooseOpenFileType(bool* accepted);
    virtual void RunExtension();
    virtual bool CloseAllWindows(int flag);

    void SetRestrictedCommands(std::vector<uint32_t> ids) { m_restricted = std::move(ids); }
    const std::vector<uint32_t>& GetRestrictedCommands() const { return m_restricted; }
    void SetProductPage(const CStr& page) { m_productPage = page; }
    static plat::Size GetButtonBarSize(const plat::Window& window);

    // File types and report groups (filled at start-up).
    void RegisterFileType(uint16_t group, uint16_t type, const CStr& pattern, bool naming, bool second);
    void RegisterReportGroup(uint16_t group, uint32_t statusMask);
    void RegisterBatchReportHandler(uint16_t group, uint32_t exportFlags);
    uint32_t GetGroupStatusMask(uint16_t group) const override;
    bool IsRegisteredFileName(const CFileSpec& file) const;
    const std::map<uint16_t, std::map<std::u16string, uint16_t>>& GroupPatterns() const { return m_groupPatterns; }
    // The groups offered by ChooseFileType (the filter is off until set).
    void SetEnabledGroups(const std::set<uint16_t>& groups);

    // Window lists.
    void AddDocumentWindow(CContainer* container) override;
    void RemoveDocumentWindow(CContainer* container) override;
    void AddReportFrame(CReportFrame* frame) override;
    void RemoveReportFrame(CReportFrame* frame) override;
    const std::vector<CContainer*>& DocumentWindows() const override { return m_documents; }
    const std::vector<CReportFrame*>& ReportFrames() const { return m_reports; }
    CContainer* GetActiveContainer(uint16_t typeId, bool topLevel) const override;
    CContainer* FindContainerForFile(const CFileSpec& file) const override;
    CContainer* FindContainerForType(uint16_t typeId) const;
    void CloseWithMessage(int textId) override;

    // New sample: a new document of the type on a new file, and its window.
    CCoordSubset* CreateNewSampleFile(uint16_t typeId) override;
    plat::Window* OpenSubsetWindow(CCoordSubset* subset) override;
    void CacheFileAttributes(const CFileSpec& file, const CStr& label);
    CStr GetCachedAttribute(const CFileSpec& file, uint16_t id) const;
    void DropCachedAttributes(const CFileSpec& file);

    // The document commands of the File menu (MainFrameDocuments.cpp).
    void OpenDocuments();
    void RunSaveAs();
    // 0 failed or cancelled, 1 saved into the file the window shows, 2 saved
    // as a new file (the old window is to close), 3 saved by the document.
    int SaveDocumentAs(CContainer* window, bool convert);
    CFileSpec ChooseSaveAsFile(CCoordSubset* document);
    void ImportFiles();
    void ListFiles();
    void RunAuditTrail();
    void RunBatchReports();
    void RunReportsOfFiles();
    void OpenReports();
    // A stored report (*.REP) in a report window; false (reported) when the
    // file holds no report.
    bool OpenReportFile(const CStr& path);
    // The first registered type whose pattern has the file's extension (0
    // when none); with a document, only types it is of, can become or holds.
    uint16_t FindFileType(const CFileSpec& file, CCoordSubset* document = nullptr) const;
    const CStr* GetTypePattern(uint16_t type) const;
    // The group of the instrument family named in a file's attribute 0 (0
    // when the family is not registered).
    int32_t GetFamilyGroupOf(const CFileSpec& file) const;
    using BatchReportHandler = std::function<bool(const std::vector<CFileSpec>& files, CReportDest& destination)>;
    void SetBatchReportHandler(uint16_t group, BatchReportHandler handler);
    // Whether files of that kind carry a sample status (the types of the
    // report groups).
    bool IsStatusFileType(const CFileSpec& file) const;
    // The status bits of the documents the current user may open (every
    // user has full rights here).
    uint32_t GetUserStatusMask() const { return 0xFFFFFFFFu; }

    // Menu state.
    void UpdateDocumentItems(bool flag) override;
    void RebuildWindowMenu();
    const std::list<plat::MdiChild*>& WindowMenuList() const { return m_windowList; }
    plat::MenuRef FindWindowMenu() const;

    // User tools ("menu.txt").
    void BuildToolsMenu();
    int RunTool(uint32_t commandId);
    const std::vector<CFileSpec>& Tools() const { return m_tools; }
    void UnbindTools();

    // Links.
    int OpenLink(const CStr& target, int failureTextId);
    CStr GetManualPath() const;
    CStr GetVideosPath() const;
    static constexpr const char16_t* MakerWebSite = u"https://www.torvane.example/";

    CWindowPlacementEntry& Placement() { return m_placement; }
    bool IsClosing() const { return m_closing; }
    int GetIconId() const { return m_iconId; }
    // Shows the icon resource as the frame's large icon.
    void SetIconId(uint16_t iconId);
    int BackgroundMissing() const { return m_backgroundMissing; }
    int CentreImageMissing() const { return m_centreMissing; }

    // Platform overrides.
    bool OnCommand(int id, int code, plat::Window* ctrl) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    void OnInitMenu(plat::MenuRef bar) override;
    void OnInitMenuPopup(plat::MenuRef popup) override;
    bool OnClose() override;
    void OnTimer(int timerId) override;
    bool OnKeyDown(int virtualKey, bool shift, bool control, bool alt) override;

private:
    void BindCommands();
    int OnFileCommand(zEvent* event);
    int OnDeferredStart(zEvent* event);
    int OnToolCommand(zEvent* event);
    int OnSaveAs(zEvent* event);
    void RunWindowCommand(int id);
    CStr ProgramFolder() const;
    void LoadPictures();

    uint16_t m_forcedClose = 0;
    uint16_t m_forcedCloseText = 0;
    int m_backgroundMissing = 1;
    int m_centreMissing = 1;
    std::vector<CContainer*> m_documents;
    std::vector<CReportFrame*> m_reports;
    std::list<plat::MdiChild*> m_windowList;
    std::vector<CFileSpec> m_tools;
    CWindowPlacementEntry m_placement;
    struct SFileType {
        CStr pattern;
        bool naming = false;
        bool second = false;
    };
    std::map<uint16_t, SFileType> m_fileTypes;
    uint32_t m_groupStatusMask = 0;
    std::map<uint16_t, uint32_t> m_reportGroups;
    std::map<uint16_t, uint32_t> m_batchHandlers; // group -> export flags
    std::map<uint16_t, BatchReportHandler> m_batchActions;
    CStr m_productPage;
    uint16_t m_iconId;
    Extension m_extension;
    std::vector<uint32_t> m_restricted;
    std::set<uint16_t> m_enabledGroups;
    bool m_groupFilter = false;
    CFileSpec m_lastSamplePattern;
    std::map<uint16_t, std::map<std::u16string, uint16_t>> m_groupPatterns;
    std::map<std::u16string, CStr> m_attributeCache; // file path -> label (attribute 0)
    zMenu* m_menu = nullptr;
    bool m_closing = false;
    bool m_saveAsBound = false;
    size_t m_boundTools = 0;
    bool m_toolsBound = false;
};
