// The shared state of a script-defined report: its result lists, their
// flat numbering and the names the results are offered under.

#include <gtest/gtest.h>

#include "foundation/Format.h"
#include "userreports/SUDRState.h"

namespace udr_state_test {

// Gives the abstract script state five plain configurations, so that result lists, names and
// titles can be tested without a report or an interpreter. The tests fill the lists by hand with
// entries from Named and look them up by flat index. Building a CUserDefReportType on a state
// replaces its lists, so results are added only after that.
struct State : SUDRState {
    std::shared_ptr<SUDRConfigBase> configs[ConfigCount];
    State()
    {
        for (auto& config : configs)
            config = std::make_shared<SUDRConfigBase>();
    }
    void Reset() override {}
    void GetConfigs(std::shared_ptr<SUDRConfigBase> (&out)[ConfigCount]) override
    {
        for (int i = 0; i < ConfigCount; ++i)
            out[i] = configs[i];
    }
};

// Fills just the one pointer that belongs to the kind, since the kind of an entry is told by which
// pointer is set. Any other value gives a summary.
SUDRSubReportEntry Named(int32_t kind, const char16_t* name)
{
    SUDRSubReportEntry entry;
    switch (kind) {
    case UDRError: entry.output = std::make_shared<SUDROutput>(); entry.output->title = CStr(name); break;
    case UDRGraph: entry.graph = std::make_shared<SUDRGraph>(); entry.graph->name = CStr(name); break;
    case UDRTableSet: entry.table = std::make_shared<SUDRTable>(); entry.table->name = CStr(name); break;
    default: entry.summary = std::make_shared<SUDRSummary>(); entry.summary->name = CStr(name); break;
    }
    return entry;
}

TEST(ScriptReportState, ResultsAreNumberedThroughTheFiveListsInOrder)
{
    auto state = std::make_shared<State>();
    state->results[0] = std::make_shared<CUDRSubReport>();
    // Put in before the type exists, to show that its constructor drops it.
    state->results[0]->push_back(Named(UDRGraph, u"left over"));
    CUserDefReportType type(state);
    EXPECT_EQ(type.GetState(), state);
    // The type starts with five empty lists, whatever the state held.
    for (const auto& list : state->results) {
        ASSERT_TRUE(list);
        EXPECT_TRUE(list->empty());
    }
    // With five empty lists even index 0 finds nothing.
    EXPECT_EQ(GetResultNameAndKind(GetResultAt(state->results, 0)).kind, UDRNoResult);
    // The lists start at flat indices 0, 2, 2, 5 and 5. Index 4 is therefore 4 - 2 = 2 in list 2,
    // named 2.2, and index 6 is the first one past the end.
    const std::vector<int> counts = {2, 0, 3, 0, 1};
    for (int l = 0; l < 5; ++l)
        for (int i = 0; i < counts[size_t(l)]; ++i)
            state->results[l]->push_back(
                Named(UDRSummary, CStr(std::to_string(l) + "." + std::to_string(i)).Text().c_str()));
    const std::vector<std::pair<size_t, std::u16string>> table = {
        {0, u"0.0"}, {1, u"0.1"}, {2, u"2.0"}, {4, u"2.2"}, {5, u"4.0"}, {6, u""}, {60, u""}};
    for (const auto& [k, name] : table)
        EXPECT_EQ(GetResultNameAndKind(GetResultAt(state->results, k)).name, CStr(name)) << k;
    EXPECT_EQ(GetResultNameAndKind(GetResult(state->results[1], 0)).kind, UDRNoResult);
}

TEST(ScriptReportState, ResultsSharingANameAreToldApartByKindAndOrdinal)
{
    auto state = std::make_shared<State>();
    CUserDefReportType type(state);
    state->results[0]->push_back(Named(UDRGraph, u"X"));
    state->results[0]->push_back(Named(UDRTableSet, u"X"));
    // Flat index 2, since list 0 holds two results and list 1 none.
    state->results[2]->push_back(Named(UDRGraph, u"X"));
    state->results[2]->push_back(Named(UDRError, u"Y"));
    const CStr graph(3041), tables(2099);
    EXPECT_FALSE(graph.IsEmpty());
    // Two graphs are called X, so each gets an ordinal, counted across the lists. The only table
    // set called X needs just its kind.
    EXPECT_EQ(GetResultDisplayName(state->results, 0), CStr(wformat(u"%s (%s %d)") % CStr(u"X") % graph % 1));
    EXPECT_EQ(GetResultDisplayName(state->results, 1), CStr(wformat(u"%s (%s)") % CStr(u"X") % tables));
    EXPECT_EQ(GetResultDisplayName(state->results, 2), CStr(wformat(u"%s (%s %d)") % CStr(u"X") % graph % 2));
    // A name used once is shown as it is.
    EXPECT_EQ(GetResultDisplayName(state->results, 3), CStr(u"Y"));
    EXPECT_EQ(GetResultKindText(UDRError), CStr());
    EXPECT_EQ(GetResultKindText(UDRSummary), CStr(2667));
}

TEST(ScriptReportState, ConfigurationTitles)
{
    State state;
    state.configs[4]->name = CStr(u"Dispersion");
    EXPECT_EQ(GetConfigTitle(state, 4), CStr(u"Dispersion"));
    EXPECT_EQ(GetConfigTitle(state, 0), CStr(3062));
    // Indices outside 0 to 4 get the same text as a configuration without a name.
    EXPECT_EQ(GetConfigTitle(state, 5), CStr(3062));
    EXPECT_EQ(GetConfigTitle(state, -1), CStr(3062));
    EXPECT_FALSE(CStr(3062).IsEmpty());
}

} // namespace udr_state_test
