// The question before a table that needs more than a quarter of the
// memory available: its text, its answers, and the real box driven by keys.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/State.h"
#include "calculator/tables/TableGenerators.h"
#include "calculator/tables/tests/TablesFixture.h"
#include "platform/os/TestFolder.h"
#include "platform/window/Input.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Window.h"

namespace large_table_question_test {

using namespace praxol;
using tables_fixture::TablesTest;

constexpr uint64_t kMb = 1024 * 1024;
uint64_t g_available = 0;

struct LargeTableQuestion : TablesTest {
    void SetUp() override
    {
        TablesTest::SetUp();
        CurrentUnitNames[1] = "K";
        CurrentUnitNames[2] = "kPa";
        GeneralCode::ApplyUnits();
        Select({TemperatureCode, PressureCode, DensityCode});
        PhaseColumns = 0;
        PropertyCode::SetAvailableMemorySource([]() -> std::optional<uint64_t> { return g_available; });
    }
    void TearDown() override
    {
        PropertyCode::SetAvailableMemorySource(nullptr);
        TablesTest::TearDown();
    }
    // An isotherm at 250 K from 10 kPa by `step` to 90 kPa.
    static void Isotherm(double step)
    {
        IsoConstant = 1;
        IsoVary = 2;
        double* in = IsoRanges[1][2];
        in[0] = 250;
        in[1] = 10;
        in[2] = step;
        in[3] = 90;
    }
    int Tables() const { return TableSlotCount; }
};

// Asked only beyond a quarter of the memory available, naming the rows and
// the memory; "No" makes no table and calls the library for no point.
TEST_F(LargeTableQuestion, ATableBeyondAQuarterOfTheAvailableMemoryIsAskedFor)
{
    const double perRow = PropertyCode::TableMemoryBytes(1, 1);
    ASSERT_GT(perRow, 3 * 12 * 8);  // at least the values a row keeps
    const struct {
        const char* what;
        double step;
        uint64_t available;
        bool asked;
        const char* text;
    } cases[] = {
        {"8 million rows", 1e-5, 16 * 1024 * kMb, true, "This table will have 8000001 rows and needs about "},
        {"a quarter exceeded", 0.01, 4 * kMb, true, "This table will have 8001 rows and needs about "},
        {"within a quarter", 0.01, 8001 * static_cast<uint64_t>(perRow) * 4 + kMb, false, ""},
        {"memory not known", 0.01, 0, false, ""},
    };
    for (const auto& c : cases) {
        boxes.clear();
        fake->ClearCalls();
        ResetTables();
        TableSlotCount = 0;
        Isotherm(c.step);
        g_available = c.available;
        PropertyCode::SetAvailableMemorySource(
            c.available ? +[]() -> std::optional<uint64_t> { return g_available; }
                        : +[]() -> std::optional<uint64_t> { return std::nullopt; });
        yesNoAnswer = plat::MsgAnswer::No;
        ASSERT_TRUE(PropertyCode::RunTableGenerator(PropertyCode::CalcIsopropertyTable)) << c.what;
        if (c.asked) {
            ASSERT_EQ(boxes.size(), 1u) << c.what;
            EXPECT_EQ(boxes[0].rfind(c.text, 0), 0u) << boxes[0];
            EXPECT_NE(boxes[0].find("more than a quarter of the memory"), std::string::npos) << boxes[0];
            EXPECT_EQ(Tables(), 0) << c.what;
            EXPECT_TRUE(fake->CallsOf("PxFlashTP").empty() && fake->CallsOf("PxDensity").empty()) << c.what;
        } else {
            EXPECT_TRUE(boxes.empty()) << c.what << ": " << (boxes.empty() ? "" : boxes[0]);
            EXPECT_EQ(Tables(), 1) << c.what;
        }
    }
    // The memory named: 8 000 001 rows of what a row needs, in gigabytes.
    g_available = 16 * 1024 * kMb;
    PropertyCode::SetAvailableMemorySource([]() -> std::optional<uint64_t> { return g_available; });
    Isotherm(1e-5);
    boxes.clear();
    PropertyCode::RunTableGenerator(PropertyCode::CalcIsopropertyTable);
    ASSERT_EQ(boxes.size(), 1u);
    char gb[32];
    std::snprintf(gb, sizeof gb, "%.1f GB", 8000001 * perRow / (1024.0 * 1024 * 1024));
    EXPECT_NE(boxes[0].find(std::string("about ") + gb + " of memory"), std::string::npos) << boxes[0];
}

// "Yes" calculates the table all the same; a saturation table is asked for too.
TEST_F(LargeTableQuestion, YesCalculatesTheTableAndSaturationTablesAskToo)
{
    g_available = 1 * kMb;
    Isotherm(0.01);
    yesNoAnswer = plat::MsgAnswer::Yes;
    ASSERT_TRUE(PropertyCode::RunTableGenerator(PropertyCode::CalcIsopropertyTable));
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].rfind("This table will have 8001 rows", 0), 0u) << boxes[0];
    ASSERT_EQ(Tables(), 1);
    EXPECT_GE(Window(CurrentTable).Rows(), 8002);

    boxes.clear();
    yesNoAnswer = plat::MsgAnswer::No;
    PureSatType = 1;
    PureSatVary = 1;
    double* sat = PureSatRanges[1][1];
    sat[0] = 0;
    sat[1] = 100;
    sat[2] = 1e-4;
    sat[3] = 180;
    ASSERT_TRUE(PropertyCode::RunTableGenerator(PropertyCode::CalcPureSaturationTable));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("This table will have 800001 rows", 0), 0u) << boxes[0];
    EXPECT_EQ(Tables(), 1);
}

// The real box, answered by keys from inside its own modal loop: Escape
// answers No (no table), and so does Enter (No is the default button: a
// table that may not fit in memory is not started by Enter alone); Y, the
// Yes button's letter, makes the table.
TEST_F(LargeTableQuestion, TheRealBoxIsAnsweredByItsKeys)
{
    OsTempFolder folder;
    plat::SetMessageBoxHook(nullptr);
    struct Presser : plat::Window {
        int key = plat::Key::Escape;
        std::string shot;
        bool pressed = false;
        void OnTimer(int) override
        {
            if (pressed || !plat::IsMessageBoxShowing())
                return;
            if (!shot.empty())
                plat::SaveActiveModalScreenshot(shot);
            pressed = plat::SendKeyToActiveModal(key);
        }
    };
    g_available = 1 * kMb;
    Isotherm(0.01);
    const struct {
        int key;
        int tables;
    } cases[] = {{plat::Key::Escape, 0}, {plat::Key::Return, 0}, {'Y', 1}};
    for (const auto& c : cases) {
        Presser presser;
        presser.key = c.key;
        presser.shot = folder.Path("question.png");
        ASSERT_TRUE(presser.CreateTopLevel(u"presser", {0, 0, 10, 10}));
        presser.SetTimer(1, 30);
        ASSERT_TRUE(PropertyCode::RunTableGenerator(PropertyCode::CalcIsopropertyTable));
        EXPECT_TRUE(presser.pressed);
        EXPECT_EQ(Tables(), c.tables) << c.key;
        presser.Destroy();
    }
    EXPECT_TRUE(std::filesystem::exists(folder.Path("question.png")));
}

} // namespace large_table_question_test
