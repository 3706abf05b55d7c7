#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "calculator/shell/SubstanceLink.h"
#include "calculator/tables/PlotLink.h"

namespace praxol {
namespace {

// A call through a link that start-up has not set stops the program and names
// the link; it never passes silently. (Each case runs in a child process, so
// the links this one set stay as they are.)
TEST(LinkCheck, AnUnsetLinkStopsTheProgramAndNamesIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"SubstanceLink::PrepareSubstance", [] { SubstanceLink::PrepareSubstance(); }},
        {"SubstanceLink::UseCurrentSubstance", [] { SubstanceLink::UseCurrentSubstance(); }},
        {"SubstanceLink::BuildFluidCatalogue", [] { SubstanceLink::BuildFluidCatalogue(0); }},
        {"PlotLink::Window", [] { PlotLink::Window(1); }},
        {"PlotLink::CloseSession", [] { PlotLink::CloseSession(); }},
    };
    for (const auto& [name, call] : cases) {
        SCOPED_TRACE(name);
        EXPECT_DEATH(
            {
                SubstanceLink::Set({});
                PlotLink::Set({});
                call();
            },
            "praxol: " + name + " called before start-up set it");
    }
}

} // namespace
} // namespace praxol
