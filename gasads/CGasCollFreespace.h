#pragma once
// The free space of the sample tube as the collected data recorded it: the
// kind, the entered and measured warm (ambient) and cold (analysis) free
// spaces, the non-ideality factor, the port volume, the tube's data and the
// quasi-equilibrium reference points. Stored inside the collected-data
// record.
//
// Record, version 7: entered analysis and ambient free space, nonIdeality
// (from 3), measured analysis and ambient free space (f64); the tube record;
// the quasi-equilibrium table; freespaceType, measuredAmbientValid,
// measuredAnalysisValid, measuredValue1, measuredValue2, useTubeRecord,
// measuredValue3 (u16); blankColdFreeSpace f64 (from 2); portVolume f64
// (from 4); applyNonIdeality u16 (from 6). Before version 7 the kinds above
// 0 were one lower.
//
// The free-space objects, the report rows and the parameters are built here
// as the collected data needs them; the quasi-equilibrium correction, the
// tube record's own layout, the version-4 port-volume fix-up and the legacy
// imports belong to the full collected free-space part.

#include <cstdint>
#include <memory>

#include <pugixml.hpp>

#include "foundation/CDataContainer.h"
#include "foundation/TDynamicTable.h"
#include "gasads/CSampleTube.h"
#include "gasads/GasAdsQuantities.h"
#include "numeric/CFreeSpace.h"
#include "numeric/TNumArray.h"
#include "reportdescriptions/PoTable.h"

class CCoordSubset;
class CReportParamTable;
class CTemperatureInfo;

class CGasCollFreespace : public CDataContainer {
public:
    static constexpr uint8_t CurrentVersion = 7;
    static constexpr int32_t OptionApplyNonIdeality = 7181;
    enum : uint16_t { Measured = 0, MeasuredBefore = 1, Entered = 2, Quasi = 3, FromTube = 4, FromBlank = 5,
                      MeasuredWithSample = 6, NoFreeSpace = 7 };

    explicit CGasCollFreespace(CCoordSubset* owner);
    CGasCollFreespace(const CGasCollFreespace& other) = default;
    CGasCollFreespace& operator=(const CGasCollFreespace& other) = default;

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }

    void SetSampleTube(const CSampleTubeData* tube) { m_sampleTube = tube; }
    // The free spaces of a kind (kind 3 as entered) for a sample of mass m
    // and density rho, with the free-space factor and the temperatures.
    std::shared_ptr<CFreeSpace> MakeFreeSpaceSource(uint16_t kind, double m, double rho, double factor,
                                                    const CTemperatureInfo& temperatures) const;
    std::shared_ptr<CFreeSpace> MakeFreeSpaceSource(double m, double rho, double factor,
                                                    const CTemperatureInfo& temperatures) const
    {
        return MakeFreeSpaceSource(freespaceType, m, rho, factor, temperatures);
    }
    // Amounts adsorbed per gram of the quasi-equilibrium kind.
    void ComputeQuantities(DoubleArray& out, const DoubleArray& dosed, const DoubleArray& pressures, double m,
                           const CFreeSpace& freeSpace, const CTemperatureInfo& temperatures, double nonIdeality,
                           double correction) const;
    // The kind's own rows of the collected data's free-space table.
    void AddOwnReportRows(CReportParamTable& table) const;
    void TakeSettings(uint16_t type, double ambient, double analysis, bool applyCorrection, double factor,
                      double port);
    void CopyFrom(const CGasCollFreespace& other) { *this = other; }
    void WriteParameterXml(pugi::xml_node node) const;

    uint16_t freespaceType = Entered;
    DFreespaceVolume enteredAnalysisFreeSpace;
    DFreespaceVolume enteredAmbientFreeSpace;
    uint16_t applyNonIdeality = 0;
    DNonIdeality nonIdeality;
    uint16_t measuredAmbientValid = 0;
    uint16_t measuredAnalysisValid = 0;
    DFreespaceVolume measuredAnalysisFreeSpace;
    DFreespaceVolume measuredAmbientFreeSpace;
    uint16_t measuredValue1 = 0;
    uint16_t measuredValue2 = 0;
    uint16_t useTubeRecord = 0;
    CSampleTubeData tubeRecord;
    CQuasiBrevikTable quasiTable;
    uint16_t measuredValue3 = 0;
    double blankColdFreeSpace = 0;
    DPortVolume portVolume;

private:
    bool OptionSet(int32_t key) const;

    CCoordSubset* m_owner = nullptr;
    const CSampleTubeData* m_sampleTube = nullptr;
};
