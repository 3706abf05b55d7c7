#pragma once
// The program's main window as the lower floors see it: the MDI frame with
// the lists of open document and report windows and the menu state that
// follows them. app/'s CMainFrameBase is the one implementation; it makes
// itself the main window of the run while it lives.

#include <cstdint>
#include <vector>

#include "platform/window/Frame.h"

class CContainer;
class CCoordSubset;
class CEventServer;
class CFileSpec;
class CReportFrame;
class zMenu;

class IMainFrame : public plat::MainFrame {
public:
    // The main window of the run (null outside its life).
    static IMainFrame* Get();

    // The application's menu: every menu command is raised on it.
    virtual zMenu* GetMenu() const = 0;
    // The frame's own events (the window messages it receives).
    virtual CEventServer& Events() = 0;

    // The open document windows.
    virtual void AddDocumentWindow(CContainer* container) = 0;
    virtual void RemoveDocumentWindow(CContainer* container) = 0;
    virtual const std::vector<CContainer*>& DocumentWindows() const = 0;
    virtual CContainer* GetActiveContainer(uint16_t typeId, bool topLevel) const = 0;
    virtual CContainer* FindContainerForFile(const CFileSpec& file) const = 0;
    // Closes the program after showing the text (a forced close).
    virtual void CloseWithMessage(int textId) = 0;

    // The open report windows.
    virtual void AddReportFrame(CReportFrame* frame) = 0;
    virtual void RemoveReportFrame(CReportFrame* frame) = 0;

    // The sample-status bits of a report group (registered at start-up).
    virtual uint32_t GetGroupStatusMask(uint16_t group) const = 0;

    // New sample: a new document of the type on a new file, and its window.
    virtual CCoordSubset* CreateNewSampleFile(uint16_t typeId) = 0;
    virtual plat::Window* OpenSubsetWindow(CCoordSubset* subset) = 0;

    // The menu items that follow the user's rights and the open documents.
    virtual void UpdateRestrictedItems() = 0;
    virtual void UpdateDocumentItems(bool flag) = 0;

protected:
    IMainFrame() = default;
    // The main window of the run from now on (null: none).
    static void SetMainFrame(IMainFrame* frame);
};
