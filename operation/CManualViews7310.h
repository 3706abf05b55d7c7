#pragma once
// The two views of the analyzer unit that manual control draws: the
// manifold schematic and the all-readings table. Both listen to the unit's
// manual source.

#include <cstdint>
#include <memory>
#include <vector>

#include "services/COptionKeyNotify.h"
#include "foundation/CBaseUnits.h"
#include "instrument/CInstConfigBase.h"
#include "operation/CMCControl.h"
#include "operation/CManualControlViewGraph.h"
#include "foundation/TFormatter.h"
#include "operation/CAllReadingsView.h"
#include "instrument/channels/CManualSrc.h"

class CInstConfig7310;

// The unit's manifold as a live schematic laid out from one of its built-in
// maps: valves, transducer and temperature readouts, gas inlets, the
// elevator or furnace and the external trigger. Every manifold change of the
// unit becomes a control state or a readout text, and the changed controls
// are drawn at the end of each batch.
class CManualControlView7310 : public CManualControlViewGraph,
                               public CManualSnk,
                               public COptionKeyNotify,
                               public CBaseUnitsNotify,
                               public CInstConfigNotify {
public:
    enum EMap { Map0 = 0, Map1 = 1, Map2 = 2, Map3 = 3, NoMap = 4 };
    static constexpr int kSwitchSecondLayout = 11;
    enum ETextId { TextAnalysisPort = 32421, TextPortCaption = 32423 };

    CManualControlView7310(CMMViewFrame* frame, CManualSrc* source, std::shared_ptr<CInstConfig7310> config,
                           const plat::Rect& rect);
    ~CManualControlView7310() override;

    // The map of a unit: service mode, the first option flag, switch 11 and
    // the unit kind.
    static int ChooseMap(bool service, bool firstOption, bool secondLayout, int32_t unitKind);
    // The rows of a map (the Po variants of maps 0 and 3 when asked).
    static const char* const* MapRows(int map, bool po);
    int GetMapNumber() const { return m_map; }
    bool HasPoMap() const { return m_poMap; }

    // The control numbered n of a group (V, H, E, F, X, T, G, C, A, D, Y),
    // or nullptr when the map has none.
    CMCCtrlBitmap* FindControl(char group, int number) const;
    CMCCtrlBorderText* FindText(char group, int number) const;
    // The text a readout shows (empty when the map has none).
    CStr GetReadout(char group, int number) const;
    const CStr& GetShownGas(int port) const;

    void OnValve(uint16_t index, uint8_t open) override;
    void OnValveH9Enabled(uint8_t enabled) override;
    void OnManifoldTemp(float value) override;
    void OnVacuum(float vacuumLevel, float masterPressure) override;
    void OnMasterPressure(float value) override;
    void OnPoPressure(float value) override;
    void On10Torr(uint8_t present, uint8_t ok, float value) override;
    void On1Torr(uint8_t present, uint8_t ok, float value) override;
    void On100mTorr(uint8_t present, uint8_t ok, float value) override;
    void OnElevator(uint8_t up, uint8_t down, uint8_t rising, uint8_t lowering) override;
    void OnTemperature2(float value) override;
    void OnFurnace(float temp, float target, float rate) override;
    void OnTrigger(bool on) override;
    void OnGasNameA(uint16_t index, const CStr& name) override;
    void OnGasNameB(uint16_t index, const CStr& name) override;
    void OnManualEnable(bool on) override;
    void OnRecordDone() override;

    void OnOptionChanged(int option, bool on) override;
    void OnUnitsChanged() override;
    void OnManualControlChanged(uint16_t flag) override { OnManualEnable(flag != 0); }

    int GetPreferredWidth() override;
    int GetPreferredHeight() override;

private:
    void SetReadout(char group, int number, const CStr& text);
    void SetTransducer(char group, uint8_t present, uint8_t ok, const CStr& text);
    bool HasOption(int flag) const;
    CMCCtrlBitmap* Group(char letter) const;

    int32_t m_map = NoMap;
    bool m_poMap = false;
    uint8_t m_service = 0;
    uint8_t m_valveH9Enabled = 0;
    std::unique_ptr<CMCCtrlBitmap> m_V, m_H, m_E, m_F, m_X, m_T, m_G, m_C, m_A, m_D, m_Y;
    std::shared_ptr<CInstConfig7310> m_config;
    CStr m_noText;
};

// The all-readings window of the unit: every reading of the manifold status
// in the current display units, kept current while the window is open. Rows
// of transducers the unit lacks, and the furnace block of units without it,
// are hidden (and still updated).
class CAllReadingsView7310 : public CAllReadingsView, public CManualSnk {
public:
    static constexpr int kTemplate = 32102;
    // The window is this many average character widths and line heights of
    // the dialog font.
    static constexpr int kWidthChars = 53, kHeightLines = 29;

    CAllReadingsView7310(const std::vector<SAllReadingsRow>& rows, CMMViewFrame* frame, CManualSrc* source,
                         std::shared_ptr<CInstConfig7310> config);
    ~CAllReadingsView7310() override;
    void OnRecord(const SManualStatus* record) override;
    int GetPreferredWidth() override;
    int GetPreferredHeight() override;
    int GetRowCount() const { return static_cast<int>(m_table.size()); }
    // The unit's row table.
    static const std::vector<SAllReadingsRow>& UnitRows();

private:
    void ApplyVisibility(const SManualStatus& status);

    std::vector<SAllReadingsRow> m_table;
    std::shared_ptr<CInstConfig7310> m_config;
};
