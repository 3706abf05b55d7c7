// The target-pressure grid on the gas-adsorption target-pressure page: the
// end a new row proposes, the one-rise-then-one-fall check and its relaxed
// form under program switch 3, and absolute pressures.

#include <gtest/gtest.h>

#include <vector>

#include "services/COptionKeyNotify.h"
#include "gasads/conditions/CGasAdsAnalysisCond.h"
#include "gasads/editors/CGasAdsPressTableEditor.h"
#include "adsorptives/CPTable.h"
#include "gasads/tests/GasAdsTestSupport.h"

namespace ptable_test {

using chemitest::TestDocument;

namespace {

// Empties the table and refills it with one row per end, so a test starts from exactly these rows.
// Only slot 1 of m_values, the one the tests read back as the end, is set here.
void SetEnds(CPressureTableBase& table, const std::vector<double>& ends)
{
    // Removal goes from the back, and the count is tested first, so GetCount() - 1 can't wrap
    // below zero.
    while (table.GetCount() > 0)
        table.RemoveAt(uint16_t(table.GetCount() - 1));
    for (double end : ends) {
        CPressureData row;
        row.m_values[1] = end;
        table.Append(row);
    }
}

struct Grid : ::testing::Test {
    gasadstest::EnglishNumbers english;  // the cells typed are "0.5"
    void SetUp() override { chemitest::UseResourceTexts(); }
    void TearDown() override { COptionKeyNotify::ResetAllForTesting(); }
};

} // namespace

TEST_F(Grid, AnAppendedRowProposesItsEndFromItsNeighbours)
{
    struct Case {
        std::vector<double> ends;
        double proposed;
    };
    // Two rising ends repeat their step: 0.1, 0.2 gives 0.3. From 0.8, 1.0 the same step would
    // reach 1.2, and the proposal is 0.8 instead. A falling pair keeps falling: 0.3, 0.2 gives
    // 0.1.
    const Case cases[] = {{{0.1, 0.2}, 0.3}, {{0.8, 1.0}, 0.8}, {{0.001}, 0.002}, {{0.3, 0.2}, 0.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proposed);
        TestDocument document({});
        CGasAdsAnalysisCond conditions(&document);
        SetEnds(conditions.pressureTable, c.ends);
        CGasAdsPressTableEditor page(CGasAdsPressTableEditor::TemplateId, nullptr, conditions.pressureTable,
                                     nullptr, CFileSpec(), conditions);
        ASSERT_TRUE(page.GetGrid()->AppendRow());
        const CPressureTableBase& table = conditions.pressureTable;
        // Must stop the test on failure, because the index used below exists only if exactly one
        // row was added.
        ASSERT_EQ(table.GetCount(), c.ends.size() + 1);
        EXPECT_NEAR(table.GetAt(uint16_t(c.ends.size())).m_values[1], c.proposed, 1e-12);
        EXPECT_NEAR(table.GetAt(uint16_t(c.ends.size())).m_startPressure, c.ends.back(), 1e-12);
    }
}

TEST_F(Grid, ADipIsRejectedUnlessSwitch3RelaxesTheCheck)
{
    // The strict pass has to come first: the switch set in the second pass stays on until
    // TearDown.
    for (bool relaxed : {false, true}) {
        SCOPED_TRACE(relaxed);
        if (relaxed)
            COptionKeyNotify::SetOption(3);
        TestDocument document({});
        CGasAdsAnalysisCond conditions(&document);
        SetEnds(conditions.pressureTable, {0.6, 0.65, 0.7});
        CGasAdsPressTableEditor page(CGasAdsPressTableEditor::TemplateId, nullptr, conditions.pressureTable,
                                     nullptr, CFileSpec(), conditions);
        EXPECT_EQ(page.GetGrid()->IsHeaderVariant(), relaxed);
        // Typing 0.5 in row 1 would make the ends 0.6, 0.5, 0.7, a fall followed by a rise.
        EXPECT_EQ(page.GetGrid()->CheckCellValue(1, CPTable::EndColumn, CStr(u"0.5")), relaxed);
        // The same text as a neighbour's end is rejected either way.
        EXPECT_FALSE(page.GetGrid()->CheckCellValue(
            1, CPTable::EndColumn, page.GetGrid()->GetCellText(0, CPTable::EndColumn)));
    }
}

TEST_F(Grid, AnAbsoluteEndOf760StoresAThousandthOfIt)
{
    TestDocument document({});
    CGasAdsAnalysisCond conditions(&document);
    // Set before the page is built, so that the page already finds the absolute mode in the
    // conditions.
    conditions.highPressure = 1;
    SetEnds(conditions.pressureTable, {0.1});
    CGasAdsPressTableEditor page(CGasAdsPressTableEditor::TemplateId, nullptr, conditions.pressureTable, nullptr,
                                 CFileSpec(), conditions);
    ASSERT_TRUE(page.GetGrid()->IsAbsoluteMode());
    // The edit goes through the grid's own change handler and must reach the table behind it: 760
    // / 1000 = 0.76.
    page.GetGrid()->OnCellChanged(0, CPTable::EndColumn, CStr(u"760"));
    EXPECT_NEAR(conditions.pressureTable.GetAt(0).m_values[1], 0.76, 1e-12);
}

} // namespace ptable_test
