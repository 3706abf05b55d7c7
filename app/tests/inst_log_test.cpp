/*
 * Writes to an instrument log and checks both ways out of it: the events handed to the observers
 * and the records read back by time from the log file. A write carries a category, and the event
 * that reaches an observer carries the description found for it. Descriptions sit in a registry
 * shared by the tests, so the fixture resets it before and after each one.
 */
#include <gtest/gtest.h>

#include "services/CInstLog.h"
#include "instrument/CInstLogFile.h"
#include "app/CInstLogView.h"
#include "app/ServicesRegistrations.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/tests/UnitTestSupport.h"

namespace inst_log_test {

using namespace NInstLog;

namespace {

// Keeps a copy of each event in order of arrival, so a test can check them after the write has
// returned.
struct Seen : CObserver {
    std::vector<SEvent> events;
    void OnEvent(const SEvent& e) override { events.push_back(e); }
};

struct InstLog : ::testing::Test {
    void SetUp() override
    {
        ResetEventDescRegistryForTesting();
        RegisterServicesImplementations(); // the log window behind CreateLogView
    }
    void TearDown() override { ResetEventDescRegistryForTesting(); }
};

CTimeStamp At(int64_t t)
{
    CTimeStamp s;
    s.SetFromTime64(t);
    return s;
}

TEST_F(InstLog, PlainWritesReachEachObserverOnceWithTheirDescription)
{
    auto log = CreateInstLog(nullptr);
    Seen a;
    log->AddObserver(&a);
    log->AddObserver(&a); // kept once
    log->Write(2, At(1700000000), CStr(u"Unit 1 connected"), 1);
    ASSERT_EQ(a.events.size(), 1u);
    EXPECT_EQ(a.events[0].desc->textId, 2822);
    EXPECT_EQ(a.events[0].desc->category, 2);
    EXPECT_EQ(a.events[0].text, CStr(u"Unit 1 connected"));
    EXPECT_EQ(a.events[0].time.GetTime64(), 1700000000);
    EXPECT_TRUE(a.events[0].params.empty());

    // Category 7 has no description: the observers still hear it.
    log->Write(7, At(1700000001), CStr(u"odd"), 0);
    ASSERT_EQ(a.events.size(), 2u);
    EXPECT_TRUE(IsNullEventDesc(a.events[1].desc));

    // The observer was kept once, so one removal is enough: the analysis entry that follows leaves
    // the count at 2.
    log->RemoveObserver(&a);
    log->LogAnalysis(At(1700000002), CStr(u"after"));
    EXPECT_EQ(a.events.size(), 2u);
}

TEST_F(InstLog, TheLogFileIsTheFirstObserverAndAnswersQueries)
{
    ProgramFolder program;
    auto unit = std::make_shared<CInstConfig7310>(1, 1);
    auto log = CreateInstLog(unit);
    EXPECT_EQ(log->ObserverCount(), 1u);
    EXPECT_EQ(log->GetLocation().ToUtf8(), program.folder.Folder() + "Hardware/DEM01.log");
    log->LogCalibration(At(100), CStr(u"cal"));
    log->LogMessage(At(200), CStr(u"msg"));
    log->LogAnalysis(At(300), CStr(u"ana"));
    log->Write(9, At(300), CStr(u"nine"), 0);
    // The upper end of the range counts: the record at 100 is left out, while the one at 200 and
    // both at 300 are returned, oldest first.
    auto it = log->QueryRecords(150, 300);
    ASSERT_EQ(it->Count(), 3u);
    EXPECT_EQ(it->Current().Category(), 2);
    it->Next();
    EXPECT_EQ(it->Current().text, CStr(u"ana"));
    it->Next();
    // A category without a description keeps its number in the file.
    EXPECT_EQ(it->Current().Category(), 9);
    it->Next();
    EXPECT_TRUE(it->AtEnd());
    EXPECT_TRUE(it->Current().text.IsEmpty());
}

TEST_F(InstLog, DescriptionLookupsAndViews)
{
    auto log = CreateInstLog(nullptr);
    auto config = std::make_shared<CInstLogConfig>(nullptr);
    // With -1 the category alone finds text 2821. Category 1 has nothing under number 5, and the
    // answer is then one that IsNullEventDesc recognises; GetEventDesc reports a miss by a result
    // that tests false.
    EXPECT_EQ(config->FindEventDesc(1, -1)->textId, 2821);
    EXPECT_TRUE(IsNullEventDesc(config->FindEventDesc(1, 5)));
    EXPECT_FALSE(config->GetEventDesc(9));
    std::vector<SEventDescPtr> all;
    log->ListEventDescs(all);
    ASSERT_EQ(all.size(), 6u);
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(all[size_t(c)]->category, c);

    EXPECT_EQ(log->CreateLogView(nullptr, 0, 0, 0, 0, 1), nullptr);
    auto view = log->CreateLogView(nullptr, 0, 0, 0, 0, 0);
    auto* shown = dynamic_cast<CInstLogView*>(view.get());
    ASSERT_NE(shown, nullptr);
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(shown->ShowsCategory(c), c <= 2) << c;
}

// Gives the same two values for every event: the number 12.5, then the text H2, whose flag is true
// and whose number is unused.
struct Params : CParamSource {
    SParamList BuildParams(int, const std::shared_ptr<CInstConfigBase>&) override
    {
        SParamList l;
        l.text = CStr(u"dose");
        l.values = {{false, 12.5, CStr()}, {true, 0, CStr(u"H2")}};
        return l;
    }
};

TEST_F(InstLog, EventsWithParametersPairValuesWithDescriptors)
{
    auto log = CreateInstLog(nullptr);
    Seen a;
    log->AddObserver(&a);
    Params source;
    log->WriteEvent(NullEventDesc(), At(5), source, 0); // never written
    EXPECT_TRUE(a.events.empty());
    // Values and descriptors are paired by position: 12.5 goes with parameter 7 and H2 with
    // parameter 8. The 0 and 3 are the category and number under which the lookup at the end finds
    // this same object.
    auto desc = std::make_shared<const SEventDesc>(40, 0, 3, 2820, nullptr, 0,
                                                   std::vector<SParamDesc>{{7, nullptr}, {8, nullptr}});
    RegisterEventDesc(desc);
    log->WriteEvent(desc, At(6), source, 0);
    ASSERT_EQ(a.events.size(), 1u);
    ASSERT_EQ(a.events[0].params.size(), 2u);
    EXPECT_EQ(a.events[0].params[0].paramId, 7);
    EXPECT_EQ(a.events[0].params[0].isText, 0);
    EXPECT_DOUBLE_EQ(a.events[0].params[0].value.GetValue(), 12.5);
    EXPECT_EQ(a.events[0].params[1].isText, 1);
    EXPECT_EQ(a.events[0].params[1].text, CStr(u"H2"));
    EXPECT_EQ(a.events[0].text, CStr(u"dose"));
    EXPECT_EQ(FindEventDesc(0, 3), desc);
}

} // namespace

} // namespace inst_log_test
