#pragma once
// What the start-up channel and the unit object need of their owner, the
// unit's start-up (which shows progress in the connect dialog and decides
// the outcome).

#include <cstdint>

#include "foundation/CStr.h"
#include "instrument/CInstrumentComBase.h"

namespace plat { class Window; }

class CCommInstInitBase : public CInstrumentComBase {
public:
    static constexpr int kTextFirmwareQuestion = 2361;

    ~CCommInstInitBase() override = default;

    // Reports a failure or warning text of the start-up.
    virtual void ShowMessage(int textId) = 0;
    // Shows a progress text in the connect dialog.
    virtual void SetStatusText(int textId) = 0;
    // The start-up has ended: succeeded or failed.
    virtual void StartupFinished(bool succeeded) = 0;
    // The text id of the firmware question for these two versions.
    virtual int FirmwareQuestionText(const char* unitVersion, const char* imageVersion)
    {
        (void)unitVersion, (void)imageVersion;
        return kTextFirmwareQuestion;
    }
    virtual CStr GetUnitName() = 0;
    // Asked with the count of consecutive time-outs: false below 12; from 12
    // on the instrument systems of the unit are told it is lost (OnUnitLost)
    // and the answer is true.
    static constexpr uint32_t LostUnitMisses = 12;
    virtual bool CheckLostUnit(uint32_t misses);
    // Tells the instrument systems attached to the unit that it is lost.
    virtual void OnUnitLost() {}
    // Gives up the start-up (the connect dialog's cancel, every failure).
    virtual void FailStartup() {}
    // The connect dialog's window (null when it has none).
    virtual plat::Window* GetDialogWindow() { return nullptr; }
    virtual void ReleaseConnectDialog() {}
    // The unit's boot block and application versions, for the connect dialog.
    virtual void ShowVersions(const CStr& boot, const CStr& application) { (void)boot, (void)application; }
    // Asks the yes/no question over the window; answers true for yes.
    virtual bool AskYesNo(const CStr& text, plat::Window* owner);
};
