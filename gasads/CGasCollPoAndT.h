#pragma once
// How the collected data obtained Po and the analysis temperature: the Po
// source used, the readings of each measuring kind, a Po measured over the
// sample, the entered Po and temperature, the ambient temperature and the
// Psat gas's relation. Stored inside the collected-data record.
//
// Record, version 7: enteredPo, poOverSample, enteredTemperature (f64);
// interval, port-3 and Psat reading tables, each-point table (from 3);
// poType, havePoOverSample, poOverSampleTime (from 2), temperatureType
// (u16); ambientTemperature f64 (from 4); the Psat relation (from 6); the
// over-source table (from 7). A reading table: version byte 1, u16 count,
// u16 0, default reading, readings (f64 pressure, u16 minutes).
//
// The Po source is built here for entered temperatures only; the sources
// that take the temperature from the adsorptive's compressibility or
// saturation relation, the report block's readings table and the legacy
// imports belong to the full collected Po part.

#include <cstdint>
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "chemisorption/ChemiQuantities.h"
#include "foundation/CDataContainer.h"
#include "foundation/TDynamicTable.h"
#include "gasads/PoAndTDC.h"
#include "numeric/CPoAndT.h"
#include "numeric/CPsatVsTDC.h"
#include "numeric/DPoPress.h"
#include "reportdescriptions/PoTable.h"

class CCoordSubset;
class CCollPsatAdsorptiveData;
class CReportDataItemBase;
class CReportModel;
class CReportTypeData;

class CGasCollPoAndT : public CDataContainer {
public:
    static constexpr uint8_t CurrentVersion = 7;
    static constexpr int32_t OptionAmbientTemperature = 1051;
    static constexpr double ReferenceAmbient = 298.0;

    CGasCollPoAndT(CCoordSubset* owner, CCollPsatAdsorptiveData* psatAdsorptive);
    CGasCollPoAndT(const CGasCollPoAndT& other) = default;
    CGasCollPoAndT& operator=(const CGasCollPoAndT& other) = default;

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }

    // The readings of poType (values in mmHg, times in ms); the count for the
    // table kinds, else 0 (lists left as passed).
    int GetPoReadings(DoubleArray& values, std::vector<uint32_t>& times) const;
    // The Po source of the stored values; empty when none can be made.
    std::shared_ptr<CPoAndT> MakePoSource() const;
    void InitFromConditions(const PoAndTDC& conditions);
    void CopyMeasuredData(const CGasCollPoAndT& other);
    void CopySettings(const CGasCollPoAndT& other);
    void WriteParameterXml(pugi::xml_node node) const;
    CReportDataItemBase* AddToReport(CReportTypeData* report, CReportModel& model, CReportDataItemBase* previous,
                                     bool titleShown) const;
    double GetAmbientForSources() const;

    PoTable& ReadingsOf(uint16_t kind);

    CPsatVsTDC psatVsT;
    uint16_t poType = 0;
    DPoPress enteredPo;
    PoTable intervalPoTable;
    PoTable port3PoTable;
    PoTable eachPoTable;
    uint16_t havePoOverSample = 0;
    DPoPress poOverSample;
    uint16_t poOverSampleTime = 0;
    uint16_t temperatureType = 0;
    DBathTemp enteredTemperature;
    PoTable psatTable;
    PoTable overSourcePoTable;
    DAmbientTemperature ambientTemperature;

private:
    CCoordSubset* m_owner = nullptr;
    CCollPsatAdsorptiveData* m_psatAdsorptive = nullptr;
};
