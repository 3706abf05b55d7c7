// Summary reports: variables and their context, sub-reports with their
// limits, the stored records, the generated report and outcome, and the
// editors.

#include "servicetests/tests/ServiceTestSupport.h"

#include <cfloat>
#include <cmath>
#include <deque>
#include <functional>
#include <random>

#include "forms/tests/FormsFixture.h"
#include "foundation/tests/GermanNumbers.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "scripts/CScrCollectedData.h"
#include "scripts/tests/ScrTestSupport.h"
#include "servicetests/CScrRptSummary.h"
#include "servicetests/ScrSummaryEditors.h"

namespace summary_test {

using namespace NServiceTest;

std::vector<uint8_t> RowsReply(uint16_t set, const std::vector<std::pair<uint32_t, std::vector<float>>>& rows)
{
    NScrTest::Bytes r;
    NScrTest::U16(r, set);
    NScrTest::U16(r, uint16_t(rows.front().second.size()));
    NScrTest::U16(r, 0);
    NScrTest::U16(r, 0);
    NScrTest::U16(r, uint16_t(rows.size()));
    NScrTest::U16(r, 0);
    for (const auto& [t, v] : rows) {
        NScrTest::U32(r, t);
        for (float f : v)
            NScrTest::F32(r, f);
    }
    return r;
}

struct Summary : ReportFixture {
    Definition def{{0, 1}};
    CScrCollectedData data{static_cast<CCoordSubset*>(nullptr)};
    CScrRptSummary summary{0};

    void Record()
    {
        const auto reply = RowsReply(0, {{0, {1.f, 10.f}}, {60000, {2.f, 20.f}}, {120000, {3.f, 30.f}}});
        ASSERT_TRUE(data.AddDataRecord(reply.data(), reply.size()));
    }
    // A variable: the mean of a channel of a recording.
    CScrRptSummaryVar& AddMean(const char16_t* name, uint16_t channel, const char16_t* recording = u"Continuous")
    {
        auto v = std::make_unique<CScrRptSummaryVar>(0, &summary, def.set->GetOwner());
        v->m_name = CStr(name);
        v->m_label = CStr(name);
        v->m_recordingName = CStr(recording);
        v->m_single.m_channel = channel;
        summary.m_variables.push_back(std::move(v));
        return *summary.m_variables.back();
    }
    CScrSummarySubRpt& AddSub(const char16_t* title, const char16_t* formula)
    {
        auto s = std::make_unique<CScrSummarySubRpt>(0, &summary, nullptr);
        s->m_title = CStr(title);
        s->m_name = CStr(u"Result");
        s->m_formula = CStr(formula);
        s->m_decimals = 2;
        summary.m_subReports.push_back(std::move(s));
        return *summary.m_subReports.back();
    }
    struct SValue {
        double value;
        uint8_t flag;
        std::u16string errors;
        size_t used;
    };
    SValue Evaluate(const char* formula, CScrCollectedData* with)
    {
        CSymExpressionContextScrFormula context(0, summary.m_variables, def.set->GetOwner(), with);
        uint8_t flag = 0;
        CStr message;
        CSymExpression e = CSymExpression::Parse(formula, context, flag, message);
        SValue r{e.Evaluate(context, flag), flag, {}, context.GetUsed().size()};
        CStr errors;
        context.AppendErrors(errors);
        r.errors = errors.Text();
        return r;
    }
};

TEST_F(Summary, VariablesAreComputedFromTheRecording)
{
    Record();
    AddMean(u"p", 0);
    AddMean(u"q", 1);
    const SValue v = Evaluate("q/p + p", &data);
    EXPECT_DOUBLE_EQ(v.value, 12);
    EXPECT_EQ(v.flag, 0);
    EXPECT_EQ(v.errors, u"");
    EXPECT_EQ(v.used, 3u); // every occurrence, in evaluation order

    // Without collected data every variable is 0 and nothing is an error.
    const SValue check = Evaluate("p + q", nullptr);
    EXPECT_EQ(check.value, 0);
    EXPECT_EQ(check.errors, u"");
    EXPECT_EQ(Evaluate("log(p)", nullptr).flag, 1);
}

TEST_F(Summary, AVariableNamedPiHidesTheConstantAndTheFirstOfTwoNamesWins)
{
    Record();
    AddMean(u"pi", 1);
    AddMean(u"pi", 0);
    EXPECT_DOUBLE_EQ(Evaluate("pi", &data).value, 20);
    summary.m_variables.clear();
    EXPECT_DOUBLE_EQ(Evaluate("pi", &data).value, 3.141592653589793);
}

TEST_F(Summary, MissingRecordingsGiveOneLinePerKindNamingTheFirstEvaluated)
{
    Record();
    AddMean(u"a", 0, u"Leak");
    AddMean(u"b", 0, u"Vacuum");
    const SValue v = Evaluate("a + b", &data);
    EXPECT_EQ(v.errors, u"Error: " + T(2204) + u" : Leak\n");
    EXPECT_EQ(v.flag, 0); // the flag stays clear; the error list decides

    // A recording without rows and an unrecorded channel are kind 1.
    CScrCollectedData empty{static_cast<CCoordSubset*>(nullptr)};
    summary.m_variables.clear();
    AddMean(u"c", 0);
    EXPECT_EQ(Evaluate("c", &empty).errors, u"Error: " + T(2210) + u" : Continuous\n");
    summary.m_variables.clear();
    AddMean(u"d", 6);
    EXPECT_EQ(Evaluate("d", &data).errors, u"Error: " + T(2210) + u" : Continuous\n");
}

TEST_F(Summary, LimitsAndResultTexts)
{
    CScrSummarySubRpt& sub = AddSub(u"T", u"1");
    sub.m_limitOn[CScrSummarySubRpt::FailLow] = 1;
    sub.m_limitOn[CScrSummarySubRpt::FailHigh] = 1;
    sub.m_limitValue[CScrSummarySubRpt::FailLow] = 1;
    sub.m_limitValue[CScrSummarySubRpt::FailHigh] = 3;
    sub.m_units = CStr(u" mbar ");
    struct SCase {
        double value;
        int code;
        std::u16string status;
    };
    const SCase cases[] = {
        {3, CScrSummarySubRpt::Passed, T(2671)},   {1, CScrSummarySubRpt::Passed, T(2671)},
        {3.0001, CScrSummarySubRpt::Failed, T(2672)}, {0.5, CScrSummarySubRpt::Failed, T(2672)},
        {DBL_MIN, CScrSummarySubRpt::NoData, T(2672)},
    };
    for (const SCase& c : cases) {
        std::vector<CStr> labels, values;
        EXPECT_EQ(sub.FormatResult(c.value, CStr(u"L"), labels, values), c.code) << c.value;
        ASSERT_EQ(values.size(), 1u);
        const std::u16string cell = values[0].Text();
        EXPECT_EQ(cell.substr(0, c.status.size()), c.status) << c.value;
        if (c.value == DBL_MIN) {
            EXPECT_NE(cell.find(T(2675) + u" = " + T(2685) + u" ("), std::u16string::npos);
        }
    }
    // A message of its own replaces the failure text; warnings come after
    // failures even when the limits cross.
    sub.m_limitMessage[CScrSummarySubRpt::FailHigh] = CStr(u"Too high");
    EXPECT_EQ(sub.EvaluateLimits(4).first.Text(), u"Too high");
    sub.m_limitOn[CScrSummarySubRpt::WarnHigh] = 1;
    sub.m_limitValue[CScrSummarySubRpt::WarnHigh] = -5;
    EXPECT_EQ(sub.EvaluateLimits(0).second, CScrSummarySubRpt::Failed);
    EXPECT_EQ(sub.EvaluateLimits(2).second, CScrSummarySubRpt::Warned);

    // Without limits: a comma, a line feed, the result and the trimmed units.
    CScrSummarySubRpt& plain = AddSub(u"U", u"1");
    plain.m_units = CStr(u" mbar ");
    std::vector<CStr> labels, values;
    EXPECT_EQ(plain.FormatResult(2.5, CStr(u"L"), labels, values), CScrSummarySubRpt::NoLimits);
    EXPECT_EQ(values[0].Text(), u",\n" + T(2675) + u" = 2.50 mbar");
}

TEST_F(Summary, GeneratedReportAndOutcomeWithPassAndFailLines)
{
    Record();
    CScrRptSummaryVar& p = AddMean(u"p", 0);
    p.m_showInReport = 1;
    p.m_decimals = 1;
    CScrSummarySubRpt& pass = AddSub(u"Pass check", u"p*2");
    pass.m_limitOn[CScrSummarySubRpt::FailHigh] = 1;
    pass.m_limitValue[CScrSummarySubRpt::FailHigh] = 4;
    CScrSummarySubRpt& fail = AddSub(u"Fail check", u"p*3");
    fail.m_name = CStr(u"Triple:");
    fail.m_limitOn[CScrSummarySubRpt::FailHigh] = 1;
    fail.m_limitValue[CScrSummarySubRpt::FailHigh] = 4;
    AddSub(u"Broken", u"p+");
    AddSub(u"No limits", u"p");

    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"r"));
    CReportDataItemBase* last = summary.Generate(report, model, nullptr, def.set->GetOwner(), data, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(TextsOf(report).front(), T(2667));
    const auto tables = TablesOf(report);
    ASSERT_EQ(tables.size(), 4u);
    EXPECT_EQ(tables[0].title, u"Pass check");
    ASSERT_GE(tables[0].rows.size(), 4u);
    EXPECT_EQ(tables[0].rows[0], T(2684) + u"|p*2");
    EXPECT_EQ(tables[0].rows[1], u"Result:|" + T(2671) + u",\n" + T(2675) + u" = 4.00 (failure above 4.000000 )");
    EXPECT_EQ(tables[0].rows[2], T(2674) + u"|p = 2.0 " + p.GetUnitsText().Text());
    EXPECT_EQ(tables[1].rows[1].substr(0, 8 + T(2672).size()), u"Triple:|" + T(2672));
    ASSERT_EQ(tables[2].rows.size(), 1u);
    EXPECT_EQ(tables[2].rows[0], u"Result:|Unexpected eof\n");

    const ScrReportOutcome outcome = summary.EvaluateOutcome(def.set->GetOwner(), data);
    EXPECT_EQ(outcome.title.Text(), T(2667));
    ASSERT_EQ(outcome.elements.size(), 3u); // the sub-report without limits is left out
    EXPECT_EQ(outcome.elements[0].passed, 1);
    EXPECT_EQ(outcome.elements[1].failed1, 1);
    EXPECT_EQ(outcome.elements[2].noValue, 1);

    // Without recordings: nothing generated and no data for the report.
    CScrRecordingSets none(0);
    EXPECT_EQ(summary.Generate(report, model, nullptr, &none, data, nullptr), nullptr);
    const ScrReportOutcome nothing = summary.EvaluateOutcome(&none, data);
    ASSERT_EQ(nothing.elements.size(), 1u);
    EXPECT_EQ(nothing.elements[0].noValue, 1);
}

TEST_F(Summary, SettingsReportListsEveryUsedVariable)
{
    AddMean(u"p", 0); // not shown in the printed report, listed here
    CScrSummarySubRpt& sub = AddSub(u"S", u"p+1");
    sub.m_limitOn[CScrSummarySubRpt::FailLow] = 1;
    sub.m_limitValue[CScrSummarySubRpt::FailLow] = 1.5;
    sub.m_limitOn[CScrSummarySubRpt::FailHigh] = 1;
    sub.m_limitValue[CScrSummarySubRpt::FailHigh] = 1e6;
    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"r"));
    summary.AddSettingsToReport(report, model, nullptr);
    const auto tables = TablesOf(report);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].title, u"Name: " + T(2667));
    const auto& rows = tables[1].rows;
    auto has = [&](const std::u16string& row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); };
    EXPECT_TRUE(has(u"|" + CStr(wformat(CStr(1485)) % CStr(wformat(CStr(1540)) % CStr(u"1.5") % CStr(u"1e+06") % CStr())).Text()));
    EXPECT_TRUE(has(T(2695) + u"|p"));
    EXPECT_TRUE(has(T(2674) + u"|" + T(1481)));
}

TEST_F(Summary, CopiesGetNumberedNames)
{
    CScrRptSummaryVar& v = AddMean(u"Variable", 0);
    EXPECT_EQ(v.Clone()->m_name.Text(), u"Variable-Copy1");
    EXPECT_EQ(v.Clone()->m_name.Text(), u"Variable-Copy2");
    auto third = v.Clone();
    EXPECT_EQ(third->m_name.Text(), u"Variable-Copy3");
    EXPECT_EQ(v.m_copyCounter, 3u);
    EXPECT_EQ(third->m_copyCounter, 0u);
    EXPECT_EQ(third->Clone()->m_name.Text(), u"Variable-Copy3-Copy1");
    CScrSummarySubRpt& s = AddSub(u"Title", u"1");
    s.m_name = CStr(u"Sub Report");
    auto c1 = s.Clone();
    auto c2 = s.Clone();
    EXPECT_EQ(c1->m_name.Text(), u"Sub Report-Copy1");
    EXPECT_EQ(c2->m_title.Text(), u"Title-Copy2");
}

TEST_F(Summary, StoredRecordsRoundTripAndClaimNoMoreThanIsThere)
{
    AddMean(u"p", 0).m_label = CStr(u"Pressure");
    CScrSummarySubRpt& s = AddSub(u"S", u"p*2");
    s.m_limitOn[2] = 1;
    s.m_limitValue[2] = 4.5;
    s.m_limitMessage[2] = CStr(u"High");
    const std::string bytes = Stored(summary);
    EXPECT_EQ(bytes.size(), summary.GetStreamSize());
    CScrRptSummary back(0);
    ASSERT_TRUE(ReadBytes(back, bytes));
    EXPECT_EQ(Stored(back), bytes);
    ASSERT_EQ(back.m_variables.size(), 1u);
    EXPECT_EQ(back.m_variables[0]->m_label.Text(), u"Pressure");
    EXPECT_EQ(back.m_subReports[0]->m_limitMessage[2].Text(), u"High");
    EXPECT_EQ(back.m_subReports[0]->m_summary, &back);
    EXPECT_EQ(Stored(*summary.Clone()), bytes);

    // A count beyond the bytes that are there fails at once.
    std::string huge = bytes;
    const size_t countAt = 1 + size_t(summary.m_name.GetStreamSize()) + 1;
    huge[countAt + 3] = char(0x7F);
    CScrRptSummary bad(0);
    EXPECT_FALSE(ReadBytes(bad, huge));
    // Cut short: reading stops at the first element that fails.
    CScrRptSummary shortRead(0);
    EXPECT_FALSE(ReadBytes(shortRead, bytes.substr(0, bytes.size() - 3)));
    EXPECT_EQ(shortRead.m_variables.size(), 1u);
}

TEST_F(Summary, VersionOneSubReportShowIfNumber)
{
    const uint32_t conditions = uint32_t(CScrShowIfData(0).GetConditionValues().size());
    for (uint32_t n : {0u, 1u, conditions, conditions + 1, 0xFFFFFFFFu}) {
        CScrSummarySubRpt s(0, &summary, nullptr);
        std::string bytes = Stored(s);
        bytes[0] = 1;
        // Version 1 keeps a 32-bit number in place of the show-if record.
        bytes.resize(bytes.size() - s.GetShowIf().GetStreamSize());
        for (int i = 0; i < 4; ++i)
            bytes.push_back(char((n >> (8 * i)) & 0xFF));
        CScrSummarySubRpt back(0, &summary, nullptr);
        ASSERT_TRUE(ReadBytes(back, bytes)) << n;
        CScrShowIfData expected(0);
        ApplyLegacyShowIfNumber(expected, n > uint32_t(INT32_MAX) ? 0 : int32_t(n));
        std::ostringstream a(std::ios::binary), b(std::ios::binary);
        back.GetShowIf().Write(a);
        expected.Write(b);
        EXPECT_EQ(a.str(), b.str()) << n;
        if (n == 0 || n > conditions) {
            EXPECT_TRUE(back.IsShown(nullptr));
        }
    }
}

TEST_F(Summary, SeededRandomSummariesSurviveTheirRecord)
{
    std::mt19937 rng(77);
    for (int round = 0; round < 300; ++round) {
        CScrRptSummary s(0);
        const int vars = int(rng() % 4), subs = int(rng() % 4);
        for (int i = 0; i < vars; ++i) {
            auto v = std::make_unique<CScrRptSummaryVar>(0, &s, nullptr);
            v->m_name = CStr(wformat(u"v%d") % int(rng() % 1000));
            v->m_statKind = rng() % 2;
            v->m_pairStat = uint16_t(rng() % 15);
            v->m_decimals = int16_t(rng() % 10);
            s.m_variables.push_back(std::move(v));
        }
        for (int i = 0; i < subs; ++i) {
            auto sub = std::make_unique<CScrSummarySubRpt>(0, &s, nullptr);
            sub->m_formula = CStr(wformat(u"v%d*%d") % int(rng() % 1000) % int(rng() % 9));
            sub->m_limitOn[rng() % 4] = 1;
            sub->m_limitValue[rng() % 4] = double(rng() % 1000) / 7;
            s.m_subReports.push_back(std::move(sub));
        }
        const std::string bytes = Stored(s);
        ASSERT_EQ(bytes.size(), s.GetStreamSize());
        CScrRptSummary back(0);
        ASSERT_TRUE(ReadBytes(back, bytes));
        ASSERT_EQ(Stored(back), bytes);
        // Every cut of the record fails without a crash.
        CScrRptSummary cut(0);
        EXPECT_FALSE(ReadBytes(cut, bytes.substr(0, size_t(rng() % bytes.size()))));
    }
}

// --- the editors ------------------------------------------------------------------------------------

struct Driver {
    std::deque<std::function<void(plat::Dialog&)>> actions;
    std::vector<int> shown;
    Driver()
    {
        plat::Dialog::SetModalHook([this](plat::Dialog& d) {
            shown.push_back(d.TemplateId());
            if (actions.empty()) {
                Press(d, plat::IDCANCEL);
                return;
            }
            auto act = std::move(actions.front());
            actions.pop_front();
            act(d);
        });
    }
    ~Driver() { plat::Dialog::SetModalHook(nullptr); }
    static void Press(plat::Dialog& d, int id)
    {
        auto* button = dynamic_cast<plat::Button*>(d.GetDlgItem(id));
        ASSERT_NE(button, nullptr) << id;
        button->Click();
    }
};

// Puts a text into an edit and into the field bound to it.
void Enter(plat::Dialog& d, int id, const char16_t* text)
{
    d.GetDlgItem(id)->SetText(text);
    if (auto* view = dynamic_cast<CMMBaseView*>(&d))
        if (CMMField* field = view->FindField(uint32_t(id)))
            field->CommitChange();
}

struct SummaryEditors : Summary {
    void SetUp() override
    {
        Summary::SetUp();
        formstest::MainFrame();
    }
};

TEST_F(SummaryEditors, DuplicateVariableNamesKeepTheEditorOpen)
{
    AddMean(u"x", 0);
    AddMean(u"x", 1);
    Driver driver;
    CStr problem;
    bool stayedOpen = false;
    driver.actions.push_back([&](plat::Dialog& d) {
        auto& edit = dynamic_cast<CScrRptSummaryEdit&>(d);
        stayedOpen = !edit.CanClose();
        problem = edit.GetLastProblem();
        edit.GetList(0)->SetCurSel(1, false);
        edit.Delete(0);
        EXPECT_TRUE(edit.CanClose());
        Driver::Press(d, plat::IDOK);
    });
    EXPECT_TRUE(summary.Edit(&formstest::MainFrame(), def.set->GetOwner()));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(problem.Text(), T(2679) + T(2680) + u"\r\nx\r\nx\r\n\r\n");
    EXPECT_EQ(summary.m_variables.size(), 1u);
}

TEST_F(SummaryEditors, FormulasAreCheckedForSyntaxAndNamesAndJudgedOverTheData)
{
    // Without collected data x stands for 0: log(x) and 1/x are saved by
    // both editors (they were refused as failing at 0) ...
    AddMean(u"x", 0);
    AddSub(u"S", u"log(x)");
    AddSub(u"T", u"1/x");
    Driver driver;
    bool closes = false;
    driver.actions.push_back([&](plat::Dialog& d) {
        auto& edit = dynamic_cast<CScrRptSummaryEdit&>(d);
        closes = edit.CanClose();
        Driver::Press(d, closes ? plat::IDOK : plat::IDCANCEL);
    });
    EXPECT_TRUE(summary.Edit(&formstest::MainFrame(), def.set->GetOwner()));
    EXPECT_TRUE(closes);
    driver.actions.push_back([&](plat::Dialog& d) {
        closes = dynamic_cast<CScrSummarySubRptEdit&>(d).CanClose();
        Driver::Press(d, closes ? plat::IDOK : plat::IDCANCEL);
    });
    EXPECT_TRUE(summary.m_subReports[0]->EditWith(&formstest::MainFrame(), def.set->GetOwner()));
    EXPECT_TRUE(closes);
    EXPECT_TRUE(Boxes().empty());

    // ... an unknown name or a syntax error is still refused, with the
    // parser's message only.
    summary.m_subReports[1]->m_formula = CStr(u"log(y)");
    CStr problem;
    driver.actions.push_back([&](plat::Dialog& d) {
        auto& edit = dynamic_cast<CScrRptSummaryEdit&>(d);
        EXPECT_FALSE(edit.CanClose());
        problem = edit.GetLastProblem();
        Driver::Press(d, plat::IDCANCEL);
    });
    EXPECT_FALSE(summary.Edit(&formstest::MainFrame(), def.set->GetOwner()));
    EXPECT_EQ(problem.Text(), T(2670) + u"Result:\nUnknown constant: 'y'\n\n");
    summary.m_subReports[1]->m_formula = CStr(u"log(x");
    driver.actions.push_back([&](plat::Dialog& d) {
        Driver::Press(d, plat::IDOK); // refused
        Driver::Press(d, plat::IDCANCEL);
    });
    EXPECT_FALSE(summary.m_subReports[1]->EditWith(&formstest::MainFrame(), def.set->GetOwner()));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], T(2670) + u"Result:\nUnexpected eof"); // the closing line feed trimmed

    // Over collected data the values are judged: log of a mean of 0 fails.
    const auto reply = RowsReply(0, {{0, {0.f, 1.f}}, {60000, {0.f, 1.f}}});
    ASSERT_TRUE(data.AddDataRecord(reply.data(), reply.size()));
    CSymExpressionContextScrFormula context = summary.m_subReports[0]->MakeContext(def.set->GetOwner(), &data);
    CStr out;
    summary.m_subReports[0]->CheckFormula(context, out);
    EXPECT_EQ(out.Text(), T(2686) + u"\n");

    // The settings report lists the variable of log(x) and no evaluation
    // error, since x has no value there.
    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"r"));
    summary.m_subReports[0]->AddSettingsToReport(report, model, nullptr);
    const auto tables = TablesOf(report);
    ASSERT_EQ(tables.size(), 1u);
    const auto& rows = tables[0].rows;
    EXPECT_NE(std::find(rows.begin(), rows.end(), T(2695) + u"|x"), rows.end());
    EXPECT_EQ(std::find(rows.begin(), rows.end(), u"|" + T(2692)), rows.end());
}

TEST_F(SummaryEditors, CancelRestoresTheReportWithBothLists)
{
    AddMean(u"a", 0);
    AddMean(u"b", 1);
    AddSub(u"One", u"a");
    AddSub(u"Two", u"b");
    const std::string before = Stored(summary);
    Driver driver;
    driver.actions.push_back([&](plat::Dialog& d) {
        auto& edit = dynamic_cast<CScrRptSummaryEdit&>(d);
        EXPECT_EQ(edit.GetList(0)->GetCount(), 3); // two variables and the empty entry
        edit.Copy(0);
        EXPECT_EQ(edit.GetList(0)->GetCurSel(), 1);
        EXPECT_EQ(summary.m_variables[1]->m_name.Text(), u"a-Copy1");
        edit.GetList(1)->SetCurSel(1, false);
        edit.Move(1, -1);
        EXPECT_EQ(summary.m_subReports[0]->m_title.Text(), u"Two");
        edit.Move(1, -1); // the first cannot move up
        EXPECT_EQ(summary.m_subReports[0]->m_title.Text(), u"Two");
        // Delete all asks first; the early logger's answer no keeps the list.
        edit.DeleteAll(1);
        EXPECT_EQ(CountBoxes(2388), 1);
        EXPECT_EQ(summary.m_subReports.size(), 2u);
        edit.Delete(1);
        edit.Delete(1);
        EXPECT_EQ(edit.GetList(1)->GetCount(), 1);
        edit.Delete(1); // the empty entry: nothing
        EXPECT_TRUE(summary.m_subReports.empty());
        Driver::Press(d, plat::IDCANCEL);
    });
    EXPECT_FALSE(summary.Edit(&formstest::MainFrame(), def.set->GetOwner()));
    EXPECT_EQ(Stored(summary), before);
    EXPECT_EQ(summary.m_subReports.size(), 2u);
}

TEST_F(SummaryEditors, NewElementsComeFromTheirEditors)
{
    AddSub(u"One", u"1");
    AddSub(u"Two", u"2");
    AddSub(u"Three", u"3");
    Driver driver;
    driver.actions.push_back([&](plat::Dialog& d) {
        auto& edit = dynamic_cast<CScrRptSummaryEdit&>(d);
        edit.GetList(1)->SetCurSel(2, false);
        edit.New(1); // the sub-report editor below: OK
        EXPECT_EQ(summary.m_subReports[2]->m_title.Text(), u"New one");
        EXPECT_EQ(edit.GetList(1)->GetCurSel(), 3);
        edit.New(0); // the variable editor: a blank in the name, then OK
        ASSERT_EQ(summary.m_variables.size(), 1u);
        EXPECT_EQ(summary.m_variables[0]->m_label.Text(), u"flow");
        Driver::Press(d, plat::IDOK);
    });
    driver.actions.push_back([&](plat::Dialog& d) {
        Enter(d, CScrSummarySubRptEdit::TitleId, u"New one");
        Enter(d, CScrSummarySubRptEdit::FormulaId, u"undefined");
        Driver::Press(d, plat::IDOK); // refused: an unknown name
        Enter(d, CScrSummarySubRptEdit::FormulaId, u"2*pi");
        Driver::Press(d, plat::IDOK);
    });
    driver.actions.push_back([&](plat::Dialog& d) {
        Enter(d, CScrRptSummaryVarEdit::NameId, u"a b");
        Enter(d, CScrRptSummaryVarEdit::LabelId, u"");
        Driver::Press(d, plat::IDOK);
        Enter(d, CScrRptSummaryVarEdit::NameId, u"flow");
        Driver::Press(d, plat::IDOK);
    });
    EXPECT_TRUE(summary.Edit(&formstest::MainFrame(), def.set->GetOwner()));
    const std::vector<std::u16string> messages = Boxes();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find(u"Unknown constant: 'undefined'"), std::u16string::npos);
    EXPECT_EQ(messages[1], T(2669));
    EXPECT_EQ(summary.m_subReports.size(), 4u);
}

TEST_F(SummaryEditors, TheVariableEditorSwitchesBetweenItsSubEditors)
{
    CScrRptSummaryVar& v = AddMean(u"v", 1);
    Driver driver;
    driver.actions.push_back([&](plat::Dialog& d) {
        auto* pairStat = dynamic_cast<CMMComboBoxField*>(d.GetDlgItem(2306));
        auto* channel = dynamic_cast<CMMComboBoxField*>(d.GetDlgItem(1570));
        ASSERT_TRUE(pairStat && channel);
        EXPECT_EQ(pairStat->GetCount(), CScrRpt2DStat::StatCount);
        EXPECT_EQ(channel->GetCount(), 2); // the recording's two channels
        EXPECT_FALSE(pairStat->IsEnabled());
        EXPECT_TRUE(channel->IsEnabled());
        Driver::Press(d, CScrRptSummaryVarEdit::TwoVariableId);
        EXPECT_TRUE(pairStat->IsEnabled());
        EXPECT_FALSE(channel->IsEnabled());
        EXPECT_FALSE(d.GetDlgItem(2325)->IsEnabled());
        // The user picks statistic 3.
        pairStat->plat::ComboBox::SetCurSel(3);
        pairStat->OnReflect(plat::Notify::SelChange);
        Driver::Press(d, plat::IDOK);
    });
    ASSERT_TRUE(v.Edit(&formstest::MainFrame(), def.set->GetOwner()));
    EXPECT_EQ(v.m_statKind, CScrRptSummaryVar::TwoVariable);
    EXPECT_EQ(v.m_pairStat, 3);
}

// A formula whose value is not finite, or that the language cannot
// evaluate, shows as no value and passes no limit; the division rule
// (a divisor below 2e-52 counts as none) stays where the quotient exists.
TEST_F(Summary, MeaninglessResultsShowAsNoValueAndPassNoLimit)
{
    Record();
    AddMean(u"p", 0); // 2
    for (const char16_t* formula :
         {u"5/0", u"5/(1-1)", u"(0-8)^(1/3)", u"0/0", u"exp(1000)", u"log(0-p)", u"p/(p-2)", u"(p-2)/(p-2)"}) {
        SCOPED_TRACE(CStr(formula).ToUtf8());
        summary.m_subReports.clear();
        CScrSummarySubRpt& sub = AddSub(u"Check", formula);
        sub.m_limitOn[CScrSummarySubRpt::FailLow] = sub.m_limitOn[CScrSummarySubRpt::FailHigh] = 1;
        sub.m_limitValue[CScrSummarySubRpt::FailLow] = -1;
        sub.m_limitValue[CScrSummarySubRpt::FailHigh] = 1;
        const ScrReportOutcome outcome = summary.EvaluateOutcome(def.set->GetOwner(), data);
        ASSERT_EQ(outcome.elements.size(), 1u);
        EXPECT_EQ(outcome.elements[0].passed, 0);
        EXPECT_EQ(outcome.elements[0].noValue, 1);
        CReportModel model;
        CReportTypeData* report = model.AddReport(CStr(u"r"));
        summary.Generate(report, model, nullptr, def.set->GetOwner(), data, nullptr);
        const auto tables = TablesOf(report);
        ASSERT_EQ(tables.size(), 1u);
        ASSERT_GE(tables[0].rows.size(), 2u);
        EXPECT_EQ(tables[0].rows[1].substr(0, 8 + T(2672).size()), u"Result:|" + T(2672));
        EXPECT_NE(tables[0].rows[1].find(T(2675) + u" = " + T(2685)), std::u16string::npos)
            << CStr(tables[0].rows[1]).ToUtf8();
    }
    const SValue tiny = Evaluate("(0.1^30)/(0.1^53)", &data);
    EXPECT_EQ(tiny.value, 0);
    EXPECT_EQ(tiny.flag, 0);
}

// A variable equals what the statistics item shows on the same data: the
// relative deviation and the duration take no unit factor.
TEST_F(Summary, AVariableEqualsTheStatisticsItemsValueInEveryUnit)
{
    Record(); // channel 0: 1, 2, 3 over two minutes; its units have the factors 1 and 1000
    const double sigma = std::sqrt(2.0 / 3.0);
    struct Case {
        uint16_t stat;
        uint16_t unit;
        double expected;
    };
    for (const Case& c : {Case{0, 0, 2}, Case{0, 1, 2000}, Case{1, 1, 1000 * sigma}, Case{2, 0, sigma / 2},
                          Case{2, 1, sigma / 2}, Case{5, 0, 2}, Case{5, 1, 2}, Case{6, 1, 2000}}) {
        summary.m_variables.clear();
        CScrRptSummaryVar& v = AddMean(u"v", 0);
        v.m_singleStat = c.stat;
        v.m_single.m_unitChoice = c.unit;
        v.m_single.m_windowMinutes = 10;
        const SValue value = Evaluate("v", &data);
        EXPECT_NEAR(value.value, c.expected, 1e-12 * c.expected) << c.stat << " in unit " << c.unit;
    }
}

// Under a German user's locale the summary shows every number with the
// decimal comma: the result, its limits and the variables in the report,
// the limits and the X ranges of its settings.
TEST_F(Summary, UnderAGermanLocaleResultsLimitsAndSettingsShowTheDecimalComma)
{
    GermanNumbers german;
    Record();
    CScrRptSummaryVar& p = AddMean(u"p", 0);
    p.m_showInReport = 1;
    p.m_decimals = 1;
    CScrRptSummaryVar& s = AddMean(u"s", 1);
    s.m_statKind = CScrRptSummaryVar::TwoVariable;
    s.m_pair.m_restrictX = 1;
    s.m_pair.m_xLow = 0.5;
    s.m_pair.m_xHigh = 2.5;
    s.m_decimals = 2;
    CScrSummarySubRpt& check = AddSub(u"Check", u"p*2+s*0");
    check.m_limitOn[CScrSummarySubRpt::FailHigh] = 1;
    check.m_limitValue[CScrSummarySubRpt::FailHigh] = 4.5;
    check.m_limitOn[CScrSummarySubRpt::WarnLow] = 1;
    check.m_limitValue[CScrSummarySubRpt::WarnLow] = 1.25;

    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"r"));
    ASSERT_NE(summary.Generate(report, model, nullptr, def.set->GetOwner(), data, nullptr), nullptr);
    CReportTypeData* settings = model.AddReport(CStr(u"settings"));
    summary.AddSettingsToReport(settings, model, nullptr);
    const auto generated = TablesOf(report);
    const auto listed = TablesOf(settings);
    ASSERT_FALSE(generated.empty());
    ASSERT_GE(listed.size(), 2u);
    const auto& rows = generated[0].rows;
    const auto& settingRows = listed[1].rows;
    struct Case {
        const char* what;
        const std::vector<std::u16string>& rows;
        std::u16string row;
    } cases[] = {
        {"result and limits", rows,
         u"Result:|" + T(2671) + u",\n" + T(2675) + u" = 4,00 (failure above 4,500000 ) (warning below 1,250000 )"},
        {"variable", rows, T(2674) + u"|p = 2,0 " + p.GetUnitsText().Text()},
        {"failure limits", settingRows,
         u"|" + CStr(wformat(CStr(1485)) % CStr(wformat(CStr(1542)) % CStr(u"4,5") % CStr())).Text()},
        {"x range", settingRows, T(2696) + u"|" + CStr(wformat(CStr(2698)) % CStr(u"0,50") % CStr(u"2,50")).Text()},
    };
    for (const Case& c : cases)
        EXPECT_NE(std::find(c.rows.begin(), c.rows.end(), c.row), c.rows.end())
            << c.what << ": " << CStr(c.row).ToUtf8();
    for (const auto& tables : {generated, listed})
        for (const Table& t : tables)
            for (const std::u16string& r : t.rows)
                EXPECT_FALSE(HoldsPointNumber(r)) << CStr(r).ToUtf8();
}

} // namespace summary_test
