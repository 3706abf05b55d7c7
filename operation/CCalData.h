#pragma once
// The calibration data of one analyzer unit: a mirror of the unit's
// calibration block, the reference volume of the volume calibration and
// the dates of ten calibration kinds, kept as subset 1081 of the unit's
// calibration file. The block is pushed to the unit once, with the first
// status; afterwards the unit is the source of truth and every new
// calibration revision it reports brings the block back into the file.
// Files of older program versions are read through their older subsets
// (CCalDataSS1, CCalDataSS2).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "files/CCoordSubset.h"
#include "files/CSubsetFile.h"
#include "foundation/CTimeStamp.h"
#include "instrument/CInstConfigBase.h"
#include "operation/CCalChannel.h"
#include "operation/CCalDataSS.h"
#include "instrument/channels/CCommManualFE.h"
#include "instrument/channels/CStatusSnk.h"
#include "instrument/channels/CStatusSrc.h"
#include "operation/SCalBlock.h"

class CCalDataMenuHndlr;
class CInstConfig7310;
class CInstLog;
class CMMFormDialog;

// Holds the container's own file-error messages back while the calibration
// file is opened at construction: a damaged file is told once, as the
// calibration file it is.
struct CCalDataQuietOpen {
    std::optional<CQuietFileErrors> quietOpen{std::in_place};
};

class CCalData : private CCalDataQuietOpen,
                 public CCoordSubset,
                 public CCommManualFENotify,
                 public CStatusSnk,
                 public CInstConfigData {
public:
    static constexpr uint16_t SubsetId = 1081;
    static constexpr uint32_t kStreamSize = 343;
    static constexpr double kDefaultReferenceVolume = 25.0;
    static constexpr int kShortNameChars = 54;

    enum ECalDate {
        CalDateVolume = 0,
        CalDateManifoldTemp,
        CalDatePressureZero,
        CalDatePressureScale,
        CalDateVacuumGauge,
        CalDateSampleTemp,
        CalDatePoZero,
        CalDatePoScale,
        CalDateFurnaceResistance,
        CalDateFurnaceVoltage,
        CalDateCount
    };

    // The option flags of the unit configuration that the calibration reads.
    enum EOption { Option10Range = 0, Option1Range = 1, Option01Range = 2, OptionFurnace = 4, OptionPo = 6 };

    // channel: where the block and the calibration messages go; none means
    // the unit's front end.
    CCalData(std::shared_ptr<CInstConfig7310> config, std::weak_ptr<CCommManualFE> manualFE, CStatusSrc* status,
             std::shared_ptr<CInstLog> instLog, bool importNewer, Hub* hub = nullptr,
             std::unique_ptr<CCalChannel> channel = nullptr);
    ~CCalData() override;

    // A demo unit always counts as calibrated; another one when every date
    // its configuration needs is set.
    bool IsCalibrated() const;
    // The unit set's Load and Save calibration commands; both report to the
    // user and answer whether they succeeded.
    // keptIn: where the calibration loaded over was kept, told with the load.
    bool ImportFromFile(const CFileSpec& file, const CFileSpec& keptIn = CFileSpec());
    bool ExportToFile(const CFileSpec& file);
    void StoreVolumeCalibration(double referenceVolume, double sysVolume1, double sysVolume2);
    void SetDateNow(ECalDate which);
    void ClearDate(ECalDate which);
    void SendToUnit();
    // Writes the object to its own calibration file.
    bool SaveOwnFile();

    double GetSystemVolume1() const { return m_block.GetF32(SCalBlock::SysVolume1); }
    double GetSystemVolume2() const { return m_block.GetF32(SCalBlock::SysVolume2); }
    double GetReferenceVolume() const { return m_referenceVolume; }
    SCalBlock& Block() { return m_block; }
    const SCalBlock& Block() const { return m_block; }
    CTimeStamp& Date(ECalDate which) { return m_dates[which]; }
    const CTimeStamp& Date(ECalDate which) const { return m_dates[which]; }
    const std::shared_ptr<CInstConfig7310>& GetConfig7310() const { return m_config; }
    const std::shared_ptr<CInstLog>& GetInstLog() const { return m_instLog; }
    CCalChannel* GetChannel() const { return m_channel.get(); }
    CCalDataMenuHndlr* GetMenuHandler() const { return m_menuHandler; }
    bool IsBlockSent() const { return m_blockSent; }
    bool WasServiceCopyTaken() const { return m_copyTaken; }
    bool HasOption(EOption option) const;
    // The unit's label in messages.
    CStr GetUnitLabel() const;

    // The date older calibration files give the two furnace calibrations:
    // one second after the epoch, in local time.
    static const CTimeStamp& DefaultCalibrationDate();

    // Status kind 11: the first delivery pushes the block, a later revision
    // other than the stored one asks the unit for its block.
    void OnCalRevision(uint16_t revision) override;
    // Reply 101: the unit's block; stored in the file and logged.
    void OnCalBlock(const uint8_t* block) override;

    // The calibration page of the unit configuration dialog.
    void AddToConfigDialog(CMMFormDialog* dialog) override { AddConfigPage(dialog); }
    void AddConfigPage(CMMFormDialog* dialog);

    bool ReadFrom(const CFileSpec& fileSpec, int mode) override;
    // The older subsets and the copies of an import or export share the
    // unit's calibration file while this object holds it.
    int HandleRequest(const HubKey& key, CBaseRequest* request) override;
    uint16_t GetSubsetId() const override { return SubsetId; }
    void SetDefaults() override;
    uint8_t GetVersion() const override { return 3; }
    uint32_t GetStreamSize() const override { return kStreamSize; }
    // Versions 0 to 3 are read (0 as 1); a higher one fails with the defaults.
    bool Read(std::istream& in) override;
    void SetStoredVersion(uint8_t v) { m_version = v; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

private:
    // A calibration file left in a format of no version of this subset is
    // put aside (and logged), so that the unit's file is made anew.
    static CFileSpec SetAsideForeignFile(const std::shared_ptr<CInstConfig7310>& config);
    void ReportWriteFailure(const CFileSpec& file) const;

    bool m_blockSent = false;
    SCalBlock m_block;
    double m_referenceVolume = kDefaultReferenceVolume;
    std::array<CTimeStamp, CalDateCount> m_dates;
    std::shared_ptr<CInstConfig7310> m_config;
    std::weak_ptr<CCommManualFE> m_manualFE;
    std::shared_ptr<CInstLog> m_instLog;
    std::unique_ptr<CCalChannel> m_channel;
    CCalDataMenuHndlr* m_menuHandler = nullptr;
    bool m_copyTaken = false;
};
