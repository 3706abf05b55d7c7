#pragma once
// What the unit reported while it worked through a sample's pretreatment:
// one event per step it completed (the experiment log) and one entry per
// leak test (the leak-test results). Both tables are kept with the
// sample's collected data.
//
// Event record, version 2: task i16, kind i16, name, time i16, gas symbol
// (string records; version 1: 5 and 4 narrow bytes), first temperature,
// temperature (f64), duration i16, pressure f64.
// Leak-test record, version 2: time i16, rates f64 f64 (version 1: u16
// u16), result i16.
// Tables, version 1: u16 count, u16 0, default entry, entries.

#include <cstdint>

#include "adsorptives/ChemiQuantities.h"
#include "foundation/TDynamicTable.h"

class CExperimentEvent : public CDataContainer {
public:
    CExperimentEvent() = default;
    CExperimentEvent(int16_t task, int16_t kind, const CStr& name, int16_t time, const CStr& gasSymbol,
                     double firstTemperature, double temperature, int16_t duration, double pressure);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override
    {
        return 33 + uint32_t(m_name.GetStreamSize() + m_gasSymbol.GetStreamSize());
    }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 2; }

    int16_t GetTask() const { return m_task; }
    int16_t GetKind() const { return m_kind; }
    const CStr& GetName() const { return m_name; }
    int16_t GetTime() const { return m_time; }
    const CStr& GetGasSymbol() const { return m_gasSymbol; }
    double GetFirstTemperature() const { return m_firstTemperature; }
    double GetTemperature() const { return m_temperature; }
    int16_t GetDuration() const { return m_duration; }
    // "%d:%02d" of minutes and seconds.
    CStr GetTimeText() const;
    // Empty for evacuations and leak tests.
    CStr GetGasSymbolText() const;
    bool HasPressure() const { return m_kind != 1 && m_kind != 5; }
    // NaN for evacuations and the analysis.
    double GetPressure() const;
    // Both temperatures above 0: each lowered by 273.15 in single precision.
    void ConvertTemperaturesToCelsius();

private:
    int16_t m_task = 0;
    int16_t m_kind = 5;
    CStr m_name;
    int16_t m_time = 0;
    CStr m_gasSymbol;
    double m_firstTemperature = 0;
    double m_temperature = 0;
    int16_t m_duration = 0;
    double m_pressure = 0;
};

class CLeakTestEntry : public CDataContainer {
public:
    CLeakTestEntry() = default;
    CLeakTestEntry(int16_t time, double firstRate, double secondRate, int16_t result)
        : m_time(time), m_firstRate(firstRate), m_secondRate(secondRate), m_result(result)
    {
    }

    void SetDefaults() override { *this = CLeakTestEntry(); }
    uint32_t GetStreamSize() const override { return 21; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 2; }

    int16_t GetTime() const { return m_time; }
    CStr GetTimeText() const;
    DLeakOutgasRate GetFirstRate() const { return DLeakOutgasRate(m_firstRate); }
    DLeakOutgasRate GetSecondRate() const { return DLeakOutgasRate(m_secondRate); }
    // 0 when the second rate is negative (none).
    DLeakOutgasRate GetDisplayedSecondRate() const { return DLeakOutgasRate(m_secondRate < 0 ? 0.0 : m_secondRate); }
    int16_t GetResult() const { return m_result; }
    // Text 13285, 13286 or 13287.
    CStr GetResultText() const;
    void ScaleRates()
    {
        m_firstRate /= 1000.0;
        m_secondRate /= 1000.0;
    }

private:
    int16_t m_time = 0;
    double m_firstRate = 0;
    double m_secondRate = 0;
    int16_t m_result = 2;
};

// The tables check their counts against the bytes that follow.
template <class T, uint64_t Least>
class CCheckedTable : public TDynamicTableDC<T, 0, 1> {
public:
    bool ReadBody(std::istream& in) override;
    T& GetAt(uint16_t index) { return this->ItemAt(index); }
    const T& GetAt(uint16_t index) const { return this->ItemAt(index); }
    void RemoveAll() { this->Clear(); }
    uint16_t SetCount(uint16_t n) { return this->SetSize(n); }
};

// Least record sizes: a version byte and the fixed fields, empty texts.
class CExperimentLog : public CCheckedTable<CExperimentEvent, 47> {};
class CLeakTestResults : public CCheckedTable<CLeakTestEntry, 1 + 8> {};
