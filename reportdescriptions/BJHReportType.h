#pragma once
// The BJH report options: the column selection, the plot records, the
// options shared by the adsorption and desorption reports (also the base of
// the DH reports) and the two BJH report types. Nothing makes one yet.

#include <cstdint>
#include <vector>

#include "foundation/NMeta.h"
#include "reportdescriptions/AdsData.h"
#include "reportdescriptions/CColumnArray.h"
#include "reportdescriptions/CFixedPoreData.h"
#include "reportdescriptions/CReportType.h"
#include "reportdescriptions/ThicknessEquations.h"
#include "reports/CPlotData.h"

enum BJHColumnEnum : uint16_t {};
enum BJHPlotDataEnum : uint16_t {};
enum BJHPlotEnum : int32_t {};
enum BJHReportEnum : uint16_t {};
enum BJHTabularReportEnum : uint16_t {};
enum ECumPlotDataEnum : uint16_t {};
CStr BJHColumnEnumLabel(const BJHColumnEnum& value);
CStr BJHPlotDataEnumLabel(const BJHPlotDataEnum& value);
CStr BJHPlotEnumLabel(const BJHPlotEnum& value);
CStr BJHReportEnumLabel(const BJHReportEnum& value);
CStr BJHTabularReportEnumLabel(const BJHTabularReportEnum& value);
CStr ECumPlotDataEnumLabel(const ECumPlotDataEnum& value);

class CBJHCalc {
public:
    enum ECorrection : int32_t {};
    static CStr ECorrectionLabel(const ECorrection& value);
};

class BJHColumnArray : public CColumnArray<BJHColumnEnum, 6> {};

class CBJHPlotData : public CPlotData {
public:
    BJHPlotDataEnum data{};          // 3465
    uint16_t xAxis = 0;              // an EPlotXAxisEnum value
    BJHPlotDataEnum plotted{};       // 3597 (3465)
};

class CBJHBaseReportType : public CReportType {
public:
    short reportFlags[8] = {};       // by BJHReportEnum
    CBJHPlotData plots[6];           // by BJHPlotEnum
    CThicknessFunction::EType equation{};
    HalseyEquation halsey;
    HarkinsEquation harkins;
    CCarbonEquation carbon;
    BroekhoffDeBoerEquation broekhoffDeBoer;
    UserDefinedEquation userDefined;
    KrukJaroniecSayariEquation krukJaroniecSayari;
    double lowerBound = 0;           // 3549
    double upperBound = 0;           // 3550
    double value3583 = 0;
    BJHTabularReportEnum tabularKind{};
    std::vector<CFixedPoreData> poreTable;
    BJHColumnArray columns;
    AdsParameters adsorbate;         // 3468
    short flag3555 = 0;
    ECumPlotDataEnum cumulativePlot{};
    CBJHCalc::ECorrection correction{};
};

class CBJHAdReportType : public CBJHBaseReportType {};
class CBJHDesReportType : public CBJHBaseReportType {};

template <>
struct NMeta::TEnumLabel<BJHColumnEnum> {
    static CStr Label(const BJHColumnEnum& e) { return BJHColumnEnumLabel(e); }
};
template <>
struct NMeta::TEnumLabel<BJHPlotDataEnum> {
    static CStr Label(const BJHPlotDataEnum& e) { return BJHPlotDataEnumLabel(e); }
};
template <>
struct NMeta::TEnumLabel<BJHTabularReportEnum> {
    static CStr Label(const BJHTabularReportEnum& e) { return BJHTabularReportEnumLabel(e); }
};
template <>
struct NMeta::TEnumLabel<ECumPlotDataEnum> {
    static CStr Label(const ECumPlotDataEnum& e) { return ECumPlotDataEnumLabel(e); }
};
template <>
struct NMeta::TEnumLabel<CBJHCalc::ECorrection> {
    static CStr Label(const CBJHCalc::ECorrection& e) { return CBJHCalc::ECorrectionLabel(e); }
};

// In registration order: the column array, the column list, the plot
// record, the shared options, the adsorption and the desorption report.
void RegisterBJHMetaTypes();
