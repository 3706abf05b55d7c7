// What a table's texts become in the files the program writes: a session
// and a saved table of numbers of every size and sign, the special values
// among them, written in the full-stop and in a comma locale, against the
// files the same table wrote when its cells were first kept in the compact
// text rows. Writing the golden files anew: PRAXOL_WRITE_GOLDEN=1.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "calculator/program/SessionFile.h"
#include "calculator/shell/Library.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/tables/SaveTables.h"
#include "calculator/tables/tests/TablesFixture.h"
#include "platform/text/NumberText.h"

namespace saved_table_texts_test {

using namespace praxol;
using tables_fixture::TablesTest;

struct SavedTableTexts : TablesTest {
    void SetUp() override
    {
        TablesTest::SetUp();
        FluidFileList = "/start/Fluids/METHANE.FLD";
        SubstanceName = "methane";
        FluidCount = 2;
        FluidFileName[1] = "METHANE.FLD";
        FluidFileName[2] = "NITROGEN.FLD";
        StartDir = "/start";
        ComponentFluid[1] = 1;
        MixtureName = "methane";
        HeadingsFromWindows();
    }
    void TearDown() override
    {
        plat::SetUserNumberFormat(std::nullopt);
        CloseSessionTables();
        TablesTest::TearDown();
    }
    // 300 rows of temperature, pressure, density and enthalpy: numbers from
    // 1e-25 to 1e22 of either sign (mantissas from the raw generator, so
    // that every library makes the same ones), zero, and now and then a
    // special value.
    static int16_t MixedTable()
    {
        Select({TemperatureCode, PressureCode, DensityCode, EnthalpyCode});
        std::mt19937 random(20261217);
        const double specials[] = {9999998, -9999998, 9999999, 9999997, 9999996, 9999992, -9999991, 9999990,
                                   9999910, 0, 1e21, -1e-23};
        const int16_t codes[] = {TemperatureCode, PressureCode, DensityCode, EnthalpyCode};
        for (int r = 1; r <= 300; ++r)
            for (const int16_t code : codes) {
                double v = 0;
                if (random() % 13 == 0) {
                    v = specials[random() % std::size(specials)];
                } else {
                    const double mantissa = 1.0 + static_cast<double>(random()) / 4294967296.0 * 9.0;
                    const int exponent = static_cast<int>(random() % 48) - 25;
                    v = mantissa * std::pow(10.0, exponent) * (random() % 2 ? -1 : 1);
                }
                SetRow(r, code, v);
            }
        return OpenTable(300, 1, "Mixed numbers");
    }
    static std::string Golden(const std::string& name, const std::string& bytes)
    {
        const std::string path = std::string(TEST_DATA_DIR) + "/" + name;
        if (std::getenv("PRAXOL_WRITE_GOLDEN")) {
            std::ofstream(path, std::ios::binary) << bytes;
            return bytes;
        }
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Every cell of both grids, a line a row.
    static std::string Cells(int16_t slot)
    {
        std::string s;
        const PropertyGrid& w = Window(slot);
        for (int r = 0; r < w.Rows(); ++r) {
            for (int c = 0; c < w.Cols(); ++c)
                s += w.Text(r, c) + "|" + w.grid2.Text(r, c) + "\t";
            s += "\n";
        }
        return s;
    }
};

TEST_F(SavedTableTexts, SessionSavedTableAndCellsAreWrittenAsBefore)
{
    struct Case {
        const char* name;
        char16_t decimal, grouping;
    } cases[] = {{"full_stop", u'.', u','}, {"comma", u',', u'.'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseSessionTables();
        ResetTables();
        plat::NumberFormat format;
        format.decimal = c.decimal;
        format.group = c.grouping;
        plat::SetUserNumberFormat(format);
        const int16_t t = MixedTable();
        const std::string cells = Cells(t);
        EXPECT_EQ(cells, Golden(std::string("mixed_table_cells_") + c.name + ".txt", cells));
        const std::string saved = SaveTables::TablesText({static_cast<int>(Window(t).TagValue())});
        EXPECT_EQ(saved, Golden(std::string("mixed_table_saved_") + c.name + ".txt", saved));
        const std::string session = GeneralCode::SessionBytes();
        EXPECT_EQ(session, Golden(std::string("mixed_table_session_") + c.name + ".pxs", session));
    }
}

} // namespace saved_table_texts_test
