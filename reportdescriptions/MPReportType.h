/*
 * Declares the MP method report type, which adds a thickness equation with its parameters, report
 * flags, columns and plots to CReportType. The enums carry bare codes that the label functions
 * translate. Only the overlay and column enums get a TEnumLabel specialisation; the other two
 * serve as array positions.
 */
#pragma once
// The micropore (MP method) report options: the report type, its column
// selection and its plot records. Nothing makes one yet.

#include <cstdint>

#include "foundation/NMeta.h"
#include "reportdescriptions/CColumnArray.h"
#include "reportdescriptions/CReportType.h"
#include "reportdescriptions/ThicknessEquations.h"
#include "reports/CPlotData.h"

enum MPReportEnum : uint16_t {};
enum MPPlotEnum : int32_t {};
enum MPOverlayEnum : int32_t {};
enum MPColumnEnum : uint16_t {};

CStr MPReportEnumLabel(const MPReportEnum& value);
CStr MPPlotEnumLabel(const MPPlotEnum& value);
CStr MPOverlayEnumLabel(const MPOverlayEnum& value);
CStr MPColumnEnumLabel(const MPColumnEnum& value);

class MPColumnArray : public CColumnArray<MPColumnEnum, 6> {};

class MPPlotData : public CPlotData {
public:
    MPOverlayEnum secondOverlay{};
    MPOverlayEnum overlay{};
};

class CMPMethodReportType : public CReportType {
public:
    // Only a code: assigning it leaves halsey and harkins as they are, so the parameters of both
    // survive a change of equation.
    CThicknessFunction::EType equation{};
    HalseyEquation halsey;
    HarkinsEquation harkins;
    short reportFlags[6] = {}; // by MPReportEnum
    MPColumnArray columns;
    MPPlotData plots[4]; // by MPPlotEnum
};

template <>
struct NMeta::TEnumLabel<MPOverlayEnum> {
    static CStr Label(const MPOverlayEnum& e) { return MPOverlayEnumLabel(e); }
};
template <>
struct NMeta::TEnumLabel<MPColumnEnum> {
    static CStr Label(const MPColumnEnum& e) { return MPColumnEnumLabel(e); }
};

void RegisterMPColumnEnumArrayMetaType();
void RegisterMPColumnArrayMetaType();
void RegisterMPPlotDataMetaType();
void RegisterMPMethodReportTypeMetaType();
