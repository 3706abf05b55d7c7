/*
 * Passes calibration messages on to a unit's front end through an interface that tests can
 * replace. The implementation holds the front end weakly and locks it inside each call, which
 * keeps it alive until the call returns. A false result means that the front end is gone or that
 * its own send returned false.
 */
#include "operation/CCalChannel.h"

#include "instrument/channels/CCommManualFE.h"

namespace cal_channel {

// The unit's front end, locked for each send.
class CFrontEndChannel : public CCalChannel {
public:
    explicit CFrontEndChannel(std::weak_ptr<CCommManualFE> frontEnd) : m_frontEnd(std::move(frontEnd)) {}
    bool SendBlock(const uint8_t* block) override
    {
        auto fe = m_frontEnd.lock();
        return fe && fe->SendCalBlock(block);
    }
    bool RequestBlock(CCommManualFENotify* receiver) override
    {
        auto fe = m_frontEnd.lock();
        return fe && fe->RequestCalBlock(receiver);
    }
    bool SendValue(uint8_t id, double value) override
    {
        auto fe = m_frontEnd.lock();
        return fe && fe->SendCalValue(id, value);
    }
    bool SendTemperatureReset(int point) override
    {
        auto fe = m_frontEnd.lock();
        if (!fe)
            return false;
        // A negative point selects the manifold reset. Point 0 passes true for the low point, and
        // a higher number passes false.
        if (point < 0)
            return fe->SendCalModeDefault();
        // The payload is 1 for the low point, 0 for the high point.
        return fe->SendCalMode(point == 0);
    }
    bool SendConfirmed() override
    {
        auto fe = m_frontEnd.lock();
        return fe && fe->SendCalReset();
    }

private:
    std::weak_ptr<CCommManualFE> m_frontEnd;
};

} // namespace cal_channel

using namespace cal_channel;

std::unique_ptr<CCalChannel> CCalChannel::ForFrontEnd(std::weak_ptr<CCommManualFE> frontEnd)
{
    return std::make_unique<CFrontEndChannel>(std::move(frontEnd));
}
