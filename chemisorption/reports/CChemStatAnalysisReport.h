#pragma once
// The difference report (subset 509, kind 1001) and the extrapolation report
// (subset 518, kind 1007) of a chemisorption sample: one class that fits
// straight lines to the chosen points of the first, repeat and difference
// isotherm, extrapolates them to zero pressure and reports the uptakes,
// the metal dispersion, the metallic areas and the crystallite sizes.
//
// Record, version 6: the plot options record, ten option words (u16),
// the crystallite geometry factor (f64), the pressure window and the fit
// range. Older versions: see ReadBody.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "chemisorption/reports/CChemStatReportType.h"
#include "chemisorption/reports/CPlotOptions.h"
#include "adsorptives/ChemiQuantities.h"
#include "numeric/CChemUptakeResults.h"

class CAD;
class CADList;
class CReportGraphData;
class CReportParamTable;
class CRSGraphAxisData;
class CRSGraphCurveData;
class MetalTable;

// The extrapolation calculation and its input.
using CSinfeltCalc = CChemUptakeResults;
using CSinfeltInput = CChemUptakeResults::Input;

class CChemStatAnalysisReportType : public TChemiEditableReportType<CChemStatAnalysisReportType> {
public:
    static constexpr uint8_t Version = 6;
    static constexpr int Datasets = 26;
    using Plot = CPlotOptions<DPressureAbs, DVolumeAds>;

    explicit CChemStatAnalysisReportType(CCoordSubset* parent);
    CChemStatAnalysisReportType(Hub* hub, const CFileSpec& file, uint16_t subsetId, int mode = 3);
    ~CChemStatAnalysisReportType() override;

    // The extrapolation report answers true.
    virtual bool IsSinfelt() const = 0;
    virtual int GetSubReportBaseName() const = 0;

    // Data face
    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return Version; }
    int AddToReport(void* item, void* model, void* exportOptions, int row) override;

    // Report type
    bool IsPointAssignable() const override { return true; }
    int GetReportCount() const override;
    bool UsesOverlays() const override { return m_plot.m_showOverlays != 0 && m_showGraph != 0; }
    bool InitReport(const CADList& list) override;
    CStr GetSubReportName(int index) const override;
    CReportDataItemBase* GenerateSubReport(int index, CChemStatSample* sample, CReportTypeData& report,
                                           const CADList& list, CReportModel& model,
                                           CReportDataItemBase* previous) override;
    void WriteOptionsXml(pugi::xml_node parent, int context) override;

    // The calculation of a sample of the last InitReport, or a shared
    // default one (nothing valid) past the list.
    const CSinfeltCalc& GetCalc(size_t index) const;
    size_t GetCalcCount() const { return m_calcs.size(); }
    bool IsOverlayFailed(int index) const { return index >= 0 && index < Datasets && m_overlayFailed[size_t(index)]; }
    bool HasMessages() const { return m_hasMessages != 0; }

    // The calculation input of a sample for this type (always true).
    bool BuildCalcInput(CSinfeltInput& input, const CAD& cad) const;
    static bool HasActiveMetals(const MetalTable& table);

    // The results sub-report and its parts.
    CReportDataItemBase* GenerateResults(const CADList& list, CReportDataItemBase* previous, CReportTypeData& report,
                                         CReportModel& model);
    void AddIsothermResults(CReportParamTable& table, int kind) const;
    void AddCrystalliteRows(CReportParamTable& table, double size) const;
    static void AddFitRows(CReportParamTable& table, const CLinRegSums& sums);

    // The data table: the sample's points with the fit points marked, and
    // the note below it; answers the last item.
    CReportDataItemBase* GenerateDataTable(const CADList& list, CReportDataItemBase* previous,
                                           CReportTypeData& report, CReportModel& model);

    // A data table made elsewhere in place of GenerateDataTable.
    using SubReportBuilder = std::function<CReportDataItemBase*(CChemStatAnalysisReportType& type,
                                                                CReportTypeData& report, const CADList& list,
                                                                CReportModel& model, CReportDataItemBase* previous)>;
    static void SetDataTableBuilder(SubReportBuilder builder) { DataTableRef() = std::move(builder); }

    // The graph: the fit points, the fitted lines and the other points of
    // the sample, or the isotherms of the sample and its overlays; answers
    // the graph item (the previous item when there is nothing to plot).
    CReportDataItemBase* GenerateGraph(CReportDataItemBase* previous, const CADList& list, CReportTypeData& report,
                                       CReportModel& model);
    // A curve of the points (display units, points at a shown pressure of
    // exactly 0 left out), the twin of parent when there is one; none for
    // an empty set.
    CRSGraphCurveData* AddPointsCurve(CReportModel& model, CRSGraphCurveData* parent, CReportGraphData& graph,
                                      const CSinfeltCalc::PointList& points, const CStr& title) const;
    // The fitted line of the sums in display units; none below two points.
    static void AddFitLine(const CLinRegSums& sums, CReportGraphData& graph, int colorIndex);
    static void AddAxisTitles(CRSGraphAxisData* x, CRSGraphAxisData* y, bool freeSpaceState);
    // The graph of the interactive editor and its refresh after the fit
    // range moved (InitReport has run again): curve i × 2 + k of the
    // extrapolation report, i × 3 + k of the difference report.
    void BuildInteractiveGraph(CReportModel& model, CReportGraphData& graph, const CADList& list);
    void RefreshInteractiveGraph(CReportGraphData& graph, const CADList& list);

    Plot m_plot;
    int16_t m_reservedOption = 1;
    int16_t m_showResults = 1;
    int16_t m_showDataTable = 1;
    int16_t m_showGraph = 1;
    int16_t m_showDifferenceResults = 1;
    int16_t m_showFirstResults = 1;
    int16_t m_plotFirst = 1;
    int16_t m_plotRepeat = 1;
    int16_t m_plotDifference = 1;
    int16_t m_showRepeatResults = 1;
    double m_geometryFactor = 1.0;

protected:
    // The display texts of the two types.
    virtual int GetDisplayTextId() const = 0;
    virtual int GetPlotCaptionId() const = 0;

private:
    static SubReportBuilder& DataTableRef();

    std::array<int16_t, Datasets> m_overlayFailed{};
    int16_t m_hasMessages = 0;
    std::vector<std::shared_ptr<CSinfeltCalc>> m_calcs;
};

class CChemStatDifferenceReportType : public CChemStatAnalysisReportType {
public:
    static constexpr uint16_t SubsetId = 509;
    static constexpr uint16_t KindCode = 1001;

    explicit CChemStatDifferenceReportType(CCoordSubset* parent);
    CChemStatDifferenceReportType(Hub* hub, const CFileSpec& file, int mode);

    uint16_t GetSubsetId() const override { return SubsetId; }
    int GetTypeTextId() const override { return 13032; }
    uint16_t GetReportId() const override { return KindCode; }
    void GetName(CStr& out) const override { out = CStr(13232); }
    CReportTypeBase* CreateNew(CCoordSubset* parent) const override
    {
        return new CChemStatDifferenceReportType(parent);
    }
    CStr GetReportClassText() const override { return CStr(13233); }
    CStr GetErrorTitle() const override { return CStr(13234); }
    bool IsSinfelt() const override { return false; }
    int GetSubReportBaseName() const override { return 13405; }

protected:
    int GetDisplayTextId() const override { return 13234; }
    int GetPlotCaptionId() const override { return 13225; }
};

class CChemStatSinfeltReportType : public CChemStatAnalysisReportType {
public:
    static constexpr uint16_t SubsetId = 518;
    static constexpr uint16_t KindCode = 1007;

    explicit CChemStatSinfeltReportType(CCoordSubset* parent);
    CChemStatSinfeltReportType(Hub* hub, const CFileSpec& file, int mode);

    uint16_t GetSubsetId() const override { return SubsetId; }
    int GetTypeTextId() const override { return 13070; }
    uint16_t GetReportId() const override { return KindCode; }
    void GetName(CStr& out) const override { out = CStr(13344); }
    CReportTypeBase* CreateNew(CCoordSubset* parent) const override { return new CChemStatSinfeltReportType(parent); }
    CStr GetReportClassText() const override { return CStr(13341); }
    CStr GetErrorTitle() const override { return CStr(13342); }
    bool IsSinfelt() const override { return true; }
    int GetSubReportBaseName() const override { return 13406; }

protected:
    int GetDisplayTextId() const override { return 13342; }
    int GetPlotCaptionId() const override { return 13226; }
};
