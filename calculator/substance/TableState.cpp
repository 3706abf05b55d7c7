#include "calculator/substance/TableState.h"

namespace praxol {

std::array<TableState, MaxTables + 1> Tables;
int16_t EnteredStateHint, EnteredRootHint;

} // namespace praxol
