// The equilibration page, offscreen: the interval table's row commands and
// the pressures of new rows, the rising-then-falling check of an entered
// pressure, absolute pressures, the method template, and the document's
// lock votes.

#include <gtest/gtest.h>

#include <memory>

#include "files/CFileManager.h"
#include "forms/CMMNumericEditField.h"
#include "gasads/editors/CGasAdsAnalysisEquilEditor.h"
#include "gasads/tests/GasAdsTestSupport.h"
#include "platform/os/TestFolder.h"
#include "platform/window/Window.h"

namespace equil_editor_test {

using chemitest::TestDocument;

namespace {

// Only the first intervalCount entries belong to the table, so the loop stops there and ignores
// whatever the array holds beyond them.
std::vector<double> Pressures(const CGasAdsAnalysisEquil& record)
{
    std::vector<double> p;
    for (uint16_t i = 0; i < record.intervalCount; ++i)
        p.push_back(record.intervals[i].pressure);
    return p;
}

void SetPressures(CGasAdsAnalysisEquil& record, const std::vector<double>& p)
{
    // The record has no more than ten rows in these tests and nothing here checks the size. The
    // grid is not told of the change, so a test calls FillGrid afterwards before it uses the
    // table's commands.
    record.intervalCount = uint16_t(p.size());
    // Row i gets the interval 10 + i, a different one for each row, so a test can tell which rows
    // are left after a delete. None of them is 5, the interval a new row gets.
    for (size_t i = 0; i < p.size(); ++i)
        record.intervals[i] = {uint16_t(10 + i), p[i]};
}

// The order of the members matters: the record takes the document's address and the editor takes
// the record, so they are built in that order and destroyed in the reverse one.
struct Page {
    explicit Page(std::initializer_list<int32_t> options = {}, bool absolute = false,
                  int templateId = CGasAdsAnalysisEquilEditor::TemplateId)
        : document(options), record(&document), editor(templateId, nullptr, record, nullptr, CFileSpec(), absolute)
    {
    }
    // Valid only for a page built from the table template; with the method template GetTable() is
    // null and this would dereference it.
    CEquilIntTableEditor& Table() { return *editor.GetTable(); }
    bool Shown(int id) { return editor.GetWnd()->GetDlgItem(id)->IsShownFlag(); }
    TestDocument document;
    CGasAdsAnalysisEquil record;
    CGasAdsAnalysisEquilEditor editor;
};

// A holder of the document's file that answers the status query.
struct Holder : CBaseMMI {
    explicit Holder(Hub* hub) : CBaseMMI(hub) {}
    // Every request is answered with the vote, whatever its code. The status word is filled in
    // only for a status query, because only then is the request known to be a CodeRequest and the
    // cast allowed.
    int OnRequest(const HubKey&, CBaseRequest* r) override
    {
        if (r->m_code == CBaseRequest::CodeStatusQuery)
            static_cast<CodeRequest*>(r)->m_value = status;
        return vote;
    }
    int vote = 2;
    uint16_t status = 0;
};

} // namespace

// An appended row goes halfway to 1.0 while the pressures rise (0.5 gives 0.75) and to half the
// last one after 1.0 or a fall (0.2 gives 0.1). An inserted row takes the mean of its neighbours,
// (0.2 + 0.6) / 2 = 0.4, or half of the first pressure when it goes in front.
TEST(EquilibrationTable, NewRowsTakeTheirPressuresFromTheirNeighbours)
{
    struct Case {
        const char* name;
        std::vector<double> before;
        int insertAt;  // -1: append
        std::vector<double> after;
    };
    const Case cases[] = {
        {"append while rising", {0.2, 0.5}, -1, {0.2, 0.5, 0.75}},
        {"append after 1.0", {1.0}, -1, {1.0, 0.5}},
        {"append while falling", {0.5, 0.2}, -1, {0.5, 0.2, 0.1}},
        {"insert between", {0.2, 0.6}, 1, {0.2, 0.4, 0.6}},
        {"insert first", {0.2}, 0, {0.1, 0.2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page page;
        SetPressures(page.record, c.before);
        // The editor was built before the record got its rows, so the grid has to be filled again
        // before a row command.
        page.Table().FillGrid();
        ASSERT_TRUE(c.insertAt < 0 ? page.Table().AppendRow() : page.Table().InsertRow(c.insertAt));
        const std::vector<double> p = Pressures(page.record);
        ASSERT_EQ(p.size(), c.after.size());
        for (size_t i = 0; i < p.size(); ++i)
            EXPECT_DOUBLE_EQ(p[i], c.after[i]) << i;
        // An appended row is the last one, for example index 2 of 3; an inserted row stands at the
        // index that was asked for.
        const size_t added = c.insertAt < 0 ? p.size() - 1 : size_t(c.insertAt);
        EXPECT_EQ(page.record.intervals[added].interval, 5);
        // The grid and the record must agree on the number of rows after each command.
        EXPECT_EQ(page.Table().GetDataRowCount(), int(p.size()));
    }
}

TEST(EquilibrationTable, TenRowsRefuseMoreOneRowRefusesDeleteAndClearLeavesOneRow)
{
    Page page;
    // Ten rows fill the table; a refused append or insert must leave both the record and the grid
    // at ten.
    SetPressures(page.record, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.95});
    page.Table().FillGrid();
    EXPECT_FALSE(page.Table().AppendRow());
    EXPECT_FALSE(page.Table().InsertRow(3));
    EXPECT_EQ(page.record.intervalCount, 10);
    EXPECT_EQ(page.Table().GetDataRowCount(), 10);

    // Deleting from the middle keeps the order of the rest.
    ASSERT_TRUE(page.Table().DeleteRow(1));
    EXPECT_EQ(Pressures(page.record), (std::vector<double>{0.1, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.95}));
    // The intervals were 10, 11, 12 and so on. Reading 10 and then 12 shows that whole rows moved
    // up, not just their pressures.
    EXPECT_EQ(page.record.intervals[0].interval, 10);
    EXPECT_EQ(page.record.intervals[1].interval, 12);

    // The table is never left empty: clearing it puts back one row of pressure 1.0 and interval 5,
    // and that last row cannot be deleted.
    page.Table().DeleteAllRows();
    EXPECT_EQ(page.record.intervalCount, 1);
    EXPECT_EQ(page.record.intervals[0].pressure, 1.0);
    EXPECT_EQ(page.record.intervals[0].interval, 5);
    EXPECT_EQ(page.Table().GetDataRowCount(), 1);
    EXPECT_FALSE(page.Table().DeleteRow(0));
    EXPECT_EQ(page.record.intervalCount, 1);
}

TEST(EquilibrationTable, AnEnteredPressureMayRiseThenFallButNeverRiseAgainOrRepeat)
{
    gasadstest::EnglishNumbers english;  // the pressures typed are "0.65"
    struct Case {
        std::vector<double> table;
        int row;
        const char16_t* text;
        bool accepted;
    };
    // The check looks at the table as it would be with the new value in place. Case 2 would become
    // 0.2, 0.6, 0.4, 0.5, which rises a second time; case 4 would become 0.7, 0.6, which only
    // falls; in the last case 0.2, 1.0 is a plain rise.
    const Case cases[] = {
        {{0.2, 0.6, 0.4}, 1, u"0.5", true},        // rise, then fall
        {{0.2, 0.6, 0.4, 0.3}, 3, u"0.5", false},  // rise, fall, then rise
        {{0.2, 0.6}, 1, u"0.2", false},            // equal neighbours
        {{0.2, 0.6}, 0, u"0.7", true},             // a fall from the first row
        {{0.2, 0.6}, 1, u"x", true},               // unreadable: the default 1.0
    };
    for (const Case& c : cases) {
        Page page;
        SetPressures(page.record, c.table);
        page.Table().FillGrid();
        EXPECT_EQ(page.Table().CheckCellValue(c.row, 0, CStr(c.text)), c.accepted) << CStr(c.text).ToUtf8();
        // Column 0 holds the pressure and column 1 the interval. The rule concerns pressures only,
        // so even unreadable text passes for an interval.
        EXPECT_TRUE(page.Table().CheckCellValue(c.row, 1, CStr(u"nonsense")));
    }
    // A committed interval and pressure go into the row.
    Page page;
    SetPressures(page.record, {0.2, 0.6});
    page.Table().FillGrid();
    page.Table().OnCellChanged(1, 1, CStr(u"45"));
    page.Table().OnCellChanged(1, 0, CStr(u"0.65"));
    EXPECT_EQ(page.record.intervals[1].interval, 45);
    EXPECT_DOUBLE_EQ(page.record.intervals[1].pressure, 0.65);
}

TEST(EquilibrationTable, AbsolutePressuresShowTimesAThousandAndHideTheRelativeFields)
{
    gasadstest::EnglishNumbers english;  // the pressures typed are "0.65"
    Page page({}, true);
    SetPressures(page.record, {0.5});
    page.Table().FillGrid();
    EXPECT_EQ(page.Table().GetCellText(0, 0).ToUtf8(), GetDPressureAbsFormatter().FormatA(500.0).ToUtf8());
    // Typed text goes the opposite way from the display: 250 divided by 1000 is stored as 0.25, so
    // the record holds relative pressures in both modes.
    page.Table().OnCellChanged(0, 0, CStr(u"250"));
    EXPECT_DOUBLE_EQ(page.record.intervals[0].pressure, 0.25);
    for (int id : {11604, 11605, 11606})
        EXPECT_FALSE(page.Shown(id)) << id;

    // The switch shows the hidden fields again and redraws the cells without a call of FillGrid.
    // The stored 0.25 stays as it is, and from here on typed values are stored unscaled.
    page.editor.SetAbsoluteMode(false);
    EXPECT_FALSE(page.Table().IsAbsolute());
    for (int id : {11604, 11605, 11606})
        EXPECT_TRUE(page.Shown(id)) << id;
    EXPECT_EQ(page.Table().GetCellText(0, 0).ToUtf8(), GetPressureRelFormatter().FormatA(0.25).ToUtf8());
    page.Table().OnCellChanged(0, 0, CStr(u"0.3"));
    EXPECT_DOUBLE_EQ(page.record.intervals[0].pressure, 0.3);
}

TEST(EquilibrationMethods, TheMethodTemplateBindsTheIntervalAndTheMethodValueToTheirButtons)
{
    Page page({}, false, CGasAdsAnalysisEquilEditor::TemplateIdMethods);
    EXPECT_EQ(page.editor.GetTable(), nullptr);
    ASSERT_NE(page.editor.GetMethodGroup(), nullptr);
    auto* interval = dynamic_cast<CMMNumericEditField<unsigned short>*>(page.editor.FindField(11601));
    auto* value = dynamic_cast<CMMNumericEditField<unsigned short>*>(page.editor.FindField(11604));
    ASSERT_NE(interval, nullptr);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(interval->GetMin(), 1);
    EXPECT_EQ(interval->GetMax(), 10000);
    EXPECT_EQ(value->GetText().ToUtf8(), "10");  // the method value, not the delay of 600
    EXPECT_TRUE(interval->IsEnabled());
    EXPECT_FALSE(value->IsEnabled());
    // The click is played in two steps: the button's check state is set first, then the handler
    // runs, which stores the method and swaps the enabled fields.
    page.editor.GetMethodGroup()->Button(11610)->SetCheck(true);
    page.editor.GetMethodGroup()->Button(11610)->OnClicked();
    EXPECT_EQ(page.record.analysisMethod, 3);
    EXPECT_FALSE(interval->IsEnabled());
    EXPECT_TRUE(value->IsEnabled());

    // A stored method outside the group becomes 0.
    TestDocument document({});
    CGasAdsAnalysisEquil record(&document);
    // The stored method must be set before the editor is built, since it is the constructor that
    // puts 0 into the record.
    record.analysisMethod = 9;
    CGasAdsAnalysisEquilEditor editor(CGasAdsAnalysisEquilEditor::TemplateIdMethods, nullptr, record, nullptr,
                                      CFileSpec(), false);
    EXPECT_EQ(record.analysisMethod, 0);
}

TEST(EquilibrationLocks, TheDocumentsVoteAndStatusLockTheFieldsAndTheTable)
{
    OsTempFolder folder;
    CFileManager manager{CStr(u"7310Chemi"), 1};
    const CFileSpec file(CStr::FromUtf8(folder.Path("s.SMP")));
    for (bool mask5 : {false, true})
        for (int vote : {0, 1, 2})
            for (uint16_t status : {1, 2, 4, 8}) {
                SCOPED_TRACE(std::to_string(mask5) + " vote " + std::to_string(vote) + " status " +
                             std::to_string(status));
                // A fresh holder for each combination is registered under the file's full path,
                // the same file the editor is given, so its answers reach that editor.
                Holder holder(&manager);
                holder.Register(0, file.GetFullPath(), 1);
                holder.vote = vote;
                holder.status = status;
                // The option 7178 narrows the mask from 7 to 5, that is, it takes out bit 2.
                TestDocument document(mask5 ? std::initializer_list<int32_t>{7178} : std::initializer_list<int32_t>{});
                CGasAdsAnalysisEquil record(&document);
                CGasAdsAnalysisEquilEditor editor(CGasAdsAnalysisEquilEditor::TemplateId, &manager, record, nullptr,
                                                  file, false);
                // An answer of 0 refuses the page altogether: the editor stays empty and has no
                // table, so the checks below would have nothing to look at.
                if (vote == 0) {
                    EXPECT_TRUE(editor.IsEmpty());
                    EXPECT_EQ(editor.GetTable(), nullptr);
                    continue;
                }
                ASSERT_NE(editor.GetTable(), nullptr);
                // Any answer but 0 applies the status given; the table is
                // read-only only on an answer of 1 (an answer of 2 tests
                // bit 8, which neither mask holds).
                const uint16_t mask = mask5 ? 5 : 7;
                // With status 2 and an answer of 1, mask 7 gives 2 and locks the table, while mask
                // 5 gives 0 and leaves it open. Status 8 locks nothing under either mask.
                EXPECT_EQ(editor.GetTable()->IsReadOnly(), vote == 1 && (mask & status) != 0);
                EXPECT_EQ(editor.FindField(11604)->IsEnabled(), (mask & status) == 0);
                // The relative-pressure text keeps mask 5.
                EXPECT_EQ(editor.FindField(11605)->IsEnabled(), (5 & status) == 0);
            }
}

} // namespace equil_editor_test
