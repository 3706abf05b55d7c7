#include <gtest/gtest.h>

#include "foundation/tests/ClassicCategory.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/CTimeOneShot.h"
#include "foundation/CTimeStamp.h"
#include "platform/os/Clock.h"

namespace time_test {

namespace {

// Drives the tick count by hand.
struct FakeClock {
    uint64_t now;
    explicit FakeClock(uint64_t start) : now(start)
    {
        plat::SetTickSourceForTesting([this] { return now; });
    }
    ~FakeClock() { plat::SetTickSourceForTesting(nullptr); }
};

struct Recorder : CTimeOneShotEvH {
    std::vector<char>* order;
    char name;
    Recorder(std::vector<char>* o, char n) : order(o), name(n) {}
    void OnTimeOut() override { order->push_back(name); }
};

} // namespace

TEST(OneShotTimer, FiresInDeadlineOrderAcrossTheWrap)
{
    for (uint64_t start : {uint64_t(1000), uint64_t(0xFFFFFF00u)}) {
        FakeClock clock(start);
        std::vector<char> order;
        Recorder ra(&order, 'A'), rb(&order, 'B'), rc(&order, 'C');
        CTimeOneShot a, b, c;
        a.SetHandler(&ra); b.SetHandler(&rb); c.SetHandler(&rc);
        a.Start(300);
        b.Start(100);
        c.Start(300);
        EXPECT_EQ(CTimeOneShot::Head(), &b);
        EXPECT_EQ(b.Next(), &c);
        EXPECT_EQ(c.Next(), &a);
        PumpOneShotTimersAt(uint32_t(start + 99));
        EXPECT_TRUE(order.empty());
        PumpOneShotTimersAt(uint32_t(start + 300));
        EXPECT_EQ(order, (std::vector<char>{'B', 'C', 'A'}));
        EXPECT_FALSE(a.IsRunning());
        EXPECT_EQ(CTimeOneShot::Head(), nullptr);
    }
}

TEST(OneShotTimer, WrapDeadlineFiresNeitherAtOnceNorLate)
{
    FakeClock clock(0xFFFFFF00u);
    std::vector<char> order;
    Recorder r(&order, 'W');
    CTimeOneShot t;
    t.SetHandler(&r);
    t.Start(512);
    PumpOneShotTimersAt(0xFFFFFF00u + 100);
    PumpOneShotTimersAt(uint32_t(0xFFFFFF00u + 511));
    EXPECT_TRUE(order.empty());
    PumpOneShotTimersAt(uint32_t(0xFFFFFF00u + 512));
    EXPECT_EQ(order.size(), 1u);
}

TEST(OneShotTimer, RestartAndRestartFromAHandler)
{
    FakeClock clock(5000);
    std::vector<char> order;
    Recorder r(&order, 'R');
    CTimeOneShot t;
    t.SetHandler(&r);
    t.Start(100);
    t.Start(400);                       // moved: fires once, at the new deadline
    PumpOneShotTimersAt(5200);
    EXPECT_TRUE(order.empty());
    PumpOneShotTimersAt(5400);
    PumpOneShotTimersAt(5900);
    EXPECT_EQ(order.size(), 1u);

    struct Again : CTimeOneShotEvH {
        CTimeOneShot* timer;
        int ms;
        int fired = 0;
        void OnTimeOut() override { if (++fired == 1) timer->Start(ms); }
    };
    CTimeOneShot self;
    Again again;
    again.timer = &self;
    self.SetHandler(&again);
    again.ms = -50;                     // new deadline before the pump's tick: same pump
    self.Start(0);
    PumpOneShotTimersAt(5000);
    EXPECT_EQ(again.fired, 2);
    again.fired = 0;
    again.ms = 100;                     // later: a later pump
    self.Start(0);
    PumpOneShotTimersAt(5000);
    EXPECT_EQ(again.fired, 1);
    clock.now = 5100;
    PumpOneShotTimersAt(5100);
    EXPECT_EQ(again.fired, 2);

    CTimeOneShot stopped;
    stopped.SetHandler(&r);
    stopped.Start(0);
    stopped.Stop();
    stopped.Stop();
    PumpOneShotTimersAt(6000);
    EXPECT_EQ(order.size(), 1u);
}

TEST(OneShotTimer, IdTimersCallTheirOwner)
{
    FakeClock clock(0);
    struct Link {
        std::vector<int> ids;
        void OnTimer(int id) { ids.push_back(id); }
    } link;
    CTimeIDOneShot<Link, int> t1(&link, 7), t2(&link, 3);
    t1.Start(20);
    t2.Start(10);
    EXPECT_TRUE(t1.HasHandler());
    PumpOneShotTimersAt(20);
    EXPECT_EQ(link.ids, (std::vector<int>{3, 7}));
}

TEST(ElapsedTimer, MeasuresWithWrap)
{
    FakeClock clock(0xFFFFFFF0u);
    SElapsedTimer w;
    w.Start();
    clock.now = 0x100000010ull;
    EXPECT_EQ(w.GetElapsedMs(), 0x20u);
    w.Stop();
    clock.now += 1000;
    EXPECT_EQ(w.GetElapsedMs(), 0x20u);
}

TEST(TimeStamp, EmptyRecordAndFormats)
{
    const ClassicCategory english(LC_TIME);
    CTimeStamp empty;
    empty.Clear();
    std::ostringstream out;
    empty.Write(out);
    EXPECT_EQ(out.str(), std::string(18, '\0'));
    CTimeStamp back;
    std::istringstream in(out.str());
    back.Read(in);
    EXPECT_TRUE(back.IsEmpty());
    EXPECT_TRUE(back.Format().IsEmpty());

    std::tm t{};
    t.tm_year = 114; t.tm_mon = 2; t.tm_mday = 5; t.tm_hour = 13; t.tm_min = 7; t.tm_sec = 9; t.tm_isdst = -1;
    CTimeStamp s;
    s.SetFromTm(t);
    EXPECT_EQ(s.Format().Text(), u"03/05/14 01:07:09 PM");
    {
        // The user's locale as the environment names it, pinned to C here.
        const char* all = std::getenv("LC_ALL");
        const std::string savedAll = all ? all : "";
        setenv("LC_ALL", "C", 1);
        EXPECT_EQ(s.FormatLocale().Text(), u"03/05/14 13:07:09");
        if (all)
            setenv("LC_ALL", savedAll.c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    std::ostringstream rec;
    s.Write(rec);
    EXPECT_EQ(rec.str().substr(0, 6), std::string("\x09\x00\x07\x00\x0D\x00", 6));
    CTimeStamp r;
    std::istringstream rin(rec.str());
    r.Read(rin);
    EXPECT_TRUE(r.Equals(s));
    CTimeStamp fromTime;
    fromTime.SetFromTime64(s.GetTime64());
    EXPECT_EQ(fromTime.Format().Text(), u"03/05/14 01:07:09 PM");
}

TEST(RunningStats, MeanDeviationAndExtremes)
{
    SRunningStats s;
    EXPECT_EQ(s.GetMean(), 0);
    EXPECT_EQ(s.StdDev(), 0);
    EXPECT_EQ(s.GetRelativeStdDev(), 0);
    for (double x : {2, 4, 4, 4, 5, 5, 7, 9}) s.AddValue(x);
    EXPECT_DOUBLE_EQ(s.GetMean(), 5);
    EXPECT_DOUBLE_EQ(s.StdDev(), 2);
    EXPECT_DOUBLE_EQ(s.GetRelativeStdDev(), 0.4);
    EXPECT_EQ(s.GetMin(), 2);
    EXPECT_EQ(s.GetMax(), 9);
}

} // namespace time_test
