/*
 * Declares the HK report type as a CReportType extended with flags, selections, columns and plots,
 * most of them held as plain integer codes. The codes get their meaning from the label functions,
 * which the TEnumLabel specialisations call for four of the enums. HKPlotEnum and HKReportEnum
 * have no specialisation because they serve as array positions, and their label functions are
 * passed directly at registration.
 */
#pragma once
// The Horvath-Kawazoe report options: the report type, its column selection,
// its plot records, and the description of the physical-parameter records.
// Nothing makes an HK report type yet.

#include <cstdint>

#include "foundation/NMeta.h"
#include "numeric/CPhysParameter.h"
#include "reportdescriptions/CColumnArray.h"
#include "reportdescriptions/CReportType.h"
#include "reports/CPlotData.h"

// The fixed underlying type lets these enums hold each value of that type, so a code that no label
// case covers is still well defined.
enum HKColumnEnum : uint16_t {};
enum HKOverlayEnum : int32_t {};
enum HKPlotEnum : int32_t {};
enum HKReportEnum : uint16_t {};
enum EHK_IPSelections : uint16_t {};

CStr HKColumnEnumLabel(const HKColumnEnum& value);
CStr HKOverlayEnumLabel(const HKOverlayEnum& value);
CStr HKPlotEnumLabel(const HKPlotEnum& value);
CStr HKReportEnumLabel(const HKReportEnum& value);
CStr EHK_IPSelectionsLabel(const EHK_IPSelections& value);

class CHKCalc {
public:
    enum EPoreModel : int32_t {};
    static CStr EPoreModelLabel(const EPoreModel& value);
};

class HKColumnArray : public CColumnArray<HKColumnEnum, 6> {};

class HKPlotData : public CPlotData {
public:
    HKOverlayEnum overlay{};
    HKOverlayEnum secondOverlay{};
};

class CHKReportType : public CReportType {
public:
    short reportFlags[4] = {}; // by HKReportEnum
    EHK_IPSelections ipSelection{};
    double ipValue = 0;
    CHKCalc::EPoreModel poreModel{};
    short surfaceAreaFlag = 0;
    // Null until set; the record must outlive each use through this pointer.
    const CPhysParameter* physParameters = nullptr; // not owned
    HKColumnArray columns;
    HKPlotData plots[2]; // by HKPlotEnum
    short lastFlag = 0;
};

// A specialisation must be declared before the first use that would instantiate the general
// template for the same enum, so these belong in the header.
template <>
struct NMeta::TEnumLabel<HKColumnEnum> {
    static CStr Label(const HKColumnEnum& e) { return HKColumnEnumLabel(e); }
};
template <>
struct NMeta::TEnumLabel<HKOverlayEnum> {
    static CStr Label(const HKOverlayEnum& e) { return HKOverlayEnumLabel(e); }
};
template <>
struct NMeta::TEnumLabel<EHK_IPSelections> {
    static CStr Label(const EHK_IPSelections& e) { return EHK_IPSelectionsLabel(e); }
};
template <>
struct NMeta::TEnumLabel<CHKCalc::EPoreModel> {
    static CStr Label(const CHKCalc::EPoreModel& e) { return CHKCalc::EPoreModelLabel(e); }
};

void RegisterHKColumnEnumArrayMetaType();
void RegisterHKColumnArrayMetaType();
void RegisterHKPlotDataMetaType();
void RegisterPhysParameterMetaType();
void RegisterHKReportTypeMetaType();
