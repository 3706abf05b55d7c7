// The help pages beside the program: every page the contents link is
// there, and the page on typing state points explains every keyword a
// table row takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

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

} // namespace help_pages_test
