#pragma once
// The demo unit: an in-process physical layer whose far side carries a
// complete simulated 7310 (its own data link and one simulator per
// channel). The program's side is exactly the one used with a real unit.

#include <memory>

#include "instrument/link/CCommPhysicalLocal.h"
#include "instrument/link/CCommTransport.h"

class CInstConfigBase;
class CScrCommTransportSim;
class CSimulateManual;
class CSimulateOperation;
class CSimulateQuellon;
class CSimulateStartupArm;

class CDemoPhysical7310 : public CCommPhysicalLocal {
public:
    static constexpr int kSlots = 10;
    enum { SlotStartup = 0, SlotManual = 1, SlotScript = 2, SlotOperation = 3, SlotQuellon = 4 };

    explicit CDemoPhysical7310(const std::shared_ptr<CInstConfigBase>& config);
    ~CDemoPhysical7310() override;

    CSimulateStartupArm* GetStartup() const;
    CSimulateManual* GetManual() const;
    CScrCommTransportSim* GetScript() const;
    CSimulateOperation* GetOperation() const;
    CSimulateQuellon* GetQuellon() const;
    bool GetOption(int i) const { return i >= 0 && i < 4 ? m_options[i] : false; }

    // The demo options' profile keys, in the order the manual simulator
    // takes them.
    static const char16_t* const kOptionKeys[4];

private:
    std::unique_ptr<CCommTransport> m_slots[kSlots];
    bool m_options[4] = {};
};
