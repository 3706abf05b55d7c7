#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

#include "platform/app/Application.h"
#include "platform/detail/QtConv.h"
#include "platform/draw/FontFaces.h"

namespace application_test {

using namespace plat;

TEST(Application, Exists) { ASSERT_NE(plat::Application::Instance(), nullptr); }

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

} // namespace application_test
