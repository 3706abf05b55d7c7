/*
 * Keeps the one registered reader of gas-adsorption samples for the process and opens samples
 * through it.
 */
#include "adsorptives/GasAdsIsothermLink.h"

#include <stdexcept>
#include <string>

#include "foundation/FilePath.h"

namespace gas_ads_isotherm_link_cpp {
SGasAdsIsothermLink& IsothermLink()
{
    static SGasAdsIsothermLink link;
    return link;
}
} // namespace gas_ads_isotherm_link_cpp
using namespace gas_ads_isotherm_link_cpp;

void SetGasAdsIsothermLink(SGasAdsIsothermLink link) { IsothermLink() = std::move(link); }
// Does not check the link, so IsSet can be tested here first; OpenGasAdsIsothermSample throws on
// an unset one.
const SGasAdsIsothermLink& GetGasAdsIsothermLink() { return IsothermLink(); }

std::unique_ptr<CGasAdsIsothermSample> OpenGasAdsIsothermSample(const CFileSpec& file, int mode)
{
    const SGasAdsIsothermLink& link = IsothermLink();
    if (!link.IsSet())
        throw std::logic_error(std::string("not registered at start-up: ") + SGasAdsIsothermLink::Name);
    return link.open(file, mode);
}
