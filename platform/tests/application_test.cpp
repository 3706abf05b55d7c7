#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/app/Application.h"
#include "platform/detail/QtConv.h"
#include "platform/draw/FontFaces.h"
#include "platform/testing/ChildChecks.h"
#include "platform/testing/CommaNumbers.h"

namespace application_test {

using namespace plat;

TEST(Application, Exists) { ASSERT_NE(plat::Application::Instance(), nullptr); }

// The toolkit sets the C library's locale from the environment when the
// application object is made; the numbers stay those of "C" (files and the
// texts the programs exchange): a program started by a user whose locale
// writes the decimal comma still writes and reads 1.5.
TEST(Application, TheCRuntimeKeepsTheFullStopInADecimalCommaLocale)
{
    CommaNumbers comma;
    ASSERT_TRUE(comma.Loaded());
    std::setlocale(LC_NUMERIC, "C");
    // The child starts as the program does, under the user's locale.
    const auto saved = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const std::optional<std::string> all = saved("LC_ALL"), numeric = saved("LC_NUMERIC"), path = saved("LOCPATH"),
                                     lang = saved("LANG");
    // Only the numbers from the locale folder (which holds no other category).
    unsetenv("LC_ALL");
    setenv("LANG", "C", 1);
    setenv("LC_NUMERIC", "comma", 1);
    setenv("LOCPATH", comma.Folder().c_str(), 1);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            testing_support::ChildChecks check;
            char text[32];
            std::snprintf(text, sizeof text, "%.1f", 1.5);
            check(std::string(text) == "1.5", text);
            check(std::strtod("2.25", nullptr) == 2.25, "2.25 does not read");
            check(std::string(std::localeconv()->decimal_point) == ".", "the decimal point is not a full stop");
            check.End();
        },
        ::testing::ExitedWithCode(0), "");
    const auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    };
    restore("LC_ALL", all);
    restore("LC_NUMERIC", numeric);
    restore("LOCPATH", path);
    restore("LANG", lang);
}

TEST(Application, FontNamesTheFamilyThePlatformFaceDrawsWithAtThePlatformSize)
{
    // Menus and status bar keep the platform's size; the family is named as
    // the program's faces map it, so that it is found without a fallback
    // query, and it is the family the dialog font resolves to.
    const QFont platformFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const QFont font = QApplication::font();
    EXPECT_EQ(detail::U(font.family()), FamilyForFace(detail::U(platformFont.family())));
    EXPECT_EQ(font.pointSizeF(), platformFont.pointSizeF());
    EXPECT_EQ(font.weight(), platformFont.weight());
    EXPECT_EQ(detail::U(QFontInfo(font).family()), detail::U(font.family()));
    EXPECT_EQ(detail::U(QFontInfo(detail::ToQFont(Font::DialogFont())).family()), detail::U(font.family()));
}

TEST(Application, AProgramThatEndsWhileTheFontsAreReadEndsCleanly)
{
    // The program ends (exit) without destroying its application object,
    // right after making it: the thread reading the fonts is still at work.
    // The end waits for it; nothing of the toolkit is destroyed under it.
    for (int run = 0; run < 10; ++run) {
        SCOPED_TRACE(run);
        int errors[2];
        ASSERT_EQ(::pipe2(errors, O_CLOEXEC), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(errors[1], 2);
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            char name[] = END_WHILE_READING_FONTS_EXE;
            char* argv[] = {name, nullptr};
            ::execv(name, argv);
            ::_exit(127);
        }
        ::close(errors[1]);
        std::string text;
        char buffer[512];
        for (ssize_t n; (n = ::read(errors[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, size_t(n));
        ::close(errors[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(text.find("QMutex"), std::string::npos) << text;
    }
}

} // namespace application_test
