#pragma once
// The isotherm report of a chemisorption sample (subset 508, kind 1000):
// the measured first and repeat isotherm as a table of pressure, quantity
// adsorbed and elapsed time, and as a graph of the sample alone or of the
// sample and its overlays. It also draws the graphs of the interactive
// chemisorption editors.
//
// Record, version 2 (54 bytes): the plot options record, x-axis mode i16,
// table, graph, show first, show repeat (i16 each). Versions 0 and 1 hold
// an old plot record in place of the plot options.

#include <array>
#include <memory>

#include "chemisorption/reports/CChemStatReportType.h"
#include "chemisorption/reports/CPlotOptions.h"
#include "adsorptives/ChemiQuantities.h"
#include "foundation/TDynamicTable.h"
#include "foundation/CMMPoint.h"

class CAD;
class CADList;
class CRSGraphCurveData;
class CReportGraphData;
class CReportTextData;

// The title line above a sub-report: bold, centred, one line at
// (75, 0, 775, 25), linked after the previous item or without links.
CReportTextData* AddReportTitleItem(CReportTypeData& report, const CStr& text, CReportDataItemBase* previous,
                                    int32_t linkKind);

class CChemiIsothermReport : public TChemiEditableReportType<CChemiIsothermReport> {
public:
    static constexpr uint16_t SubsetId = 508;
    static constexpr uint16_t KindCode = 1000;
    static constexpr uint8_t Version = 2;
    static constexpr int Datasets = 26;

    using Plot = CPlotOptions<DPressureAbs, DVolumeAds>;

    struct PointCache {
        bool hasFirstPoints = false;
        TDynamicTableBase<CMMPoint, 0> first;
        TDynamicTableBase<CMMPoint, 0> repeat;
    };

    explicit CChemiIsothermReport(CCoordSubset* parent);
    CChemiIsothermReport(Hub* hub, const CFileSpec& file, int mode);
    ~CChemiIsothermReport() override;

    // Subset and data faces
    uint16_t GetSubsetId() const override { return SubsetId; }
    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return m_plot.GetStreamSize() + 11; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return Version; }
    int AddToReport(void* item, void* model, void* exportOptions, int row) override;

    // Report type
    int GetTypeTextId() const override { return 13031; }
    uint16_t GetReportId() const override { return KindCode; }
    void GetName(CStr& out) const override { out = CStr(13196); }
    CReportTypeBase* CreateNew(CCoordSubset* parent) const override { return new CChemiIsothermReport(parent); }
    CStr GetReportClassText() const override;
    CStr GetErrorTitle() const override;
    int IsReportKind() const override { return 1; }
    int GetReportCount() const override;
    int IsSpecialReport() const override { return 1; }
    bool UsesOverlays() const override { return m_plot.m_showOverlays != 0 && m_graph != 0; }
    bool InitReport(const CADList& list) override;
    CStr GetSubReportName(int index) const override;
    CReportDataItemBase* GenerateSubReport(int index, CChemStatSample* sample, CReportTypeData& report,
                                           const CADList& list, CReportModel& model,
                                           CReportDataItemBase* previous) override;

    // The graphs of the interactive editors.
    void RefreshCurves(CReportGraphData& graph, const CADList& list);
    void BuildTestingGraph(CReportModel& model, CReportGraphData& graph, const CADList& list, bool showOverlays);
    int BuildEditorGraph(CReportModel& model, CReportGraphData& graph, const CADList& list, bool xLinear);
    void FillCurve(CRSGraphCurveData& curve, const CAD& cad, int which);

    CReportDataItemBase* AddTableSubReport(CReportTypeData& report, const CADList& list, CReportModel& model,
                                           CReportDataItemBase* previous);
    CReportDataItemBase* AddGraphSubReport(CReportTypeData& report, const CADList& list, CReportModel& model,
                                           CReportDataItemBase* previous);
    const PointCache* GetPointCache(int i) const { return i >= 0 && i < Datasets ? m_caches[size_t(i)].get() : nullptr; }
    bool HasMessages() const { return m_messages != 0; }

    Plot m_plot;
    int16_t m_xMode = 1;
    int16_t m_table = 1;
    int16_t m_graph = 1;
    int16_t m_showFirst = 1;
    int16_t m_showRepeat = 1;

private:
    void ClearPointCaches();
    bool BuildPointCache(int i, const CAD& cad);
    CReportDataItemBase* AddIsothermTable(CReportTypeData& report, const CADList& list, CReportModel& model,
                                          CReportDataItemBase* previous);
    CRSGraphCurveData* AddFirstCurve(CReportGraphData& graph, CReportModel& model, int i);
    CRSGraphCurveData* AddRepeatCurve(CReportGraphData& graph, CReportModel& model, int i, CRSGraphCurveData* first);

    int16_t m_messages = 0;
    std::array<std::unique_ptr<PointCache>, Datasets> m_caches;
};
