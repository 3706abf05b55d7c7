#include "files/CFileSelector.h"

namespace {
std::vector<SStatusFilter>& Filters()
{
    static std::vector<SStatusFilter> filters;
    return filters;
}
} // namespace

void SetStatusFilterTable(const SStatusFilterEntry* table)
{
    Filters().clear();
    for (const SStatusFilterEntry* e = table; e && !(e->textId == 0 && e->statusBit == -1); ++e)
        Filters().push_back({CStr(e->textId), e->statusBit});
}

const std::vector<SStatusFilter>& GetStatusFilters() { return Filters(); }
