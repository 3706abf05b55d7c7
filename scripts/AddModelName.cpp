#include "scripts/AddModelName.h"

#include <algorithm>
#include <map>

namespace {
std::map<int, std::vector<CStr>>& Lists()
{
    static std::map<int, std::vector<CStr>> lists;
    return lists;
}
} // namespace

void AddModelName(int list, const CStr& name)
{
    auto& names = Lists()[list];
    if (std::none_of(names.begin(), names.end(), [&](const CStr& n) { return n.Text() == name.Text(); }))
        names.push_back(name);
}

const std::vector<CStr>& GetModelNames(int list) { return Lists()[list]; }
