#pragma once
// Gas-adsorption report types whose options the report descriptions show:
// isotherm, Langmuir, Temkin and t-plot. Nothing makes one yet; each holds
// its described members (and whatever else it needs later) so that a walk
// of one finds its description by its run-time type.

#include <cstdint>
#include <vector>

#include "adsorptives/CPressureTableBase.h"
#include "adsorptives/ChemiQuantities.h"
#include "foundation/GlobalFormatters.h"
#include "foundation/NMeta.h"
#include "reportdescriptions/CReportType.h"
#include "reportdescriptions/ThicknessEquations.h"
#include "reports/CPlotData.h"

class IReportIsotherm;

// --- isotherm ---------------------------------------------------------------------

enum EIsothermEnum : int32_t {};
enum EIsothermReportEnum : int32_t {};
enum EIsothermTabularOptions : int32_t {};
enum EIsothermVolAdsEnum : uint16_t {};
CStr EIsothermEnumLabel(const EIsothermEnum& value);
CStr EIsothermReportEnumLabel(const EIsothermReportEnum& value);
CStr EIsothermTabularOptionsLabel(const EIsothermTabularOptions& value);
CStr EIsothermVolAdsEnumLabel(const EIsothermVolAdsEnum& value);

class CIsothermReportType : public CReportType {
public:
    enum EInterPlotType : uint16_t {};
    static CStr EInterPlotTypeLabel(const EInterPlotType& value);

    CPlotData plotVolume;
    CPlotData plotLinear;
    CPlotData plotLogRelative;
    CPlotData plotLinearRelative;
    CPlotData plotFifth;
    short isothermFlags[2] = {};    // by EIsothermEnum
    short reportFlags[6] = {};      // by EIsothermReportEnum
    short tabularFlags[3] = {};     // by EIsothermTabularOptions
    EIsothermVolAdsEnum volumeAdsorbed{};
    DGeneric0 quantity;
    DLength secondQuantity;
    EInterPlotType interPlot{};
};

// --- Langmuir ---------------------------------------------------------------------

class CLangmuirReportType : public CReportType {
public:
    static constexpr uint16_t ReportId = 104;

    // Takes the report data of the sample (the first record) and of its
    // overlays; answers whether there is a record to compute. The records
    // must outlive the computation.
    bool InitReport(const std::vector<const IReportIsotherm*>& list);
    // The Langmuir fit of the first record: P/V against P over the
    // adsorption points in this type's pressure range that no mark keeps
    // out; the monolayer capacity 1/slope gives the surface area through
    // the adsorptive's cross-sectional area. Without at least two such
    // points or with a slope of 0 or less the area is 0 (no area).
    void Calculate();
    double GetSurfaceArea() const { return surfaceArea.GetValue(); }

    unsigned short plotFlag = 0;
    short secondFlag = 0;
    short thirdFlag = 0;
    CPlotData plot;
    CPlotData secondPlot;
    CPressureTableBase pressureTable{nullptr};
    DGeneric0 lowPressure;
    DGeneric0 highPressure;
    short tableFlag = 0;
    // The computed Langmuir surface area (m2/g); 0 until computed.
    DSurfaceArea surfaceArea{0.0};
    double monolayerCapacity = 0; // cm3 STP/g
    uint16_t fittedPoints = 0;

private:
    std::vector<const IReportIsotherm*> m_records;
};

// --- Temkin -----------------------------------------------------------------------

class CTemkinReportType : public CReportType {
public:
    short firstFlag = 0;
    DGeneric0 firstValue;
    short secondFlag = 0;
    DGeneric0 secondValue;
    short tableFlag = 0;
    short plotFlag = 0;
    short thirdFlag = 0;
    short firstNumber = 0;
    short secondNumber = 0;
    short thirdNumber = 0;
    CPlotData plot;
    CPlotData secondPlot;
};

// --- t-plot -----------------------------------------------------------------------

enum TPlotEnum : int32_t {};
enum TPlotTotAreaEnum : uint16_t {};
CStr TPlotEnumLabel(const TPlotEnum& value);
CStr TPlotTotAreaEnumLabel(const TPlotTotAreaEnum& value);

class CTPlotReportType : public CReportType {
public:
    CThicknessFunction::EType equation{};
    HalseyEquation halsey;
    HarkinsEquation harkins;
    CCarbonEquation carbon;
    BroekhoffDeBoerEquation broekhoffDeBoer;
    UserDefinedEquation userDefined;
    KrukJaroniecSayariEquation krukJaroniecSayari;
    CPlotData plot;
    double values[3] = {};  // by TPlotEnum
    TPlotTotAreaEnum totalArea{};
    DGeneric0 area;
    short tableFlag = 0;
    short plotFlag = 0;
};

template <>
struct NMeta::TEnumLabel<EIsothermVolAdsEnum> {
    static CStr Label(const EIsothermVolAdsEnum& e) { return EIsothermVolAdsEnumLabel(e); }
};
template <>
struct NMeta::TEnumLabel<CIsothermReportType::EInterPlotType> {
    static CStr Label(const CIsothermReportType::EInterPlotType& e) { return CIsothermReportType::EInterPlotTypeLabel(e); }
};
template <>
struct NMeta::TEnumLabel<TPlotTotAreaEnum> {
    static CStr Label(const TPlotTotAreaEnum& e) { return TPlotTotAreaEnumLabel(e); }
};

// The rows of a target-pressure table, for the walk of its dynamic-array form.
template <>
struct NMeta::TMetaSequence<CPressureTableBase> {
    static size_t Count(const CPressureTableBase& t) { return t.GetCount(); }
    static const void* At(const CPressureTableBase& t, size_t i) { return &t.GetAt(uint16_t(i)); }
};

void RegisterIsothermReportTypeMetaType();
void RegisterLangmuirReportTypeMetaType();
void RegisterTemkinReportTypeMetaType();
void RegisterTPlotReportTypeMetaType();
