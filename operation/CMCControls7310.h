#pragma once
// The schematic controls that work real hardware: the unit's valves,
// elevator, furnace and external trigger send their commands through the
// unit's manual source; the degas accessory's valves, servo valve and
// heaters through the accessory endpoint. Every kind is numbered: the
// character after its letter is the hardware number used in the commands.

#include <cstdint>
#include <functional>
#include <memory>

#include "instrument/channels/CCommManualFENotify.h"
#include "operation/CMCControl.h"
#include "operation/DFurnaceTarget.h"

class CManualSrc;
class CCommQuellon;
class CInstConfig7310;


// Kelvin to degrees Celsius and back, as the unit's single-precision 273.15.
constexpr double kMCKelvinOffset = 273.1499938964844;

class CMCCtrlValve7310 : public CMCCtrlValve, public CCommManualFENotify {
public:
    // Commands of one valve closer than this are dropped.
    static constexpr uint32_t kGuardMs = 200;
    enum ETextId { TextAskResult1 = 32727, TextAskResult2 = 32728, TextAskResult3 = 32730 };

    CMCCtrlValve7310(CManualSrc* source, uint8_t kind, char letter);
    void Open() override;
    void Close() override;
    void ActionP() override;
    void OnValveAction1(int16_t result, uint16_t valueA, uint32_t valueB) override;
    void OnValveAction2(int16_t result, uint16_t valueA, uint32_t valueB) override;
    // The question a reply result asks (empty: none).
    static CStr ReplyQuestion(int16_t result, uint16_t valueA, uint32_t valueB);

    // The millisecond tick the guard reads (tests set their own clock;
    // nullptr restores the system's).
    using TickSource = std::function<uint32_t()>;
    static void SetTickSource(TickSource source);
    static uint32_t Tick();

protected:
    CMCCtrlBitmap* NewSameKind() override { return new CMCCtrlValve7310(m_source, m_kind, m_letter); }

private:
    bool GuardPassed();
    CCommManualFENotify* ReplyTarget();
    void Confirm(int16_t result, uint16_t valueA, uint32_t valueB, bool second);

    CManualSrc* m_source;
    uint32_t m_start;
    bool m_stopped = false;
};

class CMCCtrlValveQD : public CMCCtrlValve {
public:
    CMCCtrlValveQD(CCommQuellon* accessory, uint8_t kind, char letter);
    void Open() override;
    void Close() override;
    void ActionP() override {}

protected:
    CMCCtrlBitmap* NewSameKind() override { return new CMCCtrlValveQD(m_accessory, m_kind, m_letter); }

private:
    CCommQuellon* m_accessory;
};

class CMCCtrlElevator7310 : public CMCCtrlElevator {
public:
    static constexpr int kWidth = 250, kHeight = 100;
    CMCCtrlElevator7310(std::shared_ptr<CInstConfig7310> config, CManualSrc* source, char letter);
    CMCControl* Clone(plat::Point position, char parameter) override;
    bool Draw(plat::DC& dc) override;
    void PrepareMenu(plat::MenuHandle& menu) override;
    void Raise() override;
    void Lower() override;
    void Stop() override;
    void Settings() override {}

protected:
    CMCCtrlBitmap* NewSameKind() override { return new CMCCtrlElevator7310(m_config, m_source, m_letter); }

private:
    std::shared_ptr<CInstConfig7310> m_config;
    CManualSrc* m_source;
};

class CMCCtrlFurnace : public CMCCtrlElevator {
public:
    static constexpr int kWidth = 70, kHeight = 112;
    static constexpr int kTemplate = 32068;
    CMCCtrlFurnace(CManualSrc* source, char letter);
    CMCControl* Clone(plat::Point position, char parameter) override;
    bool Draw(plat::DC& dc) override;
    void Activate(CManualControlViewBase* view) override;
    void Raise() override;
    void Lower() override;
    void Stop() override;
    // The furnace dialog; OK sends the target (degrees Celsius) and rate.
    void Settings() override;
    void SetCurrent(double targetKelvin, double rate)
    {
        m_target = targetKelvin;
        m_rate = rate;
    }
    double GetTarget() const { return m_target; }
    double GetRate() const { return m_rate; }

protected:
    CMCCtrlBitmap* NewSameKind() override { return new CMCCtrlFurnace(m_source, m_letter); }

private:
    CManualSrc* m_source;
    double m_target = 0;
    double m_rate = 0;
};

class CMCExternalTriggerCtrl : public CMCCtrlBitmap {
public:
    enum ECommand { CmdOn = 80, CmdOff = 81 };
    static constexpr uint32_t kLabel = 2950;
    CMCExternalTriggerCtrl(CManualSrc* source, char letter);
    plat::Color GetColor() override { return m_state == 1 ? 0x000000 : kWhite; }
    bool Draw(plat::DC& dc) override;
    void Activate(CManualControlViewBase* view) override;
    void OnCommand(int id, CManualControlViewBase* view) override;
    void PrepareMenu(plat::MenuHandle& menu) override;

protected:
    CMCCtrlBitmap* NewSameKind() override { return new CMCExternalTriggerCtrl(m_source, m_letter); }

private:
    CManualSrc* m_source;
};

class CMCCtrlServoValve7310 : public CMCCtrlStdServoValve {
public:
    CMCCtrlServoValve7310(CCommQuellon* accessory, char letter, int32_t labelPosition, int32_t type);
    void SetTarget(uint8_t mode, double target) override;
    void ServoOff() override;
    void ServoOn() override;

protected:
    CMCCtrlBitmap* NewSameKind() override { return new CMCCtrlServoValve7310(m_accessory, m_letter, m_labelPosition, m_type); }

private:
    CCommQuellon* m_accessory;
};

class CMCCtrlQuellonHeater : public CMCCtrlBitmap {
public:
    enum ECommand { CmdSettings = 80, CmdOff = 81 };
    static constexpr int kTemplate = 32081;
    CMCCtrlQuellonHeater(CCommQuellon* accessory, char letter);
    plat::Color GetColor() override;
    bool Draw(plat::DC& dc) override;
    void Activate(CManualControlViewBase* view) override;
    void OnCommand(int id, CManualControlViewBase* view) override;
    void PrepareMenu(plat::MenuHandle& menu) override;
    virtual void SetHeater(double ramp, uint16_t target);
    virtual void HeaterOff();

    void SetTemperatures(uint16_t target, uint16_t present)
    {
        m_targetC = target;
        m_presentC = present;
    }
    void SetRamp(double ramp) { m_ramp = ramp; }
    // The lines of the text box under the picture (empty lines blank).
    CStr GetLine(int i) const;
    // The dialog's starting ramp: the stored ramp clamped into its range,
    // 10.0 when that is below 0.15.
    double DialogRamp() const;

protected:
    CMCCtrlBitmap* NewSameKind() override { return new CMCCtrlQuellonHeater(m_accessory, m_letter); }

private:
    void HeaterDialog();
    uint16_t m_targetC = 10;
    uint16_t m_presentC = 0;
    double m_ramp = 10.0;
    CCommQuellon* m_accessory;
};
