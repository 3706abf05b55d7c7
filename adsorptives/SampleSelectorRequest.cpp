/*
 * Puts a status-change request to the hub under the root file key of the sample information,
 * through a client registered just for this call. The information is not written here: the change
 * is left to whoever answers.
 */
#include "adsorptives/SampleSelectorRequest.h"

#include "foundation/CUserMessage.h"
#include "foundation/Hub.h"
#include "samples/CSampleBase.h"
#include "samples/CSampleInformationBase.h"

namespace sample_selector_request_cpp {
constexpr int32_t kListenerMode = 2;
constexpr int kTextChangeRefused = 1810;
} // namespace sample_selector_request_cpp
using namespace sample_selector_request_cpp;

bool RequestCollectedDataSelectorChange(CSampleInformationBase& info, uint16_t selector, plat::Window* owner)
{
    Hub* hub = info.GetHub();
    const HubKey key = info.GetRootFileKey();
    // Asked as a listener of the file: the holders answer, it answers none.
    CBaseMMI client(hub);
    if (hub && !key.IsNull())
        client.Register(key.id, key.text, kListenerMode);
    CodeRequest change(0, CBaseRequest::CodeStatusChange);
    change.SetCodes(selector != 0 ? CSampleBase::StatusEnteredByHand : CSampleBase::StatusNoData, 0, nullptr);
    // Ask is reached only with a hub and a non-null key; without them the user gets the same
    // refusal message as for an answer other than 1.
    if (!hub || key.IsNull() || hub->Ask(&client, key, &change) != 1) {
        CUserMessage().ErrorById(kTextChangeRefused, owner);
        return false;
    }
    return true;
}
