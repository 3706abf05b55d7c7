#pragma once
// The Dubinin report options, its column list and its plot record. Nothing
// makes a Dubinin report type yet.

#include <cstdint>

#include "foundation/NMeta.h"
#include "reportdescriptions/AdsData.h"
#include "reportdescriptions/CColumnArray.h"
#include "reportdescriptions/CReportType.h"
#include "reports/CPlotData.h"

enum EDUBColumnEnum : uint16_t {};
enum EDUBFlagEnum : int32_t {};
enum EDUBReportEnum : int32_t {};
enum EDUBDoubleEnum : int32_t {};
CStr EDUBColumnEnumLabel(const EDUBColumnEnum& value);
CStr EDUBFlagEnumLabel(const EDUBFlagEnum& value);
CStr EDUBReportEnumLabel(const EDUBReportEnum& value);
CStr EDUBDoubleEnumLabel(const EDUBDoubleEnum& value);

template <>
struct NMeta::TEnumLabel<EDUBColumnEnum> {
    static CStr Label(const EDUBColumnEnum& e) { return EDUBColumnEnumLabel(e); }
};

class CDUBColumnArray : public CColumnArray<EDUBColumnEnum, 6> {};
class CDubXIsoPlotData : public CPlotData {};

class CDubininReportType : public CReportType {
public:
    short flags[3] = {};             // by EDUBFlagEnum
    short reportFlags[4] = {};       // by EDUBReportEnum
    double values[1] = {};           // by EDUBDoubleEnum
    CDubXIsoPlotData plot2;          // for report value 2
    CPlotData plot1;                 // for report value 1
    CDUBColumnArray columns;         // 3589
    AdsParameters adsorbate;         // 3468
    double lowerLimit1 = 0;          // flag value 1
    double upperLimit1 = 0;
    double lowerLimit0 = 0;          // flag value 0
    double upperLimit0 = 0;
};

// The plot record, the column array, the column list, the options.
void RegisterDubininMetaTypes();
