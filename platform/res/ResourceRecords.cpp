#include "platform/res/Resources.h"

#include <algorithm>

namespace plat::res {

bool ControlTemplate::Has(const std::string& flag) const
{
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

bool DialogTemplate::Has(const std::string& flag) const
{
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

const ControlTemplate* DialogTemplate::Control(int controlId) const
{
    for (const auto& c : controls)
        if (c.id == controlId) return &c;
    return nullptr;
}

} // namespace plat::res
