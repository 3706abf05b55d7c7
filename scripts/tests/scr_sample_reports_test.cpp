/*
 * Tests how a script sample turns its list of script reports into report documents: one per
 * selected script report, a check summary ahead of them, and a separate file report. The fixture
 * opens a new sample with a comment set, and tests push CheckedReport stubs into the sample's
 * report options before they call GenerateReports or BuildCheckSummary. A stub hands back a fixed
 * check result and records the arguments it was given but adds no report items, so whatever the
 * model holds afterwards was put there by the sample. NoteOf, TablesOf and HeaderTexts flatten the
 * finished reports into plain strings, which the tests compare with expected texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "reports/CDataSetColumn.h"
#include "reports/CReportFont.h"
#include "reports/CReportHeaderData.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTextData.h"
#include "reports/CReportTypeData.h"
#include "samples/CSampleLog.h"
#include "samples/tests/SampleFixture.h"
#include "scripts/CScrAnalysisCond.h"
#include "scripts/CScrAnlCommentStep.h"
#include "scripts/CScrCollectedData.h"
#include "scripts/CScrFamily.h"
#include "scripts/CScrSample.h"
#include "scripts/CScrReportOpt.h"
#include "scripts/CScrRpt.h"
#include "scripts/CScrSampleInfo.h"

namespace scr_sample_reports_test {

// A script report with a fixed check result that notes how it was asked
// to generate.
class CheckedReport : public CScrRptLog {
public:
    // An empty element list means that nothing was tested, so such a report brings no check
    // summary. With canReport false the report can be selected and still be passed over.
    CheckedReport(const char* name, bool selected, std::vector<SScrCheckElement> elements = {}, bool canReport = true)
        : m_elements(std::move(elements)), m_canReport(canReport)
    {
        // Name and selection are inherited members, which a derived class cannot set in its
        // initializer list, hence the assignments in the body.
        m_name = CStr(name);
        m_selected = selected ? 1 : 0;
    }
    bool HasShownItems(const CScrCollectedData&) const override { return m_canReport; }
    ScrReportOutcome EvaluateOutcome(const CScrRecordingSets* sets, CScrCollectedData&) const override
    {
        SScrCheckResult result;
        result.title = GetName();
        result.elements = m_elements;
        checkedWith = sets;
        return result;
    }
    // Handing back previous unchanged tells the caller that no item was added. The arguments are
    // stored so that a test can compare them by address after the call.
    CReportDataItemBase* Generate(CReportTypeData* report, CReportModel&, CReportDataItemBase* previous,
                                  const CScrRecordingSets* sets, CScrCollectedData&,
                                  std::shared_ptr<CSampleLog> log) override
    {
        generatedInto = report;
        // Reduces the previous item to a flag: 1 if there was one, 0 if the report was to start
        // without one.
        generatedFlags = previous ? 1 : 0;
        generatedSets = sets;
        generatedLog = log;
        return previous;
    }

    // Mutable because EvaluateOutcome is const and still has to store the sets it was given.
    mutable const CScrRecordingSets* checkedWith = nullptr;
    CReportTypeData* generatedInto = nullptr;
    // Stays at -1 until Generate runs, which keeps "not asked" apart from 0, "asked without a
    // previous item".
    int generatedFlags = -1;
    const CScrRecordingSets* generatedSets = nullptr;
    std::shared_ptr<CSampleLog> generatedLog;

private:
    std::vector<SScrCheckElement> m_elements;
    bool m_canReport;
};

// The four numbers are counts in the order passed, failed1, failed2, noValue. An element with four
// zeros counts as not tested, and the summary leaves it out.
SScrCheckElement Element(const char* name, uint8_t passed, uint8_t failed1, uint8_t failed2, uint8_t noValue)
{
    return {CStr(name), passed, failed1, failed2, noValue};
}

struct ScrSampleReports : sampletest::SampleFixture {
    std::unique_ptr<CScrSample> sample;
    CReportModel model;

    // The base must be set up first because the sample is built on its manager and file folder,
    // and the family is registered before the sample is created. A failed ASSERT here keeps the
    // test body from running with a sample that did not open.
    void SetUp() override
    {
        SampleFixture::SetUp();
        Register7310Family();
        sample = std::make_unique<CScrSample>(0, &manager, FileAt("REPORTS.SVT"), 8, 1);
        ASSERT_TRUE(sample->IsOpen());
        sample->GetScriptInformation()->SetComment(CStr(u"Checked by the night shift"));
    }
    // The list takes ownership; the returned pointer is for looking at the stub later and dangles
    // as soon as the list is cleared.
    CheckedReport* Add(std::unique_ptr<CheckedReport> report)
    {
        CheckedReport* raw = report.get();
        sample->GetReportOptions()->GetReports().push_back(std::move(report));
        return raw;
    }
    // Three answers are possible: the note's text, an empty text if the header carries no note,
    // and a marker text if there is no header. Because of the marker, a check for an empty note
    // also fails when the header itself is missing.
    static CStr NoteOf(CReportTypeData* report)
    {
        for (int i = 0; i < report->GetItemCount(); ++i)
            if (auto* header = dynamic_cast<CReportHeaderData*>(report->GetItem(i)))
                return header->GetNote() ? header->GetNote()->GetText() : CStr();
        return CStr(u"<no header>");
    }
    // The tables of a report: title and rows (label | value).
    struct Table {
        std::u16string title;
        std::vector<std::u16string> rows;
    };
    // Joins columns 0 and 1 row by row, so a label "Rise:" and its value become "Rise:|" plus the
    // value, and a row without a label starts with the bar. If either column is absent, the table
    // is still listed but has no rows; with columns of unequal length, the shorter one sets the
    // row count.
    static std::vector<Table> TablesOf(CReportTypeData* report)
    {
        std::vector<Table> tables;
        for (int i = 0; i < report->GetItemCount(); ++i) {
            auto* table = dynamic_cast<CReportTableData*>(report->GetItem(i));
            // A header that also casts to a table is skipped here, otherwise it would shift the
            // table counts and indexes the tests rely on.
            if (!table || dynamic_cast<CReportHeaderData*>(report->GetItem(i)))
                continue;
            Table t{table->GetTitle().Text(), {}};
            STableColumnInfo* labels = table->GetColumnInfo(0);
            STableColumnInfo* values = table->GetColumnInfo(1);
            if (labels && values && labels->column && values->column) {
                const auto& l = labels->column->GetTexts();
                const auto& v = values->column->GetTexts();
                for (size_t r = 0; r < l.size() && r < v.size(); ++r)
                    t.rows.push_back(l[r].Text() + u"|" + v[r].Text());
            }
            tables.push_back(t);
        }
        return tables;
    }
    // Expected texts are looked up by id in the same way as the program's own, so the tests do not
    // depend on their wording.
    static std::u16string T(int id) { return CStr(id).Text(); }
    // Every text of the report's header cells.
    static std::vector<std::u16string> HeaderTexts(CReportTypeData* report)
    {
        std::vector<std::u16string> texts;
        for (int i = 0; i < report->GetItemCount(); ++i)
            if (auto* header = dynamic_cast<CReportHeaderData*>(report->GetItem(i)))
                for (const auto& column : header->GetHeaderColumns())
                    for (const CStr& text : column->GetTexts())
                        texts.push_back(text.Text());
        return texts;
    }
    // Compares whole texts; a cell that merely contains the wanted text does not count.
    static bool Holds(const std::vector<std::u16string>& texts, const std::u16string& text)
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

// The stub has a passed element, so this also shows that an unselected report's results do not
// call for a summary.
TEST_F(ScrSampleReports, NothingSelectedGivesNoReport)
{
    Add(std::make_unique<CheckedReport>("Pressure", false, std::vector{Element("p", 1, 0, 0, 0)}));
    sample->GenerateReports(model);
    EXPECT_EQ(model.GetReportCount(), 0);
}

// The number in a title is the place in the full list, unselected reports included: Pressure is 1,
// Leak uses up 2 without a report, and Vacuum gets 3 although it is the second report in the
// model.
TEST_F(ScrSampleReports, SelectedReportsKeepTheirPlaceInTheirTitlesAndOnlyTheFirstShowsTheNote)
{
    sample->GetScriptData()->SetInstrumentText(CStr(u"7310 #12"));
    CheckedReport* first = Add(std::make_unique<CheckedReport>("Pressure", true));
    CheckedReport* second = Add(std::make_unique<CheckedReport>("Leak", false));
    CheckedReport* third = Add(std::make_unique<CheckedReport>("Vacuum", true));
    sample->GenerateReports(model);
    ASSERT_EQ(model.GetReportCount(), 2); // nothing tested: no summary
    EXPECT_EQ(model.GetReport(0)->GetTitle().Text(), u"Pressure - 1");
    EXPECT_EQ(model.GetReport(1)->GetTitle().Text(), u"Vacuum - 3");
    EXPECT_NE(NoteOf(model.GetReport(0)).Text().find(u"Checked by the night shift"), std::u16string::npos);
    EXPECT_TRUE(NoteOf(model.GetReport(1)).IsEmpty());
    // The header: the instrument, the run's times and the sample file.
    const std::vector<std::u16string> header = HeaderTexts(model.GetReport(0));
    EXPECT_TRUE(Holds(header, u"7310 #12"));
    for (int label : {2207, 2208, 2209, 2183})
        EXPECT_TRUE(Holds(header, T(label))) << label;
    EXPECT_TRUE(Holds(header, sample->GetFileSpec().GetCompactPath(54).Text()));
    // Each selected report generated into its own report, with the
    // script's recording sets and the sample's log.
    EXPECT_EQ(first->generatedInto, model.GetReport(0));
    EXPECT_EQ(third->generatedInto, model.GetReport(1));
    EXPECT_EQ(second->generatedInto, nullptr);
    // Pressure was asked to generate with no previous item, even though its report has a header.
    EXPECT_EQ(first->generatedFlags, 0);
    EXPECT_EQ(first->generatedSets, &sample->GetConditions()->GetStepList().GetRecordingSets());
    EXPECT_EQ(first->generatedLog, sample->GetSampleLog());

    // The first of the list not selected, or unable to report: no report
    // shows the note.
    for (bool selectedFirst : {false, true}) {
        // A fresh model for each pass, since generating adds to the model it is given. In the
        // first pass Pressure is not selected, in the second it is selected but has nothing to
        // show; both times Vacuum comes out alone as number 2.
        CReportModel other;
        // Destroys the stubs from the first half of the test, so first, second and third must not
        // be used from here on.
        sample->GetReportOptions()->GetReports().clear();
        Add(std::make_unique<CheckedReport>("Pressure", selectedFirst, std::vector<SScrCheckElement>{}, false));
        Add(std::make_unique<CheckedReport>("Vacuum", true));
        sample->GenerateReports(other);
        ASSERT_EQ(other.GetReportCount(), 1) << selectedFirst;
        EXPECT_EQ(other.GetReport(0)->GetTitle().Text(), u"Vacuum - 2");
        EXPECT_TRUE(NoteOf(other.GetReport(0)).IsEmpty());
    }
}

// The untested v2 beside the passed v1 does not spoil Vacuum's result. With no failure in either
// report, the summary folds both into a single row without a label. It stands at index 0, ahead of
// the two reports, which makes three in the model.
TEST_F(ScrSampleReports, CheckSummaryOfCleanResultsIsOneTableWithOneRow)
{
    Add(std::make_unique<CheckedReport>("Pressure", true, std::vector{Element("p1", 1, 0, 0, 0)}));
    Add(std::make_unique<CheckedReport>("Vacuum", true, std::vector{Element("v1", 1, 0, 0, 0), Element("v2", 0, 0, 0, 0)}));
    sample->GenerateReports(model);
    ASSERT_EQ(model.GetReportCount(), 3);
    CReportTypeData* summary = model.GetReport(0);
    EXPECT_EQ(summary->GetTitle().Text(), T(2710));
    EXPECT_FALSE(NoteOf(summary).IsEmpty());

    // The centred title in an own bold 18-point font, then the table.
    CReportTextData* title = nullptr;
    for (int i = 0; i < summary->GetItemCount() && !title; ++i)
        title = dynamic_cast<CReportTextData*>(summary->GetItem(i));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText().Text(), T(2710));
    EXPECT_EQ(title->GetFont().m_shared, 0);
    EXPECT_EQ(title->GetFont().GetEffective().size, 18);
    // Tests the bold bit alone, so further style bits would not fail the check.
    EXPECT_TRUE(title->GetFont().GetEffective().style & CReportFont::Bold);

    const std::vector<Table> tables = TablesOf(summary);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].title, T(2711));
    EXPECT_EQ(tables[0].rows, std::vector<std::u16string>({u"|" + T(2712)}));
}

// Each element exercises one combination: Rise failed in both ways (2716), Drop in the first
// (2714), Hold in the second (2715), Fill has no value (2717) and Start only passed (2713). A
// failure outranks a pass, as Rise and Drop show with one pass each. Quiet is untested and gets no
// row.
TEST_F(ScrSampleReports, CheckSummaryNamesEachFailureUnderItsReport)
{
    Add(std::make_unique<CheckedReport>(
        "Leak", true,
        std::vector{Element("Rise", 1, 1, 1, 0), Element("Quiet", 0, 0, 0, 0), Element("Drop", 1, 1, 0, 0),
                    Element("Hold", 0, 0, 1, 0), Element("Fill", 0, 0, 0, 1), Element("Start", 1, 0, 0, 0)}));
    Add(std::make_unique<CheckedReport>("Untested", true, std::vector{Element("None", 0, 0, 0, 0)}));
    Add(std::make_unique<CheckedReport>("Clean", true, std::vector{Element("Ok", 1, 0, 0, 0)}));
    Add(std::make_unique<CheckedReport>("Unselected", false, std::vector{Element("Bad", 0, 1, 0, 0)}));
    // Called directly, this adds the summary alone, without the reports of the selected stubs.
    sample->BuildCheckSummary(model);
    ASSERT_EQ(model.GetReportCount(), 1);
    const std::vector<Table> tables = TablesOf(model.GetReport(0));
    // One failing report changes the layout: the first table is just a heading without rows, and
    // each tested report follows with its own table. Untested and Unselected get none, and Clean
    // keeps the single unlabelled row.
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0].title, T(2711));
    EXPECT_TRUE(tables[0].rows.empty());
    EXPECT_EQ(tables[1].title, u"Leak");
    EXPECT_EQ(tables[1].rows, std::vector<std::u16string>({u"Rise:|" + T(2716), u"Drop:|" + T(2714),
                                                          u"Hold:|" + T(2715), u"Fill:|" + T(2717),
                                                          u"Start:|" + T(2713)}));
    EXPECT_EQ(tables[2].title, u"Clean");
    EXPECT_EQ(tables[2].rows, std::vector<std::u16string>({u"|" + T(2712)}));
}

// Statuses 1 and 4 count as having data; StatusNoData, 32 and 64 do not. The conditions table has
// to appear in each case, so the status decides the data table alone.
TEST_F(ScrSampleReports, FileReportListsTheCollectedDataOnlyForASampleWithData)
{
    sample->GetConditions()->SetName(CStr(u"Leak test"));
    sample->GetScriptData()->SetInstrumentText(CStr(u"7310 #12"));
    struct Case {
        uint16_t status;
        bool withData;
    } cases[] = {{CSampleBase::StatusNoData, false}, {32, false}, {64, false}, {1, true}, {4, true}};
    for (const Case& c : cases) {
        sample->SetStatus(c.status);
        CReportModel fileModel;
        sample->AddFileReport(fileModel);
        ASSERT_EQ(fileModel.GetReportCount(), 1);
        const std::u16string title = T(2092) + u"  :  REPORTS.SVT";
        EXPECT_EQ(fileModel.GetTitle().Text(), title);
        EXPECT_EQ(fileModel.GetReport(0)->GetTitle().Text(), title);
        bool conditions = false, data = false;
        for (const Table& t : TablesOf(fileModel.GetReport(0))) {
            if (t.title == T(2071)) {
                conditions = true;
                EXPECT_EQ(t.rows, std::vector<std::u16string>({T(2072) + u"|Leak test"}));
            }
            // Once found, the table stays found, whatever tables follow it.
            data = data || t.title == T(2160);
        }
        EXPECT_TRUE(conditions) << c.status;
        EXPECT_EQ(data, c.withData) << c.status;
        // The comment set in SetUp must not show up in the header of the file report.
        EXPECT_TRUE(NoteOf(fileModel.GetReport(0)).IsEmpty());
    }
}

// The header's labels each end in a colon, the test's own prompts ("Test",
// "Operator", as the sample information stores them) among them: in a
// script report, in the check summary and in the file report. A prompt
// stored with its colon keeps one.
TEST_F(ScrSampleReports, EveryHeaderLabelEndsInOneColonThePromptsToo)
{
    sample->GetScriptInformation()->SetDescriptionAt(1, CStr(u"Leak check of port 1"));
    sample->GetScriptInformation()->SetDescriptionAt(2, CStr(u"J. Doe"));
    Add(std::make_unique<CheckedReport>("Pressure", true, std::vector{Element("p", 1, 0, 0, 0)}));
    // Both spellings must give the label "Operator:": the first gains a colon, the second must not
    // gain another.
    for (const char16_t* operatorPrompt : {u"Operator", u"Operator:"}) {
        SCOPED_TRACE(CStr(operatorPrompt).ToUtf8());
        sample->GetScriptInformation()->SetPrompt(2, CStr(operatorPrompt));
        // New models in each pass keep the report count at two and the labels free of the previous
        // prompt.
        CReportModel reports, file;
        sample->GenerateReports(reports);
        sample->AddFileReport(file);
        ASSERT_EQ(reports.GetReportCount(), 2); // the summary and the report
        std::vector<CReportTypeData*> all{reports.GetReport(0), reports.GetReport(1), file.GetReport(0)};
        for (CReportTypeData* report : all) {
            SCOPED_TRACE(report->GetTitle().ToUtf8());
            const CReportHeaderData* header = nullptr;
            for (int i = 0; i < report->GetItemCount() && !header; ++i)
                header = dynamic_cast<CReportHeaderData*>(report->GetItem(i));
            ASSERT_NE(header, nullptr);
            // (the label columns: the sample table's and the information
            // pairs')
            std::vector<std::u16string> labels;
            for (int n : {5, 7, 9})
                if (const CDataSetColumn* column = header->GetHeaderColumn(n))
                    for (const CStr& text : column->GetTexts())
                        labels.push_back(text.Text());
            // Without this, a header with no labels would pass the loop below unchecked.
            ASSERT_FALSE(labels.empty());
            for (const std::u16string& label : labels) {
                EXPECT_TRUE(label.ends_with(u":")) << CStr(label).ToUtf8();
                EXPECT_FALSE(label.ends_with(u"::")) << CStr(label).ToUtf8();
            }
            EXPECT_TRUE(Holds(labels, u"Test:"));
            // (the file report shows the first prompt only)
            if (report != file.GetReport(0)) {
                EXPECT_TRUE(Holds(labels, u"Operator:"));
            }
        }
    }
}

// The caller's report is filled in place, so the model still has one report afterwards. The
// returned item is the new end of the report, where a caller can go on adding.
TEST_F(ScrSampleReports, AddToReportFillsTheGivenReportAfterTheGivenItem)
{
    CReportTypeData* report = model.AddReport(CStr(u"Listing"));
    CReportDataItemBase* before = report->AddTextItem();
    const int itemsBefore = report->GetItemCount();
    CReportDataItemBase* last = sample->AddToReport(report, model, nullptr, before);
    EXPECT_EQ(model.GetReportCount(), 1);
    ASSERT_NE(last, nullptr);
    // More than one item has to be added, since the log's table alone would not exceed itemsBefore
    // + 1.
    EXPECT_GT(report->GetItemCount(), itemsBefore + 1);
    EXPECT_EQ(report->GetItem(report->GetItemCount() - 1), last); // the log's table comes last
    // Without a report nothing can be added, and the given item comes back as the end.
    EXPECT_EQ(sample->AddToReport(nullptr, model, nullptr, before), before);
}

} // namespace scr_sample_reports_test
