#pragma once
// Report types of the gas-adsorption reports that show on/off flags, each
// labelled by an enumeration: the sample log, options, manufacturer
// isotherm and validation report types. Nothing makes one yet; their
// descriptions are registered so that a walk of one finds them.

#include <cstdint>

#include "foundation/CStr.h"
#include "foundation/NMeta.h"

enum ESmpLogReportEnum : int32_t {};
CStr ESmpLogReportEnumLabel(const ESmpLogReportEnum& value);

class CSmpLogReportType {
public:
    virtual ~CSmpLogReportType() = default;
    short flags[1] = {};
};

enum OptionsReportEnum : int32_t {};
CStr OptionsReportEnumLabel(const OptionsReportEnum& value);

class COptionsReportType {
public:
    virtual ~COptionsReportType() = default;
    short flags[1] = {};
};

enum EManufactIso : int32_t {};
CStr EManufactIsoLabel(const EManufactIso& value);

class CManuIsothermReport {
public:
    virtual ~CManuIsothermReport() = default;
    short flags[4] = {};
    short number = 0;
    double value = 0;
};

class CValidationReportType {
public:
    enum ESel : int32_t {};
    static constexpr int SelCount = 22;
    static CStr ESelLabel(const ESel& value);

    virtual ~CValidationReportType() = default;
    short flags[SelCount] = {};
};

template <>
struct NMeta::TEnumLabel<ESmpLogReportEnum> {
    static CStr Label(const ESmpLogReportEnum& e) { return ESmpLogReportEnumLabel(e); }
};
template <>
struct NMeta::TEnumLabel<OptionsReportEnum> {
    static CStr Label(const OptionsReportEnum& e) { return OptionsReportEnumLabel(e); }
};
template <>
struct NMeta::TEnumLabel<EManufactIso> {
    static CStr Label(const EManufactIso& e) { return EManufactIsoLabel(e); }
};
template <>
struct NMeta::TEnumLabel<CValidationReportType::ESel> {
    static CStr Label(const CValidationReportType::ESel& e) { return CValidationReportType::ESelLabel(e); }
};

void RegisterSmpLogReportTypeMetaType();
void RegisterOptionsReportTypeMetaType();
void RegisterManuIsothermReportMetaType();
void RegisterValidationReportTypeMetaType();
