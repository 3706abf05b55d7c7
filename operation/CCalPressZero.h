#pragma once
// The pressure-zero calibration of a unit: a wizard in an MDI window of its
// own, run from the unit menu. Its first page offers to zero the Po
// transducer as well; starting sends a one-record program on the unit's
// script channel; the running page shows the transducer readings and the
// unit's step text; when the program finishes, the calibration is logged,
// reported and dated. The wizard keeps its state in the unit's state file
// (subset 1071), so that a restart during a zero finds it running.

#include <cstdint>

#include "operation/CCalWizardBase.h"
#include "instrument/channels/CManualSnk.h"
#include "instrument/channels/CStatusSnk.h"

class CCalPressZeroWizard : public CCalWizardBase {
public:
    static constexpr uint16_t SubsetId = 1071;
    static constexpr int FirstPageTemplate = 32023;
    static constexpr uint32_t PoBox = 1201;

    CCalPressZeroWizard(CCalWizardController* controller, const SCalWizardContext& context);
    ~CCalPressZeroWizard() override;

    void Enter() override;
    void Leave() override;
    void OnStart() override;
    void OnCancel() override;
    CMMFrameInterface* CreatePage(CWizzardView* view) override;
    void OnRunState(int8_t runState) override { OnScriptRunState(static_cast<uint8_t>(runState)); }
    void OnScriptRunState(uint8_t runState);

    uint16_t GetSubsetId() const override { return SubsetId; }
    void SetDefaults() override;
    uint8_t GetVersion() const override { return 1; }
    uint32_t GetStreamSize() const override { return 6; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    uint8_t GetZeroPo() const { return static_cast<uint8_t>(m_zeroPo != 0); }
    void SetZeroPo(bool on) { m_zeroPo = on ? 1 : 0; }

private:
    short m_zeroPo = 0;
};

// The page shown while the zero runs.
class CCalPressZeroView : public CMMFormView, public CManualSnk, public CStatusSnk {
public:
    static constexpr int TemplateId = 32024;
    CCalPressZeroView(CMMViewFrame* frame, const plat::Rect& rect, CManualSrc* manual, CStatusSrc* status,
                      bool showPo);
    ~CCalPressZeroView() override;

    void OnMasterPressure(float value) override;
    void OnPoPressure(float value) override;
    void On10Torr(uint8_t present, uint8_t ok, float value) override;
    void On1Torr(uint8_t present, uint8_t ok, float value) override;
    void On100mTorr(uint8_t present, uint8_t ok, float value) override;
    void OnStepText(const CStr& text) override;
    void OnProgress(int8_t progress) override;
    CStr GetControlText(int id) const;

    // The status line from the progress code and step text (controls 108
    // here, 160 on the volume page); empty when the code is not 1 or 2.
    static CStr StatusLine(int progress, const CStr& stepText);

private:
    void SetControl(int id, const CStr& text);
    void ShowControl(int id, bool on);
    void Transducer(int label, int value, uint8_t present, uint8_t ok, float reading, int decimals);
    void RebuildStatusLine();

    uint8_t m_showPo;
    int m_progress = 0;
    CStr m_stepText;
};

// The window of the pressure-zero calibration: the wizard's button bar and
// pages, 65 average characters by 22 lines of the dialog font.
class CCalPressZeroFrame : public CCalWizardFrame {
public:
    using CCalWizardFrame::CCalWizardFrame;
};

class CCalPressZero : public CCalWizardController {
public:
    static SControllerDescriptor Descriptor();
    explicit CCalPressZero(const SCalWizardContext& context);
    CCalPressZeroWizard* Wizard() const { return static_cast<CCalPressZeroWizard*>(GetWizard()); }
    CCalWizardFrame* NewFrame() override { return new CCalPressZeroFrame(this, GetWizard()); }
};
