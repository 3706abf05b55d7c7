// Writes down what the calculator computes, for comparing two builds of it
// (a change meant to keep every result shows no difference). With a fixed
// seed it sets up pure fluids and mixtures as the user's substance, builds
// tables through the program's own commands with every property selected
// (state-point rows pasted in with random inputs in several input pairs,
// saturation-point rows, the isoproperty and saturation table generators,
// and rows typed into an older table while another substance is current),
// and writes
//   <folder>/rows.txt     every table's values as hexadecimal doubles, its
//                         cell texts and the messages shown while it was made;
//   <folder>/session.pxs  the session of these tables as File Save writes it.
// Runs offscreen, from the program folder:
//   cmake --build build --target praxol_compare -j4
//   build/bin/praxol_compare /tmp/old   (the build before the change)
//   build/bin/praxol_compare /tmp/new   (after it)
//   cmp /tmp/old/rows.txt /tmp/new/rows.txt && cmp /tmp/old/session.pxs /tmp/new/session.pxs
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "calculator/program/CalculatorApp.h"
#include "calculator/program/SessionFile.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/shell/MainCaption.h"
#include "calculator/shell/MenuIds.h"
#include "calculator/shell/SmallDialogs.h"
#include "calculator/shell/State.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/tables/TableGenerators.h"
#include "calculator/tables/TableModel.h"
#include "platform/app/Application.h"
#include "platform/os/Text.h"
#include "platform/text/NumberText.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Dialog.h"
#include "platform/window/Frame.h"
#include "platform/window/MessageBox.h"

namespace {

using namespace praxol;

FILE* g_out = nullptr;
std::mt19937_64 g_rng(119);
std::vector<std::string> g_messages;
plat::MainFrame* g_frame = nullptr;

double Uniform(double a, double b) { return a + (b - a) * std::generate_canonical<double, 53>(g_rng); }

struct Substance {
    std::string name;
    std::vector<std::string> files;
    std::vector<double> z;
};

// The critical point in library units (K, kPa, mol/dm3).
struct Critical {
    double T = 0, p = 0, D = 0;
};

std::string Number(double v)
{
    char b[40];
    std::snprintf(b, sizeof b, "%.17g", v);
    return b;
}

double UserT(double T) { return T * UnitSet[kFactorT] - UnitSet[kOffsetT]; }
double UserP(double p) { return p * UnitSet[kFactorP] - UnitSet[kOffsetP]; }

bool Choose(const Substance& s)
{
    ComponentCount = static_cast<int16_t>(s.files.size());
    BulkComposition = {};
    for (size_t i = 0; i < s.files.size(); ++i) {
        int found = 0;
        for (int k = 1; k <= FluidCount; ++k)
            if (plat::EqualsNoCase(FluidFileName[static_cast<size_t>(k)], s.files[i]))
                found = k;
        if (found == 0)
            return false;
        ComponentFluid[i + 1] = static_cast<int16_t>(found);
        BulkComposition[i] = s.z[i];
    }
    PropertyCode::PrepareSubstance();
    GeneralCode::UpdateMainCaption();
    return ComponentCount == static_cast<int16_t>(s.files.size());
}

Critical CriticalPoint()
{
    Critical c;
    px_int ierr = 0;
    PxText herr(255);
    PX_CALL(PxCriticalPoint, BulkComposition.data(), &c.T, &c.p, &c.D, &ierr, herr.Buffer(), herr.Length());
    return c;
}

void Messages()
{
    for (const auto& m : g_messages)
        std::fprintf(g_out, "message |%s|\n", m.c_str());
    g_messages.clear();
}

// Table `slot`: its caption and substance, its columns, every cell of both
// grids and the row buffer's values.
void Dump(int slot, const std::string& what)
{
    plat::Application::ProcessPending();
    std::fprintf(g_out, "== %s: table %d of %d\n", what.c_str(), slot, TableSlotCount);
    Messages();
    PropertyGrid* w = slot > 0 ? TableWindow(slot) : nullptr;
    if (!w) {
        std::fprintf(g_out, "no table\n");
        return;
    }
    const TableState& t = Tables[static_cast<size_t>(slot)];
    std::fprintf(g_out, "caption |%s|\nsubstance |%s|\nmolar mass %a\n", plat::Utf16ToUtf8(w->GetText()).c_str(),
                 t.substanceText.c_str(), t.molarMass);
    for (int c = 1; c <= t.columnCount; ++c)
        std::fprintf(g_out, "column %d code %d phase %d\n", c, t.columnProperty[static_cast<size_t>(c)],
                     t.columnPhase[static_cast<size_t>(c)]);
    for (int r = 0; r < w->Rows(); ++r)
        for (int c = 0; c < w->Cols(); ++c) {
            const std::string shown = w->Text(r, c), hidden = w->grid2.Text(r, c);
            if (!shown.empty() || !hidden.empty())
                std::fprintf(g_out, "cell %d %d |%s|%s|\n", r, c, shown.c_str(), hidden.c_str());
        }
    const int last = std::max<int>(w->Rows() - 1, NewRowCount);
    for (int r = 1; r <= last && static_cast<size_t>(r) < RowValues.Rows(); ++r)
        for (int ph = 0; ph <= 2; ++ph)
            for (int code = 1; code <= PropertyCodeCount; ++code) {
                const double v = RowValues.Value(r, ph, code);
                if (v != 0)
                    std::fprintf(g_out, "value %d %d %d %a\n", r, ph, code, v);
            }
}

// The grid column of a property in table `slot`: of the phase given (0
// bulk, 1 liquid, 2 vapour), or without one the bulk's first, else any
// phase's; 0 when none.
int Column(int slot, int16_t code, int phase = -1)
{
    const TableState& t = Tables[static_cast<size_t>(slot)];
    for (int c = 1; c <= t.columnCount; ++c)
        if (t.columnProperty[static_cast<size_t>(c)] == code &&
            t.columnPhase[static_cast<size_t>(c)] == std::max(phase, 0))
            return c;
    if (phase >= 0)
        return 0;
    for (int c = 1; c <= t.columnCount; ++c)
        if (t.columnProperty[static_cast<size_t>(c)] == code)
            return c;
    return 0;
}

// One value of a row: its property, the value, and the phase of its column (-1 any).
struct Input {
    int16_t code = 0;
    double value = 0;
    int phase = -1;
};
using Inputs = std::vector<Input>;

// Edit > Paste of one line per row into table `slot` from its row `first`:
// each input in its property's column, the other cells empty.
void PasteRows(int slot, int first, const std::vector<Inputs>& rows)
{
    PropertyGrid* w = TableWindow(slot);
    if (!w)
        return;
    w->Activate();
    plat::Application::ProcessPending();
    PropertyCode::SelectActiveTable();
    std::string text;
    for (const auto& row : rows) {
        std::vector<std::string> cells(static_cast<size_t>(std::max(w->Cols() - 1, 1)));
        for (const Input& in : row)
            if (const int c = Column(slot, in.code, in.phase); c > 0)
                cells[static_cast<size_t>(c - 1)] = Number(in.value);
        for (size_t k = 0; k < cells.size(); ++k)
            text += (k ? "\t" : "") + cells[k];
        text += "\n";
    }
    w->grid.SetFocusCell(first, 1);
    plat::SetClipboardText(plat::Utf8ToUtf16(text));
    g_frame->OnCommand(MenuId::EditPaste, 0, nullptr);
    plat::Application::ProcessPending();
}

// A new table of state points (kind as the Calculate menu: 1 specified
// points, 3 saturation points, 4 bubble and dew points); its slot.
int NewStatePointTable(int menu)
{
    g_frame->OnCommand(menu, 0, nullptr);
    plat::Application::ProcessPending();
    return CurrentTable;
}

// The rows 1..count of the current table as its cells give them back (the
// calculation's row buffer is emptied when its run ends).
std::vector<RowBlock> Rows(int count)
{
    std::vector<RowBlock> rows;
    RowValues.KeepEverySlot();
    const PropertyGrid* w = TableWindow(CurrentTable);
    for (int r = 1; w && r <= count && r < w->Rows(); ++r) {
        EnsureRowBuffer(r);
        PropertyCode::FillTableRow(2, r, r);
        RowBlock block{};
        for (int ph = 0; ph <= 2; ++ph)
            for (int code = 0; code <= MaxPropertyCodes; ++code)
                block[static_cast<size_t>(ph)][static_cast<size_t>(code)] = RowValues.Value(r, ph, code);
        rows.push_back(block);
    }
    ReleaseRowBuffer();
    return rows;
}

void RunGenerator(void (*generator)(), const std::string& what)
{
    const int before = TableSlotCount;
    PropertyCode::RunTableGenerator(generator);
    plat::Application::ProcessPending();
    Dump(TableSlotCount > before ? TableSlotCount : 0, what);
}

void Isoproperty(int16_t constant, int16_t vary, double value, double first, double last, int steps,
                 const std::string& what)
{
    IsoConstant = constant;
    IsoVary = vary;
    double* in = IsoRanges[constant][vary];
    in[0] = value;
    in[1] = first;
    in[2] = (last - first) / steps;
    in[3] = last;
    RunGenerator(PropertyCode::CalcIsopropertyTable, what);
}

void PureSaturation(int16_t type, int16_t vary, double fixed, double first, double last, int steps,
                    const std::string& what)
{
    PureSatType = type;
    PureSatVary = vary;
    double* in = PureSatRanges[type][vary];
    in[0] = fixed;
    in[1] = first;
    in[2] = (last - first) / steps;
    in[3] = last;
    RunGenerator(PropertyCode::CalcPureSaturationTable, what);
}

void MixtureSaturation(int16_t type, int16_t vary, double fixed, double first, double last, int steps,
                       const std::string& what)
{
    MixSatType = type;
    MixSatVary = vary;
    double* in = MixSatRanges[type][vary];
    in[0] = fixed;
    in[1] = first;
    in[2] = (last - first) / steps;
    in[3] = last;
    RunGenerator(PropertyCode::CalcMixtureSaturationTable, what);
}

// Every table of one substance: the slot of its first table (0 when none)
// and the states of its rows.
int Tables_(const Substance& s, int index, std::vector<RowBlock>& states)
{
    std::fprintf(g_out, "=== substance %s\n", s.name.c_str());
    if (!Choose(s)) {
        std::fprintf(g_out, "not set up\n");
        Messages();
        return 0;
    }
    const bool mixture = s.files.size() > 1;
    PropertySelected.fill(0);
    for (int c = 1; c <= PropertyCodeCount; ++c)
        PropertySelected[static_cast<size_t>(c)] = 1;
    PhaseColumns = static_cast<int16_t>(index % 2);
    const Critical cp = CriticalPoint();
    std::fprintf(g_out, "critical %a %a %a\n", cp.T, cp.p, cp.D);
    constexpr int kRows = 6;

    // Temperature and pressure, across the phases.
    const int tp = NewStatePointTable(MenuId::Calculate1pStatePoints);
    std::vector<Inputs> rows;
    for (int i = 0; i < kRows; ++i)
        rows.push_back({{TemperatureCode, UserT(Uniform(0.65, 2.0) * cp.T)},
                        {PressureCode, UserP(Uniform(0.02, 3.0) * cp.p)}});
    PasteRows(tp, 1, rows);
    Dump(tp, s.name + " T,p");
    states = Rows(kRows);

    // The same states by other pairs, nudged a little.
    const std::vector<std::pair<int16_t, int16_t>> pairs = {
        {TemperatureCode, DensityCode}, {PressureCode, EnthalpyCode}, {PressureCode, EntropyCode},
        {EnthalpyCode, EntropyCode},    {TemperatureCode, EnthalpyCode}, {PressureCode, DensityCode},
        {DensityCode, EnergyCode},      {TemperatureCode, EntropyCode}, {VolumeCode, EntropyCode}};
    for (const auto& [a, b] : pairs) {
        const int slot = NewStatePointTable(MenuId::Calculate1pStatePoints);
        rows.clear();
        for (const auto& st : states) {
            auto nudged = [&](int16_t code) {
                const double v = st[0][static_cast<size_t>(code)];
                return code == TemperatureCode || code == PressureCode ? v * Uniform(0.99, 1.01) : v;
            };
            rows.push_back({{a, nudged(a)}, {b, nudged(b)}});
        }
        PasteRows(slot, 1, rows);
        Dump(slot, s.name + " pair " + std::to_string(a) + "," + std::to_string(b));
    }

    // Two-phase states by temperature or pressure and quality.
    const int tq = NewStatePointTable(MenuId::Calculate1pStatePoints);
    rows.clear();
    for (int i = 0; i < kRows; ++i)
        rows.push_back({{TemperatureCode, UserT(Uniform(0.7, 0.97) * cp.T)}, {QualityCode, Uniform(0, 1)}});
    PasteRows(tq, 1, rows);
    Dump(tq, s.name + " T,q");
    const std::vector<RowBlock> wet = Rows(kRows);
    const int pq = NewStatePointTable(MenuId::Calculate1pStatePoints);
    rows.clear();
    for (const auto& st : wet)
        rows.push_back({{PressureCode, st[0][static_cast<size_t>(PressureCode)]}, {QualityCode, Uniform(0, 1)}});
    PasteRows(pq, 1, rows);
    Dump(pq, s.name + " p,q");

    // Saturation points at equilibrium by temperature and by pressure.
    const int sat = NewStatePointTable(MenuId::Calculate2pStatePoints);
    rows.clear();
    for (int i = 0; i < kRows / 2; ++i)
        rows.push_back({{TemperatureCode, UserT(Uniform(0.7, 0.97) * cp.T)}});
    for (int i = 0; i < kRows / 2; ++i)
        rows.push_back({{PressureCode, UserP(Uniform(0.05, 0.8) * cp.p)}});
    // The vapour side's temperature and pressure, and a density on either side.
    for (int i = 0; i < 2; ++i)
        rows.push_back({{TemperatureCode, UserT(Uniform(0.7, 0.97) * cp.T), 2}});
    for (int i = 0; i < 2; ++i)
        rows.push_back({{PressureCode, UserP(Uniform(0.05, 0.8) * cp.p), 2}});
    for (size_t k = 0; k < 2 && k < wet.size(); ++k) {
        rows.push_back({{DensityCode, wet[k][1][static_cast<size_t>(DensityCode)], 1}});
        rows.push_back({{DensityCode, wet[k][2][static_cast<size_t>(DensityCode)], 2}});
    }
    PasteRows(sat, 1, rows);
    Dump(sat, s.name + " saturation points");
    if (mixture) {
        const int bd = NewStatePointTable(MenuId::Calculate2pNEStatePoints);
        rows.clear();
        for (int i = 0; i < kRows / 2; ++i)
            rows.push_back({{TemperatureCode, UserT(Uniform(0.7, 0.95) * cp.T)}});
        for (int i = 0; i < kRows / 2; ++i)
            rows.push_back({{PressureCode, UserP(Uniform(0.05, 0.6) * cp.p)}});
        PasteRows(bd, 1, rows);
        Dump(bd, s.name + " bubble and dew points");
    }

    // The generators.
    const double h = states.empty() ? 0 : states[0][0][static_cast<size_t>(EnthalpyCode)];
    const double entropy = states.empty() ? 0 : states[0][0][static_cast<size_t>(EntropyCode)];
    const double D = states.empty() ? 0 : states[0][0][static_cast<size_t>(DensityCode)];
    Isoproperty(1, 2, UserT(0.8 * cp.T), UserP(0.05 * cp.p), UserP(2 * cp.p), 8, s.name + " isotherm by p");
    Isoproperty(1, 3, UserT(1.1 * cp.T), D * 0.1, D * 2, 8, s.name + " isotherm by D");
    Isoproperty(2, 1, UserP(0.4 * cp.p), UserT(0.6 * cp.T), UserT(1.6 * cp.T), 8, s.name + " isobar by T");
    Isoproperty(3, 1, D, UserT(0.7 * cp.T), UserT(1.8 * cp.T), 8, s.name + " isochore by T");
    Isoproperty(5, 2, h, UserP(0.1 * cp.p), UserP(2 * cp.p), 8, s.name + " isenthalp by p");
    Isoproperty(6, 2, entropy, UserP(0.1 * cp.p), UserP(2 * cp.p), 8, s.name + " isentrope by p");
    if (!mixture) {
        PureSaturation(1, 1, 0, UserT(0.6 * cp.T), UserT(0.99 * cp.T), 8, s.name + " saturation by T");
        PureSaturation(1, 2, 0, UserP(0.02 * cp.p), UserP(0.95 * cp.p), 8, s.name + " saturation by p");
        PureSaturation(1, 3, UserT(0.8 * cp.T), 0, 1, 8, s.name + " quality at T");
        PureSaturation(1, 4, UserP(0.3 * cp.p), 0, 1, 8, s.name + " quality at p");
        PureSaturation(2, 1, 0, UserT(0.5 * cp.T), UserT(0.9 * cp.T), 8, s.name + " melting line by T");
        PureSaturation(3, 2, 0, UserP(1e-4 * cp.p), UserP(1e-3 * cp.p), 5, s.name + " sublimation line by p");
    } else {
        MixtureSaturation(1, 1, 0, UserT(0.6 * cp.T), UserT(0.95 * cp.T), 8, s.name + " same composition by T");
        MixtureSaturation(1, 2, 0, UserP(0.05 * cp.p), UserP(0.8 * cp.p), 8, s.name + " same composition by p");
        MixtureSaturation(2, 1, 0, UserT(0.6 * cp.T), UserT(0.95 * cp.T), 8, s.name + " bubble points by T");
        MixtureSaturation(3, 2, 0, UserP(0.05 * cp.p), UserP(0.8 * cp.p), 8, s.name + " dew points by p");
        MixtureSaturation(1, 3, UserT(0.8 * cp.T), 0, 1, 8, s.name + " quality at T");
        MixtureSaturation(1, 4, UserP(0.3 * cp.p), 0, 1, 8, s.name + " quality at p");
    }
    return tp;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    g_out = std::fopen((folder / "rows.txt").string().c_str(), "w");
    if (!g_out)
        return 2;

    plat::Application app(argc, argv);
    app.SetName("praxol");
    plat::SetUserNumberFormat(plat::NumberFormat{u'.', u','});
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest& box) {
        g_messages.push_back(plat::Utf16ToUtf8(box.text));
        return box.buttons == plat::MsgButtons::YesNo ? plat::MsgAnswer::Yes : plat::MsgAnswer::Ok;
    });
    // The calculator's notices are kept and closed with OK; any other window is cancelled.
    plat::Dialog::SetModalHook([](plat::Dialog& d) {
        if (const plat::Window* label = d.GetDlgItem(SmallDialogIds::ErrorLabel)) {
            g_messages.push_back(plat::Utf16ToUtf8(label->GetText()));
            d.OnOK();
        } else {
            g_messages.push_back("window |" + plat::Utf16ToUtf8(d.GetText()) + "|");
            d.OnCancel();
        }
    });
    CalculatorApp calculator;
    calculator.SetStartFolder(PROGRAM_DIR);
    if (!calculator.Start()) {
        std::fprintf(stderr, "the calculator did not start\n");
        return 1;
    }
    g_frame = calculator.Frame();
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    Messages();

    const std::vector<Substance> substances = {
        {"nitrogen", {"NITROGEN.FLD"}, {1}},
        {"water", {"WATER.FLD"}, {1}},
        {"R134a", {"R134A.FLD"}, {1}},
        {"methane", {"METHANE.FLD"}, {1}},
        {"air", {"NITROGEN.FLD", "OXYGEN.FLD", "ARGON.FLD"}, {0.7812, 0.2096, 0.0092}},
        {"R407C", {"R32.FLD", "R125.FLD", "R134A.FLD"}, {0.3811, 0.1796, 0.4393}},
    };
    std::vector<int> first;
    std::vector<std::vector<RowBlock>> states(substances.size());
    for (size_t i = 0; i < substances.size(); ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        first.push_back(Tables_(substances[i], static_cast<int>(i), states[i]));
        std::fprintf(stderr, "%s: %.1f s\n", substances[i].name.c_str(),
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }

    // Rows typed into each substance's first table while the last substance is current.
    for (size_t i = 0; i < substances.size(); ++i) {
        if (first[i] <= 0)
            continue;
        PropertyGrid* w = TableWindow(first[i]);
        if (!w)
            continue;
        const int row = w->Rows() - 1;
        std::vector<Inputs> rows;
        for (size_t k = 0; k < 3 && k < states[i].size(); ++k) {
            const auto& st = states[i][k][0];
            rows.push_back({{TemperatureCode, st[static_cast<size_t>(TemperatureCode)] * Uniform(0.95, 1.05)},
                            {PressureCode, st[static_cast<size_t>(PressureCode)] * Uniform(0.95, 1.05)}});
        }
        PasteRows(first[i], row, rows);
        Dump(first[i], substances[i].name + " rows added later");
    }
    std::fprintf(g_out, "=== current substance after all: %d components, %s\n", ComponentCount,
                 FluidFileList.c_str());

    const std::string session = GeneralCode::SessionBytes();
    std::ofstream(folder / "session.pxs", std::ios::binary).write(session.data(),
                                                                  static_cast<std::streamsize>(session.size()));
    std::fclose(g_out);
    plat::SetMessageBoxHook(nullptr);
    plat::Dialog::SetModalHook(nullptr);
    return 0;
}
