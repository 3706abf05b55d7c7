#pragma once
// How the collected data obtained Po and the analysis temperature: the Po
// source used, the readings of each measuring kind, a Po measured over the
// sample, the entered Po and temperature, the ambient temperature and the
// Psat gas with its saturation table. From these it builds the Po source of
// a reduction. Stored inside the collected-data record.
//
// Record, version 7: enteredPo, poOverSample, enteredTemperature (f64);
// interval, port-3 and Psat reading tables, each-point table (from 3);
// poType, havePoOverSample, poOverSampleTime (from 2), temperatureType
// (u16); ambientTemperature f64 (from 4); the Psat relation (from 6); the
// over-source table (from 7). A reading table: version byte 1, u16 count,
// u16 0, default reading, readings (f64 pressure, u16 minutes).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "adsorptives/CLinkSubsetOptions.h"
#include "adsorptives/ChemiQuantities.h"
#include "foundation/CDataContainer.h"
#include "gasads/conditions/PoAndTDC.h"
#include "numeric/CPoAndT.h"
#include "numeric/CPsatVsTDC.h"
#include "numeric/DPoPress.h"
#include "reportdescriptions/PoTable.h"

class CCollPsatAdsorptiveData;
class CGasCompressibilityBase;
class CLegacyRecordView;
class CPsatVsT;
class CReportDataItemBase;
class CReportModel;
class CReportTypeData;
class HIshFileData;

class CGasCollPoAndT : public CDataContainer, public CLinkSubsetOptions {
public:
    static constexpr uint8_t CurrentVersion = 7;
    static constexpr int32_t OptionNoIntervalPo = 1029;
    static constexpr int32_t OptionNoIntervalReport = 1032;
    static constexpr int32_t OptionAmbientTemperature = 1051;
    static constexpr int32_t OptionFullFpi = 7179;
    static constexpr double ReferenceAmbient = 298.0;
    // Readings a legacy record has room for.
    static constexpr int LegacyReadings = 20;

    // The analysis gas's compressibility source, asked for each Po source.
    using AnalysisGasSource = std::function<CGasCompressibilityBase*()>;

    CGasCollPoAndT(CCoordSubset* owner = nullptr, CCollPsatAdsorptiveData* psatAdsorptive = nullptr);
    CGasCollPoAndT(const CGasCollPoAndT& other);
    // The stored values; the links, the relation and the version byte stay.
    CGasCollPoAndT& operator=(const CGasCollPoAndT& other);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }

    void SetSaturationFit(const CPsatVsT* relation) { m_saturationFit = relation; }
    const CPsatVsT* GetSaturationFit() const { return m_saturationFit; }
    void SetAnalysisGasSource(AnalysisGasSource source) { m_analysisGas = std::move(source); }
    CCollPsatAdsorptiveData* GetPsatAdsorptive() const { return m_psatAdsorptive; }

    // The readings of poType (values in mmHg, times in ms); the count for the
    // table kinds, else 0 (lists left as passed for kinds 0 and 7).
    int GetPoReadings(DoubleArray& values, std::vector<uint32_t>& times) const;
    // 0 entered, 1 from the analysis gas (option 7179), 2 from the saturation
    // relation of the analysis adsorptive.
    int GetTemperatureSource() const;
    // The Po source of the stored values; empty for a kind outside 0 to 8.
    std::shared_ptr<CPoAndT> MakePoSource() const;
    void GetPoSource(std::shared_ptr<CPoAndT>& source) const { source = MakePoSource(); }
    // poType with 6 counted as 5 while no Po over the sample was measured.
    uint16_t GetEffectiveKind() const;
    double GetAmbientForSources() const;

    void InitFromConditions(const PoAndTDC& conditions);
    int CopyMeasuredData(const CGasCollPoAndT& other);
    void CopySettings(const CGasCollPoAndT& other);

    void ImportMgd(const CLegacyRecordView& record);
    void ImportHIsh(const HIshFileData& data);
    void ImportSi(const CLegacyRecordView& record);
    void ImportSk(const CLegacyRecordView& record);
    void ImportSm(const CLegacyRecordView& record);

    void WriteParameterXml(pugi::xml_node sampleInformation) const;
    // The Po and temperature table and the readings table of the kind.
    CReportDataItemBase* AddToReport(CReportTypeData* report, CReportModel& model, CReportDataItemBase* previous,
                                     bool titleShown) const;

    static void RegisterMeta();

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
    void CopyValues(const CGasCollPoAndT& other);
    const PoTable* ReadingsTable(uint16_t kind) const;
    // The readings of a legacy record (count, values and minutes at the
    // offsets) into intervalPoTable.
    void TakeLegacyReadings(const CLegacyRecordView& record, size_t count, size_t values, size_t minutes);

    const CPsatVsT* m_saturationFit = nullptr;
    CCollPsatAdsorptiveData* m_psatAdsorptive = nullptr;
    AnalysisGasSource m_analysisGas;
};
