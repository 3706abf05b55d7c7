/*
 * These tests register a version block under a path that has no file behind it and read it back
 * through CFileVersionInfo, so the expected values are the fixture's own. The last reading test
 * does the same with the block that the build supplies for the program. The state display tests
 * replace the debug output and the subscriber with lambdas, then call the captured handler by hand
 * as the subscriber's owner would. Both the registration and the two hooks outlive a single test,
 * so each fixture undoes them in TearDown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/CDebugShowState.h"
#include "foundation/CFileVersionInfo.h"
#include "platform/app/VersionInfo.h"

namespace version_info_test {

namespace {

const char* const FixturePath = "/nonexistent/fixture/instrument.so";

// A registered version block of a fixture file.
struct VersionFixture : ::testing::Test {
    plat::VersionBlock block;

    void SetUp() override
    {
        block.fixed.words[0] = plat::FixedFileVersion::Signature;
        block.fixed.SetFileVersion(2, 5, 0, 17);
        // SetCurrentTranslation selects by position in this table: 0 for the first pair, 1 for the
        // second. The second block gets a ProductName of its own, so a read that ignored the
        // selection would show the wrong text.
        block.translations = {{0x0409, 0x04B0}, {0x0407, 0x04E4}};
        block.SetString(0x0409, 0x04B0, u"ProductName", u"Analyzer Suite");
        block.SetString(0x0409, 0x04B0, u"ProductVersion", u"2.05");
        block.SetString(0x0407, 0x04E4, u"ProductName", u"Analysator");
    }
    void TearDown() override { plat::UnregisterVersionBlock(FixturePath); }
    // Kept apart from SetUp so that a test can alter the block first, or read before anything is
    // registered. A test that alters the block later calls this again.
    void Register() { plat::RegisterVersionBlock(FixturePath, block); }
};

TEST_F(VersionFixture, TextsAreReadFromTheCurrentTranslationsBlock)
{
    Register();
    CFileVersionInfo info;
    ASSERT_EQ(info.ReadModule(u"/nonexistent/fixture/instrument.so"), 1);
    EXPECT_EQ(info.GetTranslationCount(), 2);
    char16_t buffer[64];
    // Translation (0x0409, 0x04B0): the block "040904B0".
    ASSERT_TRUE(info.GetString(u"ProductName", buffer, 64));
    EXPECT_EQ(std::u16string(buffer), u"Analyzer Suite");
    // Standard string 10 must give the same text as the name ProductVersion, here "2.05".
    ASSERT_TRUE(info.GetStandardString(10, buffer, 64));
    EXPECT_EQ(std::u16string(buffer), u"2.05");
    // A null buffer with size 0 only asks whether the string exists. A real buffer with size 0 is
    // a bad argument instead, as the next test checks.
    EXPECT_TRUE(info.GetString(u"ProductName", nullptr, 0)); // exists
    EXPECT_FALSE(info.GetString(u"CompanyName", nullptr, 0));
    info.SetCurrentTranslation(1);
    ASSERT_TRUE(info.GetString(u"ProductName", buffer, 64));
    EXPECT_EQ(std::u16string(buffer), u"Analysator");
    // Outside the table: language and code page 0, a block nobody has.
    info.SetCurrentTranslation(2);
    EXPECT_FALSE(info.GetString(u"ProductName", buffer, 64));
}

TEST_F(VersionFixture, BuffersAndBadArguments)
{
    Register();
    CFileVersionInfo info;
    ASSERT_EQ(info.ReadModule(u"/nonexistent/fixture/instrument.so"), 1);
    char16_t buffer[8];
    // Filling with '#' makes the comparison depend on the NUL that GetString writes; "Analyzer
    // Suite" has 14 characters, so the text must be cut and the call still succeed.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    ASSERT_TRUE(info.GetString(u"ProductName", buffer, 8));
    EXPECT_EQ(std::u16string(buffer), u"Analyze"); // 7 characters and the NUL

    // Every failing call below must leave the caller's text alone, so one buffer serves for all of
    // them and is compared again at the end.
    char16_t untouched[4] = {u'a', u'b', u'c', 0};
    EXPECT_FALSE(info.GetStandardString(13, untouched, 4));
    EXPECT_EQ(std::u16string(untouched), u"abc");
    EXPECT_FALSE(info.GetStandardString(-1, untouched, 4));
    EXPECT_FALSE(info.GetString(nullptr, untouched, 4));
    EXPECT_FALSE(info.GetString(u"ProductName", untouched, 0));
    EXPECT_EQ(std::u16string(untouched), u"abc");
}

TEST_F(VersionFixture, FilesWithoutABlockOrABadSignatureLeaveTheObjectEmpty)
{
    // One object is used for all the reads, so anything that a failed read left behind would show
    // in the checks that follow.
    CFileVersionInfo info;
    EXPECT_EQ(info.ReadModule(nullptr), 0);
    EXPECT_EQ(info.ReadModule(u"/nonexistent/fixture/instrument.so"), 0); // nothing registered
    EXPECT_EQ(info.IsValid(), 0);
    EXPECT_FALSE(info.GetString(u"ProductName", nullptr, 0));

    block.fixed.words[0] = 0;
    Register();
    EXPECT_EQ(info.ReadModule(u"/nonexistent/fixture/instrument.so"), 0);
    EXPECT_FALSE(info.GetString(u"ProductName", nullptr, 0));

    // A block without a translation table fails the module read as a whole.
    block.fixed.words[0] = plat::FixedFileVersion::Signature;
    // The signature is valid again at this point, which leaves the missing table as the one reason
    // for the failure.
    block.translations.clear();
    Register();
    EXPECT_EQ(info.ReadModule(u"/nonexistent/fixture/instrument.so"), 0);
    // The block's fixed part was good, yet none of it may stay in the object once the read has
    // failed; word 2 stands in for the rest.
    EXPECT_EQ(info.GetFixedInfo().words[2], 0u);
}

TEST_F(VersionFixture, TitleCarriesTheVersionUnlessTheFileVersionIsOneZeroZeroZero)
{
    struct Case {
        int version[4];
        const char16_t* title;
    };
    const Case cases[] = {
        {{1, 0, 0, 0}, u"Analyzer Suite "},
        {{1, 0, 0, 1}, u"Analyzer Suite 2.05"},
        {{2, 5, 0, 17}, u"Analyzer Suite 2.05"},
        {{0, 0, 0, 0}, u"Analyzer Suite 2.05"},
    };
    for (const Case& c : cases) {
        block.fixed.SetFileVersion(c.version[0], c.version[1], c.version[2], c.version[3]);
        Register();
        CFileVersionInfo info;
        ASSERT_EQ(info.ReadModule(u"/nonexistent/fixture/instrument.so"), 1);
        EXPECT_EQ(ProgramTitleFromVersion(info).Text(), std::u16string(c.title)) << c.version[3];
    }
}

TEST(ProgramVersion, TheProgramsOwnBlockComesFromTheBuild)
{
    CFileVersionInfo info;
    ASSERT_EQ(info.ReadModule(CFileVersionInfo::ProgramModule().Text().c_str()), 1);
    const auto v = plat::ParseVersionText(plat::BuildVersionText());
    int parts[4];
    info.GetFileVersion(parts);
    EXPECT_EQ(std::vector<int>(parts, parts + 4), std::vector<int>(v.begin(), v.end()));
    char16_t name[64];
    ASSERT_TRUE(info.GetString(u"ProductName", name, 64));
    EXPECT_EQ(std::u16string(name), u"Palisor");
    const bool first = v == std::array<int, 4>{1, 0, 0, 0};
    const std::string text = plat::BuildVersionText();
    const std::u16string version(text.begin(), text.end());
    EXPECT_EQ(ProgramTitleFromVersion(info).Text(), u"Palisor " + (first ? std::u16string() : version));
}

// --- the state display ----------------------------------------------------

struct Item : CDebugShowStateItem {
    // Constructing an item is enough to enter it in an existing list, and destroying it takes it
    // out; the tests make no other call for this.
    explicit Item(const char16_t* n) : name(n) {}
    CStr name;
    // The pointer refers to the item's own member and is good only as long as the item lives.
    const CStr* GetStateName() const override { return &name; }
    void DumpState(std::ostream& out) override { out << "  state of " << name.GetNarrow() << "\n"; }
};

struct StateDisplay : ::testing::Test {
    std::vector<std::string> output;
    int subscribedId = 0;
    std::function<int()> handler;
    void SetUp() override
    {
        SetDebugOutput([this](const std::string& s) { output.push_back(s); });
        SetDebugShowStateSubscriber([this](int id, std::function<int()> h) {
            subscribedId = id;
            handler = std::move(h);
        });
    }
    void TearDown() override
    {
        // The display goes first, while its hooks are still in place. The lambdas hold this
        // fixture's address, so they must be gone before the fixture is.
        DestroyDebugShowState();
        SetDebugOutput(nullptr);
        SetDebugShowStateSubscriber(nullptr);
    }
};

TEST_F(StateDisplay, ItemsAreListedInOrderAndDumpedInOnePiece)
{
    Item before(u"early"); // before the list: never listed
    CreateDebugShowState(1262);
    CreateDebugShowState(77); // only once
    EXPECT_EQ(subscribedId, 1262);
    ASSERT_TRUE(handler);
    // With no items the handler still reports success and writes the heading alone.
    EXPECT_EQ(handler(), 1);
    EXPECT_EQ(output, (std::vector<std::string>{"CDebugShowState::OnShowStatus\n"}));

    auto a = std::make_unique<Item>(u"link A");
    Item b(u"link B");
    Item c(u"link C");
    a.reset(); // the items behind move up
    output.clear();
    EXPECT_EQ(handler(), 1);
    // The vector has one element: heading, names and dumps must arrive in a single output call.
    EXPECT_EQ(output, (std::vector<std::string>{"CDebugShowState::OnShowStatus\nlink B\n  state of link B\nlink C\n"
                                                "  state of link C\n"}));
}

TEST_F(StateDisplay, TheHundredAndFirstItemIsNotListed)
{
    CreateDebugShowState(1262);
    std::vector<std::unique_ptr<Item>> items;
    for (int i = 0; i < 100; ++i)
        items.push_back(std::make_unique<Item>(u"x"));
    EXPECT_EQ(GetDebugShowState()->GetCount(), 100);
    {
        // The list is full at 100, so this item is not entered, and its destruction at the end of
        // the block must not remove one of the others.
        Item extra(u"extra");
        EXPECT_EQ(GetDebugShowState()->GetCount(), 100);
        EXPECT_NE(GetDebugShowState()->GetItem(99), &extra);
    }
    EXPECT_EQ(GetDebugShowState()->GetCount(), 100);
    EXPECT_EQ(GetDebugShowState()->GetItem(99), items[99].get());
    // Erasing destroys the first item, and both the vector and the list close the gap, so index 0
    // names the same item in each.
    items.erase(items.begin());
    EXPECT_EQ(GetDebugShowState()->GetCount(), 99);
    EXPECT_EQ(GetDebugShowState()->GetItem(0), items[0].get());
}

} // namespace

} // namespace version_info_test
