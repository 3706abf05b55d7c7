#include <gtest/gtest.h>
#include "platform/app/Application.h"

TEST(Application, Exists) { ASSERT_NE(plat::Application::Instance(), nullptr); }
