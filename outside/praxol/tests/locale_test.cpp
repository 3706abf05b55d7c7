// The library reads its data files the same whatever locale the program that
// loads it has set (a toolkit sets the C library's locale from the user's
// environment, where a comma may be the decimal sign).
#include <cctype>
#include <clocale>
#include <locale>
#include <string>

#include "praxol_fixture.hpp"

namespace locale_test {

using namespace praxol_test;

namespace {

struct Results {
  double n2 = 0, mixture = 0, aga8 = 0, mm = 0;
  int ierr = 0;
};

Results compute() {
  // forget the files read, so that they are read again in this locale
  px_int none = 0, ierr = 0;
  char herr[255];
  PxSetup(&none, nullptr, nullptr, nullptr, &ierr, herr, 0, 0, 0, 255);
  Results r;
  r.ierr = setup({"NITROGEN.FLD"});
  if (r.ierr != 0) return r;
  Comp20 one = comp({1.0});
  PxMolarMass(one.data(), &r.mm);
  r.n2 = flashTP(300.0, 5000.0, one).h;
  r.ierr = setup({"METHANE.FLD", "NITROGEN.FLD"});
  if (r.ierr != 0) return r;
  r.mixture = flashTP(250.0, 3000.0, comp({0.9, 0.1})).D;
  PxUseAga8Model(&ierr, herr, 255);
  r.ierr = ierr;
  r.aga8 = flashTP(250.0, 3000.0, comp({0.9, 0.1})).D;
  return r;
}

// Sets the C library's locale (and, if asked, the C++ global one) for a scope.
class LocaleScope {
 public:
  explicit LocaleScope(const char* name) : c_(std::setlocale(LC_ALL, nullptr)), ok_(std::setlocale(LC_ALL, name)) {}
  ~LocaleScope() { std::setlocale(LC_ALL, c_.c_str()); }
  bool ok() const { return ok_; }

 private:
  std::string c_;
  bool ok_;
};

}  // namespace

TEST(Locale, DataFilesReadTheSameUnderACommaDecimalLocale) {
  const Results plain = compute();
  ASSERT_EQ(plain.ierr, 0);
  LocaleScope german("de_DE.UTF-8");
  if (!german.ok()) GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (tools/install-deps.sh makes it)";
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
  const Results there = compute();
  ASSERT_EQ(there.ierr, 0);
  EXPECT_EQ(there.mm, plain.mm);
  EXPECT_EQ(there.n2, plain.n2);
  EXPECT_EQ(there.mixture, plain.mixture);
  EXPECT_EQ(there.aga8, plain.aga8);
}

// In a Turkish locale the C library's case mapping turns "i" into a dotted
// capital I: file names, model codes and reference codes are folded in
// ASCII, so a file named in lower case is found as anywhere, and a code
// with an i is the same code.
TEST(Locale, NamesWithAnIAreFoundUnderATurkishLocale) {
  Comp20 one = comp({1.0});
  ASSERT_EQ(setup({"ISOBUTAN.FLD"}, "IIR"), 0);
  const double h = flashTP(300.0, 100.0, one).h;
  LocaleScope turkish("tr_TR.UTF-8");
  if (!turkish.ok()) GTEST_SKIP() << "the locale tr_TR.UTF-8 is not installed (tools/install-deps.sh makes it)";
  ASSERT_NE(std::toupper(static_cast<unsigned char>('i')), 'I') << "the locale maps i as Turkish does";
  std::string msg;
  ASSERT_EQ(setup({"nitrogen.fld"}, "DEF", &msg), 0) << msg;
  double mm = 0;
  PxMolarMass(one.data(), &mm);
  EXPECT_NEAR(mm, 28.0134, 1e-3);
  ASSERT_EQ(setup({"isobutan.fld"}, "iir", &msg), 0) << msg;
  EXPECT_EQ(flashTP(300.0, 100.0, one).h, h);
}

}  // namespace locale_test
