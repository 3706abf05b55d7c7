#pragma once
// Shared by the report-description tests: a text source that answers
// "{NNNN}" for id NNNN, so that walked trees compare with names written as
// the ids they are made of, and small helpers over the trees.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/CStr.h"
#include "foundation/NMeta.h"
#include "reportdescriptions/ReportDescriptions.h"

namespace descriptions_support {

inline std::string Id(int id) { return "{" + std::to_string(id) + "}"; }

class IdTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetTextSource([](int id, bool* found) {
            if (found)
                *found = true;
            return CStr::FromUtf8(Id(id)).Text();
        });
        RegisterReportDescriptions();
    }
    void TearDown() override { SetTextSource(nullptr); }
};

inline std::string U8(const CStr& s) { return s.ToUtf8(); }

// The names of a node's members, in order.
inline std::vector<std::string> Names(const NMeta::STypeValue& node)
{
    std::vector<std::string> names;
    for (const auto& m : node.members)
        names.push_back(U8(m.label));
    return names;
}

// value text | display text | name
inline std::string Leaf(const NMeta::STypeValue& node)
{
    return U8(node.valueText) + "|" + U8(node.displayText) + "|" + U8(node.label);
}

} // namespace descriptions_support
