#include "calculator/shell/TableInfo.h"

namespace praxol::TableInfo {

namespace {
Lookup& Current()
{
    static Lookup lookup;
    return lookup;
}
} // namespace

void SetLookup(Lookup lookup) { Current() = std::move(lookup); }

Summary Get(int table) { return Current() ? Current()(table) : Summary{}; }

} // namespace praxol::TableInfo
