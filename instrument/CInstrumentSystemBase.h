#pragma once
// The instrument system of one unit: above the unit's link and unit object
// it keeps the unit's configuration and the controllers that run work on
// the unit, and gives the unit's menu its command ids. (Its menu, the
// calibration-file commands and the scheduled diagnostics come with the
// set of units.)

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CStr.h"

class CFileSpec;
class CInstConfigBase;
class CInstrumentControllerBase;

class CInstrumentSystemBase {
public:
    // Offsets of the unit's menu commands from its command base.
    enum CommandOffset : int32_t {
        ToggleManualOffset = 0,
        LoadCalibrationOffset = 90,
        SaveCalibrationOffset = 91,
    };

    CInstrumentSystemBase();
    virtual ~CInstrumentSystemBase();
    CInstrumentSystemBase(const CInstrumentSystemBase&) = delete;
    CInstrumentSystemBase& operator=(const CInstrumentSystemBase&) = delete;

    void SetConfiguration(std::shared_ptr<CInstConfigBase> configuration) { m_configuration = std::move(configuration); }
    std::shared_ptr<CInstConfigBase> GetConfiguration() const { return m_configuration; }
    // The configuration's display name; empty without a configuration.
    CStr GetUnitDisplayName() const;
    // A null controller is ignored; controllers stay until the system goes.
    void AddController(CInstrumentControllerBase* controller);
    size_t GetControllerCount() const { return m_controllers.size(); }

    // The command of an offset for this unit (0 without a configuration).
    int32_t CommandId(int32_t offset) const;
    // The date as "yyyy-MM-dd".
    static CStr FormatDateText(const std::tm& date);
    static CStr FormatDateText();
    // The name a calibration save proposes: serial, "-", the date, ".CAL".
    static CStr ProposedCalibrationFileName(const CStr& serial, const std::tm& date);

    // --- Calibration files and the unit information (the unit's model
    // overrides them; the base does nothing).
    virtual bool LoadCalibration(const CFileSpec& file) { (void)file; return false; }
    virtual bool SaveCalibration(const CFileSpec& file) { (void)file; return false; }
    // Appends the unit's own lines of the unit information file (each line
    // ended by CR LF) after the file's header.
    virtual void WriteUnitInformation(std::u16string& text) { (void)text; }
    // Releases every controller now (a model releases them before its parts).
    void ReleaseControllers() { m_controllers.clear(); }
    // --- end of the model's calibration block

private:
    std::vector<std::shared_ptr<CInstrumentControllerBase>> m_controllers;
    std::shared_ptr<CInstConfigBase> m_configuration;
};
