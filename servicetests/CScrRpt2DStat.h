#pragma once
// The two-variable statistics item of a data report: an X quantity (run
// time, time since the first row, or a channel) against a Y channel, with a
// straight-line fit, correlation, spreads, extremes, a 10-90 % band fit and
// deviations; each statistic with optional failure and warning limits. The
// selection is read through C2DCommonDataInterface, which the summary
// variables also give, so the accumulation serves both.

#include <cfloat>
#include <cstdint>

#include "foundation/CDataContainer.h"
#include "foundation/CRunningStats.h"
#include "foundation/CStr.h"
#include "servicetests/CScrLineFit.h"
#include "scripts/CScrRptItem.h"
#include "scripts/ScrStatCommon.h"

class CReportParamTable;

// The X/Y selection.
class CScr2DComboBoxData : public CDataContainer {
public:
    CScr2DComboBoxData() { SetDefaults(); }
    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return 29; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    uint16_t m_xSource = 1; // 0 run time, 1 time since the first row, 2 or more a channel
    uint16_t m_xChannel = 0;
    uint16_t m_yChannel = 0;
    uint16_t m_restrictX = 0;
    double m_xLow = 0.0;
    double m_xHigh = 1.0;
    uint16_t m_xUnitChoice = 0;
    uint16_t m_yUnitChoice = 0;
};

class C2DCommonDataInterface {
public:
    virtual ~C2DCommonDataInterface() = default;
    virtual double GetXRangeHigh() const = 0;
    virtual double GetXRangeLow() const = 0;
    virtual uint16_t GetXSource() const = 0;
    virtual const uint16_t* GetXChannelId() const = 0;
    virtual const uint16_t* GetYChannelId() const = 0;
    virtual uint16_t IsXRangeRestricted() const = 0;
};

// The statistics' sentinel: the band had fewer than two points.
constexpr double ScrBandSentinel = DBL_MIN;

// The band pass's results.
struct SScrBandRecord {
    double largestRelativeDeviation = 0;
    double yRange = 0;
    double yLow = 0;
    double yHigh = 0;
    double largestAbsoluteDifference = 0;
};

// One pass over the rows: the points (x, y) that the selection admits go
// into the fit and the x and y statistics. Nothing without rows or when a
// channel's column is not in the rows.
void AccumulatePairs(const CScrRecordingSet* definition, CScrRowSource& rows, CScrLineFit& fit, CRunningStats& xs,
                     CRunningStats& ys, const C2DCommonDataInterface& selection);
// The second pass: the band fit and the two largest deviations (the caller
// sets the band's limits and starts both maxima at 0).
void AccumulateBand(const CScrRecordingSet* definition, CScrRowSource& rows, const CScrLineFit& fit,
                    CScrLineFit& bandFit, SScrBandRecord& band, const C2DCommonDataInterface& selection);
double ComputeTwoVarStatistic(int index, const CScrLineFit& fit, const CScrLineFit& bandFit, const CRunningStats& xs,
                              const CRunningStats& ys, const SScrBandRecord& band, bool& computed, bool& needsFit);
// The X and Y factors of the selection's unit choices (1 for a time X).
double TwoVarXFactor(uint32_t family, const CScr2DComboBoxData& pair);
double TwoVarYFactor(uint32_t family, const CScr2DComboBoxData& pair);
double ScaleTwoVarValue(uint32_t family, int index, double value, const CScr2DComboBoxData& pair);
// A statistic in the units of the unit choices (as ScaleTwoVarValue gives
// it) converted into the units X and Y are shown in (Options > Units).
double ShowTwoVarValue(uint32_t family, int index, double scaled, const CScr2DComboBoxData& pair);

class CScrRpt2DStat : public CScrRptItem, public C2DCommonDataInterface, public CScrShowIfBase {
public:
    static constexpr int StatCount = 15;
    static constexpr uint8_t CurrentVersion = 10;

    explicit CScrRpt2DStat(uint32_t family);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }

    double GetXRangeHigh() const override { return m_pair.m_xHigh; }
    double GetXRangeLow() const override { return m_pair.m_xLow; }
    uint16_t GetXSource() const override { return m_pair.m_xSource; }
    const uint16_t* GetXChannelId() const override { return &m_pair.m_xChannel; }
    const uint16_t* GetYChannelId() const override { return &m_pair.m_yChannel; }
    uint16_t IsXRangeRestricted() const override { return m_pair.m_restrictX; }

    CStr GetName() const override { return m_name; }
    uint16_t GetItemKind() const override { return Stat2D; }
    CReportDataItemBase* Generate(CReportTypeData* parent, CReportModel& model, CReportDataItemBase* previous,
                                  const CScrRecordingSet* definition, CScrRowSource& recording,
                                  std::shared_ptr<CSampleLog> log, const CStr& reportTitle) override;
    bool IsShown(const CScrCollectedData* data) const override { return IsScriptItemShown(*this, data); }
    plat::Window* CreateView(plat::Window* parent, plat::Window* frame, const plat::Rect& rect,
                             const CScrRecordingSet* definition, CScrCollTableData* recording,
                             std::shared_ptr<CSampleLog> log) override;
    void EvaluateOutcome(NamedFlagSet& out, const CScrRecordingSet* definition,
                         CScrRowSource& recording) const override;
    bool Edit(plat::Window* parent, const CScrRecordingSet* definition) override;
    CReportDataItemBase* AddSettingsToReport(CReportTypeData* parent, CReportModel& model,
                                             CReportDataItemBase* previous) override;

    void GenerateTwoVarRows(CReportParamTable& table, const CScrRecordingSet* definition,
                            CScrRowSource& recording) const;
    CStr FormatTwoVarValue(double value, int index) const;
    CStr TwoVarUnitLabel(int index) const;
    SScrLimitResult EvaluateTwoVarLimits(int index, double value) const;
    bool IsTimeX() const { return m_pair.m_xSource < 2; }
    // Whether the selected channels are in the recording definition.
    bool ChannelsRecorded(const CScrRecordingSet* definition) const;
    uint32_t GetFamily() const { return m_family; }
    void TrimDecimals();
    // The statistics that have decimals, labels and limits in the editor.
    static bool HasDetails(int index);

    uint32_t m_family;
    CStr m_name;
    CScr2DComboBoxData m_pair;
    uint16_t m_enabled[StatCount] = {};
    SScrStatLimits m_limits[StatCount];
    CStr m_decimals[StatCount];
    CStr m_labels[StatCount];
};
