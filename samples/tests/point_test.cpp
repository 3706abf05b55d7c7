/*
 * Checks the binary record of CMMPoint, written to memory streams and read back whole, with
 * another version value or cut short, and its access to coordinates by axis number.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "foundation/BinaryIO.h"
#include "foundation/CMMPoint.h"

namespace point_test {

TEST(CMMPoint, RecordIsEighteenBytes)
{
    CMMPoint p(1.5, -2);
    std::ostringstream out(std::ios::binary);
    ASSERT_TRUE(p.Write(out));
    const std::string bytes = out.str();
    ASSERT_EQ(bytes.size(), 18u);
    EXPECT_EQ(p.GetStreamSize(), 18u);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\x02\0", 2));

    // Any version value reads the same coordinates.
    std::string other = bytes;
    other[0] = 9;
    std::istringstream in(other);
    CMMPoint back;
    ASSERT_TRUE(back.Read(in));
    EXPECT_EQ(back, p);
}

TEST(CMMPoint, ShortRecordFallsBackToTheOrigin)
{
    CMMPoint p(1, 2);
    std::ostringstream out(std::ios::binary);
    p.Write(out);
    // Twelve bytes cover the version and x but only part of y, yet both coordinates must be reset.
    std::istringstream in(out.str().substr(0, 12));
    CMMPoint back(7, 7);
    EXPECT_FALSE(back.Read(in));
    EXPECT_EQ(back, CMMPoint(0, 0));
}

TEST(CMMPoint, CoordinatesByAxis)
{
    CMMPoint p(3, 4);
    EXPECT_EQ(&p.GetCoordinate(0), &p.x);
    EXPECT_EQ(&p.GetCoordinate(1), &p.y);
    // An axis number above 1 still gives y.
    EXPECT_EQ(&p.GetCoordinate(3), &p.y);
    EXPECT_EQ(p.Subtract(CMMPoint(1, 1)), CMMPoint(2, 3));
}

} // namespace point_test
