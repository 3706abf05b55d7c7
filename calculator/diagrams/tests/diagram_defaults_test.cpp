#include "calculator/shell/DiagramDefaults.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/testing/CalculatorTest.h"

namespace diagram_defaults_test {

using namespace praxol;
using namespace praxol::DiagramFamilies;
using praxol::testing::CalculatorTest;

struct DiagramRangeDefaults : CalculatorTest {};

TEST_F(DiagramRangeDefaults, FamiliesTakeTheTableRangesAndNoDefaultStaysZero)
{
    UseFluid();
    GeneralCode::SetDefaultRanges(1);
    EXPECT_DOUBLE_EQ(DiagramRanges[Temperature][From], 100);
    EXPECT_DOUBLE_EQ(DiagramRanges[Temperature][To], 380);
    EXPECT_DOUBLE_EQ(DiagramRanges[Temperature][Step], 50);
    EXPECT_DOUBLE_EQ(DiagramRanges[Quality][Step], 0.1);
    // Enthalpy and entropy families start from 0, which becomes the placeholder.
    EXPECT_DOUBLE_EQ(DiagramRanges[Enthalpy][From], kUnsetDefault);
    for (int kind = Temperature; kind <= Quality; ++kind)
        for (int f = From; f <= Step; ++f)
            EXPECT_NE(DiagramRanges[kind][f], 0) << kind << " " << f;
}

} // namespace diagram_defaults_test
