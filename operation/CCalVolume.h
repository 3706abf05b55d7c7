#pragma once
// The volume calibration of a unit: a wizard in an MDI window of its own,
// run from the unit menu. The operator keeps the default first system
// volume, types both volumes, or has the unit measure them against a
// reference volume (up to nine times) and takes the last measurement or
// the mean of the last ones. The result is logged, reported and stored in
// the unit's calibration data. The wizard keeps its state in the unit's
// state file (subset 1072).

#include <array>
#include <cstdint>

#include "operation/CCalWizardBase.h"
#include "instrument/channels/CStatusSnk.h"
#include "operation/CalQuantities.h"

class CCalVolumeOperView;

class CCalVolumeWizard : public CCalWizardBase, public CScrDataNotify {
public:
    static constexpr uint16_t SubsetId = 1072;
    static constexpr int kSeries = 9;
    enum EType { eDefault = 0, eEntered = 1, eMeasured = 2, eAverage = 3 };

    CCalVolumeWizard(CCalWizardController* controller, const SCalWizardContext& context);
    ~CCalVolumeWizard() override;

    void Enter() override;
    void Leave() override;
    void OnStart() override;
    void OnCancel() override;
    CMMFrameInterface* CreatePage(CWizzardView* view) override;
    // Button 0 follows the validity of the page's fields.
    void OnPageValidity(uint32_t value, CMMFrameInterface* page);
    void OnRunState(int8_t runState) override { OnScriptRunState(static_cast<uint8_t>(runState)); }
    void OnScriptRunState(uint8_t runState);
    // Event items of the script status (index 128 and above).
    void OnItem(uint16_t index, uint16_t w0, uint16_t w1, uint16_t w2) override;
    void OnReply(CScrReply& reply) override { OnScriptData(reply.data.get(), reply.length); }
    // A recorded-data block: 12-byte header (channels at 2, rows at 8), then
    // the rows of channels + 1 floats; column 1 is the first volume and
    // column 2 the second of one measurement.
    void OnScriptData(const uint8_t* data, uint32_t length);
    void ComputeStatistics(bool all);
    bool IsMenuItemGrayed() const override;

    uint16_t GetSubsetId() const override { return SubsetId; }
    void SetDefaults() override;
    uint8_t GetVersion() const override { return 2; }
    uint32_t GetStreamSize() const override { return 21; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // The measuring page registers itself while it is shown.
    void SetOperView(CCalVolumeOperView* view) { m_operView = view; }
    void ForgetOperView(const CCalVolumeOperView* view)
    {
        if (m_operView == view)
            m_operView = nullptr;
    }
    void ShowMeasurements();
    // Button 0's caption for the current choice.
    void UpdateStartCaption();

    short type = eDefault;
    DSysVolume volDefault, volCurrent2, volEntered1, volEntered2;
    DRefVolume refVolume;
    DRefTemp refTemp;
    UCalRepeatCount repeatCount, averageCount;
    double lastV1 = 0, lastV2 = 0, meanV1 = 0, meanV2 = 0, devV1 = 0, devV2 = 0;
    uint16_t measuredCount = 0;
    std::array<double, kSeries> series1{}, series2{};
    uint8_t dataRequested = 0;

private:
    void Store(int logText, double v1, double v2, bool withAverage);
    void RequestData();
    CCalVolumeOperView* m_operView = nullptr;
};

// The measuring page: the measurement count, the last values, means and
// deviations, and the unit's status line.
class CCalVolumeOperView : public CMMFormView, public CStatusSnk {
public:
    static constexpr int TemplateId = 32031;
    CCalVolumeOperView(CMMViewFrame* frame, const plat::Rect& rect, CCalVolumeWizard* wizard, CStatusSrc* status);
    ~CCalVolumeOperView() override;
    void ShowCount();
    void ShowResults();
    void OnStepText(const CStr& text) override;
    void OnProgress(int8_t progress) override;
    CStr GetControlText(int id) const;

private:
    CCalVolumeWizard* m_wizard;
    int m_progress = 0;
    CStr m_stepText;
};

// The choice: the first page (template 32025) and the results page (32032).
class CCalVolumeTypeView : public CMMFormView {
public:
    CCalVolumeTypeView(CMMViewFrame* frame, const plat::Rect& rect, CCalVolumeWizard* wizard, bool results);
    bool OnCommand(int id, int code, plat::Window* ctrl) override;
    void OnTypeChanged();
    int OnAverageCountChanged(zEvent* event);
    CStr GetControlText(int id) const;
    // Whether "Measurements averaged" holds a count of the measurements
    // there are (the results page with the mean chosen); true otherwise.
    bool AverageCountIsValid();
    void OnFieldError(CMMField* field) override;
    void OnFieldErrorCleared(CMMField* field) override;

private:
    void ApplyShowRules();
    // Finish only while what the page shows can be stored.
    void TellValidity();
    CCalVolumeWizard* m_wizard;
    bool m_results;
    uint16_t m_lastAverage = 0;
    CMMRadioField* m_radio = nullptr;
};

// The conditions of a measurement (template 32030): the reference volume,
// its temperature and the number of repetitions.
class CCalVolumeCondView : public CMMFormView {
public:
    static constexpr int TemplateId = 32030;
    CCalVolumeCondView(CMMViewFrame* frame, const plat::Rect& rect, CCalVolumeWizard* wizard);
};

// The window of the volume calibration, made as the pressure zero's.
class CCalVolumeFrame : public CCalWizardFrame {
public:
    using CCalWizardFrame::CCalWizardFrame;
};

class CCalVolume : public CCalWizardController {
public:
    static SControllerDescriptor Descriptor();
    explicit CCalVolume(const SCalWizardContext& context);
    CCalVolumeWizard* Wizard() const { return static_cast<CCalVolumeWizard*>(GetWizard()); }
    CCalWizardFrame* NewFrame() override { return new CCalVolumeFrame(this, GetWizard()); }
    void Open(CInstrumentSystemFrame* frame) override;
};
