/*
 * Supplies a saturation pressure Po for a given elapsed time and pairs each source with an
 * analysis temperature that is fixed at construction. The file-local overloads convert between
 * pressure and temperature on a CGasCompressibilityBase record or a CPsatVsT table, with 0
 * standing for no answer. CMeasuredPo holds the readings and the interpolation. CAdjustedPo shifts
 * those readings once while it is built, and CPoFromPsat passes each interpolated reading through
 * two gas curves. ComputeRelativePressures works on whichever source it is given and treats a Po
 * of 0 as failure.
 */
#include "numeric/CPoAndT.h"

#include "numeric/CGasCompressibilityBase.h"
#include "numeric/CPsatVsT.h"

namespace {

double SaturationTemperature(const CGasCompressibilityBase& record, double po)
{
    double t = 0;
    return record.GetSaturationTemperature(&t, po, true) ? t : 0;
}

double SaturationTemperature(const CPsatVsT& table, double po)
{
    // The lookup's own result is not tested, so t starts at 0 and a lookup that writes nothing
    // yields 0.
    double t = 0;
    table.TemperatureAt(po, t);
    return t;
}

double SaturationPressure(const CGasCompressibilityBase& record, double t)
{
    double p = 0;
    // The call with the flag false has priority; the one with true is made only after it fails.
    // Swapping them could change Po wherever both succeed.
    if (record.GetSaturationPressure(&p, t, false))
        return p;
    if (record.GetSaturationPressure(&p, t, true))
        return p;
    return 0;
}

double SaturationPressure(const CPsatVsT& table, double t)
{
    double p = 0;
    table.PressureAt(t, p);
    return p;
}

} // namespace

// ---------------------------------------------------------------------------

CEnteredPo::CEnteredPo(double po, double analysisTemperature, double ambient)
    : m_po(po), m_ambient(ambient), m_analysis(analysisTemperature)
{
}

CEnteredPo::CEnteredPo(double po, const CGasCompressibilityBase& record, double ambient)
    : m_po(po), m_ambient(ambient), m_analysis(SaturationTemperature(record, po))
{
}

CEnteredPo::CEnteredPo(double po, const CPsatVsT& table, double ambient)
    : m_po(po), m_ambient(ambient), m_analysis(SaturationTemperature(table, po))
{
}

// The pressure is looked up once, here. The record is not kept, so it need not outlive the object.
CPoFromT::CPoFromT(double temperature, const CGasCompressibilityBase& record, double ambient)
    : m_po(SaturationPressure(record, temperature)), m_ambient(ambient), m_analysis(temperature)
{
}

CPoFromT::CPoFromT(double temperature, const CPsatVsT& table, double ambient)
    : m_po(SaturationPressure(table, temperature)), m_ambient(ambient), m_analysis(temperature)
{
}

// ---------------------------------------------------------------------------

CMeasuredPo::CMeasuredPo(const DoubleArray& readings, const Times& times, double ambient)
    : m_readings(readings), m_times(times), m_ambient(ambient)
{
}

CMeasuredPo::CMeasuredPo(const DoubleArray& readings, const Times& times, double analysisTemperature, double ambient)
    : CMeasuredPo(readings, times, ambient)
{
    // Set in the body because a delegating constructor cannot initialise members itself.
    m_analysis = analysisTemperature;
}

CMeasuredPo::CMeasuredPo(const DoubleArray& readings, const Times& times, const CGasCompressibilityBase& record,
                         double ambient)
    : CMeasuredPo(readings, times, ambient)
{
    // MeanReading works here because the delegated constructor has already filled m_readings.
    m_analysis = SaturationTemperature(record, MeanReading());
}

CMeasuredPo::CMeasuredPo(const DoubleArray& readings, const Times& times, const CPsatVsT& table, double ambient)
    : CMeasuredPo(readings, times, ambient)
{
    m_analysis = SaturationTemperature(table, MeanReading());
}

// Interpolates between the two readings around t, with all times cut to whole minutes. With
// readings 760 and 770 at 0 and 600000 ms, t = 150000 is minute 2 and gives 770 + (2 - 10) * 10 /
// 10 = 762; t = 179999 is still minute 2 and gives the same. Outside the recorded span the first
// or last paired reading is held.
double CMeasuredPo::ReadingAt(uint32_t t) const
{
    // Readings and times are paired by index, so only the length of the shorter array is searched.
    const uint32_t n = std::min<uint32_t>(m_readings.GetCount(), static_cast<uint32_t>(m_times.size()));
    // Without times the first reading serves as a constant Po.
    if (n == 0)
        return m_readings.IsEmpty() ? 0 : m_readings[0];
    if (t < m_times[0])
        return m_readings[0];
    uint32_t i = 1;
    // Stops at the first time strictly later than t, so below m_times[i - 1] <= t < m_times[i] and
    // the result stays between the two readings.
    while (i < n && !(m_times[i] > t))
        ++i;
    if (i >= n)
        return m_readings[n - 1];
    const double t0 = double(m_times[i - 1] / 60000u);
    const double t1 = double(m_times[i] / 60000u);
    const double tm = double(t / 60000u);
    // Two readings within one minute would make the divisor below zero; the earlier one is used.
    if (t0 == t1)
        return m_readings[i - 1];
    return m_readings[i] + (tm - t1) * (m_readings[i] - m_readings[i - 1]) / (t1 - t0);
}

// A plain average over all readings, not weighted by time and including those that have no
// matching time.
double CMeasuredPo::MeanReading() const
{
    if (m_readings.IsEmpty())
        return 0;
    double sum = 0;
    for (double r : m_readings)
        sum += r;
    return sum / m_readings.GetCount();
}

double CMeasuredPo::GetPoAt(const uint32_t& elapsedMs) const { return ReadingAt(elapsedMs); }
double CMeasuredPo::GetMeanPo() const { return MeanReading(); }

// ---------------------------------------------------------------------------

CAdjustedPo::CAdjustedPo(const DoubleArray& readings, const Times& times, double adjustedPo, uint32_t adjustmentMs,
                         double analysisTemperature, double ambient)
    : CMeasuredPo(readings, times, analysisTemperature, ambient)
{
    Shift(adjustedPo, adjustmentMs);
}

CAdjustedPo::CAdjustedPo(const DoubleArray& readings, const Times& times, double adjustedPo, uint32_t adjustmentMs,
                         const CGasCompressibilityBase& record, double ambient)
    : CMeasuredPo(readings, times, record, ambient)
{
    Shift(adjustedPo, adjustmentMs);
    // The base constructor took the temperature from the unshifted readings, so it is derived
    // again from the shifted mean.
    m_analysis = SaturationTemperature(record, MeanReading());
}

CAdjustedPo::CAdjustedPo(const DoubleArray& readings, const Times& times, double adjustedPo, uint32_t adjustmentMs,
                         const CPsatVsT& table, double ambient)
    : CMeasuredPo(readings, times, table, ambient)
{
    Shift(adjustedPo, adjustmentMs);
    m_analysis = SaturationTemperature(table, MeanReading());
}

void CAdjustedPo::Shift(double adjustedPo, uint32_t adjustmentMs)
{
    // The offset must be fixed before the loop, since ReadingAt reads the values being changed. If
    // the curve gives 762 at adjustmentMs and 765 was entered, each reading rises by 3.
    const double delta = adjustedPo - ReadingAt(adjustmentMs);
    for (double& r : m_readings)
        r += delta;
}

// ---------------------------------------------------------------------------

CPoFromPsat::CPoFromPsat(const DoubleArray& psatReadings, const Times& times, const CGasCompressibilityBase* psatGas,
                         const CGasCompressibilityBase* adsorptive, double ambient)
    : CMeasuredPo(psatReadings, times, ambient), m_psatRecord(psatGas), m_adsorptiveRecord(adsorptive)
{
    m_analysis = BathTemperature(MeanReading());
}

CPoFromPsat::CPoFromPsat(const DoubleArray& psatReadings, const Times& times, const CPsatVsT* psatGas,
                         const CPsatVsT* adsorptive, double ambient)
    : CMeasuredPo(psatReadings, times, ambient), m_psatTable(psatGas), m_adsorptiveTable(adsorptive)
{
    m_analysis = BathTemperature(MeanReading());
}

// The gas pointers are stored, not the objects, so both gases must outlive this source. Po is
// still derived from the Psat readings; the given bath temperature does not enter into it.
CPoFromPsat::CPoFromPsat(const DoubleArray& psatReadings, const Times& times, double bathTemperature,
                         const CGasCompressibilityBase* psatGas, const CGasCompressibilityBase* adsorptive,
                         double ambient)
    : CMeasuredPo(psatReadings, times, bathTemperature, ambient), m_psatRecord(psatGas), m_adsorptiveRecord(adsorptive)
{
}

CPoFromPsat::CPoFromPsat(const DoubleArray& psatReadings, const Times& times, double bathTemperature,
                         const CPsatVsT* psatGas, const CPsatVsT* adsorptive, double ambient)
    : CMeasuredPo(psatReadings, times, bathTemperature, ambient), m_psatTable(psatGas), m_adsorptiveTable(adsorptive)
{
}

// Each constructor sets either the two tables or the two records, so at most one branch here can
// apply. A null gas gives 0, which goes on to PoAtTemperature as a temperature.
double CPoFromPsat::BathTemperature(double psat) const
{
    if (m_psatTable)
        return SaturationTemperature(*m_psatTable, psat);
    if (m_psatRecord)
        return SaturationTemperature(*m_psatRecord, psat);
    return 0;
}

double CPoFromPsat::PoAtTemperature(double temperature) const
{
    if (m_adsorptiveTable)
        return SaturationPressure(*m_adsorptiveTable, temperature);
    if (m_adsorptiveRecord)
        return SaturationPressure(*m_adsorptiveRecord, temperature);
    return 0;
}

double CPoFromPsat::GetPoAt(const uint32_t& elapsedMs) const
{
    return PoAtTemperature(BathTemperature(ReadingAt(elapsedMs)));
}

// This is the Po belonging to the mean Psat, not the mean of the Po values; the two differ when
// the gas curves are not linear.
double CPoFromPsat::GetMeanPo() const { return PoAtTemperature(BathTemperature(MeanReading())); }

// ---------------------------------------------------------------------------

bool ComputeRelativePressures(DoubleArray& out, const DoubleArray& pressures, const std::vector<uint32_t>& times,
                              const CPoInfo& source)
{
    // The output has its full length even when the function later fails, so its size does not tell
    // how many entries are valid.
    out.Resize(pressures.GetCount());
    for (uint32_t i = 0; i < pressures.GetCount(); ++i) {
        // A point without a time uses the Po at elapsed time 0.
        const uint32_t t = i < times.size() ? times[i] : 0;
        const double po = source.GetPoAt(t);
        // Written as a negation so that a NaN is refused along with zero and negative values.
        if (!(po > 0))
            return false;
        out[i] = pressures[i] / po;
    }
    return true;
}
