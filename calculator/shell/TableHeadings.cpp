#include "calculator/shell/TableHeadings.h"

namespace praxol::TableHeadings {

namespace {
Lookup& Current()
{
    static Lookup lookup;
    return lookup;
}
} // namespace

void SetLookup(Lookup lookup) { Current() = std::move(lookup); }

std::string Heading(int table, int column) { return Current() ? Current()(table, column) : std::string(); }

} // namespace praxol::TableHeadings
