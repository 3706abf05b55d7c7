#pragma once
// What the unit calibration wizards share: the wizard that is also a subset
// of the unit's state file and a sink of the unit's script run state, the
// controller that owns it and answers the unit menu's command, and the MDI
// frame that shows its button bar and pages. The pressure-zero and volume
// calibrations build on it.

#include <cstdint>
#include <memory>

#include "forms/CMMFormView.h"
#include "instrument/wizard/CWizzardState.h"
#include "instrument/wizard/CWizzardView.h"
#include "files/CCoordSubset.h"
#include "instrument/CInstrumentControllerBase.h"
#include "instrument/CInstrumentSystemFrame.h"
#include "instrument/CScrCommTransport.h"

class CCalData;
class CCalibConfirmCancel;
class CInstConfig7310;
class CInstLog;
class CManualSrc;
class CStatusSrc;
class CCalWizardController;
class CCalWizardFrame;

// What a calibration wizard is made with.
struct SCalWizardContext {
    std::shared_ptr<CInstConfig7310> config;
    CScrCommTransport* transport = nullptr;
    CManualSrc* manual = nullptr;
    CStatusSrc* status = nullptr;
    CCalData* calData = nullptr;
    std::shared_ptr<CInstLog> instLog;
};

class CCalWizardBase : public CWizzardHandler, public CCoordSubset, public CScrStateNotify {
public:
    CCalWizardBase(CCalWizardController* controller, const SCalWizardContext& context);
    ~CCalWizardBase() override;

    uint32_t GetState() const { return m_state; }
    const SCalWizardContext& Context() const { return m_context; }
    CCalibConfirmCancel* GetConfirmCancel() const { return m_confirm.get(); }
    // The page of the current state (the framework's page host asks).
    CMMFrameInterface* GetPage(CWizzardView* view) override { return CreatePage(view); }
    virtual CMMFrameInterface* CreatePage(CWizzardView* view) = 0;
    void OnButton0() override { OnStart(); }
    void OnButton3() override { OnCancel(); }
    virtual void OnStart() = 0;
    virtual void OnCancel() = 0;
    // Whether the controller's menu item is greyed.
    virtual bool IsMenuItemGrayed() const;

    int HandleRequest(const HubKey& key, CBaseRequest* request) override;
    // (the unit's state file)
    bool SavesUnasked() const override { return true; }

protected:
    // Attaches to the state file, reads (defaults on failure) and writes back.
    void AttachStateFile();
    // Writes the subset to the state file and refreshes it.
    void SaveState();
    void SetUnitBusy();
    void ClearUnitBusy();
    CMMFormView* MakeFormPage(CWizzardView* view, int templateId);
    plat::Window* ViewWindow();
    void ReplaceConfirmCancel(std::unique_ptr<CCalibConfirmCancel> prompt);
    void DropConfirmCancel();

    CCalWizardController* m_controller;
    SCalWizardContext m_context;
    uint32_t m_state = 0;
    std::unique_ptr<CCalibConfirmCancel> m_confirm;
};

class CCalWizardController : public CInstrumentControllerBase {
public:
    CCalWizardController(std::shared_ptr<CInstConfigBase> config, const SControllerDescriptor& descriptor);
    // Attaches the wizard; a wizard resumed in a running state opens its
    // window at once.
    void Attach(CCalWizardBase* wizard);
    CCalWizardBase* GetWizard() const { return m_wizard; }
    CInstrumentSystemFrame* MakeFrame() override;
    void UpdateMenuItem(int32_t commandId) override;
    // The window of this calibration (not yet created).
    virtual CCalWizardFrame* NewFrame() = 0;
    // The window is made; an idle wizard is entered.
    virtual void Open(CInstrumentSystemFrame* frame);

private:
    CCalWizardBase* m_wizard = nullptr;
};

class CCalWizardFrame : public CInstrumentSystemFrame {
public:
    CCalWizardFrame(CCalWizardController* controller, CCalWizardBase* wizard);
    bool OnCreated() override;
    void OnDestroying() override;
    // 65 average characters by 22 lines of the dialog font.
    int RequiredClientHeight() override;
    int RequiredClientWidth() override;

private:
    CCalWizardBase* m_wizard;
};
