#include "operation/CCalChannel.h"

#include "operation/CCommManualFE.h"

namespace {

// The unit's front end, locked for each send.
class CFrontEndChannel : public CCalChannel {
public:
    explicit CFrontEndChannel(std::weak_ptr<CCommManualFE> frontEnd) : m_frontEnd(std::move(frontEnd)) {}
    bool SendBlock(const uint8_t*) override { return false; }
    bool RequestBlock(CCommManualFENotify*) override { return false; }
    bool SendValue(uint8_t, double) override { return false; }
    bool SendTemperatureReset(int) override { return false; }
    bool SendConfirmed() override { return false; }

private:
    std::weak_ptr<CCommManualFE> m_frontEnd;
};

} // namespace

std::unique_ptr<CCalChannel> CCalChannel::ForFrontEnd(std::weak_ptr<CCommManualFE> frontEnd)
{
    return std::make_unique<CFrontEndChannel>(std::move(frontEnd));
}
