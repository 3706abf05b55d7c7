#include <gtest/gtest.h>
#include "platform/app/Application.h"

namespace application_test {

TEST(Application, Exists) { ASSERT_NE(plat::Application::Instance(), nullptr); }

} // namespace application_test
