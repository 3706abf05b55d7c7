/*
 * Holds the degas conditions of each port as shared pointers and finds such a unit by its slot.
 */
#include "operation/CInstrumentSystem093.h"

#include <utility>

#include "instrument/CInitStartupType.h"

namespace {
constexpr int kDegasUnitKind = 1;
} // namespace

CInstrumentSystem093::~CInstrumentSystem093() = default;

std::shared_ptr<CDegasCond> CInstrumentSystem093::GetPortConditions(int port) const
{
    if (port < 0 || port >= Ports)
        return nullptr;
    return m_ports[size_t(port)];
}

void CInstrumentSystem093::SetPortConditions(int port, std::shared_ptr<CDegasCond> conditions)
{
    // A port out of range is ignored; null conditions empty the port.
    if (port >= 0 && port < Ports)
        m_ports[size_t(port)] = std::move(conditions);
}

CInstrumentSystem093* FindDegasAccessoryUnit(int index)
{
    CInitStartupType* kind = GetUnitKind(kDegasUnitKind);
    // The cast also answers null for an empty slot or a unit of another class.
    return kind ? dynamic_cast<CInstrumentSystem093*>(kind->GetUnit(index)) : nullptr;
}

int DegasAccessoryUnitSlots() { return CInitStartupType::Slots; }
