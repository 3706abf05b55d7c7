#include "chemisorption/documents/CExperimentLog.h"

#include <cmath>
#include <limits>

#include "numeric/StreamRoom.h"
#include "foundation/BinaryIO.h"
#include "foundation/Format.h"

namespace experiment_log_cpp {
constexpr double kKelvinOffset = double(273.15f);

CStr MinutesAndSeconds(int16_t time)
{
    const unsigned t = uint16_t(time);
    return CStr(wformat(u"%d:%02d") % (t / 60) % (t % 60));
}
} // namespace experiment_log_cpp
using namespace experiment_log_cpp;

CExperimentEvent::CExperimentEvent(int16_t task, int16_t kind, const CStr& name, int16_t time,
                                   const CStr& gasSymbol, double firstTemperature, double temperature,
                                   int16_t duration, double pressure)
    : m_task(task), m_kind(kind), m_name(name), m_time(time), m_gasSymbol(gasSymbol),
      m_firstTemperature(firstTemperature), m_temperature(temperature), m_duration(duration), m_pressure(pressure)
{
}

void CExperimentEvent::SetDefaults() { *this = CExperimentEvent(); }

bool CExperimentEvent::ReadBody(std::istream& in)
{
    const bool old = GetStoredVersion() < 2;
    m_task = NBinary::Get<int16_t>(in);
    m_kind = NBinary::Get<int16_t>(in);
    if (old)
        m_name.ReadNarrow(in, 5);
    else
        m_name.Read(in);
    m_time = NBinary::Get<int16_t>(in);
    if (old)
        m_gasSymbol.ReadNarrow(in, 4);
    else
        m_gasSymbol.Read(in);
    m_firstTemperature = NBinary::GetDouble(in);
    m_temperature = NBinary::GetDouble(in);
    m_duration = NBinary::Get<int16_t>(in);
    m_pressure = NBinary::GetDouble(in);
    return bool(in);
}

bool CExperimentEvent::WriteBody(std::ostream& out) const
{
    NBinary::Put<int16_t>(out, m_task);
    NBinary::Put<int16_t>(out, m_kind);
    m_name.Write(out);
    NBinary::Put<int16_t>(out, m_time);
    m_gasSymbol.Write(out);
    NBinary::PutDouble(out, m_firstTemperature);
    NBinary::PutDouble(out, m_temperature);
    NBinary::Put<int16_t>(out, m_duration);
    NBinary::PutDouble(out, m_pressure);
    return bool(out);
}

CStr CExperimentEvent::GetTimeText() const { return MinutesAndSeconds(m_time); }

CStr CExperimentEvent::GetGasSymbolText() const { return m_kind == 1 || m_kind == 2 ? CStr() : m_gasSymbol; }

double CExperimentEvent::GetPressure() const
{
    return HasPressure() ? m_pressure : std::numeric_limits<double>::quiet_NaN();
}

void CExperimentEvent::ConvertTemperaturesToCelsius()
{
    if (m_firstTemperature > 0 && m_temperature > 0) {
        m_firstTemperature -= kKelvinOffset;
        m_temperature -= kKelvinOffset;
    }
}

bool CLeakTestEntry::ReadBody(std::istream& in)
{
    m_time = NBinary::Get<int16_t>(in);
    if (GetStoredVersion() < 2) {
        m_firstRate = NBinary::Get<uint16_t>(in);
        m_secondRate = NBinary::Get<uint16_t>(in);
    } else {
        m_firstRate = NBinary::GetDouble(in);
        m_secondRate = NBinary::GetDouble(in);
    }
    m_result = NBinary::Get<int16_t>(in);
    return bool(in);
}

bool CLeakTestEntry::WriteBody(std::ostream& out) const
{
    NBinary::Put<int16_t>(out, m_time);
    NBinary::PutDouble(out, m_firstRate);
    NBinary::PutDouble(out, m_secondRate);
    NBinary::Put<int16_t>(out, m_result);
    return bool(out);
}

CStr CLeakTestEntry::GetTimeText() const { return MinutesAndSeconds(m_time); }

CStr CLeakTestEntry::GetResultText() const { return CStr(m_result == 0 ? 13285 : m_result == 1 ? 13286 : 13287); }

template <class T, uint64_t Least>
bool CCheckedTable<T, Least>::ReadBody(std::istream& in)
{
    const std::streampos start = in.tellg();
    const uint16_t n = NBinary::Get<uint16_t>(in);
    NBinary::Get<uint16_t>(in);
    if (!in || !NStreamRoom::HasRoomFor(in, uint64_t(n) + 1, Least))
        return false;
    in.seekg(start);
    return TDynamicTableDC<T, 0, 1>::ReadBody(in);
}

template class CCheckedTable<CExperimentEvent, 47>;
template class CCheckedTable<CLeakTestEntry, 1 + 8>;
