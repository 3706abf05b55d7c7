#pragma once
// How an analysis obtains its saturation pressure (Po) and its bath
// temperature: the two sources, their values, and the Psat gas whose
// saturation table turns a Po into a temperature or back. A part of the
// gas-adsorption analysis conditions, stored inside their stream.
//
// Record, version 9: poSource u16, temperatureSource u16, interval,
// enteredPo, bathTemperature, samplePo, ambientTemperature (f64), psatGas,
// psatGasName (string records), psatVsT (nested record),
// maxManifoldPressure f64, temperaturePo f64. Versions 1 to 8 are read.

#include <cstdint>

#include "adsorptives/CLinkSubsetOptions.h"
#include "adsorptives/ChemiQuantities.h"
#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "foundation/GlobalFormatters.h"
#include "numeric/CPsatVsTDC.h"
#include "numeric/DPoPress.h"

class CPsatAdsorptiveData;
class CReportDataItemBase;
class CReportModel;
class CReportTypeData;

TFormatter<double>& GetPoMeasurementIntervalFormatter();
TFormatter<double>& GetAmbientTemperatureFormatter();
PALISOR_QUANTITY_CLASS(DPoMeasurementInterval, double, GetPoMeasurementIntervalFormatter)
PALISOR_QUANTITY_CLASS(DAmbientTemperature, double, GetAmbientTemperatureFormatter)

class PoAndTDC : public CDataContainer, public CLinkSubsetOptions {
public:
    enum PoEnum : uint16_t {
        Enter = 0, MeasureInterval = 1, CalculateFromPsat = 2, MeasurePort3 = 3, MeasureSample = 4,
        MeasureEach = 5, MeasureAndAdjust = 6, CalculateFromT = 7, MeasureOverSource = 8
    };
    enum TempEnum : uint16_t { Entered = 0, CalculatedFromPo = 1 };

    static constexpr uint8_t CurrentVersion = 9;
    static constexpr double DefaultManifoldPressure = 900.0;
    // Subset options asked through the owner.
    static constexpr int32_t OptionNoInterval = 1032;
    static constexpr int32_t OptionAmbientTemperature = 1051;
    // The reference ambient temperature without option 1051, K.
    static constexpr double ReferenceAmbient = 298.0;

    PoAndTDC(CCoordSubset* owner = nullptr, CPsatAdsorptiveData* psatAdsorptive = nullptr);
    PoAndTDC(const PoAndTDC& other);
    PoAndTDC& operator=(const PoAndTDC& other);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }
    bool IsEditable() const override { return true; }

    // The Po member that applies to the sources in force.
    DPoPress& GetApplicablePo();
    const DPoPress& GetApplicablePo() const { return const_cast<PoAndTDC*>(this)->GetApplicablePo(); }
    void SetApplicablePo(double value) { GetApplicablePo() = DPoPress(value); }
    bool UsesTemperaturePo() const;
    double GetAmbientTemperature() const;
    void ForceEnteredPo(bool flag);

    // The Po and temperature table, chained after the previous item; answers
    // the new table.
    CReportDataItemBase* AddReportTable(CReportModel& model, CReportTypeData* report, CReportDataItemBase* previous,
                                        bool titleShown) const;

    CPsatAdsorptiveData* GetPsatAdsorptive() const { return m_psatAdsorptive; }
    void SetPsatAdsorptive(CPsatAdsorptiveData* adsorptive) { m_psatAdsorptive = adsorptive; }

    static CStr PoSourceText(long long value);
    static CStr TemperatureSourceText(long long value);
    static void RegisterMeta();

    uint16_t poSource = Enter;
    uint16_t temperatureSource = Entered;
    DPoMeasurementInterval poMeasurementInterval;
    DPoPress enteredPo;
    DBathTemp bathTemperature;
    DPoPress samplePo;
    DPoPress temperaturePo;
    DAmbientTemperature ambientTemperature;
    CStr psatGas;
    CStr psatGasName;
    CPsatVsTDC psatVsT;
    double maxManifoldPressure = DefaultManifoldPressure;

private:
    void CopyValues(const PoAndTDC& other);

    CPsatAdsorptiveData* m_psatAdsorptive = nullptr;
};
