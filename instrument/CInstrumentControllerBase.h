#pragma once
// The owner of one window of an analyzer unit (an analysis, a calibration,
// a service test, a simple status window). It reacts to one command of the
// unit's menu (the unit's command base plus the descriptor's offset, or the
// offset alone for an absolute command), opens or raises its MDI frame,
// titles it, gives it the unit's icon and size, and keeps the frame's
// placement in the placement profile. The instrument system keeps its
// controllers and releases them with itself.

#include <cstdint>
#include <memory>

#include "services/CWindowPlacementEntry.h"
#include "foundation/CStr.h"

class CInstConfigBase;
class CInstrumentSystemFrame;
class CWizzardHandler;
class zMenu;
struct zEvent;

// One kind of unit window.
struct SControllerDescriptor {
    uint16_t commandOffset = 0;
    uint16_t defaultShown = 0;
    CStr placementKey;
    uint32_t titleTextId = 0;
    uint32_t iconId = 0;
    uint32_t shortTitleTextId = 0; // title while minimized; 0 = none
};

class CInstrumentControllerBase {
public:
    static constexpr int TextCommandUnavailable = 1994;
    // Where a new frame is placed, before its stored placement applies.
    static constexpr int FrameLeft = 50, FrameTop = 5;

    // A controller without unit or command (a stand-in in tests).
    CInstrumentControllerBase() = default;
    CInstrumentControllerBase(std::shared_ptr<CInstConfigBase> config, const SControllerDescriptor& descriptor,
                              bool absolute);
    virtual ~CInstrumentControllerBase();
    CInstrumentControllerBase(const CInstrumentControllerBase&) = delete;
    CInstrumentControllerBase& operator=(const CInstrumentControllerBase&) = delete;

    // Error 1994: the command's menu item is greyed.
    virtual void OnCommandUnavailable();
    // Makes the frame object (whose window the frame creates); null for
    // none (the next command tries again).
    virtual CInstrumentSystemFrame* MakeFrame() { return nullptr; }
    // Enables, disables or checks the command's menu item.
    virtual void UpdateMenuItem(int32_t commandId) { (void)commandId; }
    virtual void OnFrameShown(bool atStart) { (void)atStart; }
    // The menu command: the frame is opened or raised, unless the item is
    // greyed.
    virtual int OnCommand(zEvent* event);

    // Registers the command and its menu state on the main window's menu and
    // opens the frame when the placement says it was shown.
    void SetWizardHandler(bool show, CWizzardHandler* handler);
    CWizzardHandler* GetWizardHandler() const { return m_wizardHandler; }
    void RegisterCommand();
    void CreateFrame();
    void ShowFrame();
    void SetFrameTitle();
    // The command of an absolute controller: the unit's log files.
    int OpenLogFile(zEvent* event);

    int32_t GetCommandId() const { return m_commandId; }
    bool IsAbsolute() const { return m_absolute != 0; }
    CInstrumentSystemFrame* GetFrame() const { return m_frame; }
    const std::shared_ptr<CInstConfigBase>& GetConfiguration() const { return m_config; }
    CWindowPlacementEntry& Placement() { return m_placement; }
    uint32_t GetTitleTextId() const { return m_titleTextId; }
    uint32_t GetIconId() const { return m_iconId; }

    // The frame's hooks: created, closed by the user (shown flag cleared),
    // destroyed (shown flag kept: the window opens again at the next start).
    void OnFrameCreated(CInstrumentSystemFrame* frame);
    void OnFrameClosed(CInstrumentSystemFrame* frame);
    void OnFrameDestroyed(CInstrumentSystemFrame* frame);

    // The menu the unit commands are registered on: the configurations'
    // menu server, else the main window's menu.
    static zMenu* UnitMenu();

private:
    int OnMenuInit(zEvent* event);

    std::shared_ptr<CInstConfigBase> m_config;
    CWindowPlacementEntry m_placement;
    uint8_t m_absolute = 0;
    CInstrumentSystemFrame* m_frame = nullptr;
    CWizzardHandler* m_wizardHandler = nullptr;
    int32_t m_commandId = 0;
    uint32_t m_titleTextId = 0;
    uint32_t m_shortTitleTextId = 0;
    uint32_t m_iconId = 0;
    zMenu* m_menu = nullptr; // where the handlers are registered
};
