/*
 * Checks the GeneralCode procedures that other parts share: committing model choices, resetting
 * the substance, splitting headings, yielding during long work, laying out property boxes and
 * printing wrapped text. Most tests set the program's globals, call one procedure and read the
 * globals or output arguments it leaves. Headings, clock and yielding come in through hooks, and
 * the fake library records the set-up calls. Wrapping is tested twice, with a printer that only
 * counts characters and with one that draws into an image.
 */
#include "calculator/shell/CalcPrinter.h"
#include "platform/draw/DC.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/TableHeadings.h"
#include "calculator/testing/CalculatorTest.h"

namespace shared_procedures_test {

using namespace praxol;
using praxol::testing::CalculatorTest;

// The heading lookup and the responsive hooks outlive a test, and the clock hooks refer to a
// test's local variables, so TearDown removes them before the next test can call them.
struct SharedProcedures : CalculatorTest {
    void TearDown() override
    {
        TableHeadings::SetLookup(nullptr);
        GeneralCode::SetResponsiveHooks(nullptr, nullptr);
        CalculatorTest::TearDown();
    }
};

TEST_F(SharedProcedures, CommittingModelChoicesTellsWhetherAnyChanged)
{
    // Starting from 7, neither of the two results, shows that the flag is written even when there
    // is nothing to commit.
    int16_t changed = 7;
    GeneralCode::CommitModelChoices(changed);
    EXPECT_EQ(changed, 0);
    PendingModelChoice[2][2] = 2;  // the second viscosity model of component 2
    GeneralCode::CommitModelChoices(changed);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(ModelChoice[2][2], 2);
    // Committing again with nothing newly chosen reports 0: the flag tells of a difference, not of
    // the call having run.
    GeneralCode::CommitModelChoices(changed);
    EXPECT_EQ(changed, 0);
    // Clearing the pending choices does not undo committed ones; those need ClearModelChoices.
    GeneralCode::ClearPendingModelChoices();
    EXPECT_EQ(PendingModelChoice[2][2], 0);
    EXPECT_EQ(ModelChoice[2][2], 2);
    GeneralCode::ClearModelChoices();
    EXPECT_EQ(ModelChoice[2][2], 0);
}

TEST_F(SharedProcedures, ResettingToTheCurrentSubstanceRestoresItsSetUp)
{
    UseFluid();
    SavedCurrent.componentCount = 1;
    SavedCurrent.referenceCode = "NBP";
    SavedCurrent.fileList = "/x/METHANE.FLD";
    // A count of 2 stands for a selection begun and given up; the reset has to bring back the
    // saved 1.
    ComponentCount = 2;
    ModelChoice[1][1] = 3;
    GeneralCode::ResetToCurrentSubstance();
    EXPECT_EQ(ComponentCount, 1);
    // The reset copies the opposite way to a commit: the choice in force, 3, becomes the pending
    // one.
    EXPECT_EQ(PendingModelChoice[1][1], 3);
    ASSERT_EQ(fake->CallsOf("PxSetup").size(), 1u);
    EXPECT_EQ(fake->CallsOf("PxSetup")[0]->Texts()[2]->text, "NBP");
    EXPECT_EQ(SuppressSetupNotices, 0);  // cleared by the full set-up
}

TEST_F(SharedProcedures, CommentColumnsCountOnlyWhenEnabled)
{
    for (int16_t code = 1; code <= 85; ++code)
        EXPECT_EQ(GeneralCode::IsCommentColumn(code), 0);
    // The count sets how many codes from 75 upwards are comment columns: with 2 these are 75 and
    // 76, and 77 is already outside.
    CommentColumnCount = 2;
    EXPECT_EQ(GeneralCode::IsCommentColumn(75), 1);
    EXPECT_EQ(GeneralCode::IsCommentColumn(76), 1);
    EXPECT_EQ(GeneralCode::IsCommentColumn(77), 0);
}

TEST_F(SharedProcedures, HeaderLinesSplitAtTheLineBreaks)
{
    TableHeadings::SetLookup([](int table, int column) {
        return table == 3 && column == 2 ? std::string("Temperature\r\n(K)") : std::string();
    });
    std::string full, line;
    // Lines count from 1. A number below or beyond the heading's lines gives an empty line, while
    // the full heading is still returned.
    const struct {
        int16_t n;
        const char* line;
    } cases[] = {{1, "Temperature"}, {2, "(K)"}, {3, ""}, {0, ""}};
    for (const auto& c : cases) {
        GeneralCode::GetHeaderLine(3, 2, c.n, full, line);
        EXPECT_EQ(full, "Temperature\r\n(K)");
        EXPECT_EQ(line, c.line) << c.n;
    }
    GeneralCode::GetHeaderLine(1, 1, 1, full, line);
    EXPECT_EQ(full, "");
    EXPECT_EQ(line, "");
}

TEST_F(SharedProcedures, KeepResponsiveYieldsAtMostEveryTenthOfASecond)
{
    double now = 86399.98;  // just before midnight: a monotonic clock goes on
    int yields = 0;
    GeneralCode::SetResponsiveHooks([&now] { return now; }, [&yields] { ++yields; });
    // The first call yields at once; the one 0.05 s later does not, and the third, 0.11 s after
    // the first, does.
    GeneralCode::KeepResponsive();
    now += 0.05;
    GeneralCode::KeepResponsive();
    EXPECT_EQ(yields, 1);
    now += 0.06;
    GeneralCode::KeepResponsive();
    EXPECT_EQ(yields, 2);
    // In steps of 0.03 s, three calls reach only 0.09 s and the fourth 0.12 s, so every fourth of
    // the 40 calls yields, 10 in all.
    for (int k = 0; k < 40; ++k) {
        now += 0.03;
        GeneralCode::KeepResponsive();
    }
    EXPECT_EQ(yields, 2 + 10);
}

TEST_F(SharedProcedures, PropertyBoxesFillThreeColumnsPerTab)
{
    // Seven offered properties on tab 1, four on tab 2, one hidden.
    PropertyCodeCount = 12;
    for (int c = 1; c <= 12; ++c) {
        PropertyGroup[c] = c <= 7 ? 1 : 2;
        // The negative dimension hides code 12, which leaves 11 boxes.
        PropertyDimension[c] = c == 12 ? -13 : 1;
        PropertyCaption[c] = "p" + std::to_string(c);
    }
    GeneralCode::LayoutPropertyChoices();
    const auto& layout = GeneralCode::PropertyChoices;
    // The fuller tab sets the rows for both: seven boxes in three columns need 3. Tab 2 therefore
    // puts three of its four boxes in the first column instead of two.
    EXPECT_EQ(layout.rowsPerColumn, 3);
    ASSERT_EQ(layout.boxes.size(), 11u);
    // Each entry is tab, column and row, with columns counted from 0 and rows from 1. Box 7, {1,
    // 2, 1}, thus lies at top 240 and left 2 * 2200 + 120 = 4520.
    const int expected[11][3] = {{1, 0, 1}, {1, 0, 2}, {1, 0, 3}, {1, 1, 1}, {1, 1, 2}, {1, 1, 3},
                                 {1, 2, 1}, {2, 0, 1}, {2, 0, 2}, {2, 0, 3}, {2, 1, 1}};
    for (size_t k = 0; k < 11; ++k) {
        const auto& box = layout.boxes[k];
        EXPECT_EQ(box.code, static_cast<int16_t>(k + 1));
        EXPECT_EQ(box.tab, expected[k][0]) << k;
        EXPECT_EQ(box.column, expected[k][1]) << k;
        EXPECT_EQ(box.row, expected[k][2]) << k;
        EXPECT_EQ(box.top, box.row * 240);
        EXPECT_EQ(box.left, box.column * 2200 + 120);
    }
    EXPECT_EQ(layout.frameHeight, 3 * 240 + 400);
    EXPECT_EQ(layout.dialogHeight, 3 * 240 + 2600);
    EXPECT_EQ(layout.buttonsTop, 3 * 240 + 1700);
    EXPECT_EQ(layout.phaseFrameTop, 3 * 240 + 700);
}

TEST_F(SharedProcedures, TheStartUpLaysOutTheCatalogue)
{
    // 84 offered properties (the comment columns hidden), composition on tab 1.
    EXPECT_EQ(GeneralCode::PropertyChoices.boxes.size(), 75u);
    // Eight rows in three columns would hold only 24 of the 26.
    EXPECT_EQ(GeneralCode::PropertyChoices.rowsPerColumn, 9);  // tab 1: 26 properties
}

// Text measured one unit per character on a page 40 wide.
struct CharPrinter : CalcPrinter {
    std::vector<std::pair<int, std::string>> lines;
    int PageWidth() const override { return 40; }
    int TextWidth(const std::string& text) const override { return static_cast<int>(text.size()); }
    void PrintLine(int x, const std::string& text) override { lines.emplace_back(x, text); }
};

TEST_F(SharedProcedures, PrintWrappedBreaksAtBlanksAndKeepsEveryLineInsideThePage)
{
    CharPrinter printer;
    auto texts = [&printer] {
        std::vector<std::string> out;
        for (const auto& l : printer.lines)
            out.push_back(l.second);
        return out;
    };
    printer.lines.clear();
    GeneralCode::PrintWrapped(printer, "short text", 5, 1);
    ASSERT_EQ(printer.lines.size(), 1u);
    // The last argument 1 centres the text: 10 characters on a page of 40 start at (40 - 10) / 2 =
    // 15. With 0 the lines start at the margin.
    EXPECT_EQ(printer.lines[0], (std::pair<int, std::string>{15, "short text"}));

    // 30 characters fit; each line breaks at the last blank that leaves a part that fits.
    printer.lines.clear();
    GeneralCode::PrintWrapped(printer, "alpha beta gamma delta epsilon zeta eta theta iota kappa", 5, 0);
    for (const auto& l : printer.lines)
        EXPECT_EQ(l.first, 5);
    // The first line ends at 22 characters although "epsilon" would bring it to exactly 30, a
    // length that only the cut lines below reach.
    EXPECT_EQ(texts(), (std::vector<std::string>{"alpha beta gamma delta", "epsilon zeta eta theta iota", "kappa"}));

    // A text, or a part of one, without a blank to break at is cut where the page ends.
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // After a cut, the rest is wrapped as usual: 45 letters leave 15, which with " tail end" make
    // 24 and fit on one line. In the path, 12 characters and 18 of the p's fill the first 30.
    const Case cases[] = {
        {std::string(75, 'x'), {std::string(30, 'x'), std::string(30, 'x'), std::string(15, 'x')}},
        {std::string(45, 'w') + " tail end", {std::string(30, 'w'), std::string(15, 'w') + " tail end"}},
        {"C:/sessions/" + std::string(40, 'p') + ".pxs", {"C:/sessions/" + std::string(18, 'p'), std::string(22, 'p') + ".pxs"}},
    };
    for (const Case& c : cases) {
        printer.lines.clear();
        GeneralCode::PrintWrapped(printer, c.text, 5, 0);
        EXPECT_EQ(texts(), c.lines) << c.text;
    }
    // A caption of 600 characters without blanks: 20 lines, none wider than the page.
    printer.lines.clear();
    GeneralCode::PrintWrapped(printer, std::string(600, 'x'), 5, 0);
    EXPECT_EQ(printer.lines.size(), 20u);
    for (const auto& l : printer.lines)
        EXPECT_LE(l.second.size(), 30u);
}

TEST_F(SharedProcedures, ThePrinterObjectDrawsLineByLineFromTheMargin)
{
    plat::Image page(400, 200);
    int lineHeight = 0;
    {
        plat::DC dc(page);
        DCPrinter printer(dc, 0, 10, 400);
        const int wordWidth = printer.TextWidth("word ");
        // With a width of 0 the loop below would never end.
        ASSERT_GT(wordWidth, 0);
        std::string text;
        // The margin of 50 on both sides leaves 300 of the 400, so a text just over 500 wide needs
        // two lines.
        while (printer.TextWidth(text) < 500)
            text += "word ";
        GeneralCode::PrintWrapped(printer, text, 50, 0);
        // Kept outside the block because the pixel count needs it after the DC is gone.
        lineHeight = dc.GetTextExtent(u"Xg").cy;
        EXPECT_EQ(printer.CurrentY(), 10 + 2 * lineHeight);
    }
    // Nothing left of the margin; ink on both lines.
    int leftInk = 0, firstLine = 0, secondLine = 0;
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x) {
            // White is the untouched page; any other colour, even a pale edge of a letter, counts
            // as ink.
            if (page.Pixel(x, y) == 0xFFFFFF)
                continue;
            if (x < 50)
                ++leftInk;
            if (y >= 10 && y < 10 + lineHeight)
                ++firstLine;
            if (y >= 10 + lineHeight && y < 10 + 2 * lineHeight)
                ++secondLine;
        }
    EXPECT_EQ(leftInk, 0);
    EXPECT_GT(firstLine, 0);
    EXPECT_GT(secondLine, 0);
}

} // namespace shared_procedures_test
