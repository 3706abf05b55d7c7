// The number-format expansion interface: a converter that supplies only the
// conversions answers empty texts for the expansion, the units and the label.

#include <gtest/gtest.h>

#include "foundation/CFmtNum.h"

namespace fmt_num_test {

// Millimetres of mercury shown as kilopascals.
class KiloPascal : public CFmtNum::CExpandType {
public:
    double value = 760.0;
    double GetDisplayValue() const override { return ToDisplay(value); }
    double ToDisplay(double mmHg) const override { return mmHg * 0.133322368; }
    double ToInternal(double kPa) const override { return kPa / 0.133322368; }
    CStr FormatValue(double mmHg) const override { return CStr(std::to_string(ToDisplay(mmHg))); }
    bool ParseValue(const CStr& text, double& mmHg) const override
    {
        mmHg = ToInternal(std::stod(text.ToUtf8()));
        return true;
    }
};

// The converter's own units and label, its expansion still the base's.
class Labelled : public KiloPascal {
public:
    CStr GetUnitsText() const override { return CStr(u"kPa"); }
    CStr GetLabelText() const override { return CStr(u"Pressure"); }
};

TEST(ExpandType, TheBaseAnswersEmptyTextsAndConvertersKeepTheirOwn)
{
    const KiloPascal plain;
    const CFmtNum::CExpandType& base = plain;
    EXPECT_TRUE(base.Expand(CStr(u"%.3f")).IsEmpty());
    EXPECT_TRUE(base.GetUnitsText().IsEmpty());
    EXPECT_TRUE(base.GetLabelText().IsEmpty());
    EXPECT_NEAR(base.GetDisplayValue(), 101.325, 1e-6);

    const Labelled labelled;
    const CFmtNum::CExpandType& own = labelled;
    EXPECT_EQ(own.GetUnitsText().Text(), u"kPa");
    EXPECT_EQ(own.GetLabelText().Text(), u"Pressure");
    EXPECT_TRUE(own.Expand(CStr(u"%.3f")).IsEmpty());
    double back = 0;
    ASSERT_TRUE(own.ParseValue(CStr(u"101.325"), back));
    EXPECT_NEAR(back, 760.0, 1e-4);
}

} // namespace fmt_num_test
