#include "calculator/substance/Composition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "calculator/shell/AsciiCase.h"
#include "calculator/shell/CalcFile.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/MainCaption.h"
#include "calculator/shell/Preferences.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/State.h"
#include "calculator/substance/FluidCatalogue.h"
#include "calculator/substance/FluidInfo.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/substance/FluidSelection.h"
#include "calculator/substance/MixtureInfo.h"
#include "calculator/substance/PropertyCode.h"
#include "platform/grid/Grid.h"
#include "platform/os/Files.h"
#include "platform/os/Text.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/MessageBox.h"

namespace praxol {

int16_t CompositionEditMode = 1;
int16_t CompositionActivated = 0;
int16_t FreshMixture = 0;

namespace {

namespace compIds = CompositionIds;

std::string TrimLeft(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t");
    return a == std::string::npos ? std::string() : s.substr(a);
}

// A fraction as typed: "d" exponents read as "E".
double EntryValue(const std::string& text)
{
    std::string t = text;
    for (char& c : t)
        if (c == 'd' || c == 'D')
            c = 'E';
    return Library::ParseNumber(t);
}

// The molar mass (g/mol) of component k as its fluid file gives it (the
// header's sixth line); 0 when the file gives none.
double ComponentMolarMass(int k)
{
    const int f = ComponentFluid[static_cast<size_t>(k)];
    if (f < 1 || f > FluidCount)
        return 0;
    std::vector<std::string> lines;
    if (!GeneralCode::ReadDataFileLines(
            plat::ResolvePathNoCase(PropertyCode::FluidsFolder() + FluidFileName[static_cast<size_t>(f)]), lines) ||
        lines.size() < 6)
        return 0;
    const double m = LeadingNumber(GeneralCode::StripComment(lines[5]));
    return std::isfinite(m) && m > 0 ? m : 0;
}

// Fractions of the n components listed on one basis as fractions of the
// other (toMass: mole to mass), by the components' own molar masses: the
// mixture the dialog shows, whatever substance the library holds. Without
// a molar mass for every component the library converts.
std::array<double, MaxComponents> ConvertedFractions(std::array<double, MaxComponents> from, int n, bool toMass)
{
    std::array<double, MaxComponents> to{};
    double sum = 0;
    bool known = n > 0;
    for (int k = 0; k < n && known; ++k) {
        const double m = ComponentMolarMass(k + 1);
        known = m > 0;
        sum += to[static_cast<size_t>(k)] = toMass ? from[static_cast<size_t>(k)] * m : from[static_cast<size_t>(k)] / m;
    }
    if (known && sum > 0) {
        for (int k = 0; k < n; ++k)
            to[static_cast<size_t>(k)] /= sum;
        return to;
    }
    to = {};
    double wmm = 0;
    if (toMass)
        PX_CALL(PxMoleToMassFractions, from.data(), to.data(), &wmm);
    else
        PX_CALL(PxMassToMoleFractions, from.data(), to.data(), &wmm);
    return to;
}

class CompositionDialog : public plat::Dialog {
public:
    CompositionDialog() : plat::Dialog(compIds::Window) {}
    plat::Grid grid;
    std::array<std::unique_ptr<plat::Edit>, MaxCompositionBoxes + 1> boxes;
    bool committed = false;
    bool badEntry = false;
    int currentEntry = 1;

    // What a column of boxes stands for: the fractions as they were typed
    // (or committed before), on their own basis. A box shows a rounded text
    // of them on the other basis; as long as every box of the column still
    // shows the text it was given, the column means these values, so that
    // switching the basis back and forth, or OK after a switch, gives back
    // exactly what was typed.
    struct Origin {
        int16_t basis = 0;
        std::vector<double> values;
        std::vector<std::string> texts;  // on `basis`
        std::vector<std::string> shown;  // what the boxes were given
    };
    std::array<Origin, 2> origin;

    // Boxes of `column` as their origin, on the basis shown.
    void Remember(int column, int16_t basis, std::vector<double> values)
    {
        Origin& o = origin[static_cast<size_t>(column)];
        const int n = std::clamp<int>(ComponentCount, 0, MaxComponents);
        o.basis = basis;
        o.values = std::move(values);
        o.texts.clear();
        for (int k = 1; k <= n; ++k)
            o.texts.push_back(BoxText(column * n + k));
        o.shown = o.texts;
    }
    // Whether the boxes of `column` still show what they were given.
    bool Untouched(int column) const
    {
        const Origin& o = origin[static_cast<size_t>(column)];
        const int n = std::clamp<int>(ComponentCount, 0, MaxComponents);
        if (n == 0 || o.shown.size() != static_cast<size_t>(n) || o.values.size() != static_cast<size_t>(n))
            return false;
        for (int k = 1; k <= n; ++k)
            if (BoxText(column * n + k) != o.shown[static_cast<size_t>(k - 1)])
                return false;
        return true;
    }

    bool OnInitDialog() override
    {
        plat::Dialog::OnInitDialog();
        grid.Create(this, compIds::Grid, GridRect());
        grid.SetFixedRowCount(0);
        grid.SetFixedColumnCount(0);
        grid.SetColumnCount(2);
        grid.onCellMouseDown = [this](int row, int column, int, bool) {
            if (column == 0 && row >= 0 && row < ComponentCount) {
                InfoComponent = static_cast<int16_t>(row + 1);
                GeneralCode::ShowFluidInformation(FluidFileName[static_cast<size_t>(ComponentFluid[row + 1])]);
                Focus(row + 1);
            }
            return true;
        };
        for (int k = 1; k <= MaxCompositionBoxes; ++k) {
            boxes[static_cast<size_t>(k)] = std::make_unique<plat::Edit>();
            boxes[static_cast<size_t>(k)]->Create(this, plat::ControlKind::Edit, compIds::FirstBox + k, u"",
                                                  plat::Rect::FromSize(0, 0, 10, 10), "tabstop center hidden");
        }
        if (auto* choice = GetDlgItemAs<plat::ComboBox>(compIds::FractionChoice)) {
            choice->AddString(u"Mole Fraction");
            choice->AddString(u"Mass Fraction");
        }
        return true;
    }

    void OnActivated() override
    {
        if (CompositionActivated)
            return;
        CompositionActivated = 1;
        committed = false;
        grid.SetColumnCount(Varying() ? 3 : 2);
        FractionBasis = CompositionMassBasis;
        if (auto* choice = GetDlgItemAs<plat::ComboBox>(compIds::FractionChoice))
            choice->SetCurSel(FractionBasis == 1 ? 1 : 0);
        GeneralCode::FillCompositionBoxes(FractionBasis);
        {
            // The boxes stand for the committed mole fractions (the equal
            // fractions of a just-defined mixture on the basis shown).
            const int n = std::clamp<int>(ComponentCount, 0, MaxComponents);
            const int16_t basis = FreshMixture ? FractionBasis : int16_t{0};
            Remember(0, basis, std::vector<double>(BulkComposition.begin(), BulkComposition.begin() + n));
            Origin& o = origin[0];
            if (basis != FractionBasis)
                for (int k = 0; k < n; ++k)
                    o.texts[static_cast<size_t>(k)] =
                        Library::FormatNumberTrimmed(BulkComposition[static_cast<size_t>(k)], DefaultDigits);
            origin[1] = {};
        }
        if (auto* normalize = GetDlgItemAs<plat::Button>(compIds::NormalizeButton))
            normalize->SetCheck(NormalizeCompositions ? 1 : 0);
        ShowModeControls();
        if (Varying()) {
            FillVarying();
        } else {
            // The sum of the fractions shown, not of what was typed last time.
            double sum = 0;
            for (int k = 1; k <= ActiveBoxes(); ++k)
                sum += EntryValue(BoxText(k));
            SetItem(compIds::SumBox, "Sum = " + Library::FormatNumber(sum, DefaultDigits));
        }
        ShowBoxes();
        if (Varying()) {
            if (plat::Window* input = GetDlgItem(compIds::InputBox))
                input->SetFocus();
        } else {
            Focus(1);
        }
    }

    bool Varying() const { return CompositionEditMode == 0; }
    int ActiveBoxes() const { return (Varying() ? 2 : 1) * std::clamp<int>(ComponentCount, 0, MaxComponents); }

    // The controls of the mode shown, the others hidden.
    void ShowModeControls()
    {
        for (int id : {compIds::NameLabel, compIds::NameBox, compIds::NormalizeButton, compIds::AddFluidButton,
                       compIds::RemoveFluidButton, compIds::CopyButton, compIds::PasteButton, compIds::StoreButton,
                       compIds::SumBox})
            if (plat::Window* w = GetDlgItem(id))
                w->Show(!Varying());
        for (int id : {compIds::InputLabel, compIds::InputBox, compIds::PointsLabel, compIds::PointsBox,
                       compIds::InitialLabel, compIds::FinalLabel})
            if (plat::Window* w = GetDlgItem(id))
                w->Show(Varying());
    }
    // The varying-composition mode: three columns, the fixed value, the
    // number of points and the two end compositions of the chosen table.
    void FillVarying()
    {
        const int width = GridRect().Width();
        grid.SetColumnCount(3);
        grid.SetColumnWidth(0, width * 2 / 5);
        grid.SetColumnWidth(1, (width - width * 2 / 5 - 4) / 2);
        grid.SetColumnWidth(2, (width - width * 2 / 5 - 4) / 2);
        const bool atT = MixSatVary == 5;
        SetItem(compIds::InputLabel, std::string(atT ? "&Temperature (" : "&Pressure (") + UnitLabels[atT ? 1 : 2] + ")");
        const double* in = MixSatRanges[std::clamp<int>(MixSatType, 0, 5)][std::clamp<int>(MixSatVary, 0, 6)];
        SetItem(compIds::InputBox, Library::FormatNumberTrimmed(in[0], DefaultDigits));
        SetItem(compIds::PointsBox, Library::FormatNumberTrimmed(in[2], DefaultDigits));
        const int n = std::clamp<int>(ComponentCount, 0, MaxComponents);
        for (int k = 1; k <= n; ++k) {
            SetBox(k, Library::FormatNumberTrimmed(InitialComposition[static_cast<size_t>(k - 1)], DefaultDigits));
            SetBox(n + k, Library::FormatNumberTrimmed(FinalComposition[static_cast<size_t>(k - 1)], DefaultDigits));
        }
    }
    // OK in the varying-composition mode: everything checked before the
    // dialog closes (an invalid entry, a column without a fraction above 0,
    // a fixed value or count that is no number keep it open).
    void VaryingOK()
    {
        const int n = std::clamp<int>(ComponentCount, 0, MaxComponents);
        for (int k = 1; k <= 2 * n; ++k)
            if (!ValidCompositionEntry(BoxText(k))) {
                ShowNote(Message(2510));
                Focus(k);
                return;
            }
        std::array<double, MaxComponents> initial{}, final{};
        double si = 0, sf = 0;
        for (int k = 1; k <= n; ++k) {
            si += initial[static_cast<size_t>(k - 1)] = EntryValue(BoxText(k));
            sf += final[static_cast<size_t>(k - 1)] = EntryValue(BoxText(n + k));
        }
        if (!(si > 0) || !(sf > 0)) {
            ShowNote(Message(2581));
            Focus(!(si > 0) ? 1 : n + 1);
            return;
        }
        const auto* input = GetDlgItem(compIds::InputBox);
        auto* pointsBox = GetDlgItem(compIds::PointsBox);
        std::string points = plat::Utf16ToUtf8(pointsBox->GetText());
        if (TrimLeft(points).empty()) {
            points = "11";
            pointsBox->SetText(u"11");
        }
        const std::string fixed = plat::Utf16ToUtf8(input->GetText());
        const double count = Library::ParseNumber(points);
        if (!IsNumber(fixed) || !IsNumber(points) || !(count >= 1)) {
            ShowNote(Message(2582));
            return;
        }
        for (int k = 0; k < n; ++k) {
            InitialComposition[static_cast<size_t>(k)] = initial[static_cast<size_t>(k)] / si;
            FinalComposition[static_cast<size_t>(k)] = final[static_cast<size_t>(k)] / sf;
        }
        double* in = MixSatRanges[std::clamp<int>(MixSatType, 0, 5)][std::clamp<int>(MixSatVary, 0, 6)];
        in[0] = Library::ParseNumber(fixed);
        in[2] = std::floor(count);
        committed = true;
        EndDialog(plat::IDOK);
    }
    // A typed text that reads as a number as a whole ("0abc" does not).
    static bool IsNumber(const std::string& text)
    {
        const std::string t = TrimLeft(text);
        return !t.empty() && Library::IsNumber(t);
    }

    bool OnCommand(int id, int code, plat::Window* ctrl) override
    {
        if (id > compIds::FirstBox && id <= compIds::FirstBox + MaxCompositionBoxes) {
            const int k = id - compIds::FirstBox;
            if (code == plat::Notify::SetFocus) {
                currentEntry = k;
                Box(k)->SetSel(0, -1);
            } else if (code == plat::Notify::KillFocus && !badEntry && Box(k)->IsShownFlag() && !Varying()) {
                double sum = 0;
                GetComp(sum);
                SetItem(compIds::SumBox, "Sum = " + Library::FormatNumber(sum, DefaultDigits));
                badEntry = false;
            }
            return true;
        }
        if (code == plat::Notify::Clicked) {
            switch (id) {
            case compIds::CopyButton: Copy(); return true;
            case compIds::PasteButton: Paste(); return true;
            case compIds::StoreButton: Store(); return true;
            case compIds::AddFluidButton: AddFluid(); return true;
            case compIds::RemoveFluidButton: RemoveFluid(); return true;
            default: break;
            }
        }
        if (id == compIds::FractionChoice && code == plat::Notify::SelChange) {
            SwitchBasis();
            return true;
        }
        if (code == plat::Notify::SetFocus && id == compIds::NameBox) {
            if (auto* e = GetDlgItemAs<plat::Edit>(id))
                e->SetSel(0, -1);
            return true;
        }
        return plat::Dialog::OnCommand(id, code, ctrl);
    }

    // The entries checked and read as fractions; false on an invalid entry
    // or when the user declines the normalisation.
    bool EntriesRead()
    {
        double sum = 0;
        if (!GetComp(sum)) {
            badEntry = false;
            return false;
        }
        return ReadFractions(true) != 0;
    }

    void OnOK() override
    {
        if (Varying()) {
            VaryingOK();
            return;
        }
        if (!EntriesRead())
            return;
        GeneralCode::ClearModifiedPairs();
        SuppressSetupWarning = 1;
        SuppressSetupNotices = 1;
        const int16_t count = ComponentCount;
        PropertyCode::PrepareSubstance();
        if (LibErrorNumber == 117) {
            ComponentCount = count;
            return;
        }
        ReadFractions(false);
        LastSetUp.componentCount = 0;
        PropertyCode::PrepareSubstance();
        if (auto* choice = GetDlgItemAs<plat::ComboBox>(compIds::FractionChoice))
            CompositionMassBasis = static_cast<int16_t>(choice->GetCurSel() == 1 ? 1 : 0);
        if (ComponentCount == 0)
            PropertyCode::RestoreMixtureSnapshot();
        else
            committed = true;
        GeneralCode::UpdateMenus();
        GeneralCode::UpdateMainCaption();
        if (auto* normalize = GetDlgItemAs<plat::Button>(compIds::NormalizeButton))
            NormalizeCompositions = normalize->GetCheck() == 1 ? 1 : 0;
        EndDialog(plat::IDOK);
    }

    void OnCancel() override
    {
        if (Varying()) {
            EndDialog(plat::IDCANCEL);
            return;
        }
        PropertyCode::RestoreMixtureSnapshot();
        EndDialog(plat::IDCANCEL);
        PropertyCode::PrepareSubstance();
    }

    plat::Edit* Box(int k) const { return boxes[static_cast<size_t>(k)].get(); }
    std::string BoxText(int k) const { return plat::Utf16ToUtf8(Box(k)->GetText()); }
    void SetBox(int k, const std::string& text) { Box(k)->SetText(plat::Utf8ToUtf16(text)); }

    // Places the active boxes over the fraction cells of their rows.
    void AlignCells()
    {
        const plat::Rect g = GridRect();
        const int col0 = grid.GetColumnWidth(0), rowHeight = ComponentCount < 6 ? 20 : 17;
        const int n = std::clamp<int>(ComponentCount, 0, MaxComponents);
        if (Varying()) {
            const int col1 = grid.GetColumnWidth(1);
            for (int k = 1; k <= n; ++k) {
                const int top = g.top + (k - 1) * rowHeight + 2;
                Box(k)->Move(plat::Rect::FromSize(g.left + col0 + 4, top, col1 - 8, rowHeight - 4));
                Box(n + k)->Move(plat::Rect::FromSize(g.left + col0 + col1 + 4, top, col1 - 12, rowHeight - 4));
            }
            return;
        }
        for (int k = 1; k <= n; ++k)
            Box(k)->Move(plat::Rect::FromSize(g.left + col0 + 4, g.top + (k - 1) * rowHeight + 2,
                                              g.Width() - col0 - 24, rowHeight - 4));
    }
    void ShowBoxes()
    {
        for (int k = 1; k <= MaxCompositionBoxes; ++k)
            Box(k)->Show(k <= ActiveBoxes());
        AlignCells();
    }
    void Focus(int k)
    {
        if (k >= 1 && k <= MaxCompositionBoxes)
            Box(k)->SetFocus();
    }
    void SetItem(int id, const std::string& text)
    {
        if (plat::Window* w = GetDlgItem(id))
            w->SetText(plat::Utf8ToUtf16(text));
    }
    plat::Rect GridRect() const { return MapDialogRect(plat::Rect::FromSize(12, 56, 236, 178)); }

    // The entries as mole fractions of the substance; the sum of the
    // entries, or 0 when the user declined to normalise them.
    double ReadFractions(bool ask)
    {
        const auto* choice = GetDlgItemAs<plat::ComboBox>(compIds::FractionChoice);
        FractionBasis = static_cast<int16_t>(choice && choice->GetCurSel() == 1 ? 1 : 0);
        double sum = 0;
        const int n = std::clamp<int>(ComponentCount, 0, MaxComponents);
        // Boxes that still show what a switch of the basis gave them mean
        // the fractions they were converted from.
        const bool untouched = Untouched(0);
        const int16_t basis = untouched ? origin[0].basis : FractionBasis;
        for (int k = 1; k <= n; ++k) {
            BulkComposition[static_cast<size_t>(k - 1)] =
                untouched ? origin[0].values[static_cast<size_t>(k - 1)] : EntryValue(BoxText(k));
            sum += BulkComposition[static_cast<size_t>(k - 1)];
        }
        if (!(sum > 0))
            ShowNote(Message(2511));
        const auto* normalize = GetDlgItemAs<plat::Button>(compIds::NormalizeButton);
        if (ask && std::fabs(sum - 1) > 0.0001 && std::fabs(sum - 100) > 0.0001 &&
            !(normalize && normalize->GetCheck() == 1) && !AskYesNo(Message(2512)))
            return 0;
        // (Fractions that sum to one as far as their digits go stay as they
        // are: dividing by such a sum only moves their last bits.)
        if (sum != 0 && std::fabs(sum - 1) > 1e-12)
            for (int k = 0; k < n; ++k)
                BulkComposition[static_cast<size_t>(k)] /= sum;
        if (const plat::Window* name = GetDlgItem(compIds::NameBox))
            MixtureName = plat::Utf16ToUtf8(name->GetText());
        if (basis == 1) {
            const std::array<double, MaxComponents> mole = ConvertedFractions(BulkComposition, n, false);
            for (int k = 0; k < n; ++k)
                BulkComposition[static_cast<size_t>(k)] = mole[static_cast<size_t>(k)];
        }
        return sum;
    }

private:
    // Mole or mass fractions chosen: the entries shown are converted to the
    // new basis, keeping their sum (fractions or percentages), as the same
    // mixture; entries that are not all plain numbers are left as typed.
    void SwitchBasis()
    {
        const auto* choice = GetDlgItemAs<plat::ComboBox>(compIds::FractionChoice);
        const int16_t basis = static_cast<int16_t>(choice && choice->GetCurSel() == 1 ? 1 : 0);
        if (basis == FractionBasis)
            return;
        const int n = std::clamp<int>(ComponentCount, 0, MaxComponents);
        bool converted = false;
        for (int column = 0; column < (Varying() ? 2 : 1); ++column) {
            if (!Untouched(column)) {
                // Typed since the last switch: the boxes are the origin.
                std::vector<double> typed;
                bool plain = true;
                for (int k = 1; k <= n; ++k) {
                    const std::string text = TrimLeft(BoxText(column * n + k));
                    const double v = EntryValue(text);
                    if (text.empty() || !Library::IsNumber(text) || v < 0)
                        plain = false;
                    typed.push_back(v);
                }
                if (!plain) {
                    origin[static_cast<size_t>(column)] = {};
                    continue;
                }
                Remember(column, FractionBasis, typed);
            }
            Origin& o = origin[static_cast<size_t>(column)];
            std::array<double, MaxComponents> from{};
            double sum = 0;
            for (int k = 0; k < n; ++k)
                sum += from[static_cast<size_t>(k)] = o.values[static_cast<size_t>(k)];
            if (!(sum > 0))
                continue;
            if (basis == o.basis) {
                o.shown = o.texts;
            } else {
                for (int k = 0; k < n; ++k)
                    from[static_cast<size_t>(k)] /= sum;
                const std::array<double, MaxComponents> to = ConvertedFractions(from, n, basis == 1);
                for (int k = 0; k < n; ++k)
                    o.shown[static_cast<size_t>(k)] =
                        Library::FormatNumberTrimmed(to[static_cast<size_t>(k)] * sum, DefaultDigits);
            }
            for (int k = 1; k <= n; ++k)
                SetBox(column * n + k, o.shown[static_cast<size_t>(k - 1)]);
            converted = true;
        }
        FractionBasis = basis;
        if (converted && !Varying()) {
            double total = 0;
            if (GetComp(total))
                SetItem(compIds::SumBox, "Sum = " + Library::FormatNumber(total, DefaultDigits));
            badEntry = false;
        }
    }

    // The components and their entries as typed, a line each.
    void Copy()
    {
        std::string text;
        for (int r = 0; r < grid.GetRowCount(); ++r)
            text += plat::Utf16ToUtf8(grid.GetItemText(r, 0)) + "\t" + BoxText(r + 1) + "\r\n";
        plat::SetClipboardText(plat::Utf8ToUtf16(text));
        Focus(1);
    }
    void Paste()
    {
        const int n = std::clamp<int>(ComponentCount, 0, MaxComponents);
        const auto lines = PastedFields(plat::Utf16ToUtf8(plat::GetClipboardText()), n);
        const auto field = [&](size_t line, size_t f) {
            return line < lines.size() && f < lines[line].size() ? lines[line][f] : std::string();
        };
        if (lines.size() == 1) {
            SetBox(currentEntry, field(0, 0));
            Focus(currentEntry);
            return;
        }
        std::array<double, 5> sums{};
        for (size_t f = 0; f < 5; ++f)
            for (size_t k = 0; k < lines.size(); ++k)
                sums[f] += Library::ParseNumber(field(k, f));
        for (size_t f = 0; f < 5; ++f)
            if ((sums[f] > 0.99 && sums[f] < 1.01) || (sums[f] > 99 && sums[f] < 101)) {
                for (int k = 1; k <= n; ++k)
                    SetBox(k, field(static_cast<size_t>(k - 1), f));
                Focus(1);
                return;
            }
        for (size_t f = 0; f < 5; ++f)
            if (sums[f] > 0) {
                for (size_t k = 0; k < lines.size(); ++k) {
                    const int box = currentEntry + static_cast<int>(k);
                    if (field(k, f).empty() || box > MaxCompositionBoxes)
                        continue;
                    SetBox(box, field(k, f));
                    if (box <= n)
                        Focus(box);
                }
                return;
            }
    }
    // Sets the entered mixture up and writes it as a mixture file.
    void Store()
    {
        // An invalid entry stops Store before anything is set up or written.
        if (!EntriesRead())
            return;
        SuppressSetupWarning = 1;
        SuppressSetupNotices = 1;
        const int16_t count = ComponentCount;
        GeneralCode::ClearModifiedPairs();
        PropertyCode::PrepareSubstance();
        if (ComponentCount == 0) {
            ComponentCount = count;
            return;
        }
        ReadFractions(false);
        LastSetUp.componentCount = 0;
        SuppressSetupWarning = 1;
        SuppressSetupNotices = 1;
        PropertyCode::PrepareSubstance();
        const std::string start = StartDir.empty() ? std::string(".") : StartDir;
        const auto folder = plat::FindNameNoCase(start, "Mixtures");
        std::error_code ec;
        std::filesystem::current_path(start + "/" + (folder ? *folder : std::string("mixtures")), ec);
        const std::string typed = plat::Utf16ToUtf8(GetDlgItem(compIds::NameBox)->GetText());
        const std::string name = GeneralCode::ChooseFile("*.mix", typed.find('/') == std::string::npos ? typed : "",
                                                         GeneralCode::ChooseMode::Save);
        const std::string upper = Ascii::Upper(name.substr(0, 2));
        const std::string path = GeneralCode::ChosenFilePath();
        if (!name.empty() && std::filesystem::exists(path, ec) && (upper == "R4" || upper == "R5") &&
            !AskYesNo(Message(2516))) {
        } else if (!name.empty()) {
            if (name.find('"') != std::string::npos) {
                ShowNote(Message(2517));
            } else {
                CalcFileWriter out;
                GeneralCode::WriteMixtureBlock(out);
                if (!GeneralCode::SaveFileReplacing(path, out.Bytes()))
                    ShowNote(Format(Message(2518), path, GeneralCode::WriteFailure(errno)));
            }
        }
        if (plat::Window* ok = GetDlgItem(plat::IDOK))
            ok->SetFocus();
    }

    void AddFluid()
    {
        if (ComponentCount >= MaxComponents) {
            ShowNote(Message(2513));
            return;
        }
        ShowNewFluidForComponent();
        GeneralCode::FillCompositionBoxes(2);
        ShowBoxes();
        Focus(1);
    }
    void RemoveFluid()
    {
        if (ComponentCount <= 2) {
            ShowNote(Message(2514));
            return;
        }
        const int c = std::clamp(currentEntry, 1, static_cast<int>(ComponentCount));
        const std::string name = FluidShortName[static_cast<size_t>(ComponentFluid[static_cast<size_t>(c)])];
        if (!AskYesNo(Format(Message(2515), name)))
            return;
        const int old = ComponentCount;
        Box(old)->Show(false);
        --ComponentCount;
        for (int k = c; k < old; ++k) {
            ComponentFluid[static_cast<size_t>(k)] = ComponentFluid[static_cast<size_t>(k + 1)];
            SetBox(k, BoxText(k + 1));
        }
        GeneralCode::FillCompositionBoxes(2);
        AlignCells();
        Focus(std::min(c, static_cast<int>(ComponentCount)));
    }
};

CompositionDialog& CompositionForm()
{
    // Kept for the whole run (its mnemonic labels outlive no application).
    static CompositionDialog* dialog = new CompositionDialog;
    if (!dialog->IsLoaded())
        dialog->Load(nullptr);
    return *dialog;
}

} // namespace

bool ValidCompositionEntry(const std::string& text)
{
    const std::string t = TrimLeft(text);
    const double v = EntryValue(text);
    if (v == 0 && !(t.empty() || t[0] == '.' || t[0] == '0'))
        return false;
    if (v < 0)
        return false;
    const std::string up = Ascii::Upper(t);
    if (up.find_first_of("X/*") != std::string::npos)
        return false;
    size_t sign = up.find('-');
    if (sign == std::string::npos)
        sign = up.find('+');
    if (sign != std::string::npos && (sign == 0 || (up[sign - 1] != 'E' && up[sign - 1] != 'D')))
        return false;
    return true;
}

std::vector<std::vector<std::string>> PastedFields(const std::string& text, int maxLines)
{
    std::vector<std::vector<std::string>> lines;
    if (text.empty())
        return {{std::string()}};
    size_t pos = 0;
    while (static_cast<int>(lines.size()) < maxLines && pos < text.size()) {
        const size_t end = text.find_first_of("\r\n", pos);
        const std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        std::vector<std::string> fields;
        size_t from = 0;
        while (fields.size() < 5) {
            const size_t tab = line.find('\t', from);
            fields.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
            if (tab == std::string::npos)
                break;
            from = tab + 1;
        }
        lines.push_back(fields);
        if (end == std::string::npos)
            break;
        pos = text.find_first_not_of("\r\n", end);
        if (pos == std::string::npos)
            break;
    }
    return lines;
}

bool GetComp(double& sum)
{
    CompositionDialog& d = CompositionForm();
    d.badEntry = false;
    double running = 0;
    int complement = 0;
    const int n = std::clamp<int>(ComponentCount, 0, MaxComponents);
    for (int k = 1; k <= n; ++k) {
        const std::string text = d.BoxText(k);
        if (!text.empty() && (text[0] == 'C' || text[0] == 'c')) {
            complement = k;
            continue;
        }
        if (!ValidCompositionEntry(text)) {
            ShowNote(Message(2510));
            d.badEntry = true;
            return false;
        }
        running += EntryValue(text);
    }
    if (complement != 0) {
        d.SetBox(complement, Library::FormatNumberTrimmed(std::fabs(1 - running), DefaultDigits));
        running = 1;
    }
    sum = running;
    return true;
}

namespace GeneralCode {

void FillCompositionBoxes(int16_t basis)
{
    CompositionDialog& d = CompositionForm();
    FillComponentNames(d.grid);
    const int width = d.GridRect().Width();
    d.grid.SetColumnWidth(0, width * 2 / 5);
    d.grid.SetColumnWidth(1, width - width * 2 / 5 - 4);
    const std::array<double, MaxComponents> shown = ShownFractions(basis);
    for (int r = 0; r < d.grid.GetRowCount(); ++r) {
        if (basis == 2) {
            if (LeadingNumber(d.BoxText(r + 1)) == 0)
                d.SetBox(r + 1, "0.0");
        } else {
            d.SetBox(r + 1, Library::FormatNumberTrimmed(shown[static_cast<size_t>(r)], DefaultDigits));
        }
    }
}

} // namespace GeneralCode

void SpecifyComposition()
{
    PropertyCode::UseCurrentSubstance();
    if (ComponentCount < 2)
        return;
    PropertyCode::SaveMixtureSnapshot();
    CompositionDialog& d = CompositionForm();
    d.SetItem(compIds::NameBox, MixtureName);
    CompositionEditMode = 1;
    CompositionActivated = 0;
    const std::string name = MixtureName;
    const int32_t count = ComponentCount;
    const auto fluids = ComponentFluid;
    const auto fractions = BulkComposition;
    d.ShowModal();
    // A mixture's name belongs to its composition: another composition kept
    // under the same name (R410A with other fractions) is called by its
    // components instead, unless the user gave it a name of their own. (The
    // fractions the boxes were given come back whole, whichever basis they
    // were shown on.)
    if (d.committed && ComponentCount > 1 && MixtureName == name && !name.empty()) {
        bool same = ComponentCount == count;
        for (int i = 0; same && i < ComponentCount && i < MaxComponents; ++i)
            same = ComponentFluid[static_cast<size_t>(i + 1)] == fluids[static_cast<size_t>(i + 1)] &&
                   std::fabs(BulkComposition[static_cast<size_t>(i)] - fractions[static_cast<size_t>(i)]) <= 1e-12;
        if (!same) {
            MixtureName = GeneralCode::ComponentNames();
            SubstanceName = MixtureName;
        }
    }
    GeneralCode::UpdateMainCaption();
}

bool ComposeNewMixture()
{
    CompositionDialog& d = CompositionForm();
    d.SetItem(compIds::NameBox, MixtureName);
    FreshMixture = 1;
    CompositionEditMode = 1;
    CompositionActivated = 0;
    d.ShowModal();
    FreshMixture = 0;
    return d.committed;
}

bool AskVaryingComposition()
{
    CompositionDialog& d = CompositionForm();
    CompositionEditMode = 0;
    CompositionActivated = 0;
    d.committed = false;
    d.ShowModal();
    CompositionEditMode = 1;
    return d.committed;
}

plat::Dialog& CompositionWindow() { return CompositionForm(); }

} // namespace praxol
