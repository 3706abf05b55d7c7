#pragma once
// The free space of the sample tube as the collected data recorded it: the
// kind, the entered and measured warm (ambient) and cold (analysis) free
// spaces, the non-ideality factor, the port volume, a copy of the tube's
// data and the quasi-equilibrium reference points. From these it builds
// the free-space object of a reduction and, for the quasi-equilibrium
// kind, the corrected amounts adsorbed. Stored inside the collected-data
// record.
//
// Record, version 7: entered analysis and ambient free space, nonIdeality
// (from 3), measured analysis and ambient free space (f64); the tube record;
// the quasi-equilibrium table; freespaceType, measuredAmbientValid,
// measuredAnalysisValid, measuredValue1, measuredValue2, useTubeRecord,
// measuredValue3 (u16); blankColdFreeSpace f64 (from 2); portVolume f64
// (from 4; a version-4 port volume is corrected and taken off the free
// spaces); applyNonIdeality u16 (from 6, and from 5 in "7310" files).
// Before version 7 the kinds above 0 were one lower.

#include <cstdint>
#include <memory>

#include <pugixml.hpp>

#include "adsorptives/CLinkSubsetOptions.h"
#include "foundation/CDataContainer.h"
#include "gasads/documents/CSampleTube.h"
#include "gasads/conditions/GasAdsQuantities.h"
#include "numeric/CFreeSpace.h"
#include "numeric/TNumArray.h"
#include "reportdescriptions/PoTable.h"

class CLegacyRecordView;
class CReportDataItemBase;
class CReportModel;
class CReportTypeData;
class CTemperatureInfo;
class HIshFileData;

class CGasCollFreespace : public CDataContainer, public CLinkSubsetOptions {
public:
    static constexpr uint8_t CurrentVersion = 7;
    static constexpr int32_t OptionSimpleQuantities = 1031;
    static constexpr int32_t OptionApplyNonIdeality = 7181;
    static constexpr int32_t OptionPortVolume = 7182;
    enum : uint16_t { Measured = 0, MeasuredBefore = 1, Entered = 2, Quasi = 3, FromTube = 4, FromBlank = 5,
                      MeasuredWithSample = 6, NoFreeSpace = 7 };

    explicit CGasCollFreespace(CCoordSubset* owner = nullptr);
    CGasCollFreespace(const CGasCollFreespace& other);
    // The values; the link, the current tube and the version byte stay.
    CGasCollFreespace& operator=(const CGasCollFreespace& other);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }

    // 5462 with option 1031, else 5461 with option 7182, else 5455.
    virtual int GetKindTitleId() const;

    void SetSampleTube(const CSampleTubeData* tube) { m_sampleTube = tube; }
    const CSampleTubeData* GetSampleTube() const { return m_sampleTube; }
    // The tube's factor for a tube of type 1 (kind 4), else nonIdeality.
    double GetNonIdeality() const;
    // The free spaces for a sample of mass m (g) and density rho (g/cm3)
    // with the free-space factor f and the temperatures of T; the reference
    // form takes them from the recorded tube when useTubeRecord is set.
    CFreeSpace GetFreeSpace(double m, double rho, double f, const CTemperatureInfo& T, bool reference) const;
    // The free-space object of a kind (kind 3 as entered).
    std::shared_ptr<CFreeSpace> MakeFreeSpaceSource(uint16_t kind, double m, double rho, double f,
                                                    const CTemperatureInfo& T) const;
    std::shared_ptr<CFreeSpace> MakeFreeSpaceSource(double m, double rho, double f, const CTemperatureInfo& T) const
    {
        return MakeFreeSpaceSource(freespaceType, m, rho, f, T);
    }
    // The amounts adsorbed per gram of the quasi-equilibrium kind; empty for
    // another kind, an empty table, a mass of 0 or a reference pressure
    // without a ratio (logged).
    void QuasiCorrection(DoubleArray& out, const DoubleArray& amounts, const DoubleArray& pressures,
                         const std::vector<uint32_t>& times, double m, double rho, double f, const CTemperatureInfo& T,
                         double D, double E) const;
    void InitFromConditions(uint16_t kind, double cold, double warm, bool applyCorrection, double factor,
                            double port);
    int CopyMeasuredData(const CGasCollFreespace& other);
    void CopySettings(const CGasCollFreespace& other);

    void ImportMgd(const CLegacyRecordView& record);
    void ImportHIsh(const HIshFileData& data);
    void ImportSi(const CLegacyRecordView& record);
    void ImportSk(const CLegacyRecordView& record);
    void ImportSm(const CLegacyRecordView& record);

    void WriteParameterXml(pugi::xml_node sampleInformation) const;
    CStr GetKindText() const;
    // The quasi-equilibrium points and the recorded tube's table.
    CReportDataItemBase* AddTablesToReport(CReportTypeData* report, CReportModel& model,
                                           CReportDataItemBase* previous, bool titleShown) const;

    static void RegisterMeta();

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
    void CopyValues(const CGasCollFreespace& other);
    void ImportCommon();
    bool FileTypeIs7310() const;

    const CSampleTubeData* m_sampleTube = nullptr;
};
