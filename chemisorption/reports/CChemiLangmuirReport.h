#pragma once
// The Langmuir report of a chemisorption sample (subset 515, kind 1004):
// P/V against P (dissociative: sqrt P / V against sqrt P) fitted as a
// straight line over the chosen points of the first, repeat and difference
// isotherm of the sample and its overlays; the monolayer uptake Vm = 1 /
// slope, the constant b = 1 / (intercept x Vm) (dissociative: its square)
// and the metallic surface area of the sample's active metals.
//
// Record, version 9: tabular, Langmuir plot, isotherm plot, use first,
// repeat and difference, dissociative (i16 each), the Langmuir, isotherm
// and dissociative plot options, the two pressure ranges. Older versions:
// see ReadBody.

#include <functional>

#include "chemisorption/reports/CChemiFitReportType.h"
#include "chemisorption/reports/CPlotOptions.h"
#include "adsorptives/ChemiQuantities.h"

class CReportParamTable;

class CLangmuirFit : public CChemiFitRecord {
public:
    static constexpr uint16_t KindCode = 1004;
    static constexpr double Avogadro = 6.02214129e23;
    static constexpr double MolarVolume = 22414;  // cm3 STP per mol

    CLangmuirFit(const CAD& cad, int isotherm, bool dissociative);

    const TDynamicTableBase<double, 0>& GetFittedQuantities() const { return m_fitted; }
    // False when the monolayer is zero or less: the areas are not computable.
    bool HasAreas() const { return m_vm > 0; }
    double GetAreaPerSample() const { return m_areaSample; }
    double GetAreaPerSampleError() const { return m_areaSampleError; }
    double GetAreaPerMetal() const { return m_areaMetal; }
    double GetAreaPerMetalError() const { return m_areaMetalError; }
    double GetConstant() const { return m_b; }
    double GetMonolayer() const { return m_vm; }

    // (x, y) of a point: x = P or sqrt P, y = x / V. Points with V <= 0
    // have no transform (answers false).
    static bool Transform(const CMMPoint& point, bool dissociative, CMMPoint& out);

private:
    void ComputeAreas(const CAD& cad);

    TDynamicTableBase<double, 0> m_fitted;
    double m_areaSample, m_areaSampleError, m_areaMetal, m_areaMetalError;
    double m_b = 0;
    double m_vm;
};

class CChemiLangmuirReportType : public TChemiEditableReportType<CChemiLangmuirReportType, CChemiFitReportType> {
public:
    static constexpr uint16_t SubsetId = 515;
    static constexpr uint16_t KindCode = CLangmuirFit::KindCode;
    static constexpr uint8_t Version = 9;
    using LangmuirPlot = CPlotOptions<DPressureAbs, DLangmuirTransform>;
    using DissociativePlot = CPlotOptions<DSqrtPressureAbs, DDissociativeLangmuirTransform>;
    using Plot = CPlotOptions<DPressureAbs, DVolumeAds>;

    explicit CChemiLangmuirReportType(CCoordSubset* parent);
    CChemiLangmuirReportType(Hub* hub, const CFileSpec& file, int mode);
    ~CChemiLangmuirReportType() override;

    // Subset and data faces
    uint16_t GetSubsetId() const override { return SubsetId; }
    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return Version; }
    int AddToReport(void* item, void* model, void* exportOptions, int row) override;

    // Report type
    int GetTypeTextId() const override { return 13035; }
    int GetOptionsTemplateId() const override { return GetTypeTextId(); }
    uint16_t GetReportId() const override { return KindCode; }
    void GetName(CStr& out) const override { out = CStr(5131); }
    CReportTypeBase* CreateNew(CCoordSubset* parent) const override { return new CChemiLangmuirReportType(parent); }
    CStr GetReportClassText() const override { return CStr(u"LangmuirReportType"); }
    CStr GetErrorTitle() const override { return CStr(5100); }
    bool UsesOverlays() const override;
    CStr GetSubReportName(int index) const override;
    CReportDataItemBase* GenerateSubReport(int index, CChemStatSample* sample, CReportTypeData& report,
                                           const CADList& list, CReportModel& model,
                                           CReportDataItemBase* previous) override;

    const CLangmuirFit* GetFit(int dataset, int isotherm) const
    {
        return static_cast<const CLangmuirFit*>(GetFitRecord(dataset, isotherm));
    }

    // The summary rows of an isotherm kind of the sample (the interactive
    // editor's results too).
    void AddFitSummary(CReportParamTable& table, int isotherm) const;
    CReportDataItemBase* AddTabularReport(CReportTypeData& report, CReportModel& model,
                                          CReportDataItemBase* previous);

    int16_t m_dissociative = 0;
    LangmuirPlot m_langmuirPlot;
    DissociativePlot m_dissociativePlot;
    Plot m_isothermPlotOptions;

protected:
    std::unique_ptr<CChemiFitRecord> MakeFit(const CAD& cad, int isotherm) const override;
    void AddSampleMessages(const CAD& sample) override;
    CStr GraphTitle(bool isothermMode) const override;
    void TitleAxes(CRSGraphAxisData& x, CRSGraphAxisData& y, bool isothermMode) const override;
    void SetAxisRanges(CRSGraphAxisData& x, CRSGraphAxisData& y, bool isothermMode) const override;
    CMMPoint ShowTransformed(const CMMPoint& point) const override;
    void GetFittedIsotherm(const CChemiFitRecord& fit, CChemiFitRecord::Points& out) const override;
    void GetShownLine(const CChemiFitRecord& fit, double& slope, double& intercept) const override;
    int FittedCurveTitle() const override { return 5137; }

private:
    CStr TableTitle(int isotherm) const;
};
