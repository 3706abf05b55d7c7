// The evaluation of a state into a row of the row buffer, against the
// recording fake library (call orders, special values, units) and the real
// library (one state of nitrogen).
#include <cmath>
#include <cstring>
#include <vector>

#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/substance/PropertyEvaluation.h"
#include "calculator/tables/GeneratorSteps.h"
#include "calculator/tables/TableModel.h"
#include "calculator/testing/CalculatorTest.h"

namespace property_evaluation_test {

using namespace praxol;
using praxol::testing::CalculatorTest;
using PropertyCode::Composition;

// Codes that a cell holds in place of a number. They are exact in a double, so the tests compare
// them with EXPECT_EQ and no tolerance. The superheated and undefined codes can also come in as
// the quality of a flash.
constexpr double kSuperheated = 9999998, kSubcooled = -9999998, kUndefined = 9999999, kInfinite = 9999991,
                 kNotCalculated = 9999990;

// The fake's equation of state: smooth made-up functions of T and D, so
// that each phase and each density gives its own numbers.
struct StateValues {
    // The fields stand in the order of the PxStateExtended outputs, arguments 3 to 20. StateAt
    // fills them by position, so a field that is moved here must move there and in the fake's
    // answer too.
    double p, e, h, s, cv, cp, w, Z, jt, A, G, kappa, beta, dpdd, d2pdd2, dpdt, dddt, dddp;
};
// p and Z agree with each other, as p = 8.314472 T D Z with Z = 1 + 0.01 D. At 150 K the enthalpy
// is 4350 - 1250 = 3100 at density 25 and 4350 - 100 = 4250 at density 2. These two states serve
// as liquid and vapour in many tests.
StateValues StateAt(double T, double D)
{
    return {8.314472 * T * D * (1 + 0.01 * D), 20 * T - 100 * D, 29 * T - 50 * D, 100 + 0.1 * T - 5 * D, 20 + D,
            29 + 2 * D, 300 + 10 * D, 1 + 0.01 * D, 0.002, -500 - 10 * D, -400 - 8 * D, 1e-3, 2e-3,
            2400 + D, 50, 8 + D, -0.1, 0.0004};
}

// Apart from temperature and pressure the factors are different primes, so a cell scaled with the
// wrong factor, or scaled twice, shows another number. A temperature cell is TF * T - TO: 300 K
// becomes 540 - 459.67 = 80.33.
struct Evaluation : CalculatorTest {
    // The nine unit constants the tests convert with (factor per library unit).
    static constexpr double TF = 1.8, TO = 459.67 - 0, PF = 0.001, DF = 2, EF = 3, SF = 5, WF = 7, VF = 11, KF = 13,
                            GF = 17, AF = 19;

    void SetUp() override
    {
        CalculatorTest::SetUp();
        UseFluid();
        // The gas constant given here, 8.31451, differs slightly from the 8.314472 inside StateAt.
        // A cell computed with the wrong one of the two fails the EXPECT_DOUBLE_EQ checks.
        fake->SetAnswer("PxFluidInfo", [](const PxCall& c) {
            c.SetReal(2, 90.69);     // triple point
            c.SetReal(4, 190.564);   // Tc
            c.SetReal(5, 4599.2);
            c.SetReal(6, 10.139);
            c.SetReal(10, 8.31451);  // the fluid file's gas constant
        });
        // The answer is worked out from the T and D of each call, so a phase evaluated at the
        // wrong density is noticed in its cells.
        fake->SetAnswer("PxStateExtended", [](const PxCall& c) {
            const StateValues v = StateAt(c.args[0].d, c.args[1].d);
            const double outputs[] = {v.p,    v.e,     v.h,    v.s,      v.cv,   v.cp,   v.w,    v.Z,   v.jt,
                                      v.A,    v.G,     v.kappa, v.beta,  v.dpdd, v.d2pdd2, v.dpdt, v.dddt, v.dddp};
            for (size_t k = 0; k < std::size(outputs); ++k)
                c.SetReal(3 + k, outputs[k]);
        });
        // Set after UseFluid so that these factors are the ones in force. The zero in fourth place
        // is the pressure offset, which the gauge pressure test replaces.
        UnitSet = {TF, TO, PF, 0, DF, EF, SF, WF, VF, KF, GF, AF};
        MassBasis = CompositionMassBasis = 0;
        PropertySelected.fill(0);
        LiquidComposition = VaporComposition = BulkComposition;
    }
    // Tables and CurrentTable are global. A test that fills table 1 would otherwise pass its units
    // and selection on to the next test.
    void TearDown() override
    {
        Tables[1] = TableState{};
        CurrentTable = 0;
        CalculatorTest::TearDown();
    }

    // Adds to the selection and clears nothing; a test starts with nothing selected because SetUp
    // empties the array.
    static void Select(std::initializer_list<int16_t> codes)
    {
        for (int16_t c : codes)
            PropertySelected[static_cast<size_t>(c)] = 1;
    }
    // Evaluates one phase of a state in row 1 (current settings).
    static void Evaluate(double T, double D, double q, int16_t phase, int16_t pair = 0,
                         Composition* x = nullptr, int32_t row = 1)
    {
        // Temperature and quality belong to the whole state and are stored for each phase, but the
        // density only for phase 0. For phases 1 and 2, D is the density of that phase, so a
        // two-phase test has to set the bulk StateD itself.
        StateT = T;
        StateQ = q;
        if (phase == 0)
            StateD = D;
        // The row given up by a failed evaluation is reported by lowering this variable. Here it
        // is a parameter held by value, so tests that check the row call EvaluateProperties
        // directly.
        PropertyCode::EvaluateProperties(Generator::FlashedState(T, D, x ? *x : BulkComposition, q), phase, row, 0, pair);
    }
    static double Cell(int phase, int code, int row = 1)
    {
        return RowValues.Value(row, phase, code);
    }
    std::vector<std::string> CallNames() const { return fake->CallNames(); }
};

// ------------------------------------------------------------ the row buffer

TEST_F(Evaluation, ClearingARowBeyondTheBufferMakesRoomForItAndKeepsItsRows)
{
    // A row's number is its index, so room for row 100 means at least 101 rows.
    EnsureRowBuffer(100);
    ASSERT_GE(RowValues.Rows(), 101u);
    RowValues.At(100, 2, TemperatureCode) = 42;
    RowMessages[100] = "kept";
    // The row count is also the first index past the end, which makes it the smallest row that
    // forces the buffer to grow. Row 100 must keep its value and its message through that growth.
    const size_t before = RowValues.Rows();
    PropertyCode::ClearRowResults(static_cast<int32_t>(before));
    EXPECT_GT(RowValues.Rows(), before);
    EXPECT_EQ(RowMessages.size(), RowValues.Rows() + 5);  // the messages reach 5 rows beyond
    EXPECT_EQ(RowValues.Value(100, 2, TemperatureCode), 42);
    EXPECT_EQ(RowMessages[100], "kept");
    // A row far beyond the end is provided for as well.
    PropertyCode::ClearRowResults(100000);
    EXPECT_GE(RowValues.Rows(), 100001u);
    EXPECT_EQ(RowMessages.size(), RowValues.Rows() + 5);
    EXPECT_EQ(RowValues.Value(100, 2, TemperatureCode), 42);
}

TEST_F(Evaluation, ClearingARowEmptiesTheSlotsOfItsComponentsAndItsMessageAndResetsItsErrors)
{
    // With three components the slots of a row run up to PropertyCodeCount + 10, that is 95. Every
    // slot is first filled with 5, so the test sees both what is cleared, 1 to 95, and what is
    // left alone, 0 and 96.
    ComponentCount = 3;
    EnsureRowBuffer(4);
    for (int phase = 0; phase <= 2; ++phase)
        for (int i = 0; i <= MaxPropertyCodes; ++i)
            RowValues.At(4, phase, i) = 5;
    RowMessages[4] = "old warning";
    LibErrorNumber = -3;
    SavedWarningNumber = -3;
    EnteredStateHint = 4;
    RowFresh = false;
    PropertyCode::ClearRowResults(4);
    for (int phase = 0; phase <= 2; ++phase) {
        EXPECT_EQ(RowValues.Value(4, phase, 0), 5) << phase;  // slot 0 keeps its value
        for (int i = 1; i <= PropertyCodeCount + 10; ++i)
            EXPECT_EQ(RowValues.Value(4, phase, i), 0) << phase << " " << i;
        EXPECT_EQ(RowValues.Value(4, phase, PropertyCodeCount + 11), 5) << phase;
    }
    EXPECT_EQ(RowMessages[4], "");
    EXPECT_EQ(LibErrorNumber, 0);
    EXPECT_EQ(SavedWarningNumber, 0);
    EXPECT_EQ(EnteredStateHint, 0);
    EXPECT_TRUE(RowFresh);
}

TEST_F(Evaluation, AYesAnswerLastsOneRowAndYesToAllTheCalculation)
{
    // 104 answers for the current row and is dropped when the next one is cleared; -104 answers
    // for the whole calculation and must survive. The sign alone tells them apart.
    const struct {
        int16_t answer, after;
    } cases[] = {{104, 0}, {-104, -104}, {0, 0}};
    for (const auto& c : cases) {
        ErrorAnswer = c.answer;
        PropertyCode::ClearRowResults(2);
        EXPECT_EQ(ErrorAnswer, c.after) << c.answer;
    }
}

// ------------------------------------------------------------ the frame

TEST_F(Evaluation, FlashQualityCodesReachTheCellsAndTheCallersResult)
{
    Select({QualityCode});
    // Numbers outside 0 to 1 are turned into codes as well: 2.5 lies beyond the vapour and becomes
    // superheated, -0.25 lies before the liquid and becomes subcooled. 0.25 is a true two-phase
    // quality and stays as it is.
    const struct {
        double flash, cell;
    } cases[] = {{998, kSuperheated}, {999, kUndefined}, {2.5, kSuperheated}, {-0.25, kSubcooled}, {0.25, 0.25}};
    for (const auto& c : cases) {
        PropertyCode::ClearRowResults(1);
        double T = 150, D = 1, q = c.flash;  // below the critical temperature
        int32_t row = 1;
        const auto found =
            PropertyCode::EvaluateProperties(Generator::FlashedState(T, D, BulkComposition, q), 0, row, 0, 0);
        EXPECT_EQ(Cell(0, QualityCode), c.cell) << c.flash;
        // For a flash code the caller gets back the code written to the cell, not the 998 or 999
        // it passed in.
        if (c.flash >= 998) {
            EXPECT_EQ(found.q, c.cell) << c.flash;
        }
    }
}

TEST_F(Evaluation, TheOtherPhaseOfASingleStateIsMarkedAndItsOwnPhaseRepeatsTheBulk)
{
    Select({TemperatureCode, PressureCode, DensityCode, EnthalpyCode, CvCode, QualityCode, SoundSpeedCode});
    // The slots of the phase that does not exist are filled with the mark. The quality slot
    // differs for the liquid: it keeps the flash's own -998, while the other slots get -9999998.
    const struct {
        double q;
        int16_t own, other;
        double mark, otherQuality;
    } cases[] = {
        {-998, 1, 2, kSubcooled, -998},           // a compressed liquid
        {998, 2, 1, kSuperheated, kSuperheated},  // a vapour (the code passes into every cell)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.q);
        PropertyCode::ClearRowResults(1);
        // The bulk goes first, then the two phases, all into the same row.
        for (int16_t phase : {0, 1, 2})
            Evaluate(150, 20, c.q, phase);
        // The loop covers all the slots of the row, not just the seven selected ones, so the copy
        // and the mark must reach unselected properties too.
        const int count = PropertyCode::RowSlotCount();
        for (int i = 1; i <= count; ++i) {
            EXPECT_EQ(Cell(c.own, i), Cell(0, i)) << i;
            EXPECT_EQ(Cell(c.other, i), i == QualityCode ? c.otherQuality : c.mark) << i;
        }
        // Without this check, a row left entirely at zero would pass the comparison of the own
        // phase with the bulk.
        EXPECT_NE(Cell(0, EnthalpyCode), 0);
    }
}

// Above the critical temperature and pressure the quality says "Supercritical"
// (not "Undefined"), in every phase slot; the other properties of the phase
// slots that are no phase of the state stay undefined.
TEST_F(Evaluation, ASupercriticalStateShowsASupercriticalQuality)
{
    Select({QualityCode, EnthalpyCode});
    constexpr double kSupercritical = 9999993;
    // The flash code 998 gives superheated at 150 K. Here 400 K is above 190.564 K and 8.314472 *
    // 400 * 20 * 1.2, about 79,800 kPa, is above 4599.2 kPa; the two together change the answer.
    PropertyCode::ClearRowResults(1);
    for (int16_t phase : {0, 1, 2})
        Evaluate(400, 20, 998, phase);  // 400 K, and about 79 MPa by the fake's equation
    for (int phase : {0, 1, 2})
        EXPECT_EQ(Cell(phase, QualityCode), kSupercritical) << phase;
    EXPECT_EQ(Cell(1, EnthalpyCode), kUndefined);
}

// Above the critical temperature a state below the critical pressure is a
// gas, whichever routine found it: the library's "above Tc" mark (a row) and
// the generators' superheated mark (an isobar) show alike.
TEST_F(Evaluation, AGasAboveTheCriticalTemperatureIsSuperheatedBelowTheCriticalPressure)
{
    Select({QualityCode, PressureCode});
    // Flash codes and cell codes are both tried as input. At 400 K and density 0.5 the fake's
    // pressure is about 1671 kPa, well under the critical 4599.2 kPa.
    for (double q : {999.0, 998.0, kUndefined, kSuperheated}) {
        PropertyCode::ClearRowResults(1);
        for (int16_t phase : {0, 1, 2})
            Evaluate(400, 0.5, q, phase);
        // Guards the premise of the test. Dividing by PF turns the cell back into the library's
        // kPa, which works because the pressure offset is zero here.
        ASSERT_LT(Cell(0, PressureCode) / PF, 4599.2);
        for (int phase : {0, 1, 2})
            EXPECT_EQ(Cell(phase, QualityCode), kSuperheated) << q << " phase " << phase;
    }
}

TEST_F(Evaluation, TheBulkOfATwoPhaseStateIsFormedFromItsLiquidAndVapour)
{
    Select({DensityCode, EnthalpyCode, CvCode, SoundSpeedCode, CompFactorCode, QualityCode, IsentropicExpansionCode,
            FugacityCoefficientCode});
    // The same fugacity is returned for both phases, 0.9 times the liquid's pressure. The made-up
    // equation gives the phases different pressures, so their coefficients differ, and the check
    // further down can tell that the bulk takes the liquid's.
    fake->SetAnswer("PxFugacity", [](const PxCall& c) { c.SetReal(3, 0.9 * StateAt(150, 25).p); });
    const double Dl = 25, Dv = 2;
    StateDl = Dl;
    StateDv = Dv;
    // Volumes add up, densities do not: 0.5 / 25 + 0.5 / 2 = 0.27, so the bulk density is about
    // 3.70. It is set once and stays the same for the later run with quality 0.
    StateD = 1 / (0.5 / Dl + 0.5 / Dv);
    // Phase 3 forms the bulk and writes it to phase slot 0. It is built from the cells of phases 1
    // and 2, so it has to come last, and the row is cleared first so that nothing from the earlier
    // quality remains.
    auto twoPhase = [&](double q) {
        PropertyCode::ClearRowResults(1);
        Evaluate(150, Dl, q, 1);
        Evaluate(150, Dv, q, 2);
        Evaluate(150, StateD, q, 3);
    };
    twoPhase(0.5);
    // Averaging the phases would give a number for these three, but not a property of the mixture
    // of phases. Cv and the isentropic expansion are marked as not calculated, the sound speed as
    // undefined.
    EXPECT_EQ(Cell(0, CvCode), kNotCalculated);
    EXPECT_EQ(Cell(0, IsentropicExpansionCode), kNotCalculated);
    EXPECT_EQ(Cell(0, SoundSpeedCode), kUndefined);
    // In numbers: 0.5 * (3100 + 4250) * 3 = 11025. The first check ties the bulk to the two cells,
    // the second ties it to the equation of state.
    EXPECT_DOUBLE_EQ(Cell(0, EnthalpyCode), 0.5 * (Cell(1, EnthalpyCode) + Cell(2, EnthalpyCode)));
    EXPECT_DOUBLE_EQ(Cell(0, EnthalpyCode), 0.5 * (StateAt(150, Dl).h + StateAt(150, Dv).h) * EF);
    EXPECT_DOUBLE_EQ(Cell(0, DensityCode), 1 / (0.5 / Cell(1, DensityCode) + 0.5 / Cell(2, DensityCode)));
    EXPECT_DOUBLE_EQ(Cell(0, QualityCode), 0.5);
    // A pure fluid's saturated phases share their fugacity coefficient.
    EXPECT_NE(Cell(1, FugacityCoefficientCode), kUndefined);
    EXPECT_DOUBLE_EQ(Cell(0, FugacityCoefficientCode), Cell(1, FugacityCoefficientCode));

    // Quality 0 is the liquid in every slot, Cv too.
    twoPhase(0);
    for (int i = 1; i <= PropertyCode::RowSlotCount(); ++i)
        EXPECT_EQ(Cell(0, i), Cell(1, i)) << i;
}

TEST_F(Evaluation, PerMassTheTwoPhaseBulkWeighsMassQuantitiesWithTheMassQuality)
{
    Select({EnthalpyCode, CompFactorCode, QualityCode});
    MassBasis = 1;
    // A molar quality of 0.5 is answered with a mass quality of 0.3. The two are far enough apart
    // to show which one weighs a cell.
    fake->SetAnswer("PxQualityToMass", [](const PxCall& c) { c.SetReal(3, 0.3); });
    StateDl = 25;
    StateDv = 2;
    StateD = 4;
    PropertyCode::ClearRowResults(1);
    Evaluate(150, 25, 0.5, 1);
    Evaluate(150, 2, 0.5, 2);
    Evaluate(150, 4, 0.5, 3);
    EXPECT_DOUBLE_EQ(Cell(0, EnthalpyCode), 0.7 * Cell(1, EnthalpyCode) + 0.3 * Cell(2, EnthalpyCode));
    // The compressibility factor is not a quantity per unit mass, so it is still weighed with the
    // molar quality: 0.5 * 1.25 + 0.5 * 1.02 = 1.135.
    EXPECT_DOUBLE_EQ(Cell(0, CompFactorCode), 0.5 * Cell(1, CompFactorCode) + 0.5 * Cell(2, CompFactorCode));
    EXPECT_DOUBLE_EQ(Cell(1, QualityCode), 0.3);  // the quality cells show the mass quality
    EXPECT_DOUBLE_EQ(Cell(0, QualityCode), 0.3);
}

TEST_F(Evaluation, AWarningOfTheFlashBecomesTheRowsMessage)
{
    Select({TemperatureCode});
    PropertyCode::ClearRowResults(1);
    // Has to follow ClearRowResults, which resets the error number. A negative number is a
    // warning: the evaluation goes on and the cells are filled.
    LibErrorNumber = -7;
    LibErrorText = "Temperature below the triple point";
    for (int16_t phase : {0, 1, 2})
        Evaluate(150, 20, -998, phase);
    EXPECT_EQ(RowMessages[1], "Temperature below the triple point");
    // Three evaluations of one row count as a single row with a warning. The number itself stays
    // in LibErrorNumber.
    EXPECT_EQ(WarningRowsPending, 1);
    EXPECT_EQ(LibErrorNumber, -7);
    EXPECT_NE(Cell(0, TemperatureCode), 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Evaluation, APendingErrorIsReportedAndAGeneratedRowIsGivenUpOnce)
{
    Select({TemperatureCode});
    // Table 0 and table 1 take different ways after the same error: the first lowers the row
    // number, the second leaves it.
    for (int16_t table : {0, 1}) {
        SCOPED_TRACE(table);
        boxes.clear();
        fake->ClearCalls();
        PropertyCode::ClearRowResults(3);
        LibErrorNumber = 12;
        LibErrorText = "Density out of range";
        int32_t row = 3;
        for (int16_t phase : {0, 1, 2}) {
            double T = 300, D = 1, q = 998;
            PropertyCode::EvaluateProperties(Generator::FlashedState(T, D, BulkComposition, q), phase, row, table, 0);
        }
        // For table 0 the first evaluation steps back from 3 to 2. The other two must not step
        // back again, or the row would end at 0.
        EXPECT_EQ(row, table == 0 ? 2 : 3);
        EXPECT_EQ(Cell(0, TemperatureCode, 3), 0);  // nothing written
        // A positive error that is already pending stops the evaluation before its first library
        // call, so not even PxFluidInfo is asked.
        EXPECT_TRUE(fake->Calls().empty());
        ASSERT_EQ(boxes.size(), 1u);  // "Yes" covers the rest of the row
        EXPECT_NE(boxes[0].find("Density out of range"), std::string::npos);
    }
}

TEST_F(Evaluation, ACriticalPointErrorStopsAtTheGateExceptError16OfASaturationRow)
{
    Select({TemperatureCode});
    // Gives usable critical values together with an error number, so the outcome depends on the
    // number and the quality alone, not on missing constants.
    auto failWith = [this](int32_t number) {
        fake->SetAnswer("PxCriticalPoint", [number](const PxCall& c) {
            c.SetReal(1, 190.564);
            c.SetReal(2, 4599.2);
            c.SetReal(3, 10.139);
            c.SetInt(4, number);
            c.SetText(5, "critical point failed");
        });
    };
    failWith(16);
    PropertyCode::ClearRowResults(1);
    // The quality 9999997 is what lets error 16 through, and the cell holds 1.8 * 150 - 459.67 =
    // -189.67. The same error with quality 0 is reported further down and leaves the cell empty.
    Evaluate(150, 20, 9999997, 1);
    EXPECT_DOUBLE_EQ(Cell(1, TemperatureCode), TF * 150 - TO);
    EXPECT_TRUE(boxes.empty());

    PropertyCode::ClearRowResults(1);
    Evaluate(150, 20, 0, 1);
    EXPECT_EQ(Cell(1, TemperatureCode), 0);
    ASSERT_EQ(boxes.size(), 1u);
    // The library's text begins with a small letter and is shown with a capital one.
    EXPECT_NE(boxes[0].find("Critical point failed"), std::string::npos);
    // The state was read before the gate.
    EXPECT_DOUBLE_EQ(StateH, StateAt(150, 20).h);
}

TEST_F(Evaluation, ValuesThatAreNotFiniteNeverReachTheCells)
{
    Select({CvCode, CpCvCode, GruneisenCode, TemperatureCode});
    // A cell the library leaves without a number.
    fake->SetAnswer("PxStateExtended", [](const PxCall& c) {
        // Pressure, Cv and Cp are the outputs answered here. The pressure is an ordinary number,
        // so the bad values are confined to the heat capacities and what is derived from them.
        c.SetReal(3, 100);
        c.SetReal(7, std::nan(""));    // Cv
        c.SetReal(8, 1 / 0.0);         // Cp
    });
    PropertyCode::ClearRowResults(1);
    Evaluate(300, 1, 998, 0);
    EXPECT_EQ(Cell(0, CvCode), kNotCalculated);
    // Cp itself is not selected, only the ratio that uses it, and its cell must still carry the
    // mark.
    EXPECT_EQ(Cell(0, CpCode), kNotCalculated);
    // This property is derived from Cv, so a Cv that is not a number must end in the mark and not
    // pass through the arithmetic.
    EXPECT_EQ(Cell(0, GruneisenCode), kNotCalculated);
    EXPECT_DOUBLE_EQ(Cell(0, TemperatureCode), TF * 300 - TO);

    // A flash that gave no number is an error of the row: reported, the row given up.
    fake->ClearCalls();
    PropertyCode::ClearRowResults(2);
    int32_t row = 2;
    // A bad input differs from a bad output: with no temperature there is nothing to evaluate. The
    // row goes from 2 to 1, the evaluator sets its own error number, and the library is not
    // called.
    double T = std::nan(""), D = 1, q = 998;
    PropertyCode::EvaluateProperties(Generator::FlashedState(T, D, BulkComposition, q), 0, row, 0, 0);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(LibErrorNumber, PropertyCode::NotFiniteError);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(Message(EvaluationText::NotFinite)), std::string::npos);
    EXPECT_TRUE(fake->Calls().empty());
}

TEST_F(Evaluation, TheLibraryIsCalledInItsOrderAndOnlyForWhatIsSelected)
{
    for (int c = 1; c <= PropertyCodeCount; ++c)
        PropertySelected[static_cast<size_t>(c)] = 1;
    // Both bases are set per mass, so that the conversions of the quality and of the composition
    // take part in the sequence.
    MassBasis = CompositionMassBasis = 1;
    StateDl = 25;
    StateDv = 2;
    StateD = 4;
    PropertyCode::ClearRowResults(1);
    // Comes right before the evaluation, so the recorded calls are those of this one phase.
    fake->ClearCalls();
    double T = 150, D = 25, q = 0.5;
    StateT = T;
    StateQ = 0;  // (a critical flow factor is asked only outside the two-phase region)
    int32_t row = 1;
    PropertyCode::EvaluateProperties(Generator::FlashedState(T, D, LiquidComposition, q), 1, row, 0, 0);
    // The whole sequence is compared, so a call that is added, left out or moved fails. Anyone who
    // changes the order of the evaluation on purpose has to change this list as well.
    const std::vector<std::string> full = {
        "PxFluidInfo",          "PxCriticalPoint",   "PxMolarMass",       "PxStateExtended",
        "PxMixtureLimits",      "PxVirialB",         "PxVirialBSlope",    "PxVirialC",
        "PxDielectricConstant", "PxHeatCapacities",  "PxSupercompressibility", "PxTransport",
        "PxHelmholtzGibbs",     "PxState",           "PxQualityToMass",   "PxMoleToMassFractions",
        "PxSaturationSlope",    "PxTwoPhaseCv",      "PxCriticalFlowFactor", "PxStateDerived",
        "PxEnthalpyDerivatives", "PxIdealGasState",  "PxSaturationT",     "PxEnthalpy",
        "PxSurfaceTension",     "PxFugacity"};
    EXPECT_EQ(CallNames(), full);
    // The state of the bulk density and the substance's composition where the calls ask for them.
    const PxCall& state = *fake->CallsOf("PxState")[0];
    // The phase is evaluated at density 25, but this call must ask for the bulk density 4 held in
    // StateD.
    EXPECT_DOUBLE_EQ(state.args[1].d, 4);
    // Zero density asks for the ideal gas heat capacities.
    EXPECT_EQ(fake->CallsOf("PxHeatCapacities")[0]->args[1].d, 0);
    // Side 1 is the liquid, the phase being evaluated.
    EXPECT_EQ(fake->CallsOf("PxSaturationT")[0]->args[2].i, 1);

    // Nothing selected: only the calls every state needs.
    PropertySelected.fill(0);
    MassBasis = CompositionMassBasis = 0;
    fake->ClearCalls();
    q = 998;
    PropertyCode::EvaluateProperties(Generator::FlashedState(T, D, BulkComposition, q), 0, row, 0, 0);
    // These five calls are the fixed cost of a state; the other calls of the long list are made on
    // demand.
    EXPECT_EQ(CallNames(), (std::vector<std::string>{"PxFluidInfo", "PxCriticalPoint", "PxMolarMass",
                                                     "PxStateExtended", "PxMixtureLimits"}));
}

TEST_F(Evaluation, TheTableSettingsSwitchUsesTheUnitsAndSelectionStoredWithTheTable)
{
    CurrentTable = 1;
    TableState& t = Tables[1];
    t.inUse = 1;
    // Factors of 1 and offsets of 0 leave the library's numbers unchanged. With the fixture's PF
    // the pressure below would come out a thousand times smaller.
    t.unitSet = {1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1};
    t.selectedProperties[PressureCode] = 1;
    t.selectedProperties[VirialBCode] = 1;
    fake->SetAnswer("PxVirialB", [](const PxCall& c) { c.SetReal(2, -0.05); });
    PropertyCode::ClearRowResults(1);
    double T = 300, D = 1, q = 998;
    int32_t row = 1;
    PropertyCode::EvaluateProperties(Generator::FlashedState(T, D, BulkComposition, q), 0, row, CurrentTable, 0);
    EXPECT_DOUBLE_EQ(Cell(0, PressureCode), StateAt(300, 1).p);  // kPa, as the table was made
    // The current selection is empty here, so a filled virial cell can come only from the
    // selection stored with the table.
    EXPECT_DOUBLE_EQ(Cell(0, VirialBCode), -0.05);
    // The current selection does not count.
    EXPECT_EQ(fake->CallsOf("PxVirialC").size(), 0u);
}

// ------------------------------------------------------------ thermodynamic outputs

TEST_F(Evaluation, AtZeroDensityTheDivergingPropertiesAreInfinite)
{
    Select({TemperatureCode, PressureCode, VolumeCode, EnthalpyCode, EntropyCode, CvCode, CpCode, HelmholtzCode,
            GibbsCode, ZMinusOneCode, ZTRhoCode});
    PropertyCode::ClearRowResults(1);
    // The density is exactly zero, where the volume 1/D and the logarithm of the density in the
    // entropy have no finite value. The evaluation must recognise this and write codes instead of
    // dividing.
    Evaluate(300, 0, 998, 0);
    for (int16_t code : {VolumeCode, EntropyCode, HelmholtzCode, GibbsCode, STRhoCode, ATRhoCode, GTRhoCode,
                         ExergyCode, IdealGasEntropyCode})
        EXPECT_EQ(Cell(0, code), kInfinite) << code;
    EXPECT_DOUBLE_EQ(Cell(0, TemperatureCode), TF * 300 - TO);
    EXPECT_DOUBLE_EQ(Cell(0, PressureCode), 0);
    // Properties with a finite limit are still computed: the enthalpy is 29 * 300 * 3 = 26100.
    EXPECT_DOUBLE_EQ(Cell(0, EnthalpyCode), 29 * 300 * EF);
    EXPECT_DOUBLE_EQ(Cell(0, CvCode), 20 * SF);
    EXPECT_DOUBLE_EQ(Cell(0, CpCode), 29 * SF);
    // (Z - 1) / D is zero over zero at this point, so it is marked as not calculated rather than
    // infinite. Z itself has the known limit 1 and gets it.
    EXPECT_EQ(Cell(0, ZMinusOneCode), kNotCalculated);
    EXPECT_EQ(Cell(0, ZTRhoCode), 1);
}

TEST_F(Evaluation, PerUnitMassQuantitiesAreDividedByTheMolarMass)
{
    Select({DensityCode, VolumeCode, EnthalpyCode, CvCode, VirialBCode, VirialCCode, SoundSpeedCode, CompFactorCode,
            MolarMassCode});
    fake->SetAnswer("PxVirialB", [](const PxCall& c) { c.SetReal(2, -0.05); });
    fake->SetAnswer("PxVirialC", [](const PxCall& c) { c.SetReal(2, 0.004); });
    // The molar mass the fake library uses by default, read from the same place so that the
    // expected numbers follow it.
    const double M = praxol::testing::FluidValues{}.molarMass;
    for (int16_t mass : {0, 1}) {
        SCOPED_TRACE(mass);
        MassBasis = mass;
        // On a molar basis m is 1, so one set of formulas serves both passes.
        const double m = mass ? M : 1;
        PropertyCode::ClearRowResults(1);
        Evaluate(300, 2, 998, 0);
        const StateValues v = StateAt(300, 2);
        // A density is multiplied by the molar mass, quantities per amount are divided by it, and
        // the third virial coefficient, a volume squared, is divided twice. The density factor
        // follows the same pattern: 0.004 / 2 / 2 = 0.001 on the molar basis. Sound speed, Z and
        // the molar mass do not depend on the basis.
        const struct {
            int16_t code;
            double value;
        } cells[] = {
            {DensityCode, 2 * DF * m},         {VolumeCode, 1 / 2.0 / DF / m},      {EnthalpyCode, v.h * EF / m},
            {CvCode, v.cv * SF / m},           {VirialBCode, -0.05 / DF / m},       {VirialCCode, 0.004 / DF / DF / m / m},
            {SoundSpeedCode, v.w * WF},        {CompFactorCode, v.Z},               {MolarMassCode, M},
        };
        for (const auto& c : cells)
            EXPECT_DOUBLE_EQ(Cell(0, c.code), c.value) << PropertyCaption[c.code];
    }
}

TEST_F(Evaluation, GaugePressuresSubtractTheBarometricOffsetButTheInternalPressureDoesNot)
{
    Select({PressureCode, PTRhoCode, InternalPressureCode, AdiabaticBulkModulusCode, DpDTCode, FugacityCode});
    // The offset is held in the user's unit, here 0.101325, and is subtracted after the factor was
    // applied. At 300 K and density 2 the pressure cell is 5.0885 - 0.1013, about 4.987.
    const double PO = 101.325 * PF;
    UnitSet[kOffsetP] = PO;
    fake->SetAnswer("PxStateDerived", [](const PxCall& c) {
        c.SetReal(8, 3000);  // adiabatic bulk modulus
        c.SetReal(11, 500);  // internal pressure
    });
    fake->SetAnswer("PxFugacity", [](const PxCall& c) { c.SetReal(3, 900); });
    PropertyCode::ClearRowResults(1);
    Evaluate(300, 2, 998, 0);
    const double p = StateAt(300, 2).p;
    EXPECT_DOUBLE_EQ(Cell(0, PressureCode), PF * p - PO);
    EXPECT_DOUBLE_EQ(Cell(0, PTRhoCode), PF * p - PO);
    EXPECT_DOUBLE_EQ(Cell(0, FugacityCode), PF * 900 - PO);
    // The internal pressure and the bulk modulus are derivatives that happen to be measured in
    // pressure units. A zero point has no meaning for them, so they take the factor and no offset.
    EXPECT_DOUBLE_EQ(Cell(0, InternalPressureCode), PF * 500);
    EXPECT_DOUBLE_EQ(Cell(0, AdiabaticBulkModulusCode), PF * 3000);
    // An offset drops out of a derivative, so dp/dT uses the two factors only.
    EXPECT_DOUBLE_EQ(Cell(0, DpDTCode), StateAt(300, 2).dpdt * PF / TF);
}

TEST_F(Evaluation, ThePhasesOfATwoPhaseRowTakeTheEquationOfStateAtTheBulkDensity)
{
    Select({PTRhoCode, ZMinusOneCode, ZTRhoCode});
    // The bulk density 4 differs from the liquid's 25, so the checks can tell which of them the
    // equation was given.
    StateD = 4;
    PropertyCode::ClearRowResults(1);
    Evaluate(150, 25, 0.5, 1);
    // Output 3 of PxState is the pressure. It is computed from the density passed in, so a call at
    // the phase density would show up as a much higher pressure.
    fake->SetAnswer("PxState", [](const PxCall& c) { c.SetReal(3, StateAt(c.args[0].d, c.args[1].d).p); });
    PropertyCode::ClearRowResults(1);
    Evaluate(150, 25, 0.5, 1);
    // 8.314472 * 150 * 4 * 1.04 is about 5188 kPa; at the phase density 25 it would be about
    // 38,974 kPa.
    const double Peos = StateAt(150, 4).p;
    EXPECT_DOUBLE_EQ(Cell(1, PTRhoCode), PF * Peos);
    // (with the fluid's own gas constant, as the library's compressibility factor)
    EXPECT_DOUBLE_EQ(Cell(1, ZMinusOneCode), ((Peos / 150 / 8.31451) / 4 - 1) / 4 / DF);
    // The result is very near 1.04 but not equal to it, since the pressure was made with 8.314472
    // and is divided by 8.31451.
    EXPECT_DOUBLE_EQ(Cell(1, ZTRhoCode), Peos / 8.31451 / 150 / 4);
}

// ------------------------------------------------------------ derivative outputs

TEST_F(Evaluation, SaturationDerivativesOfAPureFluidComeFromTheSideOfThePhase)
{
    Select({CsatCode, DpDTSatCode, DhDZSatCode, Cv2PhaseCode});
    // Argument 2 is the side, 1 for liquid and 2 for vapour. The answers differ by side, so a
    // swapped side shows in the cells as well as in the recorded arguments.
    fake->SetAnswer("PxSaturationSlope", [](const PxCall& c) {
        const bool liquid = c.args[2].i == 1;
        c.SetReal(5, liquid ? -5 : -50);  // csat
        c.SetReal(6, liquid ? 30 : 31);   // dp/dT
    });
    fake->SetAnswer("PxTwoPhaseCv", [](const PxCall& c) { c.SetReal(3, 77); });
    const double T = 150;
    PropertyCode::ClearRowResults(1);
    Evaluate(T, 25, 0, 1);  // saturated liquid: at least the critical density
    Evaluate(T, 2, 0, 2);   // saturated vapour
    const auto slopes = fake->CallsOf("PxSaturationSlope");
    ASSERT_EQ(slopes.size(), 2u);
    EXPECT_EQ(slopes[0]->args[2].i, 1);
    EXPECT_EQ(slopes[1]->args[2].i, 2);
    EXPECT_DOUBLE_EQ(Cell(1, CsatCode), -5 * SF);
    EXPECT_DOUBLE_EQ(Cell(2, CsatCode), -50 * SF);
    EXPECT_DOUBLE_EQ(Cell(1, DpDTSatCode), 30 * PF / TF);
    EXPECT_DOUBLE_EQ(Cell(2, DpDTSatCode), 31 * PF / TF);
    // The pressure in the formula is the phase's own: 150 * 150 * 8.31451 / 38974 * 30 * 3 is
    // about 432.
    EXPECT_DOUBLE_EQ(Cell(1, DhDZSatCode), T * T * 8.31451 / StateAt(T, 25).p * 30 * EF);
    EXPECT_DOUBLE_EQ(Cell(1, Cv2PhaseCode), 77 * SF);

    // At exactly the critical temperature only the two-phase Cv.
    fake->ClearCalls();
    PropertyCode::ClearRowResults(1);
    // Temperature and density equal the critical values the fake reports, to the last digit. The
    // slopes of the two sides have no use there, and the library must not even be asked for them.
    Evaluate(190.564, 10.139, 0, 1);
    EXPECT_EQ(Cell(1, CsatCode), kNotCalculated);
    EXPECT_EQ(Cell(1, DpDTSatCode), kNotCalculated);
    EXPECT_DOUBLE_EQ(Cell(1, Cv2PhaseCode), 77 * SF);
    EXPECT_TRUE(fake->CallsOf("PxSaturationSlope").empty());

    // A compressed liquid, a state below the triple point, a mixture: none of the four.
    const struct {
        // Each row breaks one condition: -998 is not a saturated state, 80 K is below the triple
        // point of 90.69 K, and two components are no pure fluid.
        double T, q;
        int16_t components;
    } none[] = {{150, -998, 1}, {80, 0, 1}, {150, 0, 2}};
    for (const auto& c : none) {
        ComponentCount = c.components;
        PropertyCode::ClearRowResults(1);
        Evaluate(c.T, 25, c.q, 0);
        for (int16_t code : {CsatCode, DpDTSatCode, DhDZSatCode, Cv2PhaseCode})
            EXPECT_EQ(Cell(0, code), kNotCalculated) << c.T << " " << c.q << " " << code;
    }
}

TEST_F(Evaluation, ALibraryInfinityMakesOnlyItsOwnDerivativeInfinite)
{
    Select({DhDrhopCode, DhDprhoCode, DhDTpCode});
    const struct {
        int flagged;     // the output the library flags with -9999960
        int16_t infinite, finite;
    } cases[] = {{6, DhDrhopCode, DhDprhoCode}, {8, DhDprhoCode, DhDrhopCode}};
    for (const auto& c : cases) {
        // Outputs 3 to 8 get 30 to 80, then one of them is overwritten with the library's flag for
        // infinity. The case is captured by copy because the fake keeps the function after this
        // statement.
        fake->SetAnswer("PxEnthalpyDerivatives", [c](const PxCall& call) {
            for (size_t k = 3; k <= 8; ++k)
                call.SetReal(k, 10.0 * static_cast<double>(k));
            call.SetReal(static_cast<size_t>(c.flagged), -9999960);
        });
        PropertyCode::ClearRowResults(1);
        Evaluate(300, 2, 998, 0);
        EXPECT_EQ(Cell(0, c.infinite), kInfinite);
        EXPECT_NE(Cell(0, c.finite), kInfinite);
        // The neighbouring derivative is also run through SpecialValueCode, so a number that would
        // be read as special code 8 fails even if it is not kInfinite itself.
        EXPECT_NE(Library::SpecialValueCode(Cell(0, c.finite)), 8);
        // Output 4 holds 40 and is not flagged in either case, so it must come through as 40 * 3 /
        // 1.8.
        EXPECT_DOUBLE_EQ(Cell(0, DhDTpCode), 40 * EF / TF);
    }
}

TEST_F(Evaluation, CompressibilitiesAtZeroDensityAreInfinite)
{
    Select({IsothermalCompressibilityCode, AdiabaticCompressibilityCode, VolumeExpansivityCode});
    // Infinity arrives in two forms, as the code -9999990 or as a huge number such as 2e16. Each
    // property meets both forms, and the cells must look the same.
    const struct {
        double kappa, betas;
    } cases[] = {{-9999990, 2e16}, {2e16, -9999990}};
    for (const auto& c : cases) {
        fake->SetAnswer("PxStateDerived", [c](const PxCall& call) {
            call.SetReal(3, c.kappa);
            call.SetReal(4, 0.003);
            call.SetReal(7, c.betas);
        });
        PropertyCode::ClearRowResults(1);
        Evaluate(300, 0, 998, 0);
        EXPECT_EQ(Cell(0, IsothermalCompressibilityCode), kInfinite);
        EXPECT_EQ(Cell(0, AdiabaticCompressibilityCode), kInfinite);
        // The expansivity stays finite at zero density, so it must not be marked along with its
        // neighbours.
        EXPECT_DOUBLE_EQ(Cell(0, VolumeExpansivityCode), 0.003 / TF);
    }
}

// ------------------------------------------------------------ transport, interfacial, equilibrium

TEST_F(Evaluation, ASinglePhaseHasNoHeatOfVaporizationSurfaceTensionOrBulkKValue)
{
    Select({HeatOfVaporizationCode, SurfaceTensionCode, KValueCode});
    PropertyCode::ClearRowResults(1);
    Evaluate(300, 2, 998, 0);
    EXPECT_EQ(Cell(0, HeatOfVaporizationCode), kUndefined);
    EXPECT_EQ(Cell(0, SurfaceTensionCode), kUndefined);
    EXPECT_EQ(Cell(0, KValueCode), kUndefined);
    // The quality alone shows that there is no second phase, so no saturation state is looked up.
    EXPECT_TRUE(fake->CallsOf("PxSaturationT").empty());
    // A saturated liquid of the same fluid: K value 1.
    PropertyCode::ClearRowResults(1);
    Evaluate(150, 25, 0, 1);
    // The two saturated phases of a pure fluid have the same composition, so the ratio is exactly
    // 1 and needs no division.
    EXPECT_EQ(Cell(1, KValueCode), 1);
}

TEST_F(Evaluation, TheHeatOfVaporizationIsTheSameFoundFromEitherSide)
{
    Select({HeatOfVaporizationCode});
    const double T = 150, Dl = 25, Dv = 2;
    // Outputs 4 and 5 are the densities of the saturated liquid and vapour. Whichever phase is
    // being evaluated, the other one's enthalpy is found from them.
    fake->SetAnswer("PxSaturationT", [&](const PxCall& c) {
        c.SetReal(4, Dl);
        c.SetReal(5, Dv);
    });
    fake->SetAnswer("PxEnthalpy", [](const PxCall& c) { c.SetReal(3, StateAt(c.args[0].d, c.args[1].d).h); });
    PropertyCode::ClearRowResults(1);
    Evaluate(T, Dl, 0, 1);
    Evaluate(T, Dv, 0, 2);
    // (4250 - 3100) * 3 = 3450. It is vapour minus liquid from both sides, so the liquid's row
    // must not come out with the opposite sign.
    const double hvap = (StateAt(T, Dv).h - StateAt(T, Dl).h) * EF;
    EXPECT_DOUBLE_EQ(Cell(1, HeatOfVaporizationCode), hvap);
    EXPECT_DOUBLE_EQ(Cell(2, HeatOfVaporizationCode), hvap);
    const auto sat = fake->CallsOf("PxSaturationT");
    ASSERT_EQ(sat.size(), 2u);
    EXPECT_EQ(sat[0]->args[2].i, 1);
    EXPECT_EQ(sat[1]->args[2].i, 2);

    // When the coexisting phase cannot be found the heat of vaporization is not calculated.
    fake->SetAnswer("PxSaturationT", [](const PxCall& c) {
        // A positive error number here would stop a row if it were left pending. The failure
        // concerns a single property, so it ends as a mark in that cell, with no box and no error
        // for the row.
        c.SetInt(8, 141);
        c.SetText(9, "no saturation state");
    });
    PropertyCode::ClearRowResults(1);
    Evaluate(T, Dl, 0, 1);
    EXPECT_EQ(Cell(1, HeatOfVaporizationCode), kNotCalculated);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(LibErrorNumber, 0);
}

TEST_F(Evaluation, AMixturesTwoPhaseRowTakesKValuesFromItsFlashWithoutASaturationCall)
{
    Select({KValueCode, FugacityCoefficientCode});
    // With a second component, the properties that have a value per component need further slots
    // after the catalogue's codes.
    ComponentCount = 2;
    BulkComposition = {};
    BulkComposition[0] = BulkComposition[1] = 0.5;
    LiquidComposition = {};
    LiquidComposition[0] = 0.8;
    LiquidComposition[1] = 0.2;
    VaporComposition = {};
    VaporComposition[0] = 0.3;
    VaporComposition[1] = 0.7;
    fake->SetAnswer("PxFugacity", [](const PxCall& c) {
        // The last argument picks the component within the output array: 400 for the first and 600
        // for the second.
        c.SetReal(3, 400, 0);
        c.SetReal(3, 600, 1);
    });
    // Copies are handed to the evaluation, so a later change to LiquidComposition does not reach
    // xl until it is copied again.
    Composition xl = LiquidComposition, xv = VaporComposition;
    PropertyCode::ClearRowResults(1);
    Evaluate(150, 25, 0.5, 1, 1, &xl);
    Evaluate(150, 2, 0.5, 2, 1, &xv);
    // The first component uses the property's own code, the second a slot beyond the catalogue: 85
    // + 2 = 87 for a mixture of two.
    const int second = PropertyCode::ComponentSlot(KValueCode, 1, 2);
    EXPECT_EQ(second, PropertyCodeCount + 2);
    for (int16_t phase : {1, 2}) {
        // K is the vapour fraction over the liquid fraction: 0.375 for the first component and 3.5
        // for the second. It belongs to the pair of phases, so both phase rows show the same
        // number.
        EXPECT_DOUBLE_EQ(Cell(phase, KValueCode), 0.3 / 0.8) << phase;
        EXPECT_DOUBLE_EQ(Cell(phase, second), 0.7 / 0.2) << phase;
    }
    EXPECT_TRUE(fake->CallsOf("PxSaturationT").empty());
    // Fugacity coefficients: f / x / p of each phase's own composition.
    EXPECT_DOUBLE_EQ(Cell(2, FugacityCoefficientCode), 400 / 0.3 / StateAt(150, 2).p);
    EXPECT_DOUBLE_EQ(Cell(2, PropertyCode::ComponentSlot(FugacityCoefficientCode, 3, 2)), 600 / 0.7 / StateAt(150, 2).p);
    // A component missing from the liquid has no K value.
    LiquidComposition[1] = 0;
    xl = LiquidComposition;
    PropertyCode::ClearRowResults(1);
    Evaluate(150, 25, 0.5, 1, 1, &xl);
    // The liquid fraction is now zero. Both the K value and the fugacity coefficient would divide
    // by it, so each gets the undefined code.
    EXPECT_EQ(Cell(1, second), kUndefined);
    EXPECT_EQ(Cell(1, PropertyCode::ComponentSlot(FugacityCoefficientCode, 3, 2)), kUndefined);
}

TEST_F(Evaluation, TransportErrorsFiftyAndFortyThreeAreToldOncePerRun)
{
    Select({ViscosityCode, ThermalConductivityCode, KinematicViscosityCode, PrandtlCode});
    fake->SetAnswer("PxTransport", [](const PxCall& c) {
        c.SetInt(5, 50);
        c.SetText(6, "No transport model for this fluid");
    });
    // The message list is not emptied between the two runs, so one entry at the end means the
    // second run stayed silent. The cells are marked both times.
    for (int run = 1; run <= 2; ++run) {
        PropertyCode::ClearRowResults(1);
        Evaluate(300, 2, 998, 0);
        for (int16_t code : {ViscosityCode, ThermalConductivityCode, KinematicViscosityCode, PrandtlCode})
            EXPECT_EQ(Cell(0, code), kNotCalculated) << run << " " << code;
        EXPECT_EQ(LibErrorNumber, 0);
    }
    EXPECT_EQ(boxes, std::vector<std::string>{"No transport model for this fluid"});

    // Error 51 and the critical point: an infinite conductivity; other errors go to the row.
    const struct {
        // Error 51 makes the conductivity infinite and is then dropped. At the critical point the
        // same happens without any error, although the library returned 0.02. The warning -8 stays
        // with the row and its numbers are used: 0.02 * 13 = 0.26.
        int32_t error;
        double T, D, conductivity;
        int32_t rowError;
    } cases[] = {{51, 300, 2, kInfinite, 0},
                 {0, 190.564, 10.139, kInfinite, 0},
                 {-8, 300, 2, 0.02 * KF, -8},
                 {0, 300, 2, 0.02 * KF, 0}};
    for (const auto& c : cases) {
        fake->SetAnswer("PxTransport", [c](const PxCall& call) {
            call.SetReal(3, 15);
            call.SetReal(4, 0.02);
            call.SetInt(5, c.error);
            call.SetText(6, "transport");
        });
        PropertyCode::ClearRowResults(1);
        Evaluate(c.T, c.D, 998, 0);
        EXPECT_EQ(Cell(0, ThermalConductivityCode), c.conductivity) << c.error;
        // The viscosity is valid in all four cases, 15 * 11 = 165, so an infinite conductivity
        // must not take it along.
        EXPECT_DOUBLE_EQ(Cell(0, ViscosityCode), 15 * VF) << c.error;
        EXPECT_EQ(LibErrorNumber, c.rowError) << c.error;
    }
}

TEST_F(Evaluation, ASurfaceTensionTheLibraryCouldNotCalculateIsNotCalculated)
{
    Select({SurfaceTensionCode});
    // Two signs of failure count: an error number, even when a plausible 0.5 comes with it, and
    // the value -999 without an error. Neither may be scaled and shown.
    const struct {
        int32_t error;
        double sigma, cell;
    } cases[] = {{0, 0.012, 0.012 * GF}, {0, -999, kNotCalculated}, {3, 0, kNotCalculated}, {3, 0.5, kNotCalculated}};
    for (const auto& c : cases) {
        fake->SetAnswer("PxSurfaceTension", [c](const PxCall& call) {
            call.SetReal(5, c.sigma);
            call.SetInt(6, c.error);
            call.SetText(7, "surface tension failed");
        });
        PropertyCode::ClearRowResults(1);
        Evaluate(150, 25, 0, 1, 1);
        EXPECT_EQ(Cell(1, SurfaceTensionCode), c.cell) << c.error << " " << c.sigma;
        // The failure belongs to this cell alone, so neither error number is left set for the row.
        EXPECT_EQ(SideErrorNumber, 0);
        EXPECT_EQ(LibErrorNumber, 0);
    }
}

// ------------------------------------------------------------ the real library

struct RealNitrogen : CalculatorTest {
    // The base class installs the recording fake, so it is removed before the module is loaded.
    // Units are applied last because ApplyUnits works from the names and the basis set just before
    // it.
    void SetUp() override
    {
        CalculatorTest::SetUp();
        fake.reset();
        FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
        const std::string folder = std::string(PROGRAM_DIR) + "/fluids/";
        px_int count = 1, ierr = -1;
        // The texts go through buffers of fixed size. Their lengths follow after all the other
        // arguments, in the same order as the buffers.
        PxText files(10000, folder + "NITROGEN.FLD");
        PxText mixing(255, folder + "MIXPARAM.DAT");
        PxText reference(3, "DEF");
        PxText herr(255);
        PX_CALL(PxSetup, &count, files.Buffer(), mixing.Buffer(), reference.Buffer(), &ierr, herr.Buffer(),
                files.Length(), mixing.Length(), reference.Length(), herr.Length());
        // A failure here also keeps the test body from running, so no test goes on with a library
        // that has no fluid.
        ASSERT_EQ(ierr, 0) << herr.Text();
        ComponentCount = 1;
        BulkComposition = {};
        BulkComposition[0] = 1;
        CurrentUnitNames[1] = "K";
        CurrentUnitNames[2] = "kPa";
        CurrentUnitNames[4] = "kg; kmol";
        CurrentUnitNames[5] = "kJ";
        CurrentUnitNames[6] = "m/s";
        MassBasis = 1;
        GeneralCode::ApplyUnits();
        PropertySelected.fill(0);
        for (int16_t c : {TemperatureCode, PressureCode, DensityCode, EnthalpyCode, EntropyCode, CvCode, CpCode,
                          SoundSpeedCode, QualityCode})
            PropertySelected[static_cast<size_t>(c)] = 1;
    }
    // The flash at (T, p) into the state variables.
    static void Flash(double T, double p)
    {
        // The call writes the phase densities, both compositions and the quality straight into the
        // global state. Energy, enthalpy and the rest land in locals and are dropped, since the
        // evaluation computes them again.
        double D = 0, e = 0, h = 0, s = 0, cv = 0, cp = 0, w = 0;
        px_int ierr = 0;
        PxText herr(255);
        PX_CALL(PxFlashTP, &T, &p, BulkComposition.data(), &D, &StateDl, &StateDv, LiquidComposition.data(),
                VaporComposition.data(), &StateQ, &e, &h, &s, &cv, &cp, &w, &ierr, herr.Buffer(), herr.Length());
        StateT = T;
        StateP = p;
        StateD = D;
        // The number is stored even when it is a warning, so the evaluation that follows finds it
        // pending.
        LibErrorNumber = ierr;
        LibErrorText = herr.Text();
    }
};

TEST_F(RealNitrogen, AStateIsEvaluatedInTheUsersUnits)
{
    // Clearing resets the library error, so it comes before the flash; the other way round a
    // warning from the flash would be lost.
    PropertyCode::ClearRowResults(1);
    Flash(300, 1000);
    ASSERT_EQ(LibErrorNumber, 0) << LibErrorText;
    int32_t row = 1;
    std::vector<PropertyCode::EvaluationResult> found;
    for (int16_t phase : {0, 1, 2})
        found.push_back(PropertyCode::EvaluateProperties(Generator::FlashedState(StateT, StateD, BulkComposition, StateQ),
                                                         phase, row, 0, 0));
    ASSERT_EQ(row, 1);
    double T = 300, D = StateD, p = 0, e = 0, h = 0, s = 0, cv = 0, cp = 0, w = 0, jt = 0, M = 0;
    // The reference is asked from the library directly, in its own molar units, and divided by the
    // molar mass below where the cell is per unit mass.
    PX_CALL(PxState, &T, &D, BulkComposition.data(), &p, &e, &h, &s, &cv, &cp, &w, &jt);
    PX_CALL(PxMolarMass, BulkComposition.data(), &M);
    // Nitrogen has a molar mass slightly above 28. This also keeps the divisions below from
    // running with a zero.
    ASSERT_GT(M, 28);
    const auto bulk = [](int code) { return RowValues.Value(1, 0, code); };
    EXPECT_NEAR(bulk(TemperatureCode), 300, 1e-9);
    EXPECT_NEAR(bulk(PressureCode), p, 1e-6 * p);                 // kPa
    EXPECT_NEAR(p, 1000, 1e-3);
    EXPECT_NEAR(bulk(DensityCode), D * M, 1e-9 * D * M);         // kg/m3
    // The tolerance is taken from the absolute value, since an enthalpy depends on its reference
    // state and may be negative.
    EXPECT_NEAR(bulk(EnthalpyCode), h / M, 1e-9 * std::fabs(h)); // kJ/kg
    EXPECT_NEAR(bulk(EntropyCode), s / M, 1e-9 * std::fabs(s));  // kJ/kg-K
    EXPECT_NEAR(bulk(CvCode), cv / M, 1e-9 * cv);
    EXPECT_NEAR(bulk(CpCode), cp / M, 1e-9 * cp);
    EXPECT_NEAR(bulk(SoundSpeedCode), w, 1e-9 * w);              // m/s
    // A gas above the critical temperature and below the critical pressure
    // (the library marks only the temperature).
    EXPECT_EQ(bulk(QualityCode), 9999998);
    // The caller gets the library's mark as undefined, while the cell above says superheated. The
    // refinement by critical pressure applies to the cell, not to the returned quality.
    EXPECT_EQ(found[0].q, 9999999);
    EXPECT_EQ(RowMessages[1], "");
}

// An evaluation reads only the state it is given: the same states evaluated
// again after everything an earlier calculation leaves behind was
// overwritten give the same rows, bit for bit.
TEST_F(RealNitrogen, AnEvaluationReadsOnlyTheStateItIsGiven)
{
    for (int c = 1; c <= PropertyCodeCount; ++c)
        PropertySelected[static_cast<size_t>(c)] = 1;
    // A gas at 300 K and 1 MPa, and a two-phase state at 100 K of quality 0.4.
    Flash(300, 1000);
    ASSERT_EQ(LibErrorNumber, 0) << LibErrorText;
    // Without arguments the state is taken from the global variables, so it has to be captured
    // before the next state overwrites them.
    const PropertyCode::EvaluationState gas = Generator::FlashedState();
    double T = 100, p = 0, Dl = 0, Dv = 0;
    px_int kph = 1, ierr = 0;
    PxText herr(255);
    PX_CALL(PxSaturationT, &T, BulkComposition.data(), &kph, &p, &Dl, &Dv, LiquidComposition.data(),
            VaporComposition.data(), &ierr, herr.Buffer(), herr.Length());
    ASSERT_EQ(ierr, 0) << herr.Text();
    StateT = T;
    StateP = p;
    StateDl = Dl;
    StateDv = Dv;
    StateQ = 0.4;
    // Found from the volumes of 0.6 parts liquid and 0.4 parts vapour, so that density and quality
    // describe the same state.
    StateD = 1 / (0.6 / Dl + 0.4 / Dv);
    const PropertyCode::EvaluationState wet = Generator::FlashedState();

    Generator::Rows rows;
    // Begin moves on to a new row, so the first pass fills rows 1 and 2 and the second pass rows 3
    // and 4. Both passes stay in the buffer for comparison.
    auto evaluate = [&] {
        rows.Begin();
        Generator::SinglePhaseSet(rows, gas);
        rows.Begin();
        Generator::TwoPhaseSet(rows, wet, 1);
    };
    evaluate();
    ASSERT_EQ(rows.row, 2);
    EXPECT_NEAR(RowValues.Value(1, 0, TemperatureCode), 300, 1e-9);
    EXPECT_NEAR(RowValues.Value(2, 0, QualityCode), 0.4, 1e-12);
    // These are values no real state would have. An evaluation that still read one of them would
    // give a different second row.
    StateT = StateD = StateP = StateQ = StateDl = StateDv = 12345.6;
    CritT = CritP = CritD = TripleT = 1;
    LiquidComposition.fill(0.3);
    VaporComposition.fill(0.3);
    BulkComposition[0] = 0.7;
    MolarMass = GasConstantR = 3;
    evaluate();
    ASSERT_EQ(rows.row, 4);
    for (int r : {1, 2})
        for (int phase : {0, 1, 2})
            for (int c = 1; c <= PropertyCodeCount; ++c) {
                // Row r + 2 holds the same state as row r: 1 with 3 for the gas and 2 with 4 for
                // the two-phase state.
                const double first = RowValues.Value(r, phase, c), again = RowValues.Value(r + 2, phase, c);
                // Compares the bytes, which is stricter than ==: it tells 0 from -0, and it
                // accepts two identical patterns that are not numbers.
                EXPECT_EQ(std::memcmp(&first, &again, sizeof first), 0)
                    << "row " << r << " phase " << phase << " code " << c << ": " << first << " " << again;
            }
}

TEST_F(RealNitrogen, AWarningOfTheFlashEndsUpAsTheRowsMessage)
{
    // A flash a little above the equation's upper temperature is answered with a warning.
    PropertyCode::ClearRowResults(1);
    Flash(2100, 1000);
    // The test depends on a warning, which is negative. A positive error would stop the evaluation
    // and an answer of 0 would leave nothing to check.
    ASSERT_LT(LibErrorNumber, 0);
    // Copied at once, because LibErrorText is global and the evaluations below may change it.
    const std::string warning = LibErrorText;
    ASSERT_FALSE(warning.empty());
    int32_t row = 1;
    for (int16_t phase : {0, 1, 2})
        PropertyCode::EvaluateProperties(Generator::FlashedState(StateT, StateD, BulkComposition, StateQ), phase, row, 0, 0);
    // A warning does not give the row up, so its number is unchanged after all three phases.
    EXPECT_EQ(row, 1);
    EXPECT_EQ(RowMessages[1], warning);
    EXPECT_EQ(WarningRowsPending, 1);
    EXPECT_NEAR(RowValues.Value(1, 0, PressureCode), 1000, 1e-3);
    EXPECT_NEAR(RowValues.Value(1, 0, TemperatureCode), 2100, 1e-9);
    EXPECT_TRUE(boxes.empty());
}

} // namespace property_evaluation_test
