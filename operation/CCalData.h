#pragma once
// The calibration data of a unit: the dates of its calibrations and the
// zero readings and gains of its pressure transducers, the calibrated
// volumes, read from and written to a calibration file. The calibration
// procedures that fill them belong to manual control.

#include <array>
#include <cstdint>
#include <memory>

#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"
#include "foundation/CTimeStamp.h"

class CCommManualFE;
class CInstConfigBase;
class CStatusSrc;

class CCalData {
public:
    // The calibrations with a date of their own.
    enum ECalibration {
        VolumeCal = 0,   // the three calibrated volumes
        SecondCal,       // the second calibration of the summary
        ZeroCal,         // zero of every pressure transducer
        GainCal,         // gain of every pressure transducer
        PoZeroCal,       // zero of the saturation-pressure transducer
        PoGainCal,       // gain of the saturation-pressure transducer
        ManifoldCal,     // the calibration every unit lists last
        VariantCal1,     // the three of the second model variant
        VariantCal2,
        VariantCal3,
        CalibrationCount
    };
    // Transducers: the main one, the three options, the saturation pressure.
    enum ETransducer { MainTransducer = 0, Option1, Option2, Option3, PoTransducer, TransducerCount };

    CCalData(void* instrumentLog, CStatusSrc* status, std::weak_ptr<CCommManualFE> manual,
             std::shared_ptr<CInstConfigBase> config);

    // A demo unit is always complete; else every dated calibration the
    // options need must have a date.
    bool IsComplete() const;
    bool ReadFile(const CFileSpec& file);
    bool WriteFile(const CFileSpec& file) const;
    CStr GetDisplayName() const;

    // An empty time stamp: never calibrated.
    CTimeStamp& Date(ECalibration which) { return m_dates[which]; }
    const CTimeStamp& Date(ECalibration which) const { return m_dates[which]; }
    double& ZeroReading(ETransducer t) { return m_zero[t]; }
    double ZeroReading(ETransducer t) const { return m_zero[t]; }
    double& Gain(ETransducer t) { return m_gain[t]; }
    double Gain(ETransducer t) const { return m_gain[t]; }
    double& Volume(int i) { return m_volumes[i < 0 || i > 2 ? 0 : i]; }
    double Volume(int i) const { return m_volumes[i < 0 || i > 2 ? 0 : i]; }

private:
    std::shared_ptr<CInstConfigBase> m_config;
    std::array<CTimeStamp, CalibrationCount> m_dates;
    std::array<double, TransducerCount> m_zero{};
    std::array<double, TransducerCount> m_gain{};
    std::array<double, 3> m_volumes{};
};
