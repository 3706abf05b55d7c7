// The help pages beside the program: every page the contents link is
// there, and the page on typing state points explains every keyword a
// table row takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "calculator/shell/Messages.h"

namespace help_pages_test {

std::string ReadPage(const std::string& name)
{
    std::ifstream in(std::string(PROGRAM_DIR) + "/help/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HelpPages, EveryPageTheContentsOrAPageLinksIsThere)
{
    const std::string pages[] = {"index.html", "805.html", "inputs.html", "units.html", "dialogs.html"};
    const std::regex link(R"(href="([^"#]+))");
    for (const std::string& page : pages) {
        const std::string text = ReadPage(page);
        ASSERT_FALSE(text.empty()) << page;
        for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it)
            EXPECT_TRUE(std::filesystem::exists(std::string(PROGRAM_DIR) + "/help/" + (*it)[1].str()))
                << page << " links " << (*it)[1];
    }
    // The contents lead to the keywords, the units and the dialogs.
    const std::string index = ReadPage("index.html");
    for (const char* page : {"inputs.html", "units.html", "dialogs.html"})
        EXPECT_NE(index.find(std::string("href=\"") + page), std::string::npos) << page;
}

// The GERG notice sends the reader to the help's "References": the
// contents lead there, and the page holds the model's reference.
TEST(HelpPages, TheGergNoticeCitesAPageThatIsThere)
{
    const std::string notice = praxol::Message(1914);
    ASSERT_NE(notice.find("\"References\" in the Help"), std::string::npos) << notice;
    const std::string index = ReadPage("index.html");
    const std::smatch found = [&] {
        std::smatch m;
        std::regex_search(index, m, std::regex(R"re(href="([^"]+)">References</a>)re"));
        return m;
    }();
    ASSERT_FALSE(found.empty()) << "the contents list the references";
    const std::string page = ReadPage(found[1].str());
    EXPECT_NE(page.find("GERG-2004"), std::string::npos);
    EXPECT_NE(page.find("AGA Report No. 8"), std::string::npos);
}

TEST(HelpPages, TheStatePointPageExplainsEveryKeywordOfATableRow)
{
    const std::string text = ReadPage("inputs.html");
    // Each keyword has an entry of its own, with its explanation beside it.
    for (const char* keyword : {"L", "V", "M", "CR", "TR", "TRL", "TRV", "&gt;", "&lt;"})
        EXPECT_NE(text.find(std::string("<b>") + keyword + "</b>"), std::string::npos) << keyword;
    // A number with a keyword, as typed.
    EXPECT_NE(text.find("\"100L\""), std::string::npos);
    // Where the units of the numbers typed come from.
    EXPECT_NE(text.find("units.html"), std::string::npos);
}

TEST(HelpPages, TheDialogPageNamesEveryDialogOfTheOptionsAndCalculateMenus)
{
    const std::string text = ReadPage("dialogs.html");
    for (const char* dialog : {"Select Units", "Select Reference State", "Select Properties to Display",
                               "Select Property Order", "Preferences", "Specify Saturation Table",
                               "Specify Isoproperty Table", "Read Data from File", "Save Tables to File"})
        EXPECT_NE(text.find(dialog), std::string::npos) << dialog;
}

// The pages of the plot and diagram dialogs say what every field of their
// dialog does (each field named as the dialog names it), and the reference
// state page says how a mixture's h and s are referenced.
TEST(HelpPages, TheDialogPagesNameEveryFieldOfTheirDialog)
{
    const std::vector<std::string> plotAxes = {"Minimum", "Maximum", "Interval", "Linear", "Log", "Format",
                                               "Digits", "Gridlines", "Line", "Symbol", "Color",
                                               "Axis label font size", "Axis scale font size", "OK", "Cancel"};
    auto with = [](std::vector<std::string> fields, std::initializer_list<const char*> more) {
        fields.insert(fields.end(), more.begin(), more.end());
        return fields;
    };
    const struct {
        const char* page;
        std::vector<std::string> fields;
    } pages[] = {
        {"601.html", with(plotAxes, {"Create New Plot", "Plot data from", "From Row", "To Row", "Set Default"})},
        {"602.html", with(plotAxes, {"Overlay Plot", "Plot data from", "From Row", "To Row", "No plot to overlay"})},
        {"603.html", with(plotAxes, {"Modify Plot", "x-Axis label", "y-Axis label", "Data", "Select All", "Apply",
                                     "Remove", "Set Default"})},
        {"407.html",
         {"x-Axis Range", "y-Axis Range", "Composition", "From", "To", "Step", "More", "Additional values",
          "Show 2-phase", "Point spacing", "Coarse", "Very fine", "Include labels", "with units", "Unlabeled Lines",
          "Draw saturation lines", "Draw melting line", "Connect saturation states",
          "Swap density for specific volume", "Add s and v lines at saturated temp.", "OK", "Cancel"}},
        {"302.html", {"Apply reference state to", "Each pure component", "Currently defined mixture", "NBP"}},
    };
    for (const auto& p : pages) {
        const std::string text = ReadPage(p.page);
        ASSERT_FALSE(text.empty()) << p.page;
        for (const std::string& field : p.fields)
            EXPECT_NE(text.find(field), std::string::npos) << p.page << ": " << field;
        // More than a line: a paragraph or list item per field at least.
        size_t items = 0;
        for (size_t at = text.find("<li>"); at != std::string::npos; at = text.find("<li>", at + 1))
            ++items;
        EXPECT_GE(items, 4u) << p.page;
    }
}

} // namespace help_pages_test
