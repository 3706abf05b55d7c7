/*
 * Tests the callback holders that list themselves by name while no function is set and throw that
 * name when called too early.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "services/Registration.h"

namespace registration_test {

bool Listed(const char* name)
{
    // Kept in one local copy, so that begin and end belong to the same container.
    const auto unset = CRegistrationBase::Unset();
    return std::find(unset.begin(), unset.end(), name) != unset.end();
}

TEST(Registration, AnUnsetOneIsListedByNameAndACallThroughItThrowsNamingIt)
{
    CRegistration<int(int)> twice("Test::SetTwice");
    EXPECT_TRUE(Listed("Test::SetTwice"));
    try {
        twice(1);
        FAIL() << "no exception";
    } catch (const std::logic_error& error) {
        EXPECT_EQ(std::string(error.what()), "Test::SetTwice is not registered");
    }
    twice.Set([](int n) { return 2 * n; });
    EXPECT_FALSE(Listed("Test::SetTwice"));
    EXPECT_EQ(twice(21), 42);
    // Setting null undoes the registration, so the name comes back to the list.
    twice.Set(nullptr);
    EXPECT_TRUE(Listed("Test::SetTwice"));
}

TEST(Registration, OneThatIsGoneLeavesTheList)
{
    {
        CRegistration<void()> local("Test::SetLocal");
        EXPECT_TRUE(Listed("Test::SetLocal"));
    }
    EXPECT_FALSE(Listed("Test::SetLocal"));
}

} // namespace registration_test
