#pragma once
// The degas accessory's two calibrations: the zero of its pressure
// transducer and its servo valve. Each is a wizard in an MDI window of its
// own, run from the unit menu (command base + 74 and + 77): the first page
// offers to start, starting sends the accessory's calibration message, the
// running page shows its readings and state text, and port 1's state code
// tells the outcome. The wizard keeps its state in the unit's state file
// (subsets 1077 and 1078), so that a restart during a calibration finds it
// running; while it is entered the accessory is marked busy.

#include <cstdint>
#include <memory>

#include "operation/CCalWizardBase.h"
#include "operation/CCommQuellonNotify.h"

class CCommQuellon;
class CInstConfig7310;
class CInstLog;

// The constants of one of the two calibrations.
struct SQuellonCalKind {
    uint16_t commandOffset;
    uint16_t subsetId;
    uint32_t titleText;
    uint32_t iconId;
    uint8_t startMessage;
    int firstTemplate;
    int runningTemplate;
    int logText;
    bool servo;
};

class CQuellonCalWizard : public CCalWizardBase, public CCommQuellonNotify {
public:
    enum EText { TextStart = 2030, TextStop = 2027, TextServoDone = 32658 };

    CQuellonCalWizard(CCalWizardController* controller, const SCalWizardContext& context, CCommQuellon* endpoint,
                      const SQuellonCalKind& kind);
    ~CQuellonCalWizard() override;

    void Enter() override;
    void Leave() override;
    void OnStart() override;
    void OnCancel() override;
    CMMFrameInterface* CreatePage(CWizzardView* view) override;
    void OnRunState(int8_t) override {}
    bool IsMenuItemGrayed() const override;

    void OnPortState(uint8_t port, int8_t code, const CStr& text) override;

    uint16_t GetSubsetId() const override { return m_kind.subsetId; }
    void SetDefaults() override { m_state = 0; }
    uint8_t GetVersion() const override { return 1; }
    uint32_t GetStreamSize() const override { return 5; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    const SQuellonCalKind& Kind() const { return m_kind; }

private:
    void SetAccessoryBusy(bool on);

    SQuellonCalKind m_kind;
};

// The running page: the accessory's readings and state text.
class CQuellonCalView : public CMMFormView, public CCommQuellonNotify {
public:
    enum EControl { ZeroPressure = 111, ZeroVacuum = 113, ZeroState = 116, ServoPressure = 121, ServoState = 122 };
    CQuellonCalView(CMMViewFrame* frame, const plat::Rect& rect, CCommQuellon* endpoint, bool servo);
    ~CQuellonCalView() override;

    void OnPressure(uint16_t pressure) override;
    void OnVacuum(uint16_t gauge, uint16_t pressure) override;
    void OnPortState(uint8_t port, int8_t code, const CStr& text) override;
    CStr GetControlText(int id) const;

private:
    void SetControl(int id, const CStr& text);
    bool m_servo;
};

class CQuellonCalFrame : public CCalWizardFrame {
public:
    using CCalWizardFrame::CCalWizardFrame;
};

class CQuellonCalController : public CCalWizardController {
public:
    CQuellonCalController(std::shared_ptr<CInstConfig7310> config, CCommQuellon* endpoint,
                          std::shared_ptr<CInstLog> instLog, const SQuellonCalKind& kind);
    CQuellonCalWizard* Wizard() const { return static_cast<CQuellonCalWizard*>(GetWizard()); }
    CCalWizardFrame* NewFrame() override { return new CQuellonCalFrame(this, GetWizard()); }
    static SControllerDescriptor Descriptor(const SQuellonCalKind& kind);
};

class CQuellonCalPressZero : public CQuellonCalController {
public:
    static const SQuellonCalKind& KindOf();
    CQuellonCalPressZero(std::shared_ptr<CInstConfig7310> config, CCommQuellon* endpoint,
                         std::shared_ptr<CInstLog> instLog);
};

class CQuellonCalServo : public CQuellonCalController {
public:
    static const SQuellonCalKind& KindOf();
    CQuellonCalServo(std::shared_ptr<CInstConfig7310> config, CCommQuellon* endpoint,
                     std::shared_ptr<CInstLog> instLog);
};

// The wizards under the names the calibrations give them.
using CQuellonCalPressZeroWizzard = CQuellonCalWizard;
using CQuellonCalServoWizzard = CQuellonCalWizard;
