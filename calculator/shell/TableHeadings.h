#pragma once
// The column headings of the table windows as other modules read them:
// row 0 of a table's visible grid. The table windows register the lookup;
// without them every heading is empty.

#include <functional>
#include <string>

namespace praxol::TableHeadings {

using Lookup = std::function<std::string(int table, int column)>;
void SetLookup(Lookup lookup);
std::string Heading(int table, int column);

} // namespace praxol::TableHeadings
