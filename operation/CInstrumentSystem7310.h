#pragma once
// The instrument system of the analyzer unit. Besides the base it owns the
// unit object, the calibration data, the gas-port configuration, the degas
// accessory and the script log monitor, and it describes the unit's windows
// (instrument, status, log, all readings) with the views that fill them. The
// unit start-up feeds it in three steps: configuration, unit object,
// calibration data. It writes the calibration summary of the unit
// information file and saves and loads calibration files.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "forms/CMMViewFrame.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CInstrumentSystemBase.h"
#include "operation/CManualViews7310.h"
#include "forms/CMMView.h"

class CCalData;
class CCalPressZero;
class CCalVolume;
class CCommPhysicalTCP;
class CInstConfig7310;
class CInstGasConfig;
class CInstrument;
class CInstrumentComBase;
class CQuellonChemi;
class CScrLogMonitor;
class Hub;

class CInstrumentSystem7310 : public CInstrumentSystemBase, public CInstConfigData {
public:
    // Makes one view of a unit window for a system, a frame and a rectangle;
    // answers null for a system of another class or without a unit object.
    using ViewMaker = CMMFrameInterface* (*)(CInstrumentSystemBase* system, CMMViewFrame* frame,
                                             const plat::Rect& rect);

    // A view of a unit window: its maker and size in pixels (0 width: the
    // frame's width; a negative size: the view's preferred size).
    struct SWindowView {
        ViewMaker maker = nullptr;
        int width = 0;
        int height = 0;
    };
    // A window of the unit (a simple controller with its descriptor).
    struct SUnitWindow {
        const char16_t* placementKey;
        uint16_t commandOffset;
        uint16_t openAtStart;
        uint32_t titleTextId;
        uint32_t iconId;
        uint32_t shortTitleTextId;
        int viewCount;
        SWindowView views[3];
    };
    // Makes the controller of one unit window (and adds it to the system).
    // Set by whoever provides the unit's simple controllers; without one no
    // window is made.
    using WindowBuilder = std::function<void(CInstrumentSystem7310& system, const SUnitWindow& window)>;
    static void SetWindowBuilder(WindowBuilder builder);

    static constexpr int WindowCount = 4;
    static constexpr int StatusButtonCount = 3;
    static constexpr int ConfigDialogHiddenButton = 147;
    static constexpr int ScriptLogValue = 1056;

    // The start-up object whose place the system takes (none in tests).
    explicit CInstrumentSystem7310(CInstrumentComBase* startup = nullptr);
    ~CInstrumentSystem7310() override;

    // First step: the configuration (registers as its dependent) and the
    // gas-port configuration made from it, bound through the hub (the
    // program's file manager when null).
    void SetConfig(std::shared_ptr<CInstConfig7310> config, Hub* hub = nullptr);
    // Second step: the unit object (owned unless told otherwise), the degas
    // accessory, the script log monitor, the gas names for the manual
    // source, then the unit's windows.
    void AttachInstrument(CInstrument* unit, bool owned = true);
    // Third step: the calibration data (owned) and the script log start.
    void SetCalibrationData(CCalData* calibration);
    // For a unit reached over TCP: the unit's "Model", "Serial" and
    // "TCPAddr" and the program's "PCIP" are read, written back and given
    // to the physical layer with port 1040.
    void SetupTcp(const CStr& model, CCommPhysicalTCP* tcp);

    std::shared_ptr<CInstConfig7310> GetConfig7310() const { return m_config; }
    CInstrument* GetInstrument() const { return m_unit; }
    CCalData* GetCalibrationData() const { return m_calibration; }
    CCalPressZero* GetPressZeroController() const { return m_pressZero; }
    CCalVolume* GetVolumeController() const { return m_volume; }
    CInstGasConfig* GetGasConfig() const { return m_gasConfig; }
    CQuellonChemi* GetDegasAccessory() const { return m_degas; }
    CScrLogMonitor* GetLogMonitor() const { return m_logMonitor; }

    // CInstrumentSystemBase
    bool LoadCalibration(const CFileSpec& file) override;
    bool SaveCalibration(const CFileSpec& file) override;
    void WriteUnitInformation(std::u16string& text) override;
    // CInstConfigData: a hidden button 147 on the configuration dialog.
    void AddToConfigDialog(CMMFormDialog* dialog) override;

    // The view makers of the unit windows.
    static CMMFrameInterface* MakeStatusView(CInstrumentSystemBase* system, CMMViewFrame* frame, const plat::Rect& rect);
    static CMMFrameInterface* MakeStatusButtonView(CInstrumentSystemBase* system, CMMViewFrame* frame,
                                                   const plat::Rect& rect);
    static CMMFrameInterface* MakeManualControlView(CInstrumentSystemBase* system, CMMViewFrame* frame,
                                                    const plat::Rect& rect);
    static CMMFrameInterface* MakeAllReadingsView(CInstrumentSystemBase* system, CMMViewFrame* frame,
                                                  const plat::Rect& rect);

    // The tables: all-readings rows (built on first use), status buttons,
    // unit windows with their sizes from the dialog font (computed once).
    static const SStatusButton* StatusButtons();
    static const SUnitWindow* UnitWindows();

private:
    std::shared_ptr<CInstConfig7310> m_config;
    CCalData* m_calibration = nullptr;
    CCalPressZero* m_pressZero = nullptr; // owned by the controllers
    CCalVolume* m_volume = nullptr;
    CInstGasConfig* m_gasConfig = nullptr;
    CInstrument* m_unit = nullptr;
    bool m_ownsUnit = true;
    CQuellonChemi* m_degas = nullptr;
    CScrLogMonitor* m_logMonitor = nullptr;
};
