// The row calculation of state-point and saturation-point tables.
#include "calculator/tables/RowCalculation.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "calculator/shell/Banner.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/Messages.h"
#include "calculator/substance/BorrowedSubstance.h"
#include "calculator/substance/CalcRun.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/substance/PropertyEvaluation.h"
#include "calculator/tables/GeneratorSteps.h"
#include "calculator/tables/TableTexts.h"

namespace praxol {

int16_t ReturnTable = 0;
int16_t CalcAllRows = 0, RowProcessed = 0, LastEditKey = 9, ReturnColumn = 0, CurrentColumn = 0, EditRow = 0,
        EditColumn = 0;
int32_t SatRootCount = 0, SatDensityPhase = 0;
int16_t EnteredInvalidNumber = 0, EnteredInvalidColumn = 0;

void ResetEntryState()
{
    CalcAllRows = RowProcessed = ReturnColumn = CurrentColumn = EditRow = EditColumn = ReturnTable = 0;
    LastEditKey = 9;
    FlashQualityBasis = 1;
    SatRootCount = SatDensityPhase = 0;
    EnteredInvalidNumber = EnteredInvalidColumn = 0;
}

namespace PropertyCode {

namespace {
namespace row_pass {

using Z = Composition;

constexpr double kSaturatedCode = 9999997, kSuperheated = 9999998, kMetastable = 9999992;

void Ui(const std::function<void()>& request) { CalcRun::OnUiThread(request); }

bool Comment(int code) { return GeneralCode::IsCommentColumn(static_cast<int16_t>(code)) != 0; }

// An OK box on the user-interface thread.
void Note(int textId)
{
    Ui([textId] { ShowNote(Message(textId)); });
}

// One library error pair, read back into LibErrorText after the call.
struct Err {
    PxText text{255};
    ~Err() { LibErrorText = text.Text(); }
};

class Pass {
public:
    explicit Pass(int16_t table) : m_table(table), m_t(Tables[static_cast<size_t>(table)]) {}
    void Run(int32_t startRow, int32_t endRow);

private:
    int16_t m_table;
    TableState& m_t;
    bool m_mayShowInputs = true;   // "Selected inputs are not allowed" not yet shown
    bool m_invalidShown = false;   // "Invalid temperature input" shown in this pass
    // The rows refused for text that is no number, with the column of the first such cell.
    std::vector<std::pair<int32_t, int>> m_invalidNumbers;
    bool m_progress = false;
    bool m_endedAtOnce = false;    // an error report was answered by a stop
    // While the progress window shows modal, nothing but the pass changes
    // the grid: the rows ahead are looked at a block at a time.
    bool m_modal = false;
    int32_t m_endRow = 0;
    struct Ahead {
        int32_t row = 0;
        bool inGrid = false, selected = false;
        int32_t rows = 0;
        int given = 0;
        std::vector<std::string> texts;  // the row's cells, by column (a selected row's)
    };
    std::deque<Ahead> m_ahead;
    // Per row.
    bool m_rejected = false, m_twoPhase = false, m_evaluated = false;
    int m_given = 0;
    int32_t m_rows = 0;            // the table's rows when the row was read
    Z m_saved{};
    // What the state-point row's calls found, and the caloric values of its flash.
    Generator::Found m_f{Z{}};
    double m_e = 0, m_h = 0, m_s = 0, m_cv = 0, m_cp = 0, m_w = 0;

    PropertyGrid* Window() const { return TableWindow(m_table); }
    void SetStatus(int32_t row, const std::string& text)
    {
        Ui([this, row, &text] {
            if (PropertyGrid* w = Window())
                w->grid2.SetText(row, 0, text);
        });
    }
    void FocusTable()
    {
        Ui([this] {
            if (PropertyGrid* w = Window(); w && w->Shown())
                w->grid.SetFocus();
        });
    }
    void HideProgress()
    {
        m_modal = false;
        m_ahead.clear();
        Ui([] {
            if (plat::Window* progress = ProgressWindow(); progress && progress->IsVisible())
                EndProgressWindow();
        });
    }
    void ReportInvalidNumbers();
    void NotAllowedInputs(int32_t row);
    void Survey(PropertyGrid& w, int32_t row, int& given, bool& selected) const;
    bool Selected(int32_t row);
    void LookAhead(int32_t row);
    void ReadRow(int32_t row);
    void ReadRowTexts(int32_t row, const std::vector<std::string>& texts);
    void Row(int32_t row);
    void StatePointRow(int32_t row);
    void SaturationPointRow(int32_t row);
    bool SaturationRequestLine();
    bool Flash();
    void Evaluate(int32_t row);
    void NotAllowed(int32_t row);
    void OutOfBoundsTest(Generator::Found& f, bool densityCall);
    // false when the pass ends at once (Cancel after an error report).
    bool EndOfRow(int32_t row);
};

// One box for the rows refused for text that is no number: the first cell
// by its row number and column heading, then every row left uncalculated.
void Pass::ReportInvalidNumbers()
{
    if (m_invalidNumbers.empty())
        return;
    Ui([this] {
        const PropertyGrid* w = Window();
        auto rowName = [w](int32_t row) {
            const std::string number = w && row < w->Rows() ? w->Text(row, 0) : std::string();
            return number.empty() ? std::to_string(row) : number;
        };
        const auto [row, column] = m_invalidNumbers.front();
        std::string text = Message(TableText::InvalidNumber) + " in row " + rowName(row);
        // The heading's lines (phase, property, unit) on one line.
        std::string heading;
        if (w && column >= 1 && column < w->Cols())
            for (char ch : w->Text(0, column))
                if (ch != '\n')
                    heading += ch == '\r' ? ' ' : ch;
        if (!heading.empty())
            text += ", column \"" + heading + "\"";
        text += ".";
        std::string rows;
        for (const auto& refused : m_invalidNumbers)
            rows += (rows.empty() ? "" : ", ") + rowName(refused.first);
        text += (m_invalidNumbers.size() == 1 ? " Row " + rows + " was" : " Rows " + rows + " were") +
                " not calculated.";
        ShowNote(text);
    });
    m_invalidNumbers.clear();
}

// "Selected inputs are not allowed", naming the row's inputs by their
// captions ("Density, Cp").
void Pass::NotAllowedInputs(int32_t row)
{
    Ui([this, row] {
        std::string names;
        if (const PropertyGrid* w = Window(); w && row < w->Rows())
            for (int c = 1; c < w->Cols() && c <= MaxPropertyCodes; ++c) {
                const int code = m_t.columnProperty[static_cast<size_t>(c)];
                if (w->Text(row, c).empty() || Comment(code) || code < 1 || code >= CompositionCode)
                    continue;
                std::string caption = PropertyCaption[static_cast<size_t>(code)];
                if (const size_t amp = caption.find('&'); amp != std::string::npos)
                    caption.erase(amp, 1);
                names += (names.empty() ? "" : ", ") + caption;
            }
        ShowNote(Message(TableText::InputsNotAllowed) + (names.empty() ? "" : ": " + names));
    });
}

// The entered cells of a row (filled, not comments) and whether the row is
// selected (step 2 below).
void Pass::Survey(PropertyGrid& w, int32_t row, int& given, bool& selected) const
{
    int filled = 0;
    given = 0;
    for (int c = 1; c < w.Cols(); ++c) {
        const int code = m_t.columnProperty[static_cast<size_t>(std::min(c, MaxPropertyCodes))];
        const bool text = !w.Text(row, c).empty();
        if (text || Comment(code))
            ++filled;
        if (text && code < CompositionCode && !Comment(code))
            ++given;
    }
    selected = Library::ParseNumber(w.grid2.Text(row, 0)) != -1 && filled < w.Cols() - 1;
}

// Step 2: a row with at least one empty cell that is not a comment, and not
// marked failed. A selected row is read (step 3) in the same trip to the
// user-interface thread.
bool Pass::Selected(int32_t row)
{
    if (!m_ahead.empty() && m_ahead.front().row != row)
        m_ahead.clear();
    if (m_ahead.empty() && m_modal && row < m_endRow && CalcRun::OnCalcThread())
        LookAhead(row);
    if (!m_ahead.empty()) {
        const Ahead a = std::move(m_ahead.front());
        m_ahead.pop_front();
        if (!a.inGrid)
            return false;
        m_rows = a.rows;
        m_given = a.given;
        if (a.selected)
            ReadRowTexts(row, a.texts);
        return a.selected;
    }
    bool selected = false;
    Ui([&] {
        PropertyGrid* w = Window();
        if (!w || row >= w->Rows())
            return;
        m_rows = w->Rows();
        Survey(*w, row, m_given, selected);
        if (selected)
            ReadRow(row);
    });
    return selected;
}

// Step 2 for the rows from `row` on, a block of them in one trip: which are
// selected, and the texts of those. Nothing is changed.
void Pass::LookAhead(int32_t row)
{
    constexpr int32_t kBlock = 64;
    const int32_t last = std::min(m_endRow, row + kBlock - 1);
    Ui([&] {
        PropertyGrid* w = Window();
        for (int32_t r = row; r <= last; ++r) {
            Ahead& a = m_ahead.emplace_back();
            a.row = r;
            if (!w || r >= w->Rows())
                continue;
            a.inGrid = true;
            a.rows = w->Rows();
            Survey(*w, r, a.given, a.selected);
            if (a.selected) {
                a.texts.resize(static_cast<size_t>(w->Cols()));
                for (int c = 1; c < w->Cols(); ++c)
                    a.texts[static_cast<size_t>(c)] = w->Text(r, c);
            }
        }
    });
}

// Step 3: reading the row. The sign of a root belongs to its row.
void Pass::ReadRow(int32_t row)
{
    ClearEnteredFlags();
    ClearRowResults(row);
    EnteredInvalidNumber = EnteredInvalidColumn = 0;
    FillTableRow(2, row, row);
}

// Step 3 from the texts the row's cells held when looked at; what the
// reading changes in the grid goes with the next trip.
void Pass::ReadRowTexts(int32_t row, const std::vector<std::string>& texts)
{
    ClearEnteredFlags();
    ClearRowResults(row);
    EnteredInvalidNumber = EnteredInvalidColumn = 0;
    std::vector<std::pair<int, std::string>> shown;
    ReadTableRowTexts(row, row, texts, shown);
    std::string message =
        row >= 0 && static_cast<size_t>(row) < RowMessages.size() ? RowMessages[static_cast<size_t>(row)] : std::string();
    CalcRun::PostToUiThread([row, message = std::move(message), shown = std::move(shown)] {
        if (PropertyGrid* w = TableWindow(CurrentTable)) {
            w->grid2.SetText(row, 0, message);
            for (const auto& [column, text] : shown)
                w->SetText(row, column, text);
        }
    });
}

void Pass::Run(int32_t startRow, int32_t endRow)
{
    m_endRow = endRow;
    for (int32_t row = startRow; row <= endRow; ++row) {
        if (Selected(row)) {
            Row(row);
            if (CancelRequested != 0 && m_endedAtOnce) {
                ReportInvalidNumbers();
                return;
            }
        }
        if (CancelRequested != 0)
            break;
    }
    // Step 10: the end of the pass.
    HideProgress();
    ReportInvalidNumbers();
    // (the column kept for another table's row is not this one's)
    if (ReturnColumn != 0 && ReturnTable != CurrentTable)
        ReturnColumn = 0;
    if (ReturnColumn == 0 && (m_t.saturation != 0 || RowProcessed == 0)) {
        ReturnColumn = CurrentColumn;
        ReturnTable = CurrentTable;
    }
    if (CurrentTable == 0)
        return;
    Ui([this] {
        PropertyGrid* w = Window();
        if (!w || w->Rows() < 2)
            return;
        int texts = 0;
        for (int c = 1; c < w->Cols(); ++c)
            if (!w->Text(w->Rows() - 1, c).empty())
                ++texts;
        if (texts > 2 && RowProcessed)
            AppendTableRow();
    });
}

void Pass::Row(int32_t row)
{
    m_evaluated = false;
    m_rejected = false;
    for (int i = 0; i < ComponentCount && i < MaxComponents; ++i)
        m_saved[static_cast<size_t>(i)] = BulkComposition[static_cast<size_t>(i)];
    if (EnteredInvalidNumber != 0) {
        // A cell holds text that is not a number: no value of the row is
        // trusted, the row waits for the text to be mended.
        m_invalidNumbers.emplace_back(row, EnteredInvalidColumn);
        SetStatus(row, "-1");
        FocusTable();
        LastEditKey = 13;
        RowProcessed = 1;
    } else if (m_t.saturation == 0 && (m_given > 1 || (m_given == 1 && EnteredStateHint != 0)))
        StatePointRow(row);
    else if (m_t.saturation == 1)
        SaturationPointRow(row);
    if (!EndOfRow(row))
        m_endedAtOnce = true;
}

void Pass::StatePointRow(int32_t row)
{
    // Step 4: the inputs.
    double T = 0, p = 0, D = 0, e = 0, h = 0, s = 0, q = 0;
    Z rc{};
    ApplyRowComposition(T, p, D, e, h, s, q, rc, 0, row);
    if (EnteredCompositionCount[0] != 0)
        for (int i = 0; i < ComponentCount && i < MaxComponents; ++i)
            BulkComposition[static_cast<size_t>(i)] = rc[static_cast<size_t>(i)];
    if (m_t.bothPhases == 1) {
        for (int16_t phase : {1, 2}) {
            double v[7] = {};
            Z pc{};
            ApplyRowComposition(v[0], v[1], v[2], v[3], v[4], v[5], v[6], pc, phase, row);
            const auto k = static_cast<size_t>(phase);
            std::array<int16_t, 3>* flags[7] = {&EnteredTemperature, &EnteredPressure, &EnteredDensity, &EnteredEnergy, &EnteredEnthalpy, &EnteredEntropy, &EnteredQuality};
            double* state[7] = {&T, &p, &D, &e, &h, &s, &q};
            for (int j = 0; j < 7; ++j)
                if ((*flags[j])[k] == 1 && (*flags[j])[0] == 0) {
                    (*flags[j])[0] = 1;
                    *state[j] = v[j];
                }
            if (EnteredCompositionCount[k] == ComponentCount && EnteredCompositionCount[0] == 0) {
                EnteredCompositionCount[0] = ComponentCount;
                for (int i = 0; i < ComponentCount && i < MaxComponents; ++i)
                    BulkComposition[static_cast<size_t>(i)] = pc[static_cast<size_t>(i)];
            }
        }
    }
    // A fresh state of the row's composition and its typed values.
    m_f = Generator::Found(BulkComposition);
    m_f.T = T;
    m_f.p = p;
    m_f.D = D;
    m_e = e;
    m_h = h;
    m_s = s;
    m_f.q = q;
    FlashQualityBasis = m_t.massBasis != 0 ? 2 : 1;
    m_twoPhase = true;
    if (EnteredTemperature[0] != 0 && !(m_f.T > 0)) {
        m_rejected = true;
        return;
    }
    // Steps 5 and 6: a saturation request, else a flash of the first given pair.
    if (!SaturationRequestLine()) {
        if (!Flash()) {
            if (m_mayShowInputs) {
                NotAllowedInputs(row);
                m_mayShowInputs = false;
            }
            SetStatus(row, "-1");
            FocusTable();
            return;
        }
        m_evaluated = true;
    }
    // Step 7: the outcome.
    if (m_f.q == 0 && m_f.D < 1e-10)
        m_f.q = kSuperheated;
    if (LibErrorNumber == -16)
        LibErrorNumber = 0;
    if ((m_evaluated && LibErrorNumber <= 0) || IgnoreErrors)
        Evaluate(row);
}

// Step 5. True when a request line applied.
bool Pass::SaturationRequestLine()
{
    const int16_t request = EnteredStateHint;
    if (request < 1 || request > 3) {
        // A request left at 4, 5 or 6 (a mixture) calls nothing.
        return request != 0 && (EnteredTemperature[0] || EnteredPressure[0] || EnteredDensity[0] || EnteredEnthalpy[0] || EnteredEnergy[0] || EnteredEntropy[0]);
    }
    Z& z = BulkComposition;
    Z& x = m_f.xl;
    Z& y = m_f.xv;
    px_int kph = request;
    // Request 1 or 2 after a saturation call by temperature or pressure.
    auto saturatedSide = [this, request] {
        m_f.D = request == 1 ? m_f.Dl : m_f.Dv;
        m_f.q = request == 1 ? 0 : 1;
        // A pure fluid's dew state whose liquid density came back 0 is evaluated as a vapour.
        if (request == 2 && m_f.Dv != 0 && m_f.Dl == 0 && m_f.p > 0 && LibErrorNumber == 0 && ComponentCount == 1)
            m_f.q = 1.001;
        m_evaluated = true;
        return true;
    };
    // Request 3: a state was found when its density is not 0.
    auto lineState = [this](double q) {
        if (m_f.D != 0)
            m_f.q = q;
        m_evaluated = m_f.D != 0;
        return true;
    };
    if (EnteredTemperature[0]) {
        Err err;
        if (request == 3) {
            PX_CALL(PxSaturationT, &m_f.T, z.data(), &kph, &m_f.p, &m_f.D, &m_f.Dv, x.data(), y.data(),
                    &LibErrorNumber, err.text.Buffer(), err.text.Length());
            if (m_f.p == 0) {
                LibErrorNumber = 1;
                err.text.Set(Message(TableText::NoMeltingLine));
            }
            return lineState(-998);
        }
        PX_CALL(PxSaturationT, &m_f.T, z.data(), &kph, &m_f.p, &m_f.Dl, &m_f.Dv, x.data(), y.data(),
                &LibErrorNumber, err.text.Buffer(), err.text.Length());
        LibErrorText = err.text.Text();
        return saturatedSide();
    }
    if (EnteredPressure[0]) {
        Err err;
        if (request == 3) {
            PX_CALL(PxSaturationP, &m_f.p, z.data(), &kph, &m_f.T, &m_f.D, &m_f.Dv, x.data(), y.data(),
                    &LibErrorNumber, err.text.Buffer(), err.text.Length());
            return lineState(999);
        }
        PX_CALL(PxSaturationP, &m_f.p, z.data(), &kph, &m_f.T, &m_f.Dl, &m_f.Dv, x.data(), y.data(),
                &LibErrorNumber, err.text.Buffer(), err.text.Length());
        if (LibErrorNumber > 0)
            if (const std::string above = Generator::AboveCricondenbar(m_f.p, z); !above.empty())
                err.text.Set(above);
        LibErrorText = err.text.Text();
        return saturatedSide();
    }
    if (EnteredDensity[0]) {
        Err err;
        PX_CALL(PxSaturationD, &m_f.D, z.data(), &kph, &SatDensityPhase, &m_f.T, &m_f.p, &m_f.Dl, &m_f.Dv,
                x.data(), y.data(), &LibErrorNumber, err.text.Buffer(), err.text.Length());
        if (request == 3) {
            return lineState(999);
        }
        m_f.q = request == 1 ? 0 : 1;
        if (SatDensityPhase == 3) {
            LibErrorNumber = 50;
            err.text.Set(Message(TableText::OutOfBounds));
        }
        m_evaluated = true;
        return true;
    }
    if (EnteredEnthalpy[0] || EnteredEnergy[0] || EnteredEntropy[0]) {
        m_twoPhase = false;
        // The side of the root found: against the critical density of the row's composition.
        Generator::CriticalPoint(m_f);
        px_int flag = request == 3 ? 3 : 0, k1 = 0, k2 = 0, k3 = 0;
        double T2 = 0, p2 = 0, D2 = 0, T3 = 0, p3 = 0, D3 = 0;
        Err err;
        if (EnteredEnthalpy[0])
            PX_CALL(PxSaturationH, &m_h, z.data(), &flag, &SatRootCount, &k1, &m_f.T, &m_f.p, &m_f.D, &k2, &T2,
                    &p2, &D2, &LibErrorNumber, err.text.Buffer(), err.text.Length());
        else if (EnteredEnergy[0])
            PX_CALL(PxSaturationE, &m_e, z.data(), &flag, &SatRootCount, &k1, &m_f.T, &m_f.p, &m_f.D, &k2, &T2,
                    &p2, &D2, &LibErrorNumber, err.text.Buffer(), err.text.Length());
        else
            PX_CALL(PxSaturationS, &m_s, z.data(), &flag, &SatRootCount, &k1, &m_f.T, &m_f.p, &m_f.D, &k2, &T2,
                    &p2, &D2, &k3, &T3, &p3, &D3, &LibErrorNumber, err.text.Buffer(), err.text.Length());
        if (request == 3) {
            return lineState(999);
        }
        m_f.q = m_f.D < m_f.Dc ? 1 : 0;
        m_evaluated = true;
        return true;
    }
    return false;
}

// Step 6. False when no pair of given values has a flash.
bool Pass::Flash()
{
    Z& z = BulkComposition;
    Z& x = m_f.xl;
    Z& y = m_f.xv;
    double& T = m_f.T;
    double& p = m_f.p;
    double& D = m_f.D;
    double& Dl = m_f.Dl;
    double& Dv = m_f.Dv;
    double& q = m_f.q;
    double& e = m_e;
    double& h = m_h;
    double& s = m_s;
    double& cv = m_cv;
    double& cp = m_cp;
    double& w = m_w;
    const bool t = EnteredTemperature[0], pr = EnteredPressure[0], d = EnteredDensity[0], en = EnteredEnthalpy[0], u = EnteredEnergy[0], en2 = EnteredEntropy[0],
               qu = EnteredQuality[0];
    Err err;
    auto ie = &LibErrorNumber;
    char* he = err.text.Buffer();
    const px_len le = err.text.Length();
    if (t && d) {
        PX_CALL(PxFlashTD, &T, &D, z.data(), &p, &Dl, &Dv, x.data(), y.data(), &q, &e, &h, &s, &cv, &cp, &w, ie, he,
                le);
    } else if (t && pr) {
        PX_CALL(PxFlashTP, &T, &p, z.data(), &D, &Dl, &Dv, x.data(), y.data(), &q, &e, &h, &s, &cv, &cp, &w, ie, he,
                le);
        if (EnteredRootHint == 1 || EnteredRootHint == 2) {
            px_int phase = EnteredRootHint == 1 ? -1 : -2, guess = 0;
            EnteredRootHint = 0;
            double D2 = 0;
            PX_CALL(PxDensity, &T, &p, z.data(), &phase, &guess, &D2, ie, he, le);
            if (std::fabs(D - D2) > 1e-10 && LibErrorNumber == 0 && D2 != 0) {
                q = kMetastable;
                D = D2;
            }
        }
        if (LibErrorNumber == -16)
            LibErrorNumber = 0;
    } else if (pr && d) {
        PX_CALL(PxFlashPD, &p, &D, z.data(), &T, &Dl, &Dv, x.data(), y.data(), &q, &e, &h, &s, &cv, &cp, &w, ie, he,
                le);
    } else if (t && en) {
        px_int root = EnteredRootHint == 2 ? 1 : 2;
        PX_CALL(PxFlashTH, &T, &h, z.data(), &root, &p, &D, &Dl, &Dv, x.data(), y.data(), &q, &e, &s, &cv, &cp, &w, ie,
                he, le);
        if (EnteredRootHint != 0 && LibErrorNumber == -238)
            LibErrorNumber = 0;
        EnteredRootHint = 0;
        PxText model(3, "EOS"), side(255);
        double Tmin = 0, Tmax = 0, Dmax = 0, pmax = 0;
        PX_CALL(PxMixtureLimits, model.Buffer(), &T, &D, &p, z.data(), &Tmin, &Tmax, &Dmax, &pmax, &SideErrorNumber,
                side.Buffer(), model.Length(), side.Length());
        SideErrorText = side.Text();
        LimitTmin = Tmin;
        LimitTmax = Tmax;
        LimitDmax = Dmax;
        LimitPmax = pmax;
        if (SideErrorNumber == 4 || LibErrorNumber > 0) {
            root = 1;
            PX_CALL(PxFlashTH, &T, &h, z.data(), &root, &p, &D, &Dl, &Dv, x.data(), y.data(), &q, &e, &s, &cv, &cp, &w,
                    ie, he, le);
        }
    } else if (t && u) {
        px_int root = 2;
        PX_CALL(PxFlashTE, &T, &e, z.data(), &root, &p, &D, &Dl, &Dv, x.data(), y.data(), &q, &h, &s, &cv, &cp, &w, ie,
                he, le);
    } else if (t && en2) {
        px_int root = 1;
        PX_CALL(PxFlashTS, &T, &s, z.data(), &root, &p, &D, &Dl, &Dv, x.data(), y.data(), &q, &e, &h, &cv, &cp, &w, ie,
                he, le);
    } else if (pr && en) {
        PX_CALL(PxFlashPH, &p, &h, z.data(), &T, &D, &Dl, &Dv, x.data(), y.data(), &q, &e, &s, &cv, &cp, &w, ie, he,
                le);
    } else if (pr && u) {
        PX_CALL(PxFlashPE, &p, &e, z.data(), &T, &D, &Dl, &Dv, x.data(), y.data(), &q, &h, &s, &cv, &cp, &w, ie, he,
                le);
    } else if (pr && en2) {
        PX_CALL(PxFlashPS, &p, &s, z.data(), &T, &D, &Dl, &Dv, x.data(), y.data(), &q, &e, &h, &cv, &cp, &w, ie, he,
                le);
    } else if (d && en) {
        PX_CALL(PxFlashDH, &D, &h, z.data(), &T, &p, &Dl, &Dv, x.data(), y.data(), &q, &e, &s, &cv, &cp, &w, ie, he,
                le);
    } else if (d && u) {
        PX_CALL(PxFlashDE, &D, &e, z.data(), &T, &p, &Dl, &Dv, x.data(), y.data(), &q, &h, &s, &cv, &cp, &w, ie, he,
                le);
    } else if (d && en2) {
        PX_CALL(PxFlashDS, &D, &s, z.data(), &T, &p, &Dl, &Dv, x.data(), y.data(), &q, &e, &h, &cv, &cp, &w, ie, he,
                le);
    } else if (en && en2) {
        PX_CALL(PxFlashHS, &h, &s, z.data(), &T, &p, &D, &Dl, &Dv, x.data(), y.data(), &q, &e, &cv, &cp, &w, ie, he,
                le);
    } else if (u && en2) {
        PX_CALL(PxFlashES, &e, &s, z.data(), &T, &p, &D, &Dl, &Dv, x.data(), y.data(), &q, &h, &cv, &cp, &w, ie, he,
                le);
    } else if (t && qu) {
        px_int basis = FlashQualityBasis;
        PX_CALL(PxFlashTQ, &T, &q, z.data(), &basis, &p, &D, &Dl, &Dv, x.data(), y.data(), &e, &h, &s, &cv, &cp, &w, ie,
                he, le);
        MolarQuality(q, m_t.massBasis != 0);
    } else if (pr && qu) {
        px_int basis = FlashQualityBasis;
        PX_CALL(PxFlashPQ, &p, &q, z.data(), &basis, &T, &D, &Dl, &Dv, x.data(), y.data(), &e, &h, &s, &cv, &cp, &w, ie,
                he, le);
        if (LibErrorNumber <= 0)
            MolarQuality(q, m_t.massBasis != 0);
    } else {
        return false;
    }
    return true;
}

// Step 8: the evaluation of a state-point row.
void Pass::Evaluate(int32_t row)
{
    if (m_f.D == 0 || m_f.p == 0)
        m_f.q = kSuperheated;
    const int32_t savedNumber = LibErrorNumber;
    const std::string savedText = LibErrorText;
    const int32_t rows = m_rows;
    if (row < rows - 2) {
        if (!m_progress) {
            StartProgress(rows - 1);
            m_progress = true;
            m_modal = CalcRun::OnCalcThread();
        }
        StepProgress();
    }
    double q = m_f.q;
    if (q > 900 && q < 9999000)
        q += 9999000;
    if (q < -900 && std::fabs(q) < 9999000)
        q -= 9999000;
    m_f.q = q;
    int32_t r = row;
    // The state the row's flash found; each phase is given what the one before found.
    EvaluationState state = m_f.State();
    EvaluationResult found{state.p, state.Tc, state.pc, q, state.Dc};
    auto evaluate = [&](double D, const Z& x, int16_t phase, int16_t pair) {
        state.T = state.stateT;
        state.D = D;
        state.x = x;
        state.q = q;
        state.p = found.p;
        state.Tc = found.Tc;
        state.pc = found.pc;
        found = EvaluateProperties(state, phase, r, m_table, pair);
    };
    if (q >= 0 && q <= 1 && m_twoPhase) {
        evaluate(state.Dl, state.xl, 1, 1);
        evaluate(state.Dv, state.xv, 2, 1);
        evaluate(state.Dv, state.xv, 3, 1);
    } else {
        for (int16_t phase : {0, 1, 2})
            evaluate(state.bulkD, state.z, phase, 0);
    }
    if (LibErrorNumber == 0) {
        LibErrorNumber = savedNumber;
        LibErrorText = savedText;
    }
}

void Pass::NotAllowed(int32_t row)
{
    Note(TableText::InputNotAllowed);
    SetStatus(row, "-1");
    FocusTable();
}

void Pass::OutOfBoundsTest(Generator::Found& f, bool densityCall)
{
    if ((f.Dv != 0 && f.Dl == 0 && f.p > 0 && LibErrorNumber == 0 && ComponentCount == 1) ||
        (densityCall && SatDensityPhase == 3)) {
        LibErrorNumber = 50;
        LibErrorText = Message(TableText::OutOfBounds);
        f.q = 1.001;
    }
}

void Pass::SaturationPointRow(int32_t row)
{
    Z& z = BulkComposition;
    const bool equilibrium = m_t.singleSatColumns != 0;
    const bool samePair = !equilibrium && (ComponentCount > 1 || PseudoPureSubstance != 0);
    double T = 0, p = 0, D = 0, e = 0, h = 0, s = 0, q = 0;
    Z rc{};
    // What the row's saturation calls found, carried from call to call and
    // evaluation to evaluation.
    Generator::Found f(z);
    auto evaluate = [&](int16_t phase) {
        int32_t r = row;
        EvaluationState state = f.State(f.T, phase == 2 ? f.Dv : f.Dl, phase == 2 ? f.xv : f.xl, kSaturatedCode);
        // The row is a saturated state of its own, whatever quality a call before it left.
        state.bulkQ = kSaturatedCode;
        f.Take(EvaluateProperties(state, phase, r, m_table, 1));
    };
    auto takeComposition = [&](const Z& c) {
        for (int i = 0; i < ComponentCount && i < MaxComponents; ++i)
            z[static_cast<size_t>(i)] = c[static_cast<size_t>(i)];
        f.z = z;
    };
    auto satT = [&](px_int kph) {
        Err err;
        Z zz = f.z;
        PX_CALL(PxSaturationT, &f.T, zz.data(), &kph, &f.p, &f.Dl, &f.Dv, f.xl.data(), f.xv.data(), &LibErrorNumber,
                err.text.Buffer(), err.text.Length());
    };
    // Both calls of a same-composition pair seek their phase at the pressure typed into the row.
    auto satP = [&](px_int kph) {
        Err err;
        Z zz = f.z;
        double given = p;
        PX_CALL(PxSaturationP, &given, zz.data(), &kph, &f.T, &f.Dl, &f.Dv, f.xl.data(), f.xv.data(), &LibErrorNumber,
                err.text.Buffer(), err.text.Length());
        if (LibErrorNumber > 0)
            if (const std::string above = Generator::AboveCricondenbar(p, f.z); !above.empty())
                err.text.Set(above);
    };
    auto density = [&]() {
        // Step 4: a density on either side.
        if (!(equilibrium || (ComponentCount == 1 && PseudoPureSubstance == 0))) {
            NotAllowed(row);
            return;
        }
        px_int kph = 1;
        {
            Err err;
            Z zz = f.z;
            PX_CALL(PxSaturationD, &f.D, zz.data(), &kph, &SatDensityPhase, &f.T, &f.p, &f.Dl, &f.Dv, f.xl.data(),
                    f.xv.data(), &LibErrorNumber, err.text.Buffer(), err.text.Length());
        }
        OutOfBoundsTest(f, true);
        evaluate(2);
        evaluate(1);
        m_evaluated = true;
    };
    // A same-composition pair: the liquid side from a second call.
    auto secondCall = [&](auto call) {
        if (samePair) {
            if (LibErrorNumber > 0)
                return false;
            call(1);
        }
        return true;
    };
    auto given = [&] {
        f.T = T;
        f.p = p;
        f.D = D;
    };

    ApplyRowComposition(T, p, D, e, h, s, q, rc, 1, row);
    given();
    if (EnteredTemperature[1] != 0 && !(T > 0)) {
        m_rejected = true;
        return;
    }
    if (EnteredCompositionCount[1] != 0)
        takeComposition(rc);
    if (EnteredTemperature[1] || EnteredPressure[1]) {
        if (EnteredCompositionCount[1] == 0 && EnteredCompositionCount[2] > 0) {
            double Tv = 0, pv = 0;
            Z vc{};
            ApplyRowComposition(Tv, pv, f.D, e, h, s, f.q, vc, 2, row);
            takeComposition(vc);
        }
        if (EnteredTemperature[1]) {
            satT(equilibrium ? 1 : 2);
            evaluate(2);
            if (!secondCall(satT))
                return;
        } else {
            if (!equilibrium) {
                satP(2);
            } else {
                satP(1);
                OutOfBoundsTest(f, false);
            }
            evaluate(2);
            if (!secondCall(satP))
                return;
        }
        evaluate(1);
        m_evaluated = true;
        return;
    }
    if (EnteredDensity[1]) {
        density();
        return;
    }
    // Step 5: the vapour side.
    ApplyRowComposition(T, p, D, e, h, s, q, rc, 2, row);
    given();
    if (EnteredTemperature[2] != 0 && !(T > 0)) {
        m_rejected = true;
        return;
    }
    if (EnteredCompositionCount[2] != 0)
        takeComposition(rc);
    if (EnteredTemperature[2] || EnteredPressure[2]) {
        if (EnteredTemperature[2]) {
            satT(2);
            evaluate(2);
            if (!secondCall(satT))
                return;
        } else {
            satP(2);
            f.D = f.Dv;
            evaluate(2);
            if (!secondCall(satP))
                return;
        }
        evaluate(1);
        m_evaluated = true;
        return;
    }
    if (EnteredDensity[2]) {
        density();
        return;
    }
    if (m_given > 0)
        NotAllowed(row);
}

// Step 9.
bool Pass::EndOfRow(int32_t row)
{
    if (m_rejected) {
        if (!m_invalidShown) {
            Note(TableText::InvalidTemperature);
            m_invalidShown = true;
        }
        SetStatus(row, "-1");
        FocusTable();
        m_evaluated = false;
        LastEditKey = 13;
        RowProcessed = 1;
    }
    if (LibErrorNumber == -16)
        LibErrorNumber = 0;
    if (!m_rejected && LibErrorNumber != 0 && !IgnoreErrors) {
        if (LibErrorNumber > 0) {
            m_evaluated = false;
            LastEditKey = 27;
        }
        HideProgress();
        if (CancelRequested != 1)
            ReportLibraryError();
        SetStatus(row, "-1");
        if (CancelRequested != 0)
            return false;
        RowProcessed = 1;
    }
    // A row whose evaluation a Cancel cut short has no results to show: it
    // keeps what was typed and is calculated by a later pass.
    if (m_evaluated && CancelRequested != 0)
        m_evaluated = false;
    if (m_evaluated) {
        RowProcessed = 1;
        // The row's cells are written with the next trip to the
        // user-interface thread.
        CalcRun::PostToUiThread([row] { FillTableRow(1, row, row); });
    }
    for (int i = 0; i < ComponentCount && i < MaxComponents; ++i)
        BulkComposition[static_cast<size_t>(i)] = m_saved[static_cast<size_t>(i)];
    return true;
}

} // namespace row_pass
} // namespace

// How long a pass goes on before the progress window tells that it is at work.
constexpr int kBusyAfterMs = 1000;

void CalcTableRow()
{
    CancelRequested = 0;
    StoppedAtError = 0;
    // A pass is a calculation of its own: an error muted in an earlier one
    // ("Yes to All") is shown again.
    StartErrorReporting();
    const BorrowedSubstance borrowed(CurrentTable);
    if (CurrentTable < 1 || CurrentTable > MaxTables || !Tables[static_cast<size_t>(CurrentTable)].inUse)
        return;
    PropertyGrid* w = TableWindow(CurrentTable);
    if (!w)
        return;
    const int32_t last = w->Rows() - 1;
    const int32_t start = CalcAllRows != 0 ? 1 : last;
    RowProcessed = 0;
    row_pass::Pass pass(CurrentTable);
    // The pass runs on the calculation thread, the windows alive meanwhile;
    // what the user types while it lasts waits for it to end and then goes
    // where it was typed (the cursor placed after the row). A pass that goes
    // on for a while without a progress window of its own gets one.
    if (!CalcRun::Active())
        CalcRun::ExecuteHoldingInput([&pass, start, last] { pass.Run(start, last); }, kBusyAfterMs, [] {
            if (plat::Window* progress = ProgressWindow(); !progress || !progress->IsVisible())
                StartBusyWindow();
        });
    else
        pass.Run(start, last);
}

} // namespace PropertyCode

} // namespace praxol
