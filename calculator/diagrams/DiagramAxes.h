#pragma once
// The properties a diagram axis can carry: display name, code and unit
// dimension (the index into UnitLabels; 13 is dimensionless). The x list
// holds 11 entries, the y list 39; entry i of a list is item i - 1 of its
// combo box. Both lists are fixed for the whole run.

#include <cstdint>
#include <string>
#include <vector>

namespace praxol::DiagramAxes {

struct Entry {
    std::string name;
    std::string code;
    int16_t dimension = 0;
};

// Entries 1.. of each list (element 0 is an empty placeholder).
const std::vector<Entry>& XList();
const std::vector<Entry>& YList();
inline int XCount() { return static_cast<int>(XList().size()) - 1; }
inline int YCount() { return static_cast<int>(YList().size()) - 1; }
// The entry number of a code in a list; 0 when the code is not there.
int XIndex(const std::string& code);
int YIndex(const std::string& code);

// The dimensionless unit dimension.
inline constexpr int16_t kDimensionless = 13;

} // namespace praxol::DiagramAxes
