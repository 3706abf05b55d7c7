#pragma once
// The heat-of-adsorption report: isotherms of one adsorptive measured at
// several bath temperatures give, for each chosen quantity adsorbed, an
// isostere (1/T, ln P) whose slope gives the isosteric heat. The report is
// built from its set-up, reads the samples, fits the isosteres and fills a
// report model with a results table, an isostere graph and a heat graph.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "chemisorption/reports/CHOAIsostere.h"
#include "foundation/FilePath.h"
#include "foundation/CStr.h"
#include "foundation/TDynamicTable.h"

class CPressureTableBase;
class CRSGraphCurveData;
class CReportDataItemBase;
class CReportDest;
class CReportGraphData;
class CReportHeaderData;
class CReportModel;
class CReportTypeData;
namespace plat { class Window; }

// One sample of the report: its file, its bath temperature (kelvin) and the
// set-up quantities it takes part in, in the set-up's quantity order.
class CHOASampleData {
public:
    CHOASampleData() = default;
    CHOASampleData(const CFileSpec& file, double temperature) : m_file(file), m_temperature(temperature) {}

    const CFileSpec& GetFile() const { return m_file; }
    double GetTemperature() const { return m_temperature; }
    int GetQuantityCount() const { return int(m_quantities.size()); }
    // The n-th quantity; the quantity formatter's default beyond the end.
    double GetQuantity(int n) const;
    const std::vector<double>& GetQuantities() const { return m_quantities; }
    void AddQuantity(double q) { m_quantities.push_back(q); }

private:
    CFileSpec m_file;
    double m_temperature = 0;
    std::vector<double> m_quantities;
};

// The header settings of the report, taken from the set-up.
struct CHOAHeaderInfo {
    int16_t headerTextFlag = 1;
    CStr headerText;
    int16_t graphicFlag = 1;
    CStr graphicFile;
    double bitmapWidth = 0;
    double bitmapHeight = 0;
    CStr dateTime;
};

// What the report reads of its set-up editor.
class CHOASetup {
public:
    enum ReportKind { ResultsTable = 0, IsostereGraph = 1, HeatGraph = 2 };
    virtual ~CHOASetup() = default;
    virtual int GetSampleCount() const = 0;
    virtual CFileSpec GetSampleFile(int i) const = 0;
    virtual double GetSampleTemperature(int i) const = 0;
    virtual int GetQuantityCount() const = 0;
    virtual double GetQuantity(int j) const = 0;
    // Whether sample i takes part in quantity j.
    virtual bool UsesQuantity(int i, int j) const = 0;
    // A quantity is selected once two samples take part in it.
    virtual bool IsQuantitySelected(int j) const;
    virtual bool GetReportFlag(int kind) const = 0;
    virtual CHOAHeaderInfo GetHeaderInfo() const = 0;
    virtual const CReportDest& GetReportDest() const = 0;
    // The owner of the report's messages.
    virtual plat::Window* GetOwnerWindow() const { return nullptr; }
};

class CHOAReport {
public:
    static constexpr double NotComputed = 1.7976931348623157e308;
    enum : int {
        TextModelTitle = 7159, TextTableTitle = 7160, TextQuantityHeading = 7161, TextIsostereGraph = 7180,
        TextInverseTemperature = 7181, TextLnPressure = 7182, TextHeatGraph = 7183, TextQuantityAxis = 7184,
        TextHeatAxis = 7190, TextHeatCurve = 7191, TextFewPoints = 7195, TextNoIsostere = 7196,
        TextOneSample = 7197, TextNoSample = 7207, TextFileMissing = 7198, TextNotOpened = 7199, TextAboveIsotherm = 7200,
        TextUnsaved = 2490, TextReportTime = 6870, TextSlopeHeading = 7162, TextInterceptHeading = 7163,
        TextHeatHeading = 7164, TextHeatErrorHeading = 7165
    };

    explicit CHOAReport(const CHOASetup& setup);
    virtual ~CHOAReport();

    virtual bool Compute();
    // False, after saying that no sample was chosen, when none is listed.
    bool SaysWhenNoSample() const;
    virtual void FillHeader(CReportHeaderData* header);
    virtual CReportDataItemBase* GenerateSubReport(int kind, CReportModel* model, CReportTypeData* report,
                                                   CReportDataItemBase* previous);
    virtual CReportDataItemBase* BuildResultsTable(CReportModel* model, CReportTypeData* report,
                                                   CReportDataItemBase* previous, const CHOAIsostereTable& isosteres,
                                                   int titleId);
    virtual CReportDataItemBase* BuildIsostereGraph(CReportModel* model, CReportTypeData* report,
                                                    CReportDataItemBase* previous);
    virtual CReportDataItemBase* BuildHeatGraph(CReportModel* model, CReportTypeData* report,
                                                CReportDataItemBase* previous);

    // Reads a gas-adsorption sample and adds its isotherm's points to the
    // isostere table; texts that the user sees together go to the list.
    bool ReadSample(const CFileSpec& file, CHOAIsostereTable& isosteres, int sampleIndex, std::vector<CStr>& errors);
    // The points of sample index's quantities: 0, or 7200 when the sample
    // has quantities and none of them lies within its isotherm.
    int BuildIsosteres(CHOAIsostereTable& isosteres, const CPressureTableBase& table, int sampleIndex, int n);
    // The same from pressures and quantities in internal units; answers how
    // many of the sample's quantities were handled. Pressures enter the
    // logarithm in the user's current pressure unit.
    int AddIsotherm(CHOAIsostereTable& isosteres, const std::vector<double>& P, const std::vector<double>& V,
                    int sampleIndex);

    CRSGraphCurveData* AddIsostereCurve(const CHOAIsostere& isostere, CReportModel& model, CReportGraphData& graph,
                                        int32_t xAxis, int32_t yAxis, int colourIndex, int titleId);
    CRSGraphCurveData* AddHeatCurve(const CHOAIsostereTable& isosteres, CReportModel& model, CReportGraphData& graph,
                                    int32_t xAxis, int32_t yAxis, int colourIndex, int titleId);
    // A graph item with its two axes (x titled xTitle, y titled yTitle).
    CReportGraphData* AddGraph(CReportTypeData* report, CReportDataItemBase* previous, int titleId,
                               const CStr& xTitle, const CStr& yTitle);

    // Builds the model and hands it to the report window.
    void GenerateReport();
    // The model GenerateReport builds (tests read it without a window).
    std::shared_ptr<CReportModel> BuildModel();
    // How the shown report is made again of the same set-up (kept with the
    // report: the dialog may be gone by then).
    virtual std::function<std::shared_ptr<CReportModel>()> MakeRemake() const;
    static CStr GetSubReportName(int kind);

    const std::vector<CHOASampleData>& GetSamples() const { return m_samples; }
    CHOAIsostereTable& GetIsosteres() { return m_isosteres; }
    const CHOASetup& GetSetup() const { return m_setup; }

protected:
    void ShowErrors(const std::vector<CStr>& errors) const;
    plat::Window* Owner() const { return m_setup.GetOwnerWindow(); }

    const CHOASetup& m_setup;
    std::vector<CHOASampleData> m_samples;
    CHOAIsostereTable m_isosteres;
};

namespace NHOA {
// The selected quantities as empty isosteres, in quantity order.
void MakeIsosteres(const CHOASetup& setup, CHOAIsostereTable& isosteres);
// The unit label of a unit type's current unit.
CStr UnitsLabelOfQuantity();
CStr UnitsLabelOfPressure();
CStr UnitsLabelOfHeat();
} // namespace NHOA
