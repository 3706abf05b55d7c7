#include "app/tests/ShellTestFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/C7310ChemiApp.h"
#include "app/CMainFrameBase.h"
#include "files/CFileSubsystem.h"
#include "files/COptionsPassword.h"
#include "platform/os/Profile.h"
#include "platform/password/PasswordHash.h"
#include "platform/window/Frame.h"

// The options password through the running program: the Options menu sets
// it (restricting the options), asks it to widen them again and forgets it;
// the profile and its safety copy keep it only as a salted hash.
namespace options_password_test {

namespace {

constexpr int kRestrict = 1093, kStandard = 1094, kExtended = 1095;
constexpr int kClear = CFileSubsystem::CmdClearOptionsPassword;
// Units, Edit defaults, Active metals library: grayed while restricted.
constexpr int kRestricted[] = {1100, 1033, 1185};

struct OptionsMenuPassword : ShellTestFixture {
    std::unique_ptr<C7310ChemiApp> app;
    CMainFrameBase* frame = nullptr;
    int64_t now = 1'000'000;
    std::vector<std::optional<CStr>> answers;
    int asked = 0;

    void SetUp() override
    {
        ShellTestFixture::SetUp();
        COptionsPassword::SetClockForTesting([this] { return now; });
        COptionsPassword::ResetThrottleForTesting();
        // Each time a password dialog runs or refuses a try, the next answer
        // is typed and OK pressed; none left presses Cancel.
        COptionsPassword::SetAnswererForTesting([this](int) -> std::optional<CStr> {
            ++asked;
            if (answers.empty())
                return std::nullopt;
            std::optional<CStr> a = answers.front();
            answers.erase(answers.begin());
            return a;
        });
    }
    void TearDown() override
    {
        if (app)
            app->ExitInstance();
        app.reset();
        COptionsPassword::SetAnswererForTesting(nullptr);
        COptionsPassword::SetClockForTesting(nullptr);
        COptionsPassword::ResetThrottleForTesting();
        ShellTestFixture::TearDown();
    }
    void Start()
    {
        app = std::make_unique<C7310ChemiApp>();
        ASSERT_TRUE(app->InitInstance());
        frame = app->GetMainFrame();
        ASSERT_TRUE(frame);
    }
    // The menu chosen as the user does: the Options menu opens, the item is
    // chosen, and the menu opens again to show its state.
    void Choose(int id, std::vector<std::optional<CStr>> typed = {})
    {
        answers = std::move(typed);
        OpenOptionsMenu();
        ASSERT_TRUE(ItemExists(frame->MenuBar(), id)) << id;
        ASSERT_TRUE(frame->IsMenuItemEnabled(id)) << id;
        frame->OnCommand(id, 0, nullptr);
        OpenOptionsMenu();
    }
    void OpenOptionsMenu()
    {
        plat::MenuRef bar = frame->MenuBar();
        for (int i = 0; i < bar.ItemCount(); ++i)
            if (plat::MenuRef sub = bar.SubMenu(i); sub.IsValid() && ItemExists(sub, 1033))
                frame->OnInitMenuPopup(sub);
    }
    static bool ItemExists(plat::MenuRef menu, int id)
    {
        for (int i = 0; i < menu.ItemCount(); ++i) {
            if (plat::MenuRef sub = menu.SubMenu(i); sub.IsValid()) {
                if (ItemExists(sub, id))
                    return true;
            } else if (menu.ItemId(i) == id) {
                return true;
            }
        }
        return false;
    }
    bool OptionsLocked() const
    {
        int grey = 0;
        for (int id : kRestricted)
            grey += frame->IsMenuItemEnabled(id) ? 0 : 1;
        EXPECT_TRUE(grey == 0 || grey == 3) << grey; // all of them or none
        return grey == 3;
    }
    std::string Value(const char16_t* key) const
    {
        return CStr(plat::GetPrivateProfileString(u"private", key, u"", 600, ProfileFile())).ToUtf8();
    }
    static std::string Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void SetInProfile(const char16_t* key, const std::string& value)
    {
        ASSERT_TRUE(plat::WritePrivateProfileString(u"private", key, CStr::FromUtf8(value).Text().c_str(),
                                                    ProfileFile()));
    }
};

} // namespace

TEST_F(OptionsMenuPassword, TheOptionsMenuSetsAsksAndClearsIt)
{
    Start();
    OpenOptionsMenu();
    EXPECT_FALSE(OptionsLocked());
    // Restrict: the new password is asked, kept as a hash only.
    const std::string password = "Kr9-our-lab";
    Choose(kRestrict, {CStr::FromUtf8(password)});
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(OptionsLocked());
    EXPECT_EQ(Value(u"RestrictUser"), "1");
    const std::string stored = Value(u"OptionPresentationPassword");
    EXPECT_TRUE(plat::IsPasswordHash(stored)) << stored;
    EXPECT_TRUE(plat::VerifyPassword(stored, password));
    EXPECT_EQ(Bytes(ProfileFile()).find(password), std::string::npos);

    // A wrong password leaves everything locked; so does the right one typed
    // before the wait after a wrong try, which is refused unchecked.
    asked = 0;
    Choose(kExtended, {CStr(u"kr9-our-lab"), CStr::FromUtf8(password), std::nullopt});
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(SawBox(u"The password is not correct."));
    EXPECT_TRUE(SawBox(u"Too many wrong passwords. Please wait 1 seconds before the next try."));
    EXPECT_TRUE(OptionsLocked());
    EXPECT_EQ(Value(u"RestrictUser"), "1");

    // After the wait the right password unlocks them.
    now += 1;
    Choose(kStandard, {CStr::FromUtf8(password)});
    EXPECT_FALSE(OptionsLocked());
    EXPECT_EQ(Value(u"RestrictUser"), "0");
    EXPECT_EQ(Value(u"UserType"), "0");

    // Clear asks for the password first: refused, it is kept.
    Choose(kClear, {std::nullopt});
    EXPECT_EQ(Value(u"OptionPresentationPassword"), stored);
    now += 60;
    Choose(kClear, {CStr::FromUtf8(password)});
    EXPECT_EQ(Value(u"OptionPresentationPassword"), "");
    // With none kept, clearing asks nothing and restricting again asks the
    // new one; widening then takes only that one.
    asked = 0;
    Choose(kClear);
    EXPECT_EQ(asked, 0);
    Choose(kRestrict, {CStr(u"Second-2")});
    EXPECT_TRUE(OptionsLocked());
    now += 60;
    Choose(kExtended, {CStr::FromUtf8(password), std::nullopt});
    EXPECT_TRUE(OptionsLocked());
    now += 60;
    Choose(kExtended, {CStr(u"Second-2")});
    EXPECT_FALSE(OptionsLocked());
    EXPECT_EQ(Value(u"UserType"), "1");
}

// A profile restricted by hand, with its password in clear (as an older
// version kept it, and its safety copy with it): the start keeps only the
// hash in both, and the password still widens the options.
TEST_F(OptionsMenuPassword, AClearPasswordInTheProfileIsHashedAtStart)
{
    const std::string password = "Plain-Text-5";
    SetInProfile(u"RestrictUser", "1");
    SetInProfile(u"OptionPresentationPassword", password);
    const std::string copy = ProfileFile() + ".last-good";
    {
        std::ofstream(copy, std::ios::binary) << Bytes(ProfileFile());
    }
    Start();
    const std::string stored = Value(u"OptionPresentationPassword");
    EXPECT_TRUE(plat::IsPasswordHash(stored)) << stored;
    EXPECT_TRUE(plat::VerifyPassword(stored, password));
    for (const std::string& path : {ProfileFile(), copy}) {
        const std::string bytes = Bytes(path);
        EXPECT_NE(bytes.find("OptionPresentationPassword="), std::string::npos) << path;
        EXPECT_EQ(bytes.find(password), std::string::npos) << path;
    }
    OpenOptionsMenu();
    EXPECT_TRUE(OptionsLocked());
    Choose(kStandard, {CStr::FromUtf8(password)});
    EXPECT_FALSE(OptionsLocked());
    EXPECT_EQ(Value(u"RestrictUser"), "0");
    EXPECT_EQ(Value(u"OptionPresentationPassword"), stored);
}

// The same profile cut short inside its last line, with and without a
// safety copy: the start puts a whole profile in its place and keeps the cut
// one aside, and neither holds the password in clear.
TEST_F(OptionsMenuPassword, AClearPasswordInADamagedProfileIsHashedInTheCopyKeptAside)
{
    const std::string password = "Plain-Text-6";
    SetInProfile(u"OptionPresentationPassword", password);
    const std::string whole = Bytes(ProfileFile());
    for (const bool withCopy : {false, true}) {
        SCOPED_TRACE(withCopy ? "with a safety copy" : "without a safety copy");
        const std::string copy = ProfileFile() + ".last-good", kept = ProfileFile() + ".damaged";
        std::filesystem::remove(copy);
        std::filesystem::remove(kept);
        if (withCopy)
            std::ofstream(copy, std::ios::binary) << whole;
        std::ofstream(ProfileFile(), std::ios::binary | std::ios::trunc) << whole << "GridMo";
        Start();
        ASSERT_TRUE(std::filesystem::exists(kept));
        for (const std::string& path : {ProfileFile(), kept}) {
            const std::string bytes = Bytes(path);
            EXPECT_EQ(bytes.find(password), std::string::npos) << path;
            EXPECT_NE(bytes.find("OptionPresentationPassword="), std::string::npos) << path;
        }
        EXPECT_TRUE(plat::VerifyPassword(Value(u"OptionPresentationPassword"), password));
        app->ExitInstance();
        app.reset();
    }
}

} // namespace options_password_test
