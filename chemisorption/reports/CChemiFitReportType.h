#pragma once
// What the straight-line fit report types of a chemisorption sample share
// (Langmuir, Temkin): the fit of one dataset and isotherm kind over the
// points the report selects, the set-up pass that builds the fits of the
// sample and its overlays and lists their problems, the order of the
// sub-reports (messages, table, transformed plot, isotherm plot) and the
// graph pieces both draw.

#include <array>
#include <memory>

#include "chemisorption/reports/CChemStatReportType.h"
#include "foundation/TDynamicTable.h"
#include "numeric/CLinearFit.h"
#include "foundation/CMMPoint.h"

class CAD;
class CDataSetColumn;
class CRSGraphAxisData;

// A straight-line fit that passes through every point to the last bits
// has no error: its standard errors become 0 and its correlation +1 or -1.
// Any correlation is kept within -1 and +1.
void SettleExactLineFit(CLinearFit& fit, const TDynamicTableBase<CMMPoint, 0>& points);

// The fit of one dataset and one isotherm kind (0 first, 1 repeat, 2
// difference); all values internal.
class CChemiFitRecord {
public:
    using Points = TDynamicTableBase<CMMPoint, 0>;

    virtual ~CChemiFitRecord() = default;

    // Enough points, some points in the window and a line through them.
    bool IsValid() const { return m_fitPoints.GetCount() > 1 && m_allPoints.GetCount() > 0 && m_fit.valid; }
    const Points& GetAllPoints() const { return m_allPoints; }
    const Points& GetFitPoints() const { return m_fitPoints; }
    const Points& GetOtherPoints() const { return m_otherPoints; }
    const Points& GetTransformedFitPoints() const { return m_fitTransformed; }
    const Points& GetTransformedOtherPoints() const { return m_otherTransformed; }
    const CLinearFit& GetFit() const { return m_fit; }

protected:
    // Selections 0, 1 and 2 of the report kind: window, fit range, rest.
    void SelectPoints(const CAD& cad, uint16_t kindCode, int isotherm);
    // The line through the transformed fit points (exact lines settled).
    bool FitLine();

    Points m_allPoints, m_fitPoints, m_otherPoints, m_fitTransformed, m_otherTransformed;
    CLinearFit m_fit;
};

class CChemiFitReportType : public CChemStatReportType {
public:
    static constexpr int Datasets = 26;
    // The sub-reports in their order.
    enum Part : int { MessagePart = 0, TablePart = 1, PlotPart = 2, IsothermPart = 3 };

    using CChemStatReportType::CChemStatReportType;
    ~CChemiFitReportType() override;

    bool IsPointAssignable() const override { return true; }
    int GetReportCount() const override;
    bool InitReport(const CADList& list) override;

    const CChemiFitRecord* GetFitRecord(int dataset, int isotherm) const;
    bool IsFitValid(int dataset, int isotherm) const;
    bool IsUsed(int isotherm) const;
    bool HasMessages() const { return m_hasMessages != 0; }
    bool IsDatasetMarked(int dataset) const
    {
        return dataset >= 0 && dataset < Datasets && m_marks[size_t(dataset)] != 0;
    }
    // Which part sub-report index names (past the list: the messages).
    Part PartOf(int index) const;

    // The transformed plot (isothermMode false) or the isotherm plot with
    // the fitted curves of the sample and, when drawn, its overlays.
    CReportDataItemBase* AddGraph(CReportTypeData& report, const CADList& list, CReportModel& model,
                                  CReportDataItemBase* previous, bool isothermMode);
    // The interactive editor's transformed plot: one curve group (the fit
    // points, a twin of the points outside the fit range) per dataset and
    // isotherm kind, the fitted line on the sample's.
    void BuildInteractiveGraph(CReportModel& model, CReportGraphData& graph, const CADList& list);
    void UpdateInteractiveGraph(CReportGraphData& graph, const CADList& list);

    int16_t m_tabular = 1;
    int16_t m_plot = 1;
    int16_t m_isothermPlot = 0;
    int16_t m_useFirst = 1;
    int16_t m_useRepeat = 0;
    int16_t m_useDifference = 0;

protected:
    virtual std::unique_ptr<CChemiFitRecord> MakeFit(const CAD& cad, int isotherm) const = 0;
    // Further problems of the sample's own data (dataset 0).
    virtual void AddSampleMessages(const CAD&) {}
    // What the graphs of a type differ in.
    virtual CStr GraphTitle(bool isothermMode) const = 0;
    virtual void TitleAxes(CRSGraphAxisData& x, CRSGraphAxisData& y, bool isothermMode) const = 0;
    virtual void SetAxisRanges(CRSGraphAxisData& x, CRSGraphAxisData& y, bool isothermMode) const = 0;
    // A transformed point in display units.
    virtual CMMPoint ShowTransformed(const CMMPoint& point) const = 0;
    // The fitted isotherm (P, V) of a valid fit, internal.
    virtual void GetFittedIsotherm(const CChemiFitRecord& fit, CChemiFitRecord::Points& out) const = 0;
    // The fitted line in display units of the transformed plot.
    virtual void GetShownLine(const CChemiFitRecord& fit, double& slope, double& intercept) const = 0;
    virtual int FittedCurveTitle() const = 0;
    void DeleteFits();
    // The name of dataset i's curves: its title, marked when it had problems.
    CStr DatasetName(const CADList& list, int dataset) const;

    // Graph pieces: an axis with the program's grid, a fixed range, an
    // automatic maximum over 0, the report graph item itself.
    static CRSGraphAxisData* AddGridAxis(CReportGraphData& graph, bool xAxis);
    static void SetFixedRange(CRSGraphAxisData& axis, double from, double to);
    static void SetAutoFromZero(CRSGraphAxisData& axis);
    static CReportGraphData* AddReportGraph(CReportTypeData& report, CReportDataItemBase* previous,
                                            const CStr& title);
    static void Append(CDataSetColumn* column, double value);

    uint8_t m_hasMessages = 0;
    std::array<uint8_t, Datasets> m_marks{};
    std::array<std::array<std::unique_ptr<CChemiFitRecord>, 3>, Datasets> m_fits;

private:
    void AddCurveGroup(CReportGraphData& graph, CReportModel& model, int dataset, int isotherm, int colour,
                       bool isothermMode, const CStr& name);
};
