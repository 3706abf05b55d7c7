#pragma once
// The Temkin report of a chemisorption sample (subset 517, kind 1006):
// V = (RT / (alpha dH)) Vm ln(A0 P) fitted as a straight line of the
// quantity adsorbed against ln P over the chosen points of the first,
// repeat and difference isotherm of the sample and its overlays; the Temkin
// constant (per entered monolayer capacity and heat of adsorption when
// given), the binding constant A0 and the correlation coefficient.
//
// Record, version 7: use capacity (i16), capacity (f64), use heat (i16),
// heat (f64), tabular and Temkin plot (i16), the Temkin plot options, the
// isotherm plot (i16) and its options, use first, repeat and difference
// (i16), the two pressure ranges. Older versions: see ReadBody.

#include <functional>

#include "chemisorption/reports/CChemiFitReportType.h"
#include "chemisorption/reports/CPlotOptions.h"
#include "adsorptives/ChemiQuantities.h"

class CReportParamTable;

class CTemkinFit : public CChemiFitRecord {
public:
    static constexpr uint16_t KindCode = 1006;
    static constexpr double GasConstant = 0.00831441;  // kJ / (mol K)
    // ln P of a point without pressure on the fitted curve.
    static constexpr double ZeroPressureLog = 1e-9;

    // capacity, heat: the entered values (internal), or 0 when not entered.
    CTemkinFit(const CAD& cad, int isotherm, double capacity, double heat);

    const Points& GetFitCurve() const { return m_curve; }
    double GetConstant() const { return m_constant; }
    double GetConstantError() const { return m_constantError; }
    double GetA0() const { return m_a0; }
    double GetA0Error() const { return m_a0Error; }

private:
    Points m_curve;
    double m_constant = 0, m_constantError = 0, m_a0 = 0, m_a0Error = 0;
};

class CChemiTemkinReportType : public TChemiEditableReportType<CChemiTemkinReportType, CChemiFitReportType> {
public:
    static constexpr uint16_t SubsetId = 517;
    static constexpr uint16_t KindCode = CTemkinFit::KindCode;
    static constexpr uint8_t Version = 7;
    using TemkinPlot = CPlotOptions<DLnPressureAbs, DVolumeAds>;
    using Plot = CPlotOptions<DPressureAbs, DVolumeAds>;

    explicit CChemiTemkinReportType(CCoordSubset* parent);
    CChemiTemkinReportType(Hub* hub, const CFileSpec& file, int mode);
    ~CChemiTemkinReportType() override;

    // Subset and data faces
    uint16_t GetSubsetId() const override { return SubsetId; }
    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return Version; }
    int AddToReport(void* item, void* model, void* exportOptions, int row) override;

    // Report type
    int GetTypeTextId() const override { return 13037; }
    int GetOptionsTemplateId() const override { return GetTypeTextId(); }
    uint16_t GetReportId() const override { return KindCode; }
    void GetName(CStr& out) const override { out = CStr(7241); }
    CReportTypeBase* CreateNew(CCoordSubset* parent) const override { return new CChemiTemkinReportType(parent); }
    CStr GetReportClassText() const override { return CStr(u"CTemkinReportType"); }
    CStr GetErrorTitle() const override { return CStr(7239); }
    bool UsesOverlays() const override;
    CStr GetSubReportName(int index) const override;
    CReportDataItemBase* GenerateSubReport(int index, CChemStatSample* sample, CReportTypeData& report,
                                           const CADList& list, CReportModel& model,
                                           CReportDataItemBase* previous) override;

    const CTemkinFit* GetFit(int dataset, int isotherm) const
    {
        return static_cast<const CTemkinFit*>(GetFitRecord(dataset, isotherm));
    }
    // The entered values that take part (0 when not entered).
    double GetUsedCapacity() const;
    double GetUsedHeat() const;

    void AddFitSummary(CReportParamTable& table, int isotherm) const;
    CReportDataItemBase* AddTabularReport(CReportTypeData& report, CReportModel& model,
                                          CReportDataItemBase* previous);

    int16_t m_useCapacity = 0;
    double m_capacity = 1.0;
    int16_t m_useHeat = 0;
    double m_heat = 1.0;
    TemkinPlot m_temkinPlot;
    Plot m_isothermPlotOptions;

protected:
    std::unique_ptr<CChemiFitRecord> MakeFit(const CAD& cad, int isotherm) const override;
    CStr GraphTitle(bool isothermMode) const override;
    void TitleAxes(CRSGraphAxisData& x, CRSGraphAxisData& y, bool isothermMode) const override;
    void SetAxisRanges(CRSGraphAxisData& x, CRSGraphAxisData& y, bool isothermMode) const override;
    CMMPoint ShowTransformed(const CMMPoint& point) const override;
    void GetFittedIsotherm(const CChemiFitRecord& fit, CChemiFitRecord::Points& out) const override;
    void GetShownLine(const CChemiFitRecord& fit, double& slope, double& intercept) const override;
    int FittedCurveTitle() const override { return 7258; }
};
