#pragma once
// The port list of an analysis: per port a state, the sample on it and a
// selection flag. In single-port mode only the selected port counts: the
// others read state 0 and selection 0 and ignore writes, as do ports
// outside the list.

#include <cstdint>
#include <memory>
#include <vector>

class CCoordSubset;

class CAnalysisSamplesData {
public:
    explicit CAnalysisSamplesData(int ports = 0);
    virtual ~CAnalysisSamplesData();

    int GetPortCount() const { return static_cast<int>(m_ports.size()); }
    uint16_t GetPortState(int port) const;
    std::weak_ptr<CCoordSubset> GetSampleAt(int port) const;
    int GetSelectedPort() const { return m_selectedPort; }
    bool IsSinglePort() const { return m_singlePort; }
    int16_t GetSelection(int port) const;
    void SetSelection(int port, int16_t value);
    // The flag a check box binds; a shared zero flag for a port that does not count.
    int16_t* SelectionAddress(int port);
    // A hook of the list: nothing in the analysis port lists.
    virtual void SetActionFlag(int) {}

    // Filled by the run (and by tests).
    void SetPortCount(int ports);
    void SetPortState(int port, uint16_t state);
    void SetSample(int port, std::weak_ptr<CCoordSubset> sample);
    void SetSelectedPort(int port) { m_selectedPort = port; }
    void SetSinglePort(bool on) { m_singlePort = on; }

private:
    struct Port {
        uint16_t state = 0;
        std::weak_ptr<CCoordSubset> sample;
        int16_t selection = 0;
    };
    bool Counts(int port) const;

    std::vector<Port> m_ports;
    int m_selectedPort = 0;
    bool m_singlePort = false;
    int16_t m_sharedZero = 0;
};
