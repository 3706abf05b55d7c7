#include <gtest/gtest.h>

#include <map>
#include <set>

#include "services/CAccountInfo.h"
#include "services/COptionKeyNotify.h"
#include "foundation/CLogger.h"
#include "platform/os/Process.h"
#include "platform/os/TestFolder.h"
#include "platform/window/MessageBox.h"

namespace accounts_test {

namespace {

// Groups, the account file and the password service in memory.
struct FakeBackend : CAccountBackend {
    CStr user = CStr(u"alice");
    std::map<std::u16string, std::vector<CStr>> groups;
    bool hasFile = true;
    SAccountFileValues file;
    bool writeFails = false;
    std::optional<int64_t> expiresIn;
    bool changeFails = false;
    std::vector<std::string>* events = nullptr;
    CStr changedTo;

    CStr LoggedInUser() override { return user; }
    CStr LoggedInDomain() override { return CStr(u"lab-pc"); }
    std::vector<CStr> GroupMembers(const CStr& group) override
    {
        auto it = groups.find(group.Text());
        return it == groups.end() ? std::vector<CStr>{} : it->second;
    }
    bool AccountFileExists() override { return hasFile; }
    bool ReadAccountFile(SAccountFileValues* v) override
    {
        if (!hasFile)
            return false;
        *v = file;
        return true;
    }
    bool WriteAccountFile(const SAccountFileValues& v) override
    {
        if (events)
            events->push_back("store");
        if (writeFails)
            return false;
        file = v;
        hasFile = true;
        return true;
    }
    std::optional<int64_t> PasswordExpiresIn(const CStr&, const CStr&) override { return expiresIn; }
    bool ChangePassword(const CStr&, const CStr&, const CStr&, const CStr& fresh) override
    {
        if (events)
            events->push_back("change");
        if (changeFails)
            return false;
        changedTo = fresh;
        return true;
    }
};

struct Accounts : ::testing::Test {
    OsTempFolder tmp;
    FakeBackend* backend = nullptr;
    std::vector<std::u16string> boxes;
    void SetUp() override
    {
        plat::SetProgramPathForTesting(tmp.Path("palisor"));
        CLogger::Get().Reset();
        COptionKeyNotify::ResetAllForTesting();
        CAccountInfo::Get().ResetForTesting();
        auto b = std::make_unique<FakeBackend>();
        backend = b.get();
        backend->file = {CStr(u"labapp"), CStr(u"old-secret"), CStr(u"lab-pc"), CStr(u"devs"), CStr(u"analysts"), CStr()};
        CAccountInfo::Get().SetBackend(std::move(b));
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return plat::MsgAnswer::Ok;
        });
    }
    void TearDown() override
    {
        plat::SetMessageBoxHook(nullptr);
        CAccountInfo::Get().ResetForTesting();
        COptionKeyNotify::ResetAllForTesting();
        CLogger::Get().Reset();
        plat::SetProgramPathForTesting("");
    }
};

TEST_F(Accounts, LevelFollowsExactGroupMembership)
{
    struct Case { std::vector<CStr> devs, analysts; int level; bool logon; };
    const Case cases[] = {
        {{CStr(u"alice")}, {}, CAccountInfo::LevelDeveloper, true},
        {{}, {CStr(u"bob"), CStr(u"alice")}, CAccountInfo::LevelAnalyst, true},
        {{CStr(u"alice")}, {CStr(u"alice")}, CAccountInfo::LevelNone, false},
        {{}, {}, CAccountInfo::LevelNone, false},
        {{CStr(u"Alice")}, {}, CAccountInfo::LevelNone, false}, // case counts
    };
    for (const Case& c : cases) {
        backend->groups = {{u"devs", c.devs}, {u"analysts", c.analysts}};
        boxes.clear();
        EXPECT_EQ(CAccountInfo::Get().Logon(), c.logon);
        EXPECT_EQ(CAccountInfo::Get().GetLevel(), c.level);
        if (!c.logon) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], CStr(u"alice has no rights in Palisor. Ask the administrator to add you to the "
                                     u"developer or analyst group.").Text());
        }
        CLogger::Get().Reset();
    }
}

TEST_F(Accounts, RightsWithAndWithoutSwitchEight)
{
    backend->groups = {{u"analysts", {CStr(u"alice")}}};
    CAccountInfo::Get().Logon();
    ASSERT_EQ(CAccountInfo::Get().GetLevel(), CAccountInfo::LevelAnalyst);
    EXPECT_TRUE(MayChangeSubset(300));
    EXPECT_FALSE(MayChangeSubset(301));
    EXPECT_TRUE(IsFullRightsUser()); // switch 8 off: everyone
    COptionKeyNotify::SetOption(COptionKeyNotify::SwitchUserAccounts);
    EXPECT_FALSE(IsFullRightsUser());
    EXPECT_EQ(GetUserLevelText(), CStr(u"alice (analyst)"));

    backend->groups = {{u"devs", {CStr(u"alice")}}};
    CAccountInfo::Get().Logon();
    EXPECT_TRUE(MayChangeSubset(301));
    EXPECT_TRUE(IsFullRightsUser());
}

TEST_F(Accounts, TheUserIsTheOneTheSystemNames)
{
    CAccountInfo::Get().SetBackend(std::make_unique<CSystemAccountBackend>());
    CSystemAccountBackend system;
    CAccountInfo::Get().Logon();
    EXPECT_EQ(CAccountInfo::Get().GetLoggedInUser(), system.LoggedInUser());
    EXPECT_FALSE(system.LoggedInUser().IsEmpty());
}

TEST_F(Accounts, PasswordReplacedOnlyWithinTwoDaysAndStoredFirst)
{
    std::vector<std::string> events;
    backend->events = &events;
    backend->groups = {{u"devs", {CStr(u"alice")}}};
    CAccountInfo::Get().Logon();

    backend->expiresIn = 172802;
    EXPECT_FALSE(CAccountInfo::Get().CheckPasswordAge(CStr(u"labapp"), CStr(u"old-secret"), CStr(u"lab-pc")));
    EXPECT_TRUE(events.empty());

    backend->expiresIn = 172800;
    EXPECT_TRUE(CAccountInfo::Get().CheckPasswordAge(CStr(u"labapp"), CStr(u"old-secret"), CStr(u"lab-pc")));
    EXPECT_EQ(events, (std::vector<std::string>{"store", "change"}));
    EXPECT_EQ(backend->file.password.Text(), backend->changedTo.Text());
    EXPECT_EQ(backend->file.developerGroup, CStr(u"devs"));

    // A password that cannot be stored is never set on the account.
    events.clear();
    backend->writeFails = true;
    const CStr before = backend->file.password;
    EXPECT_FALSE(CAccountInfo::Get().CheckPasswordAge(CStr(u"labapp"), before, CStr(u"lab-pc")));
    EXPECT_EQ(events, (std::vector<std::string>{"store"}));
    EXPECT_EQ(backend->file.password, before);

    // A change the account refuses leaves the old password in the file.
    events.clear();
    backend->writeFails = false;
    backend->changeFails = true;
    EXPECT_FALSE(CAccountInfo::Get().CheckPasswordAge(CStr(u"labapp"), before, CStr(u"lab-pc")));
    EXPECT_EQ(backend->file.password, before);
}

TEST_F(Accounts, GeneratedPasswordsArePrintableFixedLengthAndDiffer)
{
    std::set<std::u16string> seen;
    for (int i = 0; i < 200; ++i) {
        CStr p = backend->MakePassword();
        ASSERT_EQ(p.GetLength(), CAccountBackend::PasswordLength);
        for (char16_t c : p.Text()) {
            EXPECT_GT(c, u' ');
            EXPECT_LT(c, 0x7F);
            EXPECT_NE(c, u'"');
        }
        seen.insert(p.Text());
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST_F(Accounts, DailyCheckStartsWithTheInformationAndReportsAMissingFile)
{
    backend->groups = {{u"devs", {CStr(u"alice")}}};
    CAccountInfo::Get().Logon();
    EXPECT_TRUE(CAccountInfo::Get().IsDailyCheckRunning());
    backend->hasFile = false;
    CLogger::Get().Reset();
    boxes.clear();
    CAccountInfo::Get().OnTimeOut();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], CStr(u"The account file of labapp is missing.").Text());
}

} // namespace

} // namespace accounts_test
