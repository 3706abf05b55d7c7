#pragma once
// What the shell reads of a table window: whether its slot is in use, the
// substance text it was made for and its reference-state code. The table
// windows register the lookup; without them no table is in use.

#include <functional>
#include <string>

namespace praxol::TableInfo {

struct Summary {
    bool inUse = false;
    std::string substanceText;
    std::string referenceCode;
};
using Lookup = std::function<Summary(int table)>;
void SetLookup(Lookup lookup);
Summary Get(int table);

} // namespace praxol::TableInfo
