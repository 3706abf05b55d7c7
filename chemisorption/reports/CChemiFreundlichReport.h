#pragma once
// The Freundlich report of a chemisorption sample (subset 516, kind 1005):
// V = K·P^(1/n) fitted as a straight line through (log10 P, log10 V) of the
// chosen points of the first, repeat and difference isotherm of the sample
// and its overlays.
//
// Record, version 7: per-capacity flag, capacity, results and log plot
// flags, the log plot options, the isotherm plot flag and options, the
// three isotherm selections and the two pressure ranges. Older versions:
// see ReadBody.

#include <array>
#include <functional>
#include <memory>

#include "chemisorption/reports/CChemStatReportType.h"
#include "chemisorption/reports/CPlotOptions.h"
#include "adsorptives/ChemiQuantities.h"
#include "foundation/TDynamicTable.h"
#include "numeric/CLinearFit.h"
#include "foundation/CMMPoint.h"

class CAD;
class CReportGraphData;
class CReportParamTable;
class CRSGraphCurveData;

class CFreundlichCalc {
public:
    using Points = TDynamicTableBase<CMMPoint, 0>;
    static constexpr uint16_t KindCode = 1005;

    // divisor: the capacity K is given per, or a zero capacity.
    CFreundlichCalc(const CAD& cad, int isotherm, double divisor);

    bool IsUsable() const { return m_fit.valid && m_fitPoints.GetCount() >= 2 && m_windowPoints.GetCount() > 0; }
    const Points& GetWindowPoints() const { return m_windowPoints; }
    const Points& GetFitPoints() const { return m_fitPoints; }
    const Points& GetOutsidePoints() const { return m_outsidePoints; }
    const Points& GetLogFitPoints() const { return m_logFitPoints; }
    const Points& GetLogOutsidePoints() const { return m_logOutsidePoints; }
    const Points& GetFittedPoints() const { return m_fittedPoints; }
    const CLinearFit& GetFit() const { return m_fit; }
    double GetExponent() const { return m_exponent; }
    double GetExponentError() const { return m_exponentError; }
    double GetConstant() const { return m_constant; }
    double GetConstantError() const { return m_constantError; }

private:
    Points m_windowPoints, m_fitPoints, m_outsidePoints, m_logFitPoints, m_logOutsidePoints, m_fittedPoints;
    CLinearFit m_fit;
    double m_exponent = 0, m_exponentError = 0, m_constant = 0, m_constantError = 0;
};

class CChemiFreundlichReportType : public TChemiEditableReportType<CChemiFreundlichReportType> {
public:
    static constexpr uint16_t SubsetId = 516;
    static constexpr uint16_t KindCode = 1005;
    static constexpr uint8_t Version = 7;
    static constexpr int Datasets = 26;
    using LogPlot = CPlotOptions<DLogPressureAbs, DLogVolumeAds>;
    using Plot = CPlotOptions<DPressureAbs, DVolumeAds>;

    explicit CChemiFreundlichReportType(CCoordSubset* parent);
    CChemiFreundlichReportType(Hub* hub, const CFileSpec& file, int mode);
    ~CChemiFreundlichReportType() override;

    // Subset and data faces
    uint16_t GetSubsetId() const override { return SubsetId; }
    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return Version; }
    int AddToReport(void* item, void* model, void* exportOptions, int row) override;

    // Report type
    int GetTypeTextId() const override { return 13036; }
    uint16_t GetReportId() const override { return KindCode; }
    void GetName(CStr& out) const override { out = CStr(7211); }
    CReportTypeBase* CreateNew(CCoordSubset* parent) const override { return new CChemiFreundlichReportType(parent); }
    CStr GetReportClassText() const override { return CStr(u"FreundlichReportType"); }
    CStr GetErrorTitle() const override { return CStr(7209); }
    bool IsPointAssignable() const override { return true; }
    int GetReportCount() const override;
    bool UsesOverlays() const override;
    bool InitReport(const CADList& list) override;
    CStr GetSubReportName(int index) const override;
    CReportDataItemBase* GenerateSubReport(int index, CChemStatSample* sample, CReportTypeData& report,
                                           const CADList& list, CReportModel& model,
                                           CReportDataItemBase* previous) override;

    // The calculation of an isotherm (0 first, 1 repeat, 2 difference) of
    // a sample, or none.
    const CFreundlichCalc* GetCalc(int sample, int isotherm) const;
    bool IsUsable(int sample, int isotherm) const;
    bool IsOverlayFailed(int index) const { return index >= 0 && index < Datasets && m_overlayFailed[size_t(index)]; }
    bool HasMessages() const { return m_hasMessages != 0; }

    CReportDataItemBase* GenerateResults(CReportDataItemBase* previous, CReportTypeData& report, CReportModel& model);
    void AddResults(CReportParamTable& table, int isotherm) const;

    // The table of the fit points and their logarithms, chained after
    // previous; answers the table (previous when none was made).
    CReportDataItemBase* AddLogPointTable(int isotherm, CReportDataItemBase* previous, CReportTypeData& report,
                                          CReportModel& model) const;

    // The isotherm plot (isothermMode true) or the log-log plot of the
    // sample and its overlays; answers the graph item.
    CReportDataItemBase* GenerateGraph(CReportDataItemBase* previous, const CADList& list, CReportTypeData& report,
                                       CReportModel& model, bool isothermMode);
    // The curve of an isotherm of a sample (none past the list or for an
    // empty slot): its window points with the fitted curve as a twin, or
    // its logarithmic fit points with the fitted line.
    CRSGraphCurveData* AddFreundlichCurve(CReportGraphData& graph, int isotherm, int colorIndex, int sample,
                                          CReportModel& model, const CStr& title, int32_t xAxis, int32_t yAxis,
                                          bool isothermMode) const;
    // The log-log graph of the interactive editor: curve 3 × sample +
    // isotherm; the refresh refills it after InitReport has run again.
    void BuildInteractiveGraph(CReportModel& model, CReportGraphData& graph, const CADList& list);
    void RefreshInteractiveGraph(CReportGraphData& graph, const CADList& list);

    int16_t m_showResults = 1;
    int16_t m_showLogPlot = 1;
    int16_t m_showIsothermPlot = 0;
    int16_t m_useFirst = 1;
    int16_t m_useRepeat = 0;
    int16_t m_useDifference = 0;
    LogPlot m_logPlot;
    Plot m_isothermPlot;
    int16_t m_perCapacity = 0;
    double m_capacity = 0;

private:
    void SetLogPlotDefaults();

    uint8_t m_hasMessages = 0;
    std::array<uint8_t, Datasets> m_overlayFailed{};
    std::array<std::array<std::unique_ptr<CFreundlichCalc>, Datasets>, 3> m_calcs;
};
