#pragma once
// The manual window of the degas accessory: a clickable schematic of the
// accessory (its two ports with valves and heaters, the manifold valves,
// the servo valve, the pressure and vacuum readings) above the accessory's
// status view. The schematic's controls send their commands on the
// accessory's channel themselves; its readings follow the channel's
// notifications.

#include <cstdint>
#include <memory>

#include "services/COptionKeyNotify.h"
#include "foundation/CBaseUnits.h"
#include "instrument/CInstrumentControllerBase.h"
#include "instrument/CInstrumentSystemFrame.h"
#include "operation/CCommQuellonNotify.h"
#include "operation/CManualControlViewGraph.h"

class CCommQuellon;
class CInstConfig7310;
class CMCCtrlBitmap;
class CMCCtrlBorderText;
class CMCCtrlQuellonHeater;
class CMCCtrlServoValve7310;
class CMCCtrlValveQD;
class CQuellonManuaController;
class CQuellonStatusView;

class CManualControlViewQuellon : public CManualControlViewGraph,
                                  public CCommQuellonNotify,
                                  public COptionKeyNotify,
                                  public CBaseUnitsNotify {
public:
    enum EText { TextPressureLabel = 32649, TextVacuumLabel = 32650 };
    static constexpr int kRows = 19;
    static constexpr int kColumns = 73;

    CManualControlViewQuellon(CMMViewFrame* frame, const plat::Rect& rect, CCommQuellon* endpoint);
    ~CManualControlViewQuellon() override;

    // The map, row by row (null after the last).
    static const char* const* MapRows();

    void OnValve(uint8_t valve, bool open) override;
    void OnServo(uint16_t position, bool enabled) override;
    void OnPressure(uint16_t pressure) override;
    void OnVacuum(uint16_t gauge, uint16_t pressure) override;
    void OnPortTemperature(uint8_t port, uint16_t temperature) override;
    void OnPortHeater(uint8_t port, bool on, float ramp, uint16_t target) override;
    void OnManualControl(uint8_t on) override;
    void OnOptionChanged(int option, bool on) override;
    void OnUnitsChanged() override;
    void OnUnitChanged(CUnitsType, uint16_t) override { OnUnitsChanged(); }

    // The control numbered n of a group (V, H, S, F, X, A), or null.
    CMCCtrlBitmap* FindControl(char group, int number) const;
    CStr GetReadout(int number) const;
    int GetPreferredWidth() override { return kColumns * kCell; }
    int GetPreferredHeight() override { return kRows * kCell; }

private:
    void ShowVacuum();
    void SetReadout(int number, const CStr& text);

    std::unique_ptr<CMCCtrlValveQD> m_portValves;
    std::unique_ptr<CMCCtrlValveQD> m_manifoldValves;
    std::unique_ptr<CMCCtrlServoValve7310> m_servo;
    std::unique_ptr<CMCCtrlQuellonHeater> m_heater;
    std::unique_ptr<CMCCtrlBorderText> m_readings;
    std::unique_ptr<CMCCtrlBorderText> m_labels;
    uint8_t m_alwaysShowVacuum = 0;
    uint16_t m_vacuum = 0;
    uint16_t m_pressure = 0;
    uint16_t m_targets[2] = {0, 0};
    uint16_t m_temperatures[2] = {0, 0};
};

class CQuellonManualWindowFrame : public CInstrumentSystemFrame {
public:
    CQuellonManualWindowFrame(CQuellonManuaController* controller, std::shared_ptr<CInstConfig7310> config,
                              CCommQuellon* endpoint);
    ~CQuellonManualWindowFrame() override;
    bool OnCreated() override;
    void OnDestroying() override;
    void OnSized(int state, int width, int height) override;
    // 114 average characters by 30 lines of the dialog font.
    int RequiredClientHeight() override;
    int RequiredClientWidth() override;

    CManualControlViewQuellon* GetSchematic() const { return m_schematic; }
    CQuellonStatusView* GetStatusView() const { return m_status; }

private:
    void PlaceViews();
    void DropViews();

    std::shared_ptr<CInstConfig7310> m_config;
    CCommQuellon* m_endpoint;
    CManualControlViewQuellon* m_schematic = nullptr;
    CQuellonStatusView* m_status = nullptr;
    int m_statusHeight = 0;
};

class CQuellonManuaController : public CInstrumentControllerBase {
public:
    static constexpr int TitleText = 32641;
    static SControllerDescriptor Descriptor();

    CQuellonManuaController(std::shared_ptr<CInstConfig7310> config, CCommQuellon* endpoint);
    CInstrumentSystemFrame* MakeFrame() override;
    void UpdateMenuItem(int32_t commandId) override;

private:
    std::shared_ptr<CInstConfig7310> m_config;
    CCommQuellon* m_endpoint;
};
