#pragma once
// The manual isotherm report of a chemisorption sample (subset 322, kind
// 111): the isotherm points of the sample and its overlays on up to two
// fixed-scale graphs, each with a closed rectangular outline over the
// points. Under the instrument type "7310Chemi" it plots the first
// isotherm on graph 1 only, its outline 0.5 % of the sample's free space
// high; otherwise the difference isotherm on graphs 1 and 2 with fixed
// outlines.
//
// Record, version 2 (15 bytes): show graph 1, show graph 2, plot all
// datasets (i16 each), reserved f64 (400). Older versions begin with an
// old plot record that is read and dropped.

#include <array>
#include <memory>

#include "chemisorption/reports/CChemStatReportType.h"
#include "adsorptives/ChemiQuantities.h"
#include "foundation/TDynamicTable.h"
#include "foundation/CMMPoint.h"

class CChemiManuIsothermReport : public CChemStatReportType {
public:
    static constexpr uint16_t SubsetId = 322;
    static constexpr uint16_t KindCode = 111;
    static constexpr uint8_t Version = 2;
    static constexpr int32_t ProgramSwitch = 6;
    static constexpr int Datasets = 26;
    static constexpr uint16_t MaxOutlines = 8;
    static constexpr uint32_t Blue = 0x00FF0000;

    struct SManuCurve {
        uint16_t count = 0;
        std::array<CMMPoint, 5> points;
        uint32_t color = 0;
        CStr name;
    };
    struct SManuGraph {
        int32_t titleId = 0;
        CStr subtitle;
        double xMin = 0, xMax = 0;
        double yMin = 0, yMax = 0;
        uint16_t count = 0;
        std::array<SManuCurve, MaxOutlines> outlines;
        // Adds a closed outline through up to five points (an x of DBL_MAX
        // ends it early); false when the graph already holds eight.
        bool AddCurve(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3,
                      double x4, double y4);
    };

    explicit CChemiManuIsothermReport(CCoordSubset* parent);
    CChemiManuIsothermReport(Hub* hub, const CFileSpec& file, int mode);
    ~CChemiManuIsothermReport() override;

    uint16_t GetSubsetId() const override { return SubsetId; }
    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return 15; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return Version; }
    uint16_t Edit(void* container) override;

    int GetTypeTextId() const override { return 13038; }
    uint16_t GetReportId() const override { return KindCode; }
    void GetName(CStr& out) const override { out = CStr(6481); }
    CReportTypeBase* CreateNew(CCoordSubset* parent) const override { return new CChemiManuIsothermReport(parent); }
    CStr GetReportClassText() const override { return CStr(u"ManuIsotherm"); }
    CStr GetErrorTitle() const override { return CStr(6495); }
    int GetReportCount() const override;
    bool UsesOverlays() const override { return true; }
    bool InitReport(const CADList& list) override;
    CStr GetSubReportName(int index) const override;
    CReportDataItemBase* GenerateSubReport(int index, CChemStatSample* sample, CReportTypeData& report,
                                           const CADList& list, CReportModel& model,
                                           CReportDataItemBase* previous) override;

    void SetupGraphs(const DManualFreespace& freeSpace);
    const SManuGraph& GetGraph(int n) const { return n == 2 ? m_graph2 : m_graph1; }
    SManuGraph& GetGraph(int n) { return n == 2 ? m_graph2 : m_graph1; }
    bool HasErrorReport() const { return m_error != 0; }
    bool DatasetFailed(int i) const { return i >= 0 && i < Datasets && m_failed[size_t(i)] != 0; }
    const TDynamicTableBase<CMMPoint, 0>* GetPoints(int i) const
    {
        return i >= 0 && i < Datasets ? m_points[size_t(i)].get() : nullptr;
    }
    // The instrument type is "7310Chemi" (the file types' type 0).
    static bool IsChemi7310();

    // Where Edit opens the options editor; until set Edit answers 0.
    using EditorOpener = std::function<int(CChemiManuIsothermReport& report, void* parent)>;
    static void SetEditorOpener(EditorOpener opener) { EditorRef() = std::move(opener); }

    int16_t m_showGraph1 = 1;
    int16_t m_showGraph2 = 1;
    int16_t m_plotAllDatasets = 1;
    double m_reserved = 400.0;

private:
    static EditorOpener& EditorRef();
    // Graph 1 alone under "7310Chemi", else graphs 1 and 2.
    int OfferedGraphs() const { return IsChemi7310() ? 1 : 2; }
    int16_t ShowFlag(int graph) const { return graph == 1 ? m_showGraph1 : m_showGraph2; }

    SManuGraph m_graph1;
    SManuGraph m_graph2;
    int16_t m_error = 0;
    std::array<int16_t, Datasets> m_failed{};
    std::array<std::unique_ptr<TDynamicTableBase<CMMPoint, 0>>, Datasets> m_points;
};
