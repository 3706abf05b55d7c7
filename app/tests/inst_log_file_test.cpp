/*
 * Checks an instrument's event log on disk: the bytes an append writes, the reading of both record
 * versions, the filters, the daily purge and the recovery from a full disk. The tests append
 * through the log or put ready-made bytes in the file, then read back through an iterator. An
 * append also purges when the unit's LogFileUpdate string does not hold today's date, so tests
 * that need the file left alone store that date first. The clock is fixed, which makes record ages
 * exact, and the longest test moves it while comparing the file with a list in memory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "services/CInstLog.h"
#include "instrument/CInstLogFile.h"
#include "services/COptionKeyNotify.h"
#include "foundation/CLogger.h"
#include "foundation/BinaryIO.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/tests/UnitTestSupport.h"
#include "platform/testing/FileSizeLimit.h"

namespace inst_log_file_test {

using namespace NInstLog;

namespace {

constexpr int64_t kNow = 1780000000; // the purge's "now" in these tests
constexpr int64_t kDay = 86400;

CTimeStamp StampAt(int64_t t)
{
    CTimeStamp s;
    s.SetFromTime64(t);
    return s;
}

// Runs a writer on a memory stream and returns its bytes, so that file contents can be built
// without a file.
std::string Bytes(const std::function<void(std::ostream&)>& write)
{
    std::ostringstream out(std::ios::binary);
    write(out);
    return out.str();
}

// A version-1 record: u16 1, u16 n, narrow bytes, u16 category, time stamp.
std::string VersionOneRecord(const std::string& narrow, uint16_t category, int64_t t)
{
    return Bytes([&](std::ostream& out) {
        NBinary::Put<uint16_t>(out, 1);
        // The length counts bytes and no terminating zero is written: "caf\xE9" is stored with a
        // length of 4.
        NBinary::Put<uint16_t>(out, uint16_t(narrow.size()));
        out.write(narrow.data(), std::streamsize(narrow.size()));
        NBinary::Put<uint16_t>(out, category);
        StampAt(t).Write(out);
    });
}

// This uses the program's own writer, so comparing with it cannot prove the layout;
// AppendWritesVersionTwoRecordsFromOffsetZero checks that byte by byte.
std::string VersionTwoRecord(const CStr& text, uint16_t category, int64_t t)
{
    return Bytes([&](std::ostream& out) { CInstLogFile::WriteRecord(out, text, category, StampAt(t)); });
}

// The order of the members matters: the program folder with its settings has to exist before the
// unit is made, and path is built from that folder. The serial number 1234 in the settings gives
// the log file its name.
struct InstLogFileTest : ::testing::Test {
    ProgramFolder program{"[private]\nUnits=1\n[Unit 1]\nSerial=1234\nModel=7310\n"};
    std::shared_ptr<CInstConfig7310> unit = std::make_shared<CInstConfig7310>(1, 1);
    std::shared_ptr<CInstLog> log;
    std::shared_ptr<CInstLogFile> file;
    std::string path = program.folder.Folder() + "Hardware/1234.log";

    void SetUp() override
    {
        ResetEventDescRegistryForTesting();
        CInstLogFile::SetClockForTesting([] { return kNow; });
        // log and file are separate objects on the same unit and therefore on the same path: the
        // tests append through the first, and read and purge through the second.
        log = CreateInstLog(unit);
        auto config = std::make_shared<CInstLogConfig>(unit);
        file = std::make_shared<CInstLogFile>(config);
        keepConfig = config;
    }
    void TearDown() override
    {
        // The clock is static and outlives the fixture. RandomOperationsMatchAModel installs one
        // that refers to a local variable, so it must be taken out before the next test.
        CInstLogFile::SetClockForTesting(nullptr);
        ResetEventDescRegistryForTesting();
    }
    // Holds the configuration for the whole test, whatever kind of reference the log file keeps to
    // it.
    std::shared_ptr<CInstLogConfig> keepConfig;

    // Marks today's purge as done, so appends do not purge.
    void PurgeDoneToday()
    {
        // The mark is compared as text, so it has to be formatted just as the purge stores it.
        CTimeStamp today = StampAt(kNow);
        unit->WriteUnitString(CStr(u"LogFileUpdate"), today.FormatLocaleDate());
    }
    // The days are passed as text so that a test can also store values that are not numbers, such
    // as "ten" or an empty string.
    void SetRetention(const char16_t* key, const char16_t* days) { unit->WriteUnitString(CStr(key), CStr(days)); }

    struct Row {
        int category;
        std::string text;
        int64_t time;
    };
    // Returns the readable records as plain rows; a maxCount of 0 sets no limit.
    std::vector<Row> ReadAll(size_t maxCount = 0, bool newestFirst = false)
    {
        SEventFilter f;
        // With a pattern in use the list no longer selects categories, but it must not be empty,
        // since an empty list matches nothing. The pattern "." then accepts every category number.
        f.categories = {0};
        f.usePattern = true;
        f.pattern = std::regex(".");
        f.newestFirst = newestFirst;
        std::vector<Row> rows;
        for (auto it = file->CreateIterator(maxCount, f); !it->AtEnd(); it->Advance())
            rows.push_back({it->Current().Category(), it->Current().text.ToUtf8(), it->Current().time.GetTime64()});
        return rows;
    }
};

TEST_F(InstLogFileTest, AppendWritesVersionTwoRecordsFromOffsetZero)
{
    // Keeps the purge out, so that the file holds the two appends and nothing has rewritten them.
    PurgeDoneToday();
    ASSERT_FALSE(std::filesystem::exists(path));
    log->LogMessage(StampAt(kNow - 10), CStr(u"Hi"));
    log->LogAnalysis(StampAt(kNow - 5), CStr());
    const std::string bytes = program.folder.Read("Hardware/1234.log");
    // u16 2 | E0 01 00 | u32 6 | "Hi\0" | u16 2 | 18 bytes  = 2 + 7 + 6 + 2 + 18
    ASSERT_EQ(bytes.size(), 35u + 2 + 7 + 2 + 18);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\x02\x00", 2));
    // The length is in bytes, not characters: "Hi" and its terminating zero are three units of two
    // bytes, which gives 6.
    EXPECT_EQ(bytes.substr(2, 7), std::string("\xE0\x01\x00\x06\x00\x00\x00", 7));
    EXPECT_EQ(bytes.substr(9, 6), std::string("H\0i\0\0\0", 6));
    EXPECT_EQ(bytes.substr(15, 2), std::string("\x02\x00", 2));
    EXPECT_EQ(bytes.substr(17, 18), Bytes([](std::ostream& o) { StampAt(kNow - 10).Write(o); }));
    // The empty text is a record with a byte count of 0.
    EXPECT_EQ(bytes.substr(35, 9), std::string("\x02\x00\xE0\x01\x00\x00\x00\x00\x00", 9));
    auto rows = ReadAll();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, "Hi");
    EXPECT_EQ(rows[1].category, 0);
}

TEST_F(InstLogFileTest, OldRecordsAreReadAndAVersionAboveTwoEndsReading)
{
    // The version 3 mark says nothing the reader can use to find the end of that record, so
    // "after" is lost to it although its own bytes are whole.
    program.folder.Write("Hardware/1234.log", VersionTwoRecord(CStr(u"zero"), 0, kNow - 30) +
                                                  VersionOneRecord("caf\xE9", 1, kNow - 20) +
                                                  VersionTwoRecord(CStr(u"two"), 2, kNow - 10) +
                                                  std::string("\x03\x00", 2) +
                                                  VersionTwoRecord(CStr(u"after"), 2, kNow - 5));
    auto rows = ReadAll();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].text, "caf\xC3\xA9"); // narrow text converted
    EXPECT_EQ(rows[1].category, 1);
    EXPECT_EQ(rows[2].text, "two");

    // A truncated last record is left out too.
    std::string whole = VersionTwoRecord(CStr(u"a"), 0, kNow) + VersionTwoRecord(CStr(u"b"), 0, kNow);
    // The three missing bytes belong to the time stamp of "b". Its text and category are complete,
    // and the record is still dropped.
    program.folder.Write("Hardware/1234.log", whole.substr(0, whole.size() - 3));
    EXPECT_EQ(ReadAll().size(), 1u);
    // A claimed text length past the end neither crashes nor allocates it.
    program.folder.Write("Hardware/1234.log", std::string("\x02\x00\xE0\x01\x00\xF0\xFF\xFF\x03", 9));
    // The length bytes F0 FF FF 03 stand for 0x03FFFFF0, about 67 million bytes, and none follow.
    EXPECT_TRUE(ReadAll().empty());
    // The same for version 1: a length of 65535 with five bytes behind it.
    program.folder.Write("Hardware/1234.log", std::string("\x01\x00\xFF\xFF", 4) + "short");
    EXPECT_TRUE(ReadAll().empty());
}

TEST_F(InstLogFileTest, PurgeRewritesVersionOneRecordsAsVersionTwo)
{
    // Two days is well within the retention of category 1, so the purge has nothing to drop and
    // only the record format changes.
    program.folder.Write("Hardware/1234.log", VersionOneRecord("old", 1, kNow - 2 * kDay));
    ASSERT_TRUE(file->Purge());
    EXPECT_EQ(program.folder.Read("Hardware/1234.log"), VersionTwoRecord(CStr(u"old"), 1, kNow - 2 * kDay));
    EXPECT_FALSE(std::filesystem::exists(program.folder.Folder() + "Hardware/1234.TMP"));
    // Once a day: the second purge of the day does nothing.
    EXPECT_FALSE(file->Purge());
}

TEST_F(InstLogFileTest, FilterBoundsAndCategories)
{
    const int64_t from = kNow - 100;
    struct Case {
        std::vector<int> categories;
        bool pattern;
        const char* regex;
        int64_t time;
        int category;
        bool matches;
    };
    const Case cases[] = {
        {{0}, false, "", from, 0, true},          // exactly at from
        {{0}, false, "", from - 1, 0, false},     // one second earlier
        {{7}, false, "", from, 2, true},          // {7}: messages ...
        {{7}, false, "", from, 5, true},          // ... and 5 and above
        {{7}, false, "", from, 40, true},
        {{7}, false, "", from, 0, false},
        {{7}, false, "", from, 1, false},
        {{7}, false, "", from, 3, false},
        {{7}, false, "", from, 4, false},
        {{7}, false, "", from, 7, true},
        {{}, true, ".", from, 1, false},          // no categories: nothing
        {{0}, true, "^1[0-9]$", from, 0, false},  // the pattern alone decides
        {{0}, true, "^1[0-9]$", from, 12, true},
        {{3}, false, "", from, 3, true},
    };
    for (const Case& c : cases) {
        // The upper bound stays unset in these cases, so it excludes nothing; it is checked by
        // itself after the loop.
        SEventFilter f;
        f.from = StampAt(from);
        f.categories = c.categories;
        f.usePattern = c.pattern;
        if (c.pattern)
            f.pattern = std::regex(c.regex);
        EXPECT_EQ(f.Matches(c.category, StampAt(c.time)), c.matches)
            << "category " << c.category << " time " << c.time - from;
    }
    // The upper bound is inclusive like the lower one: a record exactly at the limit matches, one
    // second later it does not.
    SEventFilter to;
    to.to = StampAt(from);
    to.categories = {0};
    EXPECT_TRUE(to.Matches(0, StampAt(from)));
    EXPECT_FALSE(to.Matches(0, StampAt(from + 1)));
    EXPECT_TRUE(DefaultEventFilter().newestFirst);
    EXPECT_TRUE(DefaultEventFilter().from.IsEmpty());
}

// The limit chooses the records before the order is applied. Of the texts 0 to 9 both directions
// keep 7, 8 and 9, and newestFirst only decides which end comes first.
TEST_F(InstLogFileTest, MaxCountKeepsTheNewestMatches)
{
    std::string bytes;
    for (int i = 0; i < 10; ++i)
        bytes += VersionTwoRecord(CStr(std::to_string(i)), 0, kNow - 100 + i);
    program.folder.Write("Hardware/1234.log", bytes);
    auto newest = ReadAll(3, true);
    ASSERT_EQ(newest.size(), 3u);
    EXPECT_EQ(newest[0].text, "9");
    EXPECT_EQ(newest[1].text, "8");
    EXPECT_EQ(newest[2].text, "7");
    auto oldest = ReadAll(3, false);
    ASSERT_EQ(oldest.size(), 3u);
    EXPECT_EQ(oldest[0].text, "7"); // oldest first, still the newest three
    EXPECT_EQ(oldest[2].text, "9");
    EXPECT_EQ(ReadAll(0, true).size(), 10u);
}

TEST_F(InstLogFileTest, PurgeKeepsExactlyTheRecordsWithinTheirRetention)
{
    // Defaults 60, 90, 60, 60, 90 days; instrument messages 60.
    SetRetention(u"Service", u"5");            // category 3
    SetRetention(u"Conductivity", u"ten");     // not a number: its default, 90
    SetRetention(u"Message", u"");             // empty: its default, 60
    SetRetention(u"InstrumentMessages", u"2"); // categories 5 and above
    struct Rec {
        int category;
        int64_t age;
        bool kept;
    };
    // The ages lie a day either side of each limit: for 60 days, 61 is dropped and 59 is kept.
    // Category 12 has no setting of its own and follows the two days of the instrument messages.
    const Rec recs[] = {
        {0, 61 * kDay, false}, {0, 59 * kDay, true},  {1, 91 * kDay, false}, {1, 89 * kDay, true},
        {2, 61 * kDay, false}, {2, 59 * kDay, true},  {3, 6 * kDay, false},  {3, 4 * kDay, true},
        {4, 91 * kDay, false}, {4, 89 * kDay, true},  {5, 3 * kDay, false},  {12, 3 * kDay, false},
        {12, 1 * kDay, true},  {5, 0, true},
    };
    std::string bytes;
    std::vector<std::string> expected;
    int n = 0;
    for (const Rec& r : recs) {
        // Older records first, as the log writes them.
        bytes += VersionTwoRecord(CStr(std::to_string(n)), uint16_t(r.category), kNow - r.age);
        if (r.kept)
            expected.push_back(std::to_string(n));
        ++n;
    }
    program.folder.Write("Hardware/1234.log", bytes);
    ASSERT_TRUE(file->Purge());
    std::vector<std::string> got;
    for (const Row& row : ReadAll())
        got.push_back(row.text);
    // Both lists are sorted as text, where "10" comes before "2", so the check is about which
    // records survive and not about their order.
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
    CStr last;
    unit->ReadUnitString(CStr(u"LogFileUpdate"), last, CStr(), nullptr, 1);
    EXPECT_EQ(last, StampAt(kNow).FormatLocaleDate());
}

TEST_F(InstLogFileTest, AFailedPurgeLeavesTheLogAndRunsAgain)
{
    program.folder.Write("Hardware/1234.log", VersionTwoRecord(CStr(u"old"), 0, kNow - 100 * kDay));
    // The temporary file cannot be made: a folder stands in its place.
    std::filesystem::create_directories(program.folder.Folder() + "Hardware/1234.TMP");
    EXPECT_FALSE(file->Purge());
    EXPECT_EQ(ReadAll().size(), 1u);
    std::filesystem::remove(program.folder.Folder() + "Hardware/1234.TMP");
    // This purge runs on the same day as the failed one. It can do so only because a failure does
    // not store today's date; otherwise the old record would stay until the next day.
    EXPECT_TRUE(file->Purge());
    EXPECT_TRUE(ReadAll().empty());
}

TEST_F(InstLogFileTest, ASecondAppendOnTheSameDayDoesNotRewrite)
{
    log->LogMessage(StampAt(kNow), CStr(u"first")); // purges (and stamps today)
    // The version 1 record serves as a marker: a purge would rewrite it as version 2, so finding
    // its original bytes afterwards proves that the second append left the file alone.
    program.folder.Write("Hardware/1234.log",
                         program.folder.Read("Hardware/1234.log") + VersionOneRecord("v1", 0, kNow));
    log->LogMessage(StampAt(kNow), CStr(u"second"));
    // The version-1 record is still there as it was written.
    const std::string bytes = program.folder.Read("Hardware/1234.log");
    EXPECT_NE(bytes.find(VersionOneRecord("v1", 0, kNow)), std::string::npos);
    EXPECT_EQ(ReadAll().size(), 3u);
}

TEST_F(InstLogFileTest, AnAppendCutShortIsRolledBackAndLaterEventsStayReadable)
{
    PurgeDoneToday();
    log->LogMessage(StampAt(kNow - 10), CStr(u"before"));
    const std::string before = program.folder.Read("Hardware/1234.log");
    {
        // The disk fills up in the middle of the next record.
        testing_support::FileSizeLimit limit(before.size() + 5);
        // Without a working limit the append would succeed and the test would check nothing.
        ASSERT_TRUE(limit.IsSet());
        log->LogMessage(StampAt(kNow - 5), CStr(u"a message that does not fit"));
    }
    // Up to five bytes of the record fit under the limit. Left in the file, they would stop the
    // reader there and hide every event appended later.
    EXPECT_EQ(program.folder.Read("Hardware/1234.log"), before);
    log->LogMessage(StampAt(kNow - 1), CStr(u"after"));
    auto rows = ReadAll();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].text, "after");
}

TEST_F(InstLogFileTest, PurgeKeepsTheLogWhenReadingStopsBeforeTheEnd)
{
    // A newer record version, then a record cut short in the middle: the
    // purge cannot read past either and must not drop what follows.
    const std::string cases[] = {
        VersionTwoRecord(CStr(u"old"), 0, kNow - 100 * kDay) + std::string("\x03\x00", 2) +
            VersionTwoRecord(CStr(u"later"), 0, kNow),
        VersionTwoRecord(CStr(u"old"), 0, kNow - 100 * kDay) +
            VersionTwoRecord(CStr(u"torn"), 0, kNow).substr(0, 12),
    };
    for (const std::string& bytes : cases) {
        program.folder.Write("Hardware/1234.log", bytes);
        // Any text other than today's date makes the purge due, so a false result below comes from
        // the unreadable bytes and not from a purge already done.
        unit->WriteUnitString(CStr(u"LogFileUpdate"), CStr(u"never"));
        // "old" is past its retention and could be dropped, but the rest of the file cannot be
        // copied record by record. The purge gives up as a whole and the file stays the same to
        // the byte.
        EXPECT_FALSE(file->Purge());
        EXPECT_EQ(program.folder.Read("Hardware/1234.log"), bytes);
        EXPECT_FALSE(std::filesystem::exists(program.folder.Folder() + "Hardware/1234.TMP"));
    }
}

// Random appends, queries and purges over days against a list of what the
// file should hold.
TEST_F(InstLogFileTest, RandomOperationsMatchAModel)
{
    // The seed is fixed, so a step number in a failure message leads to the same state on the next
    // run.
    std::mt19937 rng(1902);
    int64_t now = kNow;
    // The clock reads now by reference, so moving the variable moves the log's time as well.
    CInstLogFile::SetClockForTesting([&now] { return now; });
    SetRetention(u"Analysis", u"3");
    SetRetention(u"Calibration", u"1");
    SetRetention(u"Message", u"2");
    SetRetention(u"InstrumentMessages", u"1");
    // One entry for each of the categories 0 to 4 and a last one for 5 and above. It repeats the
    // retentions set above, with the defaults of 60 and 90 days for categories 3 and 4, and has to
    // change with them.
    const int days[] = {3, 1, 2, 60, 90, 1};
    std::vector<Row> model;
    int operations = 0;
    // Set while the next append may purge. It starts as true because no purge has run yet.
    bool timeMoved = true;
    CStr lastSeen;
    for (int step = 0; step < 20000; ++step) {
        const int what = int(rng() % 100);
        if (what < 85) {
            const int category = int(rng() % 12);
            const std::string text = "e" + std::to_string(step);
            if (!timeMoved && rng() % 8 == 0) {
                // The disk fills up within this record (no purge runs
                // today any more): nothing of it may stay.
                const auto size = std::filesystem::exists(path) ? std::filesystem::file_size(path) : 0;
                // At most 19 more bytes fit, while the shortest record, with the text "e0", takes
                // 2 + 7 + 6 + 2 + 18 = 35. The append therefore fails every time and the model is
                // left unchanged.
                testing_support::FileSizeLimit limit(size + rng() % 20);
                log->Log(category, StampAt(now), CStr(text));
                ++operations;
                continue;
            }
            log->Log(category, StampAt(now), CStr(text));
            // The append wrote first and then purged at most once today.
            model.push_back({category, text, now});
            ++operations;
        } else if (what < 95) {
            // A step is shorter than half a day, so some moves stay within the date and must not
            // lead to a purge.
            now += int64_t(rng() % (kDay / 2)); // time goes on, sometimes into a new day
            timeMoved = true;
            continue;
        } else {
            SEventFilter f;
            const int category = int(rng() % 12);
            // The model is filtered with the same Matches, so this compares the iterator's
            // reading, limit and order; the filter's own rules are tested in
            // FilterBoundsAndCategories.
            f.categories = {category};
            f.newestFirst = rng() % 2;
            const size_t maxCount = rng() % 5;
            std::vector<Row> want;
            for (const Row& r : model)
                if (f.Matches(r.category, StampAt(r.time)))
                    want.push_back(r);
            if (f.newestFirst)
                std::reverse(want.begin(), want.end());
            // Both branches keep the newest records. With five matches and a limit of 2, a
            // newest-first list loses its last three and an oldest-first list its first three.
            if (maxCount && want.size() > maxCount) {
                if (f.newestFirst)
                    want.resize(maxCount);
                else
                    want.erase(want.begin(), want.end() - std::ptrdiff_t(maxCount));
            }
            std::vector<std::string> got;
            for (auto it = file->CreateIterator(maxCount, f); !it->AtEnd(); it->Advance())
                got.push_back(it->Current().text.ToUtf8());
            std::vector<std::string> wantText;
            for (const Row& r : want)
                wantText.push_back(r.text);
            ASSERT_EQ(got, wantText) << "step " << step;
            ++operations;
            continue;
        }
        // A purge ran with this append when the day changed: apply it.
        if (!timeMoved)
            continue;
        timeMoved = false;
        CStr last;
        unit->ReadUnitString(CStr(u"LogFileUpdate"), last, CStr(), nullptr, 1);
        // A changed date text is the sign that the purge ran. If time moved within the same day
        // the text is unchanged, and the model keeps its expired records just as the file does.
        if (!last.Equals(lastSeen)) {
            lastSeen = last;
            std::vector<Row> kept;
            for (const Row& r : model) {
                const int slot = std::min(r.category, 5);
                // The limit is inclusive: with a retention of one day, a record exactly 86400
                // seconds old stays.
                if (r.time >= now - days[slot] * kDay)
                    kept.push_back(r);
            }
            // The new record was appended before the purge, so it is judged too.
            model = kept;
        }
    }
    // Only the time moves are not counted, about one step in ten, so this figure depends on the
    // seed and the shares chosen above.
    EXPECT_GT(operations, 18000);
    // The newest record is always within its retention and so always kept.
    auto all = ReadAll(1, true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].text, model.back().text);
}

} // namespace

namespace {

TEST_F(InstLogFileTest, WithUserAccountsEveryEventGoesToTheProgramLogToo)
{
    PurgeDoneToday();
    CLogger::Get().Reset();
    log->LogMessage(StampAt(kNow), CStr(u"quiet"));
    // With option 8 off the message goes to the instrument's file only.
    EXPECT_TRUE(CLogger::Get().GetQueue().empty());
    COptionKeyNotify::SetOption(8);
    log->LogMessage(StampAt(kNow), CStr(u"Door opened"));
    // The option is shared by the whole process, so it is cleared before the first ASSERT that
    // could leave the test early.
    COptionKeyNotify::ClearOption(8);
    ASSERT_EQ(CLogger::Get().GetQueue().size(), 1u);
    EXPECT_EQ(CLogger::Get().GetQueue()[0].text, CStr(u"Unit 1 (1234): Door opened"));
    EXPECT_EQ(CLogger::Get().GetQueue()[0].kind, 0); // the log only, no box
    CLogger::Get().Reset();
    // The instrument's own file receives both messages, whatever the option says.
    EXPECT_EQ(ReadAll().size(), 2u);
}

} // namespace

} // namespace inst_log_file_test
