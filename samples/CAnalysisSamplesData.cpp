#include "samples/CAnalysisSamplesData.h"

CAnalysisSamplesData::CAnalysisSamplesData(int ports) { SetPortCount(ports); }

CAnalysisSamplesData::~CAnalysisSamplesData() = default;

bool CAnalysisSamplesData::Counts(int port) const
{
    if (port < 0 || port >= GetPortCount())
        return false;
    return !m_singlePort || port == m_selectedPort;
}

uint16_t CAnalysisSamplesData::GetPortState(int port) const { return Counts(port) ? m_ports[port].state : 0; }

std::weak_ptr<CCoordSubset> CAnalysisSamplesData::GetSampleAt(int port) const
{
    return port >= 0 && port < GetPortCount() ? m_ports[port].sample : std::weak_ptr<CCoordSubset>();
}

int16_t CAnalysisSamplesData::GetSelection(int port) const { return Counts(port) ? m_ports[port].selection : 0; }

void CAnalysisSamplesData::SetSelection(int port, int16_t value)
{
    if (Counts(port))
        m_ports[port].selection = value;
}

int16_t* CAnalysisSamplesData::SelectionAddress(int port)
{
    if (Counts(port))
        return &m_ports[port].selection;
    m_sharedZero = 0;
    return &m_sharedZero;
}

void CAnalysisSamplesData::SetPortCount(int ports) { m_ports.resize(ports > 0 ? static_cast<size_t>(ports) : 0); }

void CAnalysisSamplesData::SetPortState(int port, uint16_t state)
{
    if (port >= 0 && port < GetPortCount())
        m_ports[port].state = state;
}

void CAnalysisSamplesData::SetSample(int port, std::weak_ptr<CCoordSubset> sample)
{
    if (port >= 0 && port < GetPortCount())
        m_ports[port].sample = std::move(sample);
}
