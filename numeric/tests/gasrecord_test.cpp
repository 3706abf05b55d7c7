// The gas property record: text and binary forms, lookups and the gas-amount
// formulas.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

#include "AllocationProbe.h"
#include "foundation/BinaryIO.h"
#include "numeric/CGasCompressibilityTable.h"
#include "numeric/GasAmount.h"

namespace gasrecord_test {

namespace {

// A saturation law ln P = A + B / T through 760 mmHg at 77.35 K.
constexpr double B = -700;
// Chosen so that Psat(77.35) is exp(ln 760) = 760, up to rounding. The law is a straight line of
// ln P over 1 / T, so interpolation in those coordinates reproduces it between the grid points
// too.
const double A = std::log(760.0) - B / 77.35;
double Psat(double t) { return std::exp(A + B / t); }

// Four temperatures, pressure rows 0, 800, 1000; the liquid side has no data.
CGasCompressibilityTable MakeRecord()
{
    // The axes and the table must fit together: three pressures make three rows, four temperatures
    // make four columns, and psat, psub, gamma and vliquid hold one value per temperature.
    CGasCompressibilityTable r;
    r.numberOfAtoms = 2;
    r.molecularWeight = 28.0134;
    r.factor = 0.999;
    r.kalrez = 1;
    r.hardSphereDiameter = 0.3681;
    r.thermalConductivity = 0.02583;
    r.specificHeatCapacity = 1.04;
    r.criticalTemperature = 126.192;
    r.criticalPressure = 25000.0;
    r.triplePointTemperature = 63.151;
    r.triplePointPressure = 94.0;
    r.temperatures = DoubleArray{75, 77.35, 80, 85};
    r.pressures = DoubleArray{0, 800, 1000};
    r.psat = DoubleArray{Psat(75), Psat(77.35), Psat(80), Psat(85)};
    // Zero means no data, here for the whole sublimation line and below for the liquid volume at
    // 75 K.
    r.psub = DoubleArray{0, 0, 0, 0};
    // A third has no finite decimal form, so it shows where the text form stops writing digits.
    r.gamma = DoubleArray{0.1, 0.2, 0.3, 1.0 / 3};
    r.vliquid = DoubleArray{0, 34.6, 35.0, 36.0};
    r.compressibility.Resize(3, 4);
    // -1 marks a cell without a gas value. At 800 mmHg that covers 75 and 77.35 K, where psat is
    // about 572 and 760, below the pressure.
    const double table[3][4] = {{1, 1, 1, 1}, {-1, -1, 0.95, 0.96}, {-1, -1, -1, 0.94}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            r.compressibility.At(i, j) = table[i][j];
    return r;
}

std::string WriteText(CGasCompressibilityTable r)
{
    // The record comes by value, so the caller's object and its status stay as they were.
    std::ostringstream out(std::ios::binary);
    r.WriteText(out);
    EXPECT_EQ(r.status, 0);
    return out.str();
}

CGasCompressibilityTable ReadText(const std::string& text)
{
    std::istringstream in(text);
    CGasCompressibilityTable r;
    // The status is left for the caller to check, because many texts given here are meant to fail.
    r.ReadText(in);
    return r;
}

std::string ReplaceLine(std::string text, const std::string& key, const std::string& line)
{
    // Searching with the line break in front makes the key match at the start of a line. The
    // signature line has no break before it and cannot be replaced this way.
    size_t at = text.find("\r\n" + key);
    EXPECT_NE(at, std::string::npos) << key;
    size_t end = text.find("\r\n", at + 2);
    // Skips the two characters of the break in front and stops before the one behind, so both line
    // ends survive the replacement.
    return text.replace(at + 2, end - at - 2, line);
}

void ExpectRelative(double a, double b, double tolerance, const char* what)
{
    // The tolerance is relative for values above 1 and absolute below: 25000 at 1e-14 may differ
    // by 2.5e-10, while 0.1 may differ by 1e-14.
    EXPECT_NEAR(a, b, tolerance * std::max(1.0, std::fabs(b))) << what;
}

} // namespace

TEST(GasRecordText, WritesTheLayout)
{
    const std::string text = WriteText(MakeRecord());
    // The signature and its line end are 7 characters; other tests insert text at that offset.
    EXPECT_EQ(text.substr(0, 7), "FPIv7\r\n");
    EXPECT_NE(text.find("\r\nnumber_of_atoms\t2\r\nMW\t28.0134\r\nMFC\t0.999\r\nKalrez\t1\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\ntemperature\t75\t77.35\t80\t85\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\ngamma\t0.1\t0.2\t0.3\t0.333333333333333\r\n"), std::string::npos);
    // Row 0 is not written: the table starts at 800.
    EXPECT_NE(text.find("vliquid\t0\t34.6\t35\t36\r\n800\t-1\t-1\t0.95\t0.96\r\n1000\t"), std::string::npos);
}

TEST(GasRecordText, RoundTripToFifteenDigits)
{
    const CGasCompressibilityTable original = MakeRecord();
    CGasCompressibilityTable r = ReadText(WriteText(original));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.numberOfAtoms, 2);
    EXPECT_EQ(r.kalrez, 1);
    // Compared with a tolerance because fifteen digits do not bring every double back to its last
    // bit.
    for (auto [a, b] : {std::pair{r.molecularWeight, original.molecularWeight}, {r.factor, original.factor},
                        {r.specificHeatCapacity, original.specificHeatCapacity},
                        {r.criticalPressure, original.criticalPressure}})
        ExpectRelative(a, b, 1e-14, "scalar");
    ASSERT_EQ(r.temperatures.GetCount(), 4u);
    ASSERT_EQ(r.pressures.GetCount(), 3u);
    for (uint32_t j = 0; j < 4; ++j) {
        ExpectRelative(r.psat[j], original.psat[j], 1e-14, "psat");
        ExpectRelative(r.gamma[j], original.gamma[j], 1e-14, "gamma");
        EXPECT_EQ(r.compressibility.At(0, j), 1.0);   // row 0 restored
        for (uint32_t i = 1; i < 3; ++i)
            ExpectRelative(r.compressibility.At(i, j), original.compressibility.At(i, j), 1e-14, "Z");
    }
    EXPECT_EQ(r.pressures[0], 0);
}

TEST(GasRecordText, FileRoundTripAndFileErrors)
{
    // The process number in the name keeps test programs running side by side out of each other's
    // files.
    const auto folder = std::filesystem::temp_directory_path() / ("fpi_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const CStr path((folder / "n2.fpi").u16string());
    CGasCompressibilityTable r = MakeRecord();
    EXPECT_EQ(r.SaveToFile(path), 0);
    // Saving also records the path in the record.
    EXPECT_TRUE(r.fileName.Equals(path));
    CGasCompressibilityTable back;
    EXPECT_EQ(back.LoadFromFile(path), 0);
    EXPECT_EQ(back.temperatures.GetCount(), 4u);
    // 8 reports a file that cannot be read and 9 one that cannot be written; here the folder for
    // the second does not exist.
    EXPECT_EQ(back.LoadFromFile(CStr((folder / "missing.fpi").u16string())), 8);
    EXPECT_EQ(back.SaveToFile(CStr((folder / "no" / "such.fpi").u16string())), 9);
    std::filesystem::remove_all(folder);
}

TEST(GasRecordText, OlderVersionsKeepTheirDefaults)
{
    std::string text = WriteText(MakeRecord());
    text.replace(0, 5, "FPIv6");
    // Removes the lines a version 6 text does not have. The length runs up to the next key, so the
    // whole line goes, including its line end.
    text.erase(text.find("number_of_atoms"), text.find("MW\t") - text.find("number_of_atoms"));
    size_t at = text.find("specific_heat_capacity");
    text.erase(at, text.find("Tcrit") - at);
    CGasCompressibilityTable r = ReadText(text);
    // Status 2 marks a text in an older form. The values are usable, and the missing ones get
    // their defaults: one atom and a heat capacity of 1.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.numberOfAtoms, 1);
    EXPECT_EQ(r.specificHeatCapacity, 1.0);
    ExpectRelative(r.molecularWeight, 28.0134, 1e-14, "MW");
    EXPECT_EQ(r.compressibility.At(1, 2), 0.95);
}

TEST(GasRecordText, FirstLineWithoutTheSignatureIsVersionOne)
{
    // No signature, plain line feeds, no psub and no scalars. The first line must be taken as the
    // temperatures, not skipped as a heading.
    const std::string text = "T\t77\t90\npsat\t700\t2700\ngamma\t0\t0\nvliquid\t34\t36\n100\t0.99\t0.995\n";
    CGasCompressibilityTable r = ReadText(text);
    EXPECT_EQ(r.status, 2);
    ASSERT_EQ(r.temperatures.GetCount(), 2u);
    EXPECT_EQ(r.temperatures[1], 90);
    EXPECT_EQ(r.psat[1], 2700);
    EXPECT_EQ(r.psub[1], 0);
    // Two pressures from one table line: the row at pressure 0 is added in front, so the values
    // read at 100 land in row 1.
    ASSERT_EQ(r.pressures.GetCount(), 2u);
    EXPECT_EQ(r.compressibility.At(1, 1), 0.995);
    EXPECT_EQ(r.molecularWeight, 0);
}

TEST(GasRecordText, CommentsAndKeyCase)
{
    std::string text = WriteText(MakeRecord());
    // Goes right behind the signature line. The inserted text must not contain the word psat,
    // since the next statement looks for its first occurrence.
    text.insert(7, "# made by hand\r\n\r\n# second\r\n");
    // Rebuilds the line with an upper-case key and blanks in place of the tab. The offset of 5
    // skips the old key and its tab, so the values themselves do not change.
    text = ReplaceLine(text, "psat", "PSAT   " + text.substr(text.find("psat") + 5, text.find("\r\n", text.find("psat")) - text.find("psat") - 5));
    CGasCompressibilityTable r = ReadText(text);
    EXPECT_EQ(r.status, 0);
    ExpectRelative(r.psat[1], 760, 1e-14, "psat");
}

TEST(GasRecordText, StatusCodes)
{
    const std::string good = WriteText(MakeRecord());
    // Each text differs from a good one in one place, so the status can be traced to that change.
    // 3 is a line that does not fit its key or count, 4 and 5 are axes that do not rise, and 6 is
    // missing data. Equal neighbours such as 77 and 77 already break the order.
    struct Case {
        const char* what;
        std::string text;
        int status;
    } cases[] = {
        {"one psat value too many", ReplaceLine(good, "psat", "psat\t1\t2\t3\t4\t5"), 3},
        {"trailing blank after psat", ReplaceLine(good, "psat", "psat\t1\t2\t3\t4 "), 3},
        {"too few psat values", ReplaceLine(good, "psat", "psat\t1\t2\t3"), 3},
        {"wrong key", ReplaceLine(good, "MFC", "MFX\t1"), 3},
        {"temperatures not increasing", ReplaceLine(good, "temperature", "temperature\t75\t77\t77\t85"), 4},
        {"pressures not increasing", ReplaceLine(good, "1000", "700\t1\t1\t1\t1"), 5},
        {"no temperatures", ReplaceLine(good, "temperature", "temperature"), 6},
        {"cut inside the scalars", good.substr(0, good.find("Tcrit")), 6},
        {"too few lines", good.substr(0, good.find("gamma")), 3},
    };
    for (const Case& c : cases) {
        CGasCompressibilityTable r = ReadText(c.text);
        EXPECT_EQ(r.status, c.status) << c.what;
    }
    CGasCompressibilityTable none = ReadText(ReplaceLine(good, "temperature", "temperature"));
    // Without temperatures there is no table to look anything up in, and the record reports that
    // itself.
    EXPECT_TRUE(none.IsTableMissing());
}

TEST(GasRecordText, ShortAndLongRowsAreWarnings)
{
    const std::string good = WriteText(MakeRecord());
    // Three values for four temperatures: the missing last cell becomes -1, and the status is a
    // warning rather than an error.
    CGasCompressibilityTable shortRow = ReadText(ReplaceLine(good, "800", "800\t0.5\t0.6\t0.95"));
    EXPECT_EQ(shortRow.status, 1);
    EXPECT_EQ(shortRow.compressibility.At(1, 3), -1);
    EXPECT_EQ(shortRow.compressibility.At(1, 2), 0.95);
    EXPECT_EQ(shortRow.compressibility.At(2, 3), 0.94);   // the next row is read as usual
    EXPECT_EQ(shortRow.pressures[2], 1000);

    // The surplus fifth value is dropped. It must not be taken for the pressure of the next row,
    // which still reads 1000.
    CGasCompressibilityTable longRow = ReadText(ReplaceLine(good, "800", "800\t0.5\t0.6\t0.95\t0.96\t9"));
    EXPECT_EQ(longRow.status, 1);
    EXPECT_EQ(longRow.compressibility.At(1, 3), 0.96);
    EXPECT_EQ(longRow.pressures[2], 1000);
}

TEST(GasRecordText, TooManyValues)
{
    std::string text = WriteText(MakeRecord());
    // The pressures keep rising from 2000, so the order is fine and the quantity, 64,000 further
    // cells, is what gets refused.
    for (int i = 0; i < 16000; ++i)
        text += std::to_string(2000 + i) + "\t1\t1\t1\t1\r\n";
    EXPECT_EQ(ReadText(text).status, 10);
}

TEST(GasRecordLookup, CompressibilityInterpolation)
{
    CGasCompressibilityTable r = MakeRecord();
    // Below the first stored row: between row 0 (Z 1) and row 1, linear in P.
    EXPECT_DOUBLE_EQ(r.GetCompressibility(400, 82.5), 1 + 0.5 * (0.955 - 1));
    // Above the last row: extrapolated from the last two rows (only the 85 K
    // column has data in row 2 at that interval's right end).
    const double z80 = 0.95 + (0.96 - 0.95) * 0.5;   // row 1 at 82.5 K
    // In numbers: 0.955 + 400 * (0.94 - 0.955) / 200 = 0.925.
    EXPECT_DOUBLE_EQ(r.GetCompressibility(1200, 82.5), z80 + (1200 - 800) * (0.94 - z80) / 200);
    // An empty record behaves as an ideal gas.
    EXPECT_EQ(CGasCompressibilityTable().GetCompressibility(100, 77), 1.0);
}

TEST(GasRecordLookup, NoGasValueRetriesAtSaturation)
{
    CGasCompressibilityTable r = MakeRecord();
    // Both temperatures around 76 K have -1 at 800 and at 1000 mmHg, so there is nothing to
    // interpolate from.
    EXPECT_EQ(r.GetCompressibility(900, 76), -1);
    double ts = 0;
    ASSERT_TRUE(r.GetSaturationTemperature(&ts, 900, true));
    // About 78.82 K. Sublimation data was asked for, but psub is all zero, so the answer comes
    // from psat.
    EXPECT_NEAR(ts, B / (std::log(900.0) - A), 1e-9);
    double used = 0;
    // 76 K is about 2.8 K below saturation, near enough to repeat the lookup at the saturation
    // temperature, which is handed back through the last argument.
    const double z = r.GetCompressibilityNearSaturation(900, 76, &used);
    EXPECT_EQ(used, ts);
    EXPECT_DOUBLE_EQ(z, r.GetCompressibility(900, ts));
    EXPECT_GT(z, 0);
    // More than 5 K away: the first answer stands.
    EXPECT_EQ(r.GetCompressibilityNearSaturation(900, 70, &used), -1);
    EXPECT_EQ(used, ts);
}

TEST(GasRecordLookup, SaturationConversions)
{
    CGasCompressibilityTable r = MakeRecord();
    double p = 0, t = 0;
    // 78 K is not a grid point. The result is exact but for rounding, because the interpolation
    // follows ln P over 1 / T.
    ASSERT_TRUE(r.GetSaturationPressure(&p, 78, false));
    EXPECT_NEAR(p, Psat(78), 1e-9 * Psat(78));
    EXPECT_FALSE(r.GetSaturationPressure(&p, 78, true));    // no sublimation data, no fallback
    EXPECT_FALSE(r.GetSaturationPressure(&p, 130, false));  // above the critical temperature
    EXPECT_FALSE(r.GetSaturationPressure(&p, 0, false));
    ASSERT_TRUE(r.GetSaturationTemperature(&t, 760, false));
    EXPECT_NEAR(t, 77.35, 1e-9);
    // The critical pressure of the record is 25000.
    EXPECT_FALSE(r.GetSaturationTemperature(&t, 30000, false));
    // Sublimation data in one interval only: used there, psat elsewhere.
    r.psub = DoubleArray{100, 300, 0, 0};
    // 200 lies between the sublimation pressures 100 at 75 K and 300 at 77.35 K, which gives about
    // 76.47 K.
    ASSERT_TRUE(r.GetSaturationTemperature(&t, 200, true));
    const double b2 = (std::log(300.0) - std::log(100.0)) / (1 / 77.35 - 1 / 75.0);
    const double a2 = std::log(100.0) - b2 / 75;
    EXPECT_NEAR(t, b2 / (std::log(200.0) - a2), 1e-9);
    // 900 is above both sublimation values, so the temperature lookup falls back to psat, unlike
    // the pressure lookup above.
    ASSERT_TRUE(r.GetSaturationTemperature(&t, 900, true));
    EXPECT_NEAR(t, B / (std::log(900.0) - A), 1e-9);
}

TEST(GasRecordLookup, LiquidMolarVolume)
{
    CGasCompressibilityTable r = MakeRecord();
    // Midway between 77.35 and 80 K, hence midway between 34.6 and 35.0.
    EXPECT_NEAR(r.GetLiquidMolarVolume(78.675), 34.8, 1e-12);
    EXPECT_NEAR(r.GetLiquidMolarVolume(76), 34.6 - 1.35 * 0.4 / 2.65, 1e-12);   // first interval extended
    // Beyond the last temperature there is no extension: the answer is 0, the same value that
    // marks missing data.
    EXPECT_EQ(r.GetLiquidMolarVolume(86), 0);
    r.vliquid = DoubleArray{0, 34.6, 0, 36};   // the run is the single point at 77.35 K
    // A single point gives no slope, so its value holds for lower temperatures as well. Above it
    // the gap at 80 K ends the run, and the 36 at 85 K is not used.
    EXPECT_EQ(r.GetLiquidMolarVolume(70), 34.6);
    EXPECT_EQ(r.GetLiquidMolarVolume(80), 0);
}

TEST(GasRecordBinary, RoundTripAndSize)
{
    CGasCompressibilityTable r = MakeRecord();
    std::ostringstream out(std::ios::binary);
    ASSERT_TRUE(r.Write(out));
    const std::string bytes = out.str();
    EXPECT_EQ(int(bytes.size()), r.GetStreamSize());
    // 35 doubles follow the 113 fixed bytes: 12 table cells, 3 pressures, 4 temperatures and 16
    // values in the four arrays per temperature. That makes 393 bytes.
    EXPECT_EQ(bytes.size(), 113u + 8 * (12 + 3 + 4 + 16));
    // The version comes first, in one byte.
    EXPECT_EQ(bytes[0], 7);
    std::istringstream in(bytes);
    CGasCompressibilityTable back;
    ASSERT_TRUE(back.Read(in));
    EXPECT_EQ(back.numberOfAtoms, 2);
    EXPECT_EQ(back.specificHeatCapacity, 1.04);
    EXPECT_EQ(back.gamma, r.gamma);
    EXPECT_EQ(back.compressibility.At(2, 3), 0.94);
}

// A record read over a table that held other values gives what it gives a
// new table, field by field; the table keeps its status and file name.
TEST(GasRecordBinary, ReadOverAnotherTableKeepsOnlyStatusAndFileName)
{
    std::ostringstream out(std::ios::binary);
    MakeRecord().Write(out);
    std::istringstream fresh(out.str()), over(out.str());
    CGasCompressibilityTable expected;
    ASSERT_TRUE(expected.Read(fresh));

    CGasCompressibilityTable target;
    target.status = 3;
    target.fileName = CStr(u"kept.fpi");
    // Deliberately other sizes than in the record, some longer and some shorter, so that anything
    // left over would show up.
    target.pressures = DoubleArray{1, 2, 3, 4, 5, 6, 7};
    target.temperatures = DoubleArray{9};
    target.psub = DoubleArray{4, 4, 4};
    target.compressibility = DoubleMatrix(7, 1);
    target.compressibility.Fill(0.5);
    target.molecularWeight = 99;
    target.pressureHint = target.temperatureHint = 2;
    ASSERT_TRUE(target.Read(over));

    std::ostringstream a(std::ios::binary), b(std::ios::binary);
    expected.Write(a);
    target.Write(b);
    // Comparing the written bytes covers the streamed fields at once. Status, file name and hints
    // are checked separately below.
    EXPECT_EQ(b.str(), a.str());
    EXPECT_EQ(target.status, 3);
    EXPECT_TRUE(target.fileName.Equals(CStr(u"kept.fpi")));
    // The hints were set while the old axes were in place and must start again from 0.
    EXPECT_EQ(target.pressureHint, 0u);
    EXPECT_EQ(target.temperatureHint, 0u);
    EXPECT_EQ(target.compressibility.GetRows(), expected.compressibility.GetRows());
    EXPECT_EQ(target.psub, expected.psub);
}

// A table reset holds what a new table holds.
TEST(GasRecordBinary, ResetGivesANewTable)
{
    CGasCompressibilityTable table = MakeRecord();
    table.status = 4;
    table.fileName = CStr(u"x.fpi");
    table.pressureHint = table.temperatureHint = 1;
    table.Reset();
    const CGasCompressibilityTable fresh;
    std::ostringstream a(std::ios::binary), b(std::ios::binary);
    // The hints, the status and the file name get their own checks below, in addition to the
    // streamed bytes.
    fresh.Write(a);
    table.Write(b);
    EXPECT_EQ(b.str(), a.str());
    EXPECT_EQ(table.status, fresh.status);
    EXPECT_TRUE(table.fileName.IsEmpty());
    EXPECT_EQ(table.pressureHint, 0u);
    EXPECT_EQ(table.temperatureHint, 0u);
    EXPECT_EQ(table.compressibility.GetColumns(), 0u);
    EXPECT_TRUE(table.IsTableMissing());
}

TEST(GasRecordBinary, EveryTruncationFailsWithoutAllocating)
{
    CGasCompressibilityTable r = MakeRecord();
    std::ostringstream out(std::ios::binary);
    r.Write(out);
    const std::string bytes = out.str();
    // Tries the 393 lengths from 0 to 392, so the cut falls once at each position inside the
    // record.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        std::istringstream in(bytes.substr(0, cut));
        CGasCompressibilityTable target = MakeRecord();
        // Differs from the 28.0134 in the bytes, so a read that stored fields before finding the
        // cut would be noticed.
        target.molecularWeight = 1;
        size_t largest;
        bool ok;
        {
            // The probe lives in its own block, so that it measures the read and not the streams
            // or the check messages. Its result is fetched before the block ends.
            AllocationProbe probe;
            ok = target.Read(in);
            largest = probe.Largest();
        }
        EXPECT_FALSE(ok) << cut;
        EXPECT_EQ(target.molecularWeight, 1) << cut;   // left as it was
        // The whole record is 393 bytes, so a larger request would mean that memory was sized from
        // a count before the bytes behind it were known to exist.
        EXPECT_LT(largest, 4096u) << cut;
    }
    // A count that claims far more than the record holds.
    std::string huge = bytes;
    // 81 bytes in: the version byte, then the scalars. A change to the scalars moves this offset.
    const size_t pressuresAt = 1 + 4 + 8 + 8 + 4 + 8 + 8 + 8 + 32;
    huge[pressuresAt + 3] = 0x00;
    // The count is stored low byte first and holds 3, so setting its third byte to 0x90 gives
    // 0x900003.
    huge[pressuresAt + 2] = 0x90;   // 9,437,187 pressures
    std::istringstream in(huge);
    AllocationProbe probe;
    CGasCompressibilityTable target;
    EXPECT_FALSE(target.Read(in));
    EXPECT_LT(probe.Largest(), 4096u);
}

TEST(GasRecordBinary, VersionTwoRecord)
{
    std::ostringstream out(std::ios::binary);
    // Written by hand in the old order: pressures, temperatures, table and a note, then three
    // arrays. There are no scalars and no sublimation line.
    NBinary::Put<uint8_t>(out, 2);
    DoubleArray{0, 100}.Write(out);
    DoubleArray{77, 90}.Write(out);
    DoubleMatrix m(2, 2);
    m.Fill(0.99);
    m.Write(out);
    CStr("old note").Write(out);
    DoubleArray{700, 2700}.Write(out);   // psat
    DoubleArray{0.5, 0.6}.Write(out);    // gamma
    DoubleArray{34, 36}.Write(out);      // vliquid
    std::istringstream in(out.str());
    // Starts from a filled record, so the checks show that fields missing from the old form are
    // reset, not left over.
    CGasCompressibilityTable r = MakeRecord();
    ASSERT_TRUE(r.Read(in));
    EXPECT_EQ(r.molecularWeight, 0);   // not in version 2
    EXPECT_EQ(r.numberOfAtoms, 1);
    EXPECT_EQ(r.psat, (DoubleArray{700, 2700}));
    // Gets one zero per temperature, which the lookups take as no data.
    EXPECT_EQ(r.psub, (DoubleArray{0, 0}));
    EXPECT_EQ(r.gamma, (DoubleArray{0.5, 0.6}));
    EXPECT_EQ(r.vliquid, (DoubleArray{34, 36}));
}

TEST(GasRecordBinary, ATableWithoutColumnsReadsBack)
{
    // Rows without a column cost no bytes; the record still reads back
    // whatever little follows it, and writes the same bytes again.
    CGasCompressibilityTable r = MakeRecord();
    r.compressibility.Resize(5000, 0);
    std::ostringstream out(std::ios::binary);
    ASSERT_TRUE(r.Write(out));
    EXPECT_EQ(int(out.str().size()), r.GetStreamSize());
    std::istringstream in(out.str());
    CGasCompressibilityTable back;
    ASSERT_TRUE(back.Read(in));
    EXPECT_EQ(back.gamma, r.gamma);
    // The row count cannot be judged against the remaining bytes by itself; rows times columns is
    // 0 here, so 5000 rows are acceptable.
    EXPECT_EQ(back.compressibility.GetRows(), 5000u);
    std::ostringstream again(std::ios::binary);
    ASSERT_TRUE(back.Write(again));
    EXPECT_EQ(again.str(), out.str());
}

TEST(GasRecordBinary, TableNotMatchingItsAxesHasNoDataThere)
{
    CGasCompressibilityTable r = MakeRecord();
    r.compressibility.Resize(2, 2);   // smaller than the axes
    // The axes point to row 2 and column 3, outside the 2 by 2 table. The lookup must answer with
    // no value instead of reading there.
    EXPECT_EQ(r.GetCompressibility(1000, 85), -1);
    // One saturation pressure for four temperatures: 78 K has no pair of values to interpolate
    // between.
    r.psat.Resize(1);
    double p = 0;
    EXPECT_FALSE(r.GetSaturationPressure(&p, 78, false));
}

TEST(GasAmount, IdealAndNonIdealFormulas)
{
    constexpr double T0 = 273.1499938964844;
    // Slightly below 273.15, the value that number takes in single precision. Expected results
    // must use this same constant, because EXPECT_DOUBLE_EQ allows a difference of just a few
    // units in the last place.
    EXPECT_EQ(NGasAmount::StandardTemperature, T0);
    EXPECT_DOUBLE_EQ(UptakeIdeal(10, 5, 380), 10 - 0.5 * 5);
    // The free space of 5 counts at 380 / 760 = 0.5 atmosphere, enlarged by 380 * 1e-4 = 0.038: 10
    // - 2.595 = 7.405.
    EXPECT_DOUBLE_EQ(UptakeNonIdeal(10, 5, 380, 1e-4), 10 - (1 + 0.038) * 5 * 0.5);
    // Dosed and uptake are inverses, so going there and back must return the 10.
    EXPECT_DOUBLE_EQ(DosedNonIdeal(UptakeNonIdeal(10, 5, 380, 1e-4), 5, 380, 1e-4), 10);
    // From pressure 300 to 100 the gas fills three times its volume, so 20 is gained, then scaled
    // to the standard temperature: about 18.21.
    EXPECT_DOUBLE_EQ(ExpansionVolume(10, 300, 100, 300), 2 * 10 * T0 / 300);
    // A zero pressure, like the zero temperature below, would be a divisor; the function answers
    // 0.
    EXPECT_EQ(ExpansionVolume(10, 300, 0, 300), 0);
    EXPECT_EQ(ExpansionVolume(10, 300, 100, 0), 0);

    CGasCompressibilityTable ideal;   // no table: Z = 1
    EXPECT_DOUBLE_EQ(GasAmountAtStp(760, 10, 298.15, ideal), 760 * 10 / 298.15 * T0 / 760);
    // Split zones: at 298 K everything is cold; above 170 K beta and phi vanish.
    EXPECT_DOUBLE_EQ(FreeSpaceGasSplit(4, 6, 380, 298, 1e-4, 0.5, 0.1), (6 + 6 * 380 * 1e-4) * 0.5);
    // About 2.70, the share of the volume at bath temperature, here below the cold volume of 6, so
    // the limit on the next line does not take effect.
    const double s = (6 - 4) / (1 - 77.35 / 298);
    const double c = std::min(s, 6.0);
    // The last argument, 0.1, takes part of the cold share away, and the one before it, 0.5,
    // weakens the non-ideal term. The result is about 2.89.
    EXPECT_DOUBLE_EQ(FreeSpaceGasSplit(4, 6, 380, 77.35, 1e-4, 0.5, 0.1),
                     ((6 - c * 0.1) + c * 380 * 1e-4 * 0.5) * (380 / T0) * T0 / 760);
    EXPECT_DOUBLE_EQ(DosedSplit(UptakeSplit(9, 4, 6, 380, 77.35, 1e-4, 0.5, 0.1), 4, 6, 380, 77.35, 1e-4, 0.5, 0.1), 9);
}

TEST(GasAmount, TwoZoneAndCorrectedFormulas)
{
    constexpr double T0 = 273.1499938964844;
    CGasCompressibilityTable r = MakeRecord();
    // At 900 mmHg and 82.5 K the table has Z in both zones' columns.
    const double p = 900, tw = 85, tc = 80;
    const double zw = r.GetCompressibility(p, tw), zc = r.GetCompressibility(p, tc);
    const double cold = 6, warm = 3;
    const double sPart = (cold - warm) / (1 - tc / tw);
    // 3 / (1 - 80 / 85) is 51, far above the cold volume, so the limit sets c to 6 and the warm
    // term of the sum becomes 0.
    const double c = std::max(0.0, std::min(sPart, cold));
    const double fs = ((cold - c) / zw + c / zc) * (p / T0) * T0 / 760;
    EXPECT_DOUBLE_EQ(FreeSpaceGasTwoZone(warm, cold, p, tw, tc, r), fs);
    const double vm = 34.7;
    // The divisor accounts for the volume taken up by the adsorbed liquid. With a molar volume of
    // 0 it is 1, and the plain difference remains, as the next check shows.
    EXPECT_DOUBLE_EQ(UptakeTwoZone(20, warm, cold, p, tw, tc, r, vm),
                     (20 - fs) / (1 - p * vm * T0 / (zc * 22414 * tc * 760)));
    EXPECT_DOUBLE_EQ(UptakeTwoZone(20, warm, cold, p, tw, tc, r, 0), 20 - fs);

    SVolumePressureCorrection k;
    k.SetCorrection(0.2, 1000);
    k.baseVolume = 1.5;
    double x = 0, y = 0;
    k.GetCorrection(&x, &y);
    EXPECT_EQ(x, 0.2);
    EXPECT_EQ(y, 1000);
    // 0.1 is 1 - 900 / 1000, the distance of the measured pressure from the reference pressure
    // 1000. The 240 / 1000 below is the same quantity at 760 mmHg.
    const double f = 1.5 - 0.2 * std::pow(0.1, 3);
    const double h = 1.5 - 0.2 * std::pow(240.0 / 1000, 3);
    // Here the cold temperature comes before the warm one, the reverse of the two-zone functions
    // above. Both are plain doubles, so the compiler does not notice a swap.
    EXPECT_DOUBLE_EQ(FreeSpaceGasCorrected(k, cold, p, tc, tw, r),
                     (cold - h) * p / (zc * tc) * T0 / 760 + f * p / (zw * tw) * T0 / 760);
    EXPECT_DOUBLE_EQ(UptakeCorrected(20, k, cold, p, tc, tw, r), 20 - FreeSpaceGasCorrected(k, cold, p, tc, tw, r));
}

TEST(GasAmount, ThermalTranspiration)
{
    double ratio = 0;
    const double x = 0.36 * 0.36 * (10 * 0.5) * 1000 / (0.5 * (77 + 298) * 2.33);
    const double expected = 1 - (1 - std::sqrt(77.0 / 298)) / ((1 + 2.5 * x) / (1 + 2 * x) + 0.033 * x * x + 0.245 * x);
    // With these numbers x is about 1.48 and the ratio about 0.697, so a reading of 10 becomes
    // about 6.97.
    EXPECT_DOUBLE_EQ(ThermalTranspiration(10, 0.5, 0.36, 77, 298, &ratio), expected * 10);
    EXPECT_DOUBLE_EQ(ratio, expected);
    EXPECT_EQ(ThermalTranspiration(0, 0.5, 0.36, 77, 298, &ratio), 0);
    // At zero pressure the formula alone would give sqrt(77 / 298), about 0.508; the function
    // reports 1 instead.
    EXPECT_EQ(ratio, 1);
}

TEST(GasRecordFixture, NitrogenRecordLoads)
{
    CGasCompressibilityTable n2;
    // The folder macro is a string literal joined to the file name at compile time, so the build
    // has to define it.
    ASSERT_EQ(n2.LoadFromFile(CStr(TEST_DATA_DIR "/N2.FPI")), 0);
    EXPECT_EQ(n2.numberOfAtoms, 2);
    EXPECT_EQ(n2.temperatures.GetCount(), 15u);
    EXPECT_EQ(n2.pressures.GetCount(), 12u);
    double p = 0, t = 0;
    ASSERT_TRUE(n2.GetSaturationPressure(&p, 77.35, false));
    EXPECT_NEAR(p, 759.833452437243, 1e-9);
    ASSERT_TRUE(n2.GetSaturationTemperature(&t, 760, true));   // no sublimation data: psat
    // The tolerance is wide because the file gives 759.83 at 77.35 K, so 760 belongs to a slightly
    // higher temperature.
    EXPECT_NEAR(t, 77.35, 0.01);
    // A stored cell: Z = 1 + B(T) P / (R T) of the virial form it was made from.
    const double b = 45 - 12000 / 300.0 - 8.2e5 / (300.0 * 300);
    // b is about -4.11 at 300 K, which puts the cell near 0.999978. The tight tolerance works
    // because the point lies on the grid and nothing is interpolated.
    EXPECT_NEAR(n2.GetCompressibility(100, 300), 1 + b * 100 / (62363.6 * 300), 1e-14);
    // Liquid side at 70 K above its saturation pressure: no gas value.
    EXPECT_EQ(n2.GetCompressibility(1000, 70), -1);
    EXPECT_NEAR(n2.GetLiquidMolarVolume(77.35), 31.2 + 0.045 * (77.35 - 63), 1e-12);
}

} // namespace gasrecord_test
