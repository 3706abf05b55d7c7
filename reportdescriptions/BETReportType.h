#pragma once
// The BET report options, the point selection for a BET fit and the BET
// surface area of a sample's data set under those options.

#include <cstdint>

#include "adsorptives/CPressureTableBase.h"
#include "foundation/GlobalFormatters.h"
#include "foundation/NMeta.h"
#include "numeric/TNumArray.h"
#include "reportdescriptions/CReportType.h"
#include "reports/CReportTypeBase.h"

class IReportIsotherm;

// The six flags, the four report parts and the four scales of the options.
enum FlagEnum : int32_t {};
enum BaseReportEnum : int32_t {};
enum ScaleEnum : int32_t {};
CStr FlagEnumLabel(const FlagEnum& value);
CStr BaseReportEnumLabel(const BaseReportEnum& value);
CStr ScaleEnumLabel(const ScaleEnum& value);

// The points handed to the BET calculation.
struct SBETPoints {
    // Flag bits of a point.
    static constexpr int16_t Present = 1;
    static constexpr int16_t InFitRange = 2;
    static constexpr int16_t InLimits = 4;
    static constexpr int16_t FromPointTable = 8;

    DoubleArray x;      // relative pressure
    DoubleArray y;      // quantity adsorbed
    ShortArray flags;
    double crossSectionalArea = 0;
};

// One axis scale of a BET plot.
class CBETScale {
public:
    virtual ~CBETScale() = default;
    double from = 0;
    double to = 0;
    short automatic = 1;
};

class CBETReportType : public CReportType, public CReport {
public:
    static constexpr uint16_t ReportId = 103;

    CBETReportType() : CReport(0) {}

    uint16_t GetReportId() const { return ReportId; }
    CStr GetReportClassText() const override { return CStr(3403); }
    CStr GetErrorTitle() const override { return CStr(3403); }
    int GetReportCount() const override { return 1; }

    // The points of the data set for a BET fit under the options of the
    // sample's own BET report type (the point table is not used while the
    // interactive report shows this type).
    void BuildPointSet(SBETPoints& points, const IReportIsotherm& data);
    // Whether the point table can be used with the data set; on false text
    // 5150 is in the error list.
    bool CheckPressureTable(const IReportIsotherm& data);
    // The BET surface area of the data set; 0 when no fit can be made.
    double GetSurfaceArea(const IReportIsotherm& data);
    // The surface area the thickness reference file uses (the BET surface
    // area of the data set).
    virtual double CalcSurfaceArea(const IReportIsotherm& data) { return GetSurfaceArea(data); }

    short reportFlags[4] = {};   // by BaseReportEnum
    short flags[6] = {};         // by FlagEnum
    CBETScale scales[4];         // by ScaleEnum
    CPressureTableBase pointTable{nullptr};
    short usePointTable = 0;
    DGeneric0 lowerLimit;
    DGeneric0 upperLimit;
};

void RegisterBETReportTypeMetaType();
