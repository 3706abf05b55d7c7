#pragma once
// The one-variable statistics item of a data report: up to seven statistics
// of one recorded channel (mean, standard deviation, relative standard
// deviation, minimum, maximum, duration, largest range in a window), each
// with optional failure and warning limits. The variable selection, the
// accumulation and the statistics also serve the summary variables.

#include <cstdint>

#include "foundation/CDataContainer.h"
#include "foundation/CRunningStats.h"
#include "foundation/CStr.h"
#include "scripts/CScrRptItem.h"
#include "scripts/ScrStatCommon.h"

class CReportParamTable;

// The variable: channel, window of the range statistic, unit choice.
class CScr1DComboBoxData : public CDataContainer {
public:
    CScr1DComboBoxData() { SetDefaults(); }
    void SetDefaults() override
    {
        m_channel = 0;
        m_windowMinutes = 60;
        m_unitChoice = 0;
    }
    uint32_t GetStreamSize() const override { return 7; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    uint16_t m_channel = 0;
    uint16_t m_windowMinutes = 60;
    uint16_t m_unitChoice = 0;
};

// The accumulation over the rows of a recording: the running statistics of
// the column and the largest range of statistic 6. Nothing without rows or
// for a column the rows do not hold.
void AccumulateChannel(CRunningStats& stats, uint16_t column, CScrRowSource& rows, double& largestRange,
                       uint16_t windowMinutes);
// Statistic index over the accumulation (index 5 reads the first and last
// rows); an index above 6 gives 0 and computed false.
double ComputeOneVarStatistic(int index, const CRunningStats& stats, CScrRowSource& rows, double largestRange,
                              bool& computed);
// The value in the unit of the variable's unit choice.
double ScaleChannelValue(uint32_t family, double value, const CScr1DComboBoxData& variable);
// Statistic index in the unit the report item shows it in: the channel's
// unit choice, except for the relative deviation (no unit) and the
// duration (minutes).
double ScaleOneVarStatistic(uint32_t family, int index, double value, const CScr1DComboBoxData& variable);
// A statistic in the unit of the variable's unit choice (as
// ScaleOneVarStatistic gives it) converted into the unit it is shown in
// (Options > Units); the relative deviation and the duration as they are.
double ShowOneVarStatistic(uint32_t family, int index, double scaled, const CScr1DComboBoxData& variable);

class CScrRpt1DStat : public CScrRptItem, public CScrShowIfBase {
public:
    static constexpr int StatCount = 7;
    static constexpr uint8_t CurrentVersion = 8;

    explicit CScrRpt1DStat(uint32_t family);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }

    CStr GetName() const override { return m_name; }
    uint16_t GetItemKind() const override { return Stat1D; }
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

    // The table rows of the statistics over a recording.
    void GenerateRows(CReportParamTable& table, const CScrRecordingSet* definition, CScrRowSource& recording) const;
    // A statistic (or a limit) in the unit of the unit choice, written in
    // the unit it is shown in.
    CStr FormatStatValue(double value, int index) const;
    CStr StatLabel(int index) const;
    // The statistic's label without the custom label.
    CStr DefaultStatLabel(int index) const;
    CStr StatUnitLabel(int index) const;
    CStr ResultUnitLabel(int index) const;
    SScrLimitResult EvaluateStatLimits(int index, double value) const;
    uint32_t GetFamily() const { return m_family; }
    // Trims the decimals texts (the editor's OK).
    void TrimDecimals();

    uint32_t m_family;
    CStr m_name;
    uint16_t m_enabled[StatCount] = {};
    SScrStatLimits m_limits[StatCount];
    CStr m_decimals[StatCount];
    CStr m_labels[StatCount];
    CScr1DComboBoxData m_variable;
};
