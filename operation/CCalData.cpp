#include "operation/CCalData.h"

#include <fstream>
#include <sstream>

#include "foundation/BinaryIO.h"
#include "instrument/CInstConfigBase.h"
#include "platform/os/Files.h"

namespace calibration_file_layout {
constexpr uint32_t kMagic = 0x4C414331; // "1CAL"
constexpr uint16_t kVersion = 1;
} // namespace calibration_file_layout

CCalData::CCalData(void*, CStatusSrc*, std::weak_ptr<CCommManualFE>, std::shared_ptr<CInstConfigBase> config)
    : m_config(std::move(config))
{
    for (CTimeStamp& date : m_dates)
        date.Clear();
    m_gain.fill(1.0);
}

bool CCalData::IsComplete() const
{
    if (m_config && m_config->IsDemoSerial())
        return true;
    return !m_dates[ZeroCal].IsEmpty() && !m_dates[GainCal].IsEmpty() && !m_dates[VolumeCal].IsEmpty();
}

CStr CCalData::GetDisplayName() const { return m_config ? m_config->GetSerial() : CStr(); }

bool CCalData::WriteFile(const CFileSpec& file) const
{
    using namespace calibration_file_layout;
    std::ostringstream out(std::ios::binary);
    NBinary::Put<uint32_t>(out, kMagic);
    NBinary::Put<uint16_t>(out, kVersion);
    for (const CTimeStamp& date : m_dates)
        date.Write(out);
    for (double v : m_zero)
        NBinary::PutDouble(out, v);
    for (double v : m_gain)
        NBinary::PutDouble(out, v);
    for (double v : m_volumes)
        NBinary::PutDouble(out, v);
    // The old file stays whole until the new one is on the disk.
    return out && plat::WriteFileReplacing(file.GetNativePath(), out.str());
}

bool CCalData::ReadFile(const CFileSpec& file)
{
    using namespace calibration_file_layout;
    std::ifstream in(file.GetNativePath(), std::ios::binary);
    if (!in || NBinary::Get<uint32_t>(in) != kMagic || NBinary::Get<uint16_t>(in) != kVersion)
        return false;
    CCalData read(nullptr, nullptr, {}, m_config);
    for (CTimeStamp& date : read.m_dates)
        date.Read(in);
    for (double& v : read.m_zero)
        v = NBinary::GetDouble(in);
    for (double& v : read.m_gain)
        v = NBinary::GetDouble(in);
    for (double& v : read.m_volumes)
        v = NBinary::GetDouble(in);
    if (!in)
        return false;
    m_dates = read.m_dates;
    m_zero = read.m_zero;
    m_gain = read.m_gain;
    m_volumes = read.m_volumes;
    return true;
}
