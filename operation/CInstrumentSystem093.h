#pragma once
// The instrument system of a degas accessory unit. What the sample forms
// use of it: the degas conditions of each of its six ports (0 to 5), shared
// with whoever shows or runs them.

#include <array>
#include <memory>

#include "instrument/CInstrumentSystemBase.h"

class CDegasCond;

class CInstrumentSystem093 : public CInstrumentSystemBase {
public:
    static constexpr int Ports = 6;

    explicit CInstrumentSystem093(CInstrumentComBase* startup = nullptr) : CInstrumentSystemBase(startup) {}
    ~CInstrumentSystem093() override;

    // The conditions of port p; none for a port above 5 or one without.
    std::shared_ptr<CDegasCond> GetPortConditions(int port) const;
    void SetPortConditions(int port, std::shared_ptr<CDegasCond> conditions);

private:
    std::array<std::shared_ptr<CDegasCond>, Ports> m_ports;
};

// The degas accessory among the units at a unit index (the units of the
// degas unit kind, in their slots), or null.
CInstrumentSystem093* FindDegasAccessoryUnit(int index);
// The number of unit slots FindDegasAccessoryUnit looks at.
int DegasAccessoryUnitSlots();
