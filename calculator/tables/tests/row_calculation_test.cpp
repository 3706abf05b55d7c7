// The row calculation of state-point and saturation-point tables, the
// exergy dead state, and the table windows' keys, editor and Edit commands,
// against the recording fake library.
#include <gtest/gtest.h>

#include <filesystem>

#include "calculator/shell/Banner.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/SmallDialogs.h"
#include "calculator/substance/CalcRun.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/substance/PropertyEvaluation.h"
#include "calculator/tables/RowCalculation.h"
#include "calculator/tables/TableEditing.h"
#include "calculator/shell/TableHeadings.h"
#include "calculator/tables/TableTexts.h"
#include "calculator/tables/tests/TablesFixture.h"
#include "platform/thread/UiThread.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Input.h"

namespace row_calculation_test {

using namespace praxol;
using tables_fixture::TablesTest;

struct RowCalculation : TablesTest {
    int16_t slot = 0;
    void SetUp() override
    {
        TablesTest::SetUp();
        // A flash at given temperature and pressure: a gas of density 0.4.
        fake->SetAnswer("PxFlashTP", [](const PxCall& c) {
            c.SetReal(3, 0.4);
            c.SetReal(8, 998);
        });
    }
    // A state-point table of these columns with `rows` empty rows.
    void Open(std::vector<int16_t> codes, int rows = 1, int16_t saturation = 0, int16_t equilibrium = 1)
    {
        Select(codes);
        NewRowCount = rows;
        PropertyCode::NewTableWindow(saturation, 0, saturation ? 0 : -1, 0, equilibrium, "Specified state points");
        slot = CurrentTable;
        ASSERT_GT(slot, 0);
    }
    PropertyGrid& W() { return Window(slot); }
    // The column of a property (phase 0 unless given).
    int Col(int16_t code, int phase = 0)
    {
        const TableState& t = Tables[static_cast<size_t>(slot)];
        for (int c = 1; c <= t.columnCount; ++c)
            if (t.columnProperty[static_cast<size_t>(c)] == code && t.columnPhase[static_cast<size_t>(c)] == phase)
                return c;
        ADD_FAILURE() << "no column " << code;
        return 1;
    }
    void Type(int row, int16_t code, const std::string& text, int phase = 0) { W().SetText(row, Col(code, phase), text); }
    // A property's caption without its "&".
    static std::string Caption(int16_t code)
    {
        std::string c = PropertyCaption[static_cast<size_t>(code)];
        if (const size_t amp = c.find('&'); amp != std::string::npos)
            c.erase(amp, 1);
        return c;
    }
    // A column's heading lines joined by blanks.
    std::string Heading(int column)
    {
        std::string h = W().Text(0, column);
        for (size_t at; (at = h.find("\r\n")) != std::string::npos;)
            h.replace(at, 2, " ");
        return h;
    }
    std::vector<int32_t> Ints(const std::string& entry, size_t arg)
    {
        std::vector<int32_t> v;
        for (const PxCall* c : fake->CallsOf(entry))
            v.push_back(c->args.at(arg).i);
        return v;
    }
    int Count(const std::string& text) { return static_cast<int>(std::count(boxes.begin(), boxes.end(), text)); }
    // The boxes whose text begins with `text`.
    int CountStarting(const std::string& text)
    {
        return static_cast<int>(
            std::count_if(boxes.begin(), boxes.end(), [&](const std::string& b) { return b.rfind(text, 0) == 0; }));
    }
};

TEST_F(RowCalculation, TemperatureAndPressureInTheLastRowCalculateItAndAppendANumberedRow)
{
    Open({TemperatureCode, PressureCode, DensityCode, QualityCode});
    Type(1, TemperatureCode, "300");
    PropertyCode::CalcTableRow();
    // One value waits for a second one, without a message.
    EXPECT_EQ(W().Rows(), 2);
    EXPECT_EQ(W().grid2.Text(1, 0), "");
    EXPECT_EQ(ReturnColumn, CurrentColumn);

    Type(1, PressureCode, "1");
    fake->ClearCalls();
    PropertyCode::CalcTableRow();
    // (the table's substance set up again flashes its dead state first)
    ASSERT_FALSE(fake->CallsOf("PxFlashTP").empty());
    EXPECT_DOUBLE_EQ(fake->CallsOf("PxFlashTP").back()->args[0].d, 300);
    EXPECT_DOUBLE_EQ(fake->CallsOf("PxFlashTP").back()->args[1].d, 1000);  // MPa typed, kPa to the library
    EXPECT_EQ(RowProcessed, 1);
    EXPECT_EQ(W().Text(1, Col(QualityCode)), "Superheated");
    EXPECT_NEAR(Library::ParseNumber(W().grid2.Text(1, Col(DensityCode))), 0.4 * UnitSet[kFactorD], 1e-12);
    ASSERT_EQ(W().Rows(), 3);
    EXPECT_EQ(W().Text(2, 0), "2");
}

// A row calculated within a run (as Read Data calculates there) is written
// into its table while the table's substance is still lent: the columns of
// a mixture's table are its two components', whatever the current substance.
TEST_F(RowCalculation, ARowCalculatedWithinARunIsWrittenWithTheTablesOwnComponents)
{
    ComponentCount = 2;
    BulkComposition = {};
    BulkComposition[0] = BulkComposition[1] = 0.5;
    Open({TemperatureCode, PressureCode, CompositionCode, DensityCode});
    ASSERT_EQ(Tables[static_cast<size_t>(slot)].componentCount, 2);
    UseFluid();  // the user's substance is one fluid now
    Type(1, TemperatureCode, "300");
    Type(1, PressureCode, "1");
    CurrentTable = slot;
    ASSERT_TRUE(CalcRun::Execute([] { PropertyCode::CalcTableRow(); }));
    EXPECT_EQ(ComponentCount, 1);
    EXPECT_EQ(RowProcessed, 1);
    EXPECT_NEAR(Library::ParseNumber(W().grid2.Text(1, Col(DensityCode))), 0.4 * UnitSet[kFactorD], 1e-12);
    EXPECT_EQ(Library::ParseNumber(W().grid2.Text(1, Col(CompositionCode))), 0.5);
}

TEST_F(RowCalculation, KeywordRowsCallTheirSaturationRoutines)
{
    fake->SetAnswer("PxSaturationT", [](const PxCall& c) {
        c.SetReal(3, 1000);  // p
        c.SetReal(4, 20);    // Dl
        c.SetReal(5, 0.5);   // Dv
    });
    // T, p and a density below the critical density.
    fake->SetAnswer("PxSaturationH", [](const PxCall& c) {
        c.SetReal(5, 120);
        c.SetReal(6, 100);
        c.SetReal(7, 2);
    });
    Open({TemperatureCode, PressureCode, DensityCode, EnthalpyCode, QualityCode}, 4);
    Type(1, TemperatureCode, "100L");
    Type(2, EnthalpyCode, "5L");
    Type(3, EnthalpyCode, "V5");
    Type(4, TemperatureCode, "CR");
    CalcAllRows = -1;
    PropertyCode::CalcTableRow();
    // "L" with a temperature: the saturated liquid, evaluated as two phases.
    ASSERT_EQ(Ints("PxSaturationT", 2), (std::vector<int32_t>{1}));
    EXPECT_EQ(W().Text(1, Col(QualityCode)), Library::FormatNumber(0, DefaultDigits));
    EXPECT_NEAR(Library::ParseNumber(W().grid2.Text(1, Col(DensityCode))), 20 * UnitSet[kFactorD], 1e-9);
    // Enthalpy with "L" or "V": phase flag 0 for both, quality 1 below the critical density.
    EXPECT_EQ(Ints("PxSaturationH", 2), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(W().Text(2, Col(QualityCode)), Library::FormatNumber(1, DefaultDigits));
    EXPECT_EQ(W().Text(3, Col(QualityCode)), Library::FormatNumber(1, DefaultDigits));
    // "CR" of a pure fluid: the critical temperature and density flashed.
    ASSERT_EQ(fake->CallsOf("PxFlashTD").size(), 1u);
    EXPECT_DOUBLE_EQ(fake->CallsOf("PxFlashTD")[0]->args[0].d, 190.564);
    EXPECT_DOUBLE_EQ(fake->CallsOf("PxFlashTD")[0]->args[1].d, 10.139);
}

TEST_F(RowCalculation, RefusedRowsAreMarkedAndTheirMessagesShownOncePerPass)
{
    ComponentCount = 2;  // a mixture: "CR" leaves no temperature
    BulkComposition[0] = BulkComposition[1] = 0.5;
    Open({TemperatureCode, PressureCode, EnergyCode, EnthalpyCode}, 4);
    Type(1, TemperatureCode, "CR");
    Type(1, PressureCode, "1");
    Type(2, EnthalpyCode, "10");
    Type(2, EnergyCode, "5");
    Type(3, EnthalpyCode, "20");
    Type(3, EnergyCode, "6");
    Type(4, PressureCode, "1");
    Type(4, EnergyCode, "7");
    CalcAllRows = -1;
    PropertyCode::CalcTableRow();
    EXPECT_EQ(Count(Message(TableText::InvalidTemperature)), 1);
    // The inputs the library takes in no pair are named.
    EXPECT_EQ(CountStarting(Message(TableText::InputsNotAllowed)), 1);
    EXPECT_EQ(Count(Message(TableText::InputsNotAllowed) + ": " + Caption(EnergyCode) + ", " + Caption(EnthalpyCode)), 1);
    for (int r : {1, 2, 3})
        EXPECT_EQ(W().grid2.Text(r, 0), "-1") << r;
    // Pressure with internal energy has its flash.
    EXPECT_EQ(fake->CallsOf("PxFlashPE").size(), 1u);
    EXPECT_EQ(W().grid2.Text(4, 0), "");
    EXPECT_EQ(LastEditKey, 13);
}

// Text that is not a number in a number cell is no value: the row is
// refused with a message, never calculated as if 0 had been typed.
TEST_F(RowCalculation, LettersInANumberCellRefuseTheRow)
{
    Open({TemperatureCode, PressureCode, DensityCode, QualityCode}, 3);
    Type(1, TemperatureCode, "abc");
    Type(1, PressureCode, "1");
    Type(2, TemperatureCode, "300");
    Type(2, PressureCode, "1x");
    Type(3, TemperatureCode, "300");
    Type(3, PressureCode, "1");
    CalcAllRows = -1;
    PropertyCode::CalcTableRow();
    // One box names the first cell by its row and column, and says which rows were not calculated.
    EXPECT_EQ(CountStarting(Message(TableText::InvalidNumber)), 1);
    EXPECT_EQ(Count(Message(TableText::InvalidNumber) + " in row 1, column \"" + Heading(Col(TemperatureCode)) +
                    "\". Rows 1, 2 were not calculated."),
              1);
    for (int r : {1, 2}) {
        EXPECT_EQ(W().grid2.Text(r, 0), "-1") << r;
        EXPECT_EQ(W().Text(r, Col(DensityCode)), "") << r;
    }
    // Only the third row reached the library; keywords and root signs are no letters of a number.
    ASSERT_EQ(fake->CallsOf("PxFlashTP").size(), 1u + 1u);  // the dead state's flash, then row 3
    EXPECT_DOUBLE_EQ(fake->CallsOf("PxFlashTP").back()->args[0].d, 300);
    EXPECT_EQ(W().grid2.Text(3, 0), "");
    EXPECT_NE(W().Text(3, Col(DensityCode)), "");
}

// After a refused row's notice, the next row the library refuses says so too.
// An error muted for the rest of one pass ("Yes to All") speaks again in
// the next one: every pass is a calculation of its own.
TEST_F(RowCalculation, AnErrorMutedInOnePassIsShownInTheNext)
{
    Open({TemperatureCode, PressureCode, DensityCode}, 3);
    fake->SetAnswer("PxFlashTP", [](const PxCall& c) {
        c.SetInt(15, 1);
        c.SetText(16, "Temperature below lower limit.");
    });
    // A paste of an invalid temperature and two rows below the limit: the
    // notice, then the error once, answered "Yes to All".
    Type(1, TemperatureCode, "-5");
    Type(1, PressureCode, "1");
    Type(2, TemperatureCode, "10");
    Type(2, PressureCode, "1");
    Type(3, TemperatureCode, "20");
    Type(3, PressureCode, "1");
    plat::Dialog::SetModalHook([this](plat::Dialog& d) {
        boxes.push_back(plat::Utf16ToUtf8(d.GetDlgItem(SmallDialogIds::ErrorLabel)->GetText()));
        d.OnCommand(SmallDialogIds::YesToAllButton, plat::Notify::Clicked, nullptr);
    });
    CalcAllRows = -1;
    boxes.clear();
    PropertyCode::CalcTableRow();
    EXPECT_EQ(Count(Message(TableText::InvalidTemperature)), 1);
    auto errors = [this] {
        return std::count_if(boxes.begin(), boxes.end(),
                             [](const std::string& b) { return b.find("Temperature below lower limit.") == 0; });
    };
    EXPECT_EQ(errors(), 1);
    for (int r : {1, 2, 3})
        EXPECT_EQ(W().grid2.Text(r, 0), "-1") << r;
    // The next row typed below the limit, in a pass of its own, says so.
    W().grid2.SetText(3, 0, "");
    CalcAllRows = 0;
    boxes.clear();
    PropertyCode::CalcTableRow();
    EXPECT_EQ(errors(), 1);
    EXPECT_EQ(W().grid2.Text(3, 0), "-1");
}

TEST_F(RowCalculation, AMeltingLineAFluidDoesNotHaveFailsTheRow)
{
    Open({TemperatureCode, PressureCode, DensityCode});
    Type(1, TemperatureCode, "M100");
    PropertyCode::CalcTableRow();
    ASSERT_EQ(Ints("PxSaturationT", 2), (std::vector<int32_t>{3}));
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().find(Message(TableText::NoMeltingLine)), std::string::npos) << boxes.back();
    EXPECT_EQ(W().grid2.Text(1, 0), "-1");
    EXPECT_EQ(LastEditKey, 27);
}

TEST_F(RowCalculation, AQualityOnAMassBasisTableFlashesWithQualityBasisTwo)
{
    MassBasis = 1;
    Open({TemperatureCode, QualityCode, DensityCode});
    Tables[static_cast<size_t>(slot)].massBasis = 1;
    Type(1, TemperatureCode, "150");
    Type(1, QualityCode, "0.5");
    PropertyCode::CalcTableRow();
    ASSERT_EQ(fake->CallsOf("PxFlashTQ").size(), 1u);
    EXPECT_DOUBLE_EQ(fake->CallsOf("PxFlashTQ")[0]->args[1].d, 0.5);
    EXPECT_EQ(fake->CallsOf("PxFlashTQ")[0]->args[3].i, 2);
}

// A root sign belongs to its row: a later temperature-pressure row takes the stable root.
TEST_F(RowCalculation, ARootSignTypedInOneRowDoesNotPickTheRootOfALaterRow)
{
    Open({TemperatureCode, PressureCode, DensityCode, EnthalpyCode}, 3);
    Type(1, PressureCode, "1");
    Type(1, EnthalpyCode, ">500");
    Type(2, PressureCode, "2");
    Type(2, DensityCode, "5");
    Type(3, TemperatureCode, "300");
    Type(3, PressureCode, "1");
    CalcAllRows = -1;
    fake->ClearCalls();
    PropertyCode::CalcTableRow();
    EXPECT_EQ(fake->CallsOf("PxFlashPH").size(), 1u);
    EXPECT_EQ(fake->CallsOf("PxFlashPD").size(), 1u);
    EXPECT_DOUBLE_EQ(fake->CallsOf("PxFlashTP").back()->args[0].d, 300);
    EXPECT_TRUE(fake->CallsOf("PxDensity").empty());
}

TEST_F(RowCalculation, SaturationPointRowsCallTheirSidesInOrder)
{
    ComponentCount = 2;
    BulkComposition[0] = BulkComposition[1] = 0.5;
    fake->SetAnswer("PxSaturationT", [](const PxCall& c) {
        c.SetReal(3, 500);
        c.SetReal(4, 20);
        c.SetReal(5, 0.5);
    });
    // Same composition: the dew point (2), then the bubble point (1).
    Open({TemperatureCode, PressureCode, DensityCode}, 2, 1, 0);
    Type(1, TemperatureCode, "150", 1);
    Type(2, DensityCode, "3", 1);
    CalcAllRows = -1;
    PropertyCode::CalcTableRow();
    EXPECT_EQ(Ints("PxSaturationT", 2), (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(Count(Message(TableText::InputNotAllowed)), 1);
    EXPECT_EQ(W().grid2.Text(2, 0), "-1");
    EXPECT_EQ(W().grid2.Text(1, 0), "");

    // At equilibrium, a temperature on the vapour side: one call with 2.
    fake->ClearCalls();
    Open({TemperatureCode, PressureCode, DensityCode}, 1, 1, 1);
    Type(1, TemperatureCode, "150", 2);
    PropertyCode::CalcTableRow();
    EXPECT_EQ(Ints("PxSaturationT", 2), (std::vector<int32_t>{2}));
}

// A same-composition row by pressure seeks both its points at the pressure
// typed, and its critical flow factor does not hang on the quality an
// earlier two-phase state left.
TEST_F(RowCalculation, ASaturationPointRowTakesItsOwnPressureAndQuality)
{
    ComponentCount = 2;
    BulkComposition[0] = BulkComposition[1] = 0.5;
    fake->SetAnswer("PxSaturationP", [](const PxCall& c) {
        c.SetReal(3, 150);
        c.SetReal(4, 20);
        c.SetReal(5, 0.5);
    });
    fake->SetAnswer("PxStateExtended", [](const PxCall& c) { c.SetReal(3, 777); });
    fake->SetAnswer("PxCriticalFlowFactor", [](const PxCall& c) { c.SetReal(4, 0.7); });
    // An earlier flash leaves a two-phase state.
    fake->SetAnswer("PxFlashTP", [](const PxCall& c) {
        c.SetReal(3, 0.4);
        c.SetReal(8, 0.5);
    });
    StateQ = 0.5;
    Open({TemperatureCode, PressureCode, DensityCode, CriticalFlowFactorCode}, 1, 1, 0);
    Type(1, PressureCode, "1", 1);
    PropertyCode::CalcTableRow();
    std::vector<double> p;
    for (const PxCall* c : fake->CallsOf("PxSaturationP"))
        p.push_back(c->args.at(0).d);
    EXPECT_EQ(p, (std::vector<double>{1000, 1000}));
    EXPECT_EQ(fake->CallsOf("PxCriticalFlowFactor").size(), 2u);
}

TEST_F(RowCalculation, TheDeadStateAndExergy)
{
    // A temperature of 0 becomes 298.15 K.
    ExergyReferenceKind = 0;
    DeadStateTemperature = 0;
    DeadStatePressure = 100;
    PropertyCode::SetDeadState();
    ASSERT_EQ(fake->CallsOf("PxFlashTP").size(), 1u);
    EXPECT_DOUBLE_EQ(fake->CallsOf("PxFlashTP")[0]->args[0].d, 298.15);
    EXPECT_DOUBLE_EQ(DeadStateDensity, 0.4);
    // The saturated-liquid dead state takes the saturation pressure at To.
    fake->SetAnswer("PxSaturationT", [](const PxCall& c) {
        c.SetReal(3, 123.4);
        c.SetReal(4, 25);
        c.SetReal(5, 0.1);
    });
    ExergyReferenceKind = 1;
    PropertyCode::SetDeadState();
    EXPECT_EQ(Ints("PxSaturationT", 2), (std::vector<int32_t>{1}));
    EXPECT_DOUBLE_EQ(DeadStatePressure, 123.4);
    EXPECT_DOUBLE_EQ(DeadStateDensity, 25);
    // No density, no exergy.
    EXPECT_EQ(PropertyCode::Exergy(0, 0, 1, 2, 3), 9999990);
}

// ---- the table window

struct TableWindowInput : RowCalculation {
    void SetUp() override
    {
        RowCalculation::SetUp();
        Open({TemperatureCode, PressureCode, DensityCode, EnthalpyCode, QualityCode}, 5);
        W().Show();
        W().Activate();
        TableHeadings::SetLookup([](int table, int column) {
            const PropertyGrid* w = TableWindow(table);
            return w ? w->Text(0, column) : std::string();
        });
    }
    void TearDown() override
    {
        TableHeadings::SetLookup(nullptr);
        RowCalculation::TearDown();
    }
};

TEST_F(TableWindowInput, TabMovesOnAndWrapsToTheNextRow)
{
    W().SetCorners(3, 5, 3, 5);
    TableEditing::GridKeyDown(W(), plat::Key::Tab, false, false, false);
    EXPECT_EQ(W().grid.GetFocusRow(), 4);
    EXPECT_EQ(W().grid.GetFocusColumn(), 1);
    EXPECT_EQ(LastEditKey, 9);
    TableEditing::GridKeyDown(W(), plat::Key::Tab, true, false, false);
    EXPECT_EQ(W().grid.GetFocusRow(), 3);
    EXPECT_EQ(W().grid.GetFocusColumn(), 5);
    // The platform's Tab reaches the grid as a key.
    W().SetCorners(5, 5, 5, 5);
    plat::SendKey(&W().grid, plat::Key::Tab);
    EXPECT_EQ(W().grid.GetFocusRow(), 5);
    EXPECT_EQ(W().grid.GetFocusColumn(), 1);
}

TEST_F(TableWindowInput, DeleteClearsTheBlockFromTheCurrentCellToTheOtherCorner)
{
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            W().SetText(r, c, "x");
    W().SetCorners(4, 3, 2, 1);
    TableEditing::GridKeyDown(W(), plat::Key::Delete, false, false, false);
    int empty = 0;
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            empty += W().Text(r, c).empty() ? 1 : 0;
    // Rows 2..4 keep two values each, too few for the clean-up to empty them.
    EXPECT_EQ(empty, 9);
    for (int r = 2; r <= 4; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(W().Text(r, c), "") << r << "," << c;
    EXPECT_EQ(W().Text(1, 1), "x");
    EXPECT_EQ(W().Text(5, 3), "x");
    EXPECT_EQ(LastEditKey, 9);
}

TEST_F(TableWindowInput, ARightPressAveragesTheSelectedCells)
{
    W().SetText(1, 1, "1");
    W().SetText(1, 2, "2");
    W().SetText(2, 2, "Undefined");
    W().grid.SetTopRow(1);
    // Dragged from the bottom right to the top left, or the other way: the same block.
    for (auto corners : {std::array<int, 4>{2, 2, 1, 1}, std::array<int, 4>{1, 1, 2, 2}}) {
        W().SetCorners(corners[0], corners[1], corners[2], corners[3]);
        boxes.clear();
        ASSERT_TRUE(W().grid.SendCellClick(corners[0], corners[1], 2));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], Format(Message(TableText::Average), Library::FormatNumber(0.75, DefaultDigits)));
    }
    // One cell selected: no average.
    W().SetCorners(1, 1, 1, 1);
    boxes.clear();
    W().grid.SendCellClick(1, 1, 2);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(TableWindowInput, TypingOpensTheEditorAndEnterWritesTheCell)
{
    W().SetCorners(5, 1, 5, 1);
    W().grid.SetFocus();
    plat::TypeText(&W().grid, u"3");
    ASSERT_TRUE(W().textEdt.IsShownFlag());
    EXPECT_EQ(plat::Utf16ToUtf8(W().textEdt.GetText()), "3");
    plat::TypeText(&W().textEdt, u"00");
    plat::SendKey(&W().textEdt, plat::Key::Return);
    EXPECT_FALSE(W().textEdt.IsShownFlag());
    EXPECT_EQ(W().Text(5, 1), "300");
    ASSERT_EQ(W().Rows(), 7);
    EXPECT_EQ(W().grid.GetFocusRow(), 6);
    EXPECT_EQ(W().grid.GetFocusColumn(), 1);

    // Escape keeps what was typed; the keypad's decimal key types a comma with DecimalComma.
    DecimalComma = 1;
    W().SetCorners(2, 2, 2, 2);
    plat::TypeText(&W().grid, u"1");
    plat::SendKey(&W().textEdt, plat::Key::Decimal);
    plat::TypeText(&W().textEdt, u"5.");
    plat::SendKey(&W().textEdt, plat::Key::Escape);
    EXPECT_EQ(W().Text(2, 2), "1,5.");
    EXPECT_FALSE(W().textEdt.IsShownFlag());
}

TEST_F(TableWindowInput, CopyWritesTabsAndLineEndsAndPasteReadsThemBack)
{
    W().SetText(1, 1, "a");
    W().SetText(1, 2, "b");
    W().SetText(1, 3, "c");
    W().SetText(2, 1, "d");
    W().SetText(2, 2, "e");
    W().SetText(2, 3, "f");
    W().SetCorners(2, 3, 1, 1);
    CopyHeaders = 0;
    TableEditing::CopyTableData(false);
    EXPECT_EQ(plat::Utf16ToUtf8(plat::GetClipboardText()), "a\tb\tc\r\nd\te\tf");
    CopyHeaders = 1;
    TableEditing::CopyTableData(false);
    const std::string withHeadings = plat::Utf16ToUtf8(plat::GetClipboardText());
    size_t lines = 0;
    for (size_t k = withHeadings.find("\r\n"); k != std::string::npos; k = withHeadings.find("\r\n", k + 2))
        ++lines;
    EXPECT_EQ(lines, 3u + 1u);
    EXPECT_EQ(withHeadings.substr(withHeadings.size() - 12), "a\tb\tc\r\nd\te\tf");
    EXPECT_EQ(withHeadings.substr(0, withHeadings.find("\r\n")), "Temperature\tPressure\tDensity");

    // A paste skips the heading lines: the first data line lands in the start cell.
    W().SetCorners(2, 2, 1, 1);
    TableEditing::CopyTableData(false);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            W().SetText(r, c, {});
    W().SetCorners(3, 1, 3, 1);
    TableEditing::Paste();
    EXPECT_EQ(W().Text(3, 1), "a");
    EXPECT_EQ(W().Text(4, 2), "e");
    EXPECT_EQ(W().Text(2, 1), "");
    EXPECT_EQ(W().grid.GetFocusRow(), 3);

    // One value goes into the current cell only.
    plat::SetClipboardText(u"42");
    W().SetCorners(1, 4, 1, 4);
    TableEditing::Paste();
    EXPECT_EQ(W().Text(1, 4), "42");
    EXPECT_EQ(W().Text(1, 5), "");
    EXPECT_EQ(W().Rows(), 6);
    // Lines ending with LF alone fill rows; a final line end leaves one empty row.
    plat::SetClipboardText(u"1\t2\n3\t4\n");
    W().SetCorners(5, 4, 5, 4);
    TableEditing::Paste();
    EXPECT_EQ(W().Text(5, 4), "1");
    EXPECT_EQ(W().Text(6, 5), "4");
    ASSERT_EQ(W().Rows(), 8);
    EXPECT_EQ(W().Text(7, 0), "7");
    EXPECT_EQ(W().Text(7, 4), "");
}

TEST_F(TableWindowInput, ATableCopiedAndPastedBackIsTheSame)
{
    // Rows of five values each, as a calculated table shows them.
    std::vector<std::vector<std::string>> rows;
    for (int r = 1; r <= 3; ++r) {
        rows.emplace_back();
        for (int c = 1; c <= 5; ++c) {
            rows.back().push_back(std::to_string(100 * r + c));
            W().SetText(r, c, rows.back().back());
        }
    }
    CopyHeaders = 1;
    W().SetCorners(1, 1, 3, 5);
    TableEditing::CopyTableData(false);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 5; ++c)
            W().SetText(r, c, {});
    W().SetCorners(1, 1, 1, 1);
    TableEditing::Paste();
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 5; ++c)
            EXPECT_EQ(W().Text(r, c), rows[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)]) << r << ", " << c;
    // Pasted over a full row, a line of four values keeps its first ones
    // too: the row is calculated from its temperature and pressure.
    plat::SetClipboardText(u"7\t8\t9\t10");
    W().SetCorners(2, 1, 2, 1);
    TableEditing::Paste();
    EXPECT_EQ(Library::ParseNumber(W().Text(2, 1)), 7);
    EXPECT_EQ(Library::ParseNumber(W().Text(2, 2)), 8);
}

TEST_F(TableWindowInput, DeletingEveryRowLeavesOneNumberedEmptyRow)
{
    for (int r = 1; r <= 5; ++r)
        W().SetText(r, 1, std::to_string(r * 10));
    PromptDeleteRow = 1;
    yesNoAnswer = plat::MsgAnswer::No;
    W().SetCorners(2, 1, 3, 1);
    TableEditing::DeleteRow();
    EXPECT_EQ(W().Rows(), 6);
    yesNoAnswer = plat::MsgAnswer::Yes;
    TableEditing::DeleteRow();
    ASSERT_EQ(W().Rows(), 4);
    EXPECT_EQ(W().Text(2, 1), "40");
    EXPECT_EQ(W().Text(2, 0), "4");  // row numbers move with their rows
    W().SetCorners(1, 1, 3, 1);
    TableEditing::DeleteRow();
    ASSERT_EQ(W().Rows(), 2);
    EXPECT_EQ(W().Text(1, 1), "");
    EXPECT_EQ(W().Text(1, 0), "1");
    // Insert Row opens an empty, unnumbered row above the current one.
    W().SetText(1, 1, "7");
    W().SetCorners(1, 1, 1, 1);
    TableEditing::InsertRow();
    ASSERT_EQ(W().Rows(), 3);
    EXPECT_EQ(W().Text(1, 0), "");
    EXPECT_EQ(W().Text(2, 1), "7");
}

} // namespace row_calculation_test
namespace row_calculation_test {

// Cancel while a pasted pass runs: the rows before keep their results; the
// row being calculated keeps what was typed (no results of an evaluation cut
// short) and the rows after it are not started.
TEST_F(TableWindowInput, CancelDuringAPastedPassKeepsTheRowsDoneBeforeIt)
{
    int flashes = 0;
    fake->SetAnswer("PxFlashTP", [&flashes](const PxCall& c) {
        c.SetReal(3, 0.4);
        c.SetReal(8, 998);
        if (c.args[0].d < 300)
            return;  // the dead state of the set-up
        if (++flashes == 3)
            plat::CallOnUiThread([] { ProgressWindow()->GetDlgItemAs<plat::Button>(2)->Click(); });
    });
    plat::SetClipboardText(u"301\t1\r\n302\t1\r\n303\t1\r\n304\t1\r\n305\t1");
    W().SetCorners(1, 1, 1, 1);
    TableEditing::Paste();
    EXPECT_EQ(flashes, 3);
    const int density = Col(DensityCode);
    for (int r : {1, 2}) {
        EXPECT_NEAR(Library::ParseNumber(W().grid2.Text(r, density)), 0.4 * UnitSet[kFactorD], 1e-12) << r;
        EXPECT_EQ(W().Text(r, Col(QualityCode)), "Superheated") << r;
    }
    for (int r : {3, 4, 5}) {
        EXPECT_EQ(W().Text(r, density), "") << r;
        EXPECT_DOUBLE_EQ(Library::ParseNumber(W().Text(r, 1)), 300 + r) << r;
    }
    EXPECT_FALSE(ProgressWindow()->IsVisible());
}

TEST_F(TableWindowInput, ADoubleClickEditsTheCellWithTheCaretAtItsEnd)
{
    W().Move(plat::Rect::FromSize(0, 0, 520, 260));
    W().grid.SetTopRow(1);
    W().SetText(2, 3, "0.5");
    ASSERT_TRUE(W().grid.SendCellDoubleClick(2, 3));
    ASSERT_TRUE(W().textEdt.IsShownFlag());
    EXPECT_EQ(plat::Utf16ToUtf8(W().textEdt.GetText()), "0.5");
    plat::TypeText(&W().textEdt, u"1");
    EXPECT_EQ(plat::Utf16ToUtf8(W().textEdt.GetText()), "0.51");
    // The editor lies over its cell, in the grid's font.
    const plat::Rect cell = W().grid.GetCellRect(2, 3), box = W().textEdt.GetRect();
    EXPECT_EQ(box.left, cell.left);
    EXPECT_EQ(box.top, cell.top);
    EXPECT_LE(box.right, cell.right);
    EXPECT_EQ(W().textEdt.GetFont().m_points, W().grid.GetFont().m_points);
    // Its picture: the typed text over the cell, the other cells as they were.
    const std::string shot = (std::filesystem::temp_directory_path() / "table_editor.png").string();
    ASSERT_TRUE(plat::SaveScreenshot(W(), shot));
    plat::SendKey(&W().textEdt, plat::Key::Up);
    EXPECT_EQ(W().Text(2, 3), "0.51");
    EXPECT_EQ(W().grid.GetFocusRow(), 1);  // Up commits and moves one row up
}

TEST_F(TableWindowInput, AFixedTableTakesTypingInItsCommentColumnsOnly)
{
    CommentColumnCount = 1;
    const int16_t comment = CommentColumnCode[1];
    ASSERT_GT(comment, 0);
    Select({TemperatureCode, PressureCode, comment});
    NewRowCount = 2;
    PropertyCode::NewTableWindow(0, 0, -1, 1, 1, "Isotherm");
    const int16_t fixed = CurrentTable;
    PropertyGrid& f = Window(fixed);
    f.Show();
    f.Activate();
    int commentColumn = 0;
    for (int c = 1; c < f.Cols(); ++c)
        if (Tables[static_cast<size_t>(fixed)].columnProperty[static_cast<size_t>(c)] == comment)
            commentColumn = c;
    ASSERT_GT(commentColumn, 0);
    const std::string before = f.Text(1, 1);
    f.SetCorners(1, 1, 1, 1);
    TableEditing::GridKeyPress(f, u'9');
    EXPECT_FALSE(f.textEdt.IsShownFlag());
    TableEditing::GridKeyDown(f, plat::Key::Delete, false, false, false);
    EXPECT_EQ(f.Text(1, 1), before);
    f.SetCorners(1, commentColumn, 1, commentColumn);
    TableEditing::GridKeyPress(f, u'n');
    ASSERT_TRUE(f.textEdt.IsShownFlag());
    plat::TypeText(&f.textEdt, u"ote");
    plat::SendKey(&f.textEdt, plat::Key::Return);
    EXPECT_EQ(f.Text(1, commentColumn), "note");
    EXPECT_EQ(f.grid2.Text(1, commentColumn), "note");
    EXPECT_EQ(f.Text(1, 1), before);
}

TEST_F(TableWindowInput, ARowNumberShowsItsMessageAndAResizeSwallowsTheNextRelease)
{
    W().grid2.SetText(2, 0, "Temperature below the triple point");
    W().grid2.SetText(3, 0, "-1");
    W().grid.SetTopRow(1);
    W().skipNextMouseUp = 0;
    boxes.clear();
    W().grid.SendCellClick(3, 0, 1);
    EXPECT_TRUE(boxes.empty());
    W().grid.SendCellClick(2, 0, 1);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Temperature below the triple point"}));
    // The column options of a heading come from their own dialog.
    std::vector<int> formatted;
    TableEditing::SetColumnFormatDialog([&formatted](int column) { formatted.push_back(column); });
    W().Move(plat::Rect::FromSize(0, 0, 500, 250));
    EXPECT_EQ(W().skipNextMouseUp, 1);
    // the release that ends the resize (pressed on the window's border,
    // released over the heading) is swallowed
    W().grid.onCellMouseUp(0, 2, 2, false, plat::Point{});
    EXPECT_TRUE(formatted.empty());
    W().grid.SendCellClick(0, 2, 2);
    EXPECT_EQ(formatted, (std::vector<int>{2}));
    EXPECT_EQ(CalcAllRows, -1);
    // a click of its own after a resize is not (the first right click on a
    // new table's heading once did nothing)
    W().Move(plat::Rect::FromSize(0, 0, 520, 260));
    EXPECT_EQ(W().skipNextMouseUp, 1);
    W().grid.SendCellClick(0, 3, 2);
    EXPECT_EQ(formatted, (std::vector<int>{2, 3}));
    TableEditing::SetColumnFormatDialog(nullptr);
}

} // namespace row_calculation_test
