/*
 * Finds the pure fluids whose constants all lie between bounds typed in a window and shows their
 * names in a note. The window's OK checks the number boxes and starts the search, which copies
 * ticks and bounds into plain criteria and lists the candidate fluids before any calculation
 * begins. The calculation then loads the candidates into the property library one after another
 * and tests each at once, because one criterion is worked out from whatever fluid the library
 * holds. Every search that gets as far as calculating ends by setting the library up again for the
 * user's substance, after a cancel too.
 */
#include "calculator/substance/FluidSearch.h"

#include <algorithm>
#include <array>
#include <vector>

#include "calculator/shell/Banner.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/NumberBoxes.h"
#include "calculator/shell/State.h"
#include "calculator/substance/CalcRun.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/substance/PropertyCode.h"
#include "platform/os/Files.h"
#include "platform/os/Text.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

namespace praxol {

namespace {

namespace searchIds = FluidSearchIds;

// Which unit label each criterion shows (UnitLabels slot).
constexpr int kUnitSlots[FluidSearchCriteria] = {1, 2, 3, 1, 0, 1, 3};

// One row of the window. The bounds are in the units the row shows, and Search puts them in order,
// so lower is not above upper when Matches reads them.
struct Criterion {
    bool used = false;
    double lower = 0, upper = 0;
};

// The constants of one candidate in current units, or false when its
// set-up or its critical point failed.
struct Candidate {
    // These stay as the library returns them; Matches converts them for each comparison.
    double Tc = 0, pc = 0, Dc = 0, Tnbp = 0, wmm = 0, Ttp = 0;
};

// Replaces the fluid loaded in the library with catalogue entry i and reads its constants. Matches
// has to follow before the next call, since the boiling density is calculated from the loaded
// fluid. After a false return c may be partly filled and must not be tested.
bool SetUpCandidate(int i, Candidate& c)
{
    const std::string folder = PropertyCode::FluidsFolder();
    PxText files(10000, plat::ResolvePathNoCase(folder + FluidFileName[static_cast<size_t>(i)]));
    PxText mixing(255, plat::ResolvePathNoCase(folder + "MIXPARAM.DAT"));
    // The search compares constants that no reference state changes; the
    // default one is the one every fluid accepts.
    PxText reference(3, "DEF");
    PxText herr(255);
    px_int count = 1, ierr = 0;
    // The text lengths come after all other arguments, in the same order as their buffers.
    PX_CALL(PxSetup, &count, files.Buffer(), mixing.Buffer(), reference.Buffer(), &ierr, herr.Buffer(),
            files.Length(), mixing.Length(), reference.Length(), herr.Length());
    LibErrorNumber = ierr;
    LibErrorText = herr.Text();
    // Only a positive code is a failure; with zero or a negative one the candidate goes on.
    if (ierr > 0)
        return false;
    px_int component = 1;
    double Zc = 0, acf = 0, dip = 0, Rgas = 0;
    PX_CALL(PxFluidInfo, &component, &c.wmm, &c.Ttp, &c.Tnbp, &c.Tc, &c.pc, &c.Dc, &Zc, &acf, &dip, &Rgas);
    // The whole composition is the first component, as the fluid is set up alone.
    std::array<double, MaxComponents> z{};
    z[0] = 1;
    ierr = 0;
    PxText cerr(255);
    // The critical values read above are passed in and replaced by what this call writes, while
    // the molar mass, triple point and boiling point remain those of PxFluidInfo.
    PX_CALL(PxCriticalPoint, z.data(), &c.Tc, &c.pc, &c.Dc, &ierr, cerr.Buffer(), cerr.Length());
    if (ierr > 0) {
        LibErrorNumber = ierr;
        LibErrorText = cerr.Text();
        return false;
    }
    return true;
}

// The liquid density at the normal boiling point (mol/dm3); false when it failed.
bool BoilingLiquidDensity(double& Dl)
{
    // One standard atmosphere in kPa, the pressure that defines the normal boiling point.
    double p = 101.325, T = 0, Dv = 0;
    std::array<double, MaxComponents> z{}, x{}, y{};
    z[0] = 1;
    px_int kph = 1, ierr = 0;
    PxText herr(255);
    PX_CALL(PxSaturationP, &p, z.data(), &kph, &T, &Dl, &Dv, x.data(), y.data(), &ierr, herr.Buffer(), herr.Length());
    return ierr <= 0;
}

// A candidate must satisfy every ticked criterion. Constants are converted to the user's units
// first: with a factor of 1 and an offset of 273.15, a Tc of 373.15 is compared as 100.
bool Matches(const Candidate& c, const std::array<Criterion, FluidSearchCriteria>& criteria)
{
    // On a mass basis densities use the candidate's molar mass.
    const double m = MassBasis ? (c.wmm == 0 ? 1.0 : c.wmm) : 1.0;
    bool any = false, match = true;
    for (int j = 0; j < FluidSearchCriteria; ++j) {
        const Criterion& k = criteria[static_cast<size_t>(j)];
        if (!k.used)
            continue;
        any = true;
        double value = 0;
        switch (j) {
        case 0: value = c.Tc * UnitSet[kFactorT] - UnitSet[kOffsetT]; break;
        case 1: value = c.pc * UnitSet[kFactorP] - UnitSet[kOffsetP]; break;
        case 2: value = c.Dc * UnitSet[kFactorD] * m; break;
        case 3: value = c.Tnbp * UnitSet[kFactorT] - UnitSet[kOffsetT]; break;
        case 4: value = c.wmm; break;
        case 5: value = c.Ttp * UnitSet[kFactorT] - UnitSet[kOffsetT]; break;
        // The last criterion is the only one needing a calculation of its own, which runs only
        // when it is ticked. If that fails the candidate is out, and the continue goes to the next
        // criterion without a range test.
        default: {
            double Dl = 0;
            if (!BoilingLiquidDensity(Dl)) {
                match = false;
                continue;
            }
            value = Dl * UnitSet[kFactorD] * m;
        }
        }
        // Both bounds are exclusive, so equal bounds match nothing. Written as a negated
        // condition, the test also rejects a value that is not a number.
        if (!(k.lower < value && value < k.upper))
            match = false;
    }
    // With no criterion ticked nothing matches, rather than every fluid.
    return any && match;
}

class FluidSearchDialog : public plat::Dialog {
public:
    FluidSearchDialog() : plat::Dialog(searchIds::Window) {}

    // The option and the unit labels are set anew at activation, so they follow the current units;
    // ticks and bounds are left as the user had them.
    void OnActivated() override
    {
        for (int k : {0, 1})
            if (auto* b = GetDlgItemAs<plat::Button>(searchIds::AllFluidsOption + k))
                b->SetCheck(k == FluidSearchInSet ? plat::Button::Checked : plat::Button::Unchecked);
        for (int j = 0; j < FluidSearchCriteria; ++j)
            if (plat::Window* w = GetDlgItem(searchIds::FirstUnits + j))
                w->SetText(plat::Utf8ToUtf16(UnitLabels[static_cast<size_t>(kUnitSlots[j])]));
    }

    bool OnCommand(int id, int code, plat::Window* ctrl) override
    {
        // With seven criteria the lower bounds are ids 2440 to 2446 and the upper ones 2450 to
        // 2456. Entering such a box selects its whole text, so typing replaces it.
        const bool bound = (id >= searchIds::FirstLower && id < searchIds::FirstLower + FluidSearchCriteria) ||
                           (id >= searchIds::FirstUpper && id < searchIds::FirstUpper + FluidSearchCriteria);
        if (bound && code == plat::Notify::SetFocus) {
            if (auto* e = GetDlgItemAs<plat::Edit>(id))
                e->SetSel(0, -1);
            return true;
        }
        return plat::Dialog::OnCommand(id, code, ctrl);
    }

    void OnOK() override
    {
        // The bounds of the ticked criteria, named as the criteria read.
        std::vector<NumberBoxes::Box> bounds;
        for (int j = 0; j < FluidSearchCriteria; ++j) {
            const auto* box = GetDlgItemAs<plat::Button>(searchIds::FirstCriterion + j);
            if (!box || box->GetCheck() != plat::Button::Checked)
                continue;
            std::string name = plat::Utf16ToUtf8(box->GetText());
            // The caption serves as the name of both boxes: "&Molar mass between" would become
            // "Molar mass".
            std::erase(name, '&');
            if (const size_t at = name.rfind(" between"); at != std::string::npos)
                name.erase(at);
            bounds.push_back({searchIds::FirstLower + j, name});
            bounds.push_back({searchIds::FirstUpper + j, name});
        }
        if (!NumberBoxes::Check(*this, bounds))
            return;
        lastMessage = Search();
    }
    // The window is only hidden, so its entries are there at the next showing.
    void OnCancel() override { Hide(); }

    std::string lastMessage;

    // RunFluidSearch calls this directly, without the check of the bounds made in OnOK. An empty
    // return means that the search was cancelled or that another calculation was already running.
    std::string Search()
    {
        if (CalcRun::Active())
            return {};
        auto* inSet = GetDlgItemAs<plat::Button>(searchIds::SetFluidsOption);
        FluidSearchInSet = inSet && inSet->GetCheck() == plat::Button::Checked ? 1 : 0;
        std::array<Criterion, FluidSearchCriteria> criteria;
        for (int j = 0; j < FluidSearchCriteria; ++j) {
            Criterion& k = criteria[static_cast<size_t>(j)];
            auto* box = GetDlgItemAs<plat::Button>(searchIds::FirstCriterion + j);
            k.used = box && box->GetCheck() == plat::Button::Checked;
            auto read = [&](int id) {
                const plat::Window* w = GetDlgItem(id);
                return w ? Library::ParseNumber(plat::Utf16ToUtf8(w->GetText())) : 0.0;
            };
            k.lower = read(searchIds::FirstLower + j);
            k.upper = read(searchIds::FirstUpper + j);
            // Bounds typed the wrong way round are accepted: 500 and 300 are searched as 300 to
            // 500.
            if (k.lower > k.upper)
                std::swap(k.lower, k.upper);
        }
        // The candidates, in catalogue order.
        std::vector<int> candidates;
        // Catalogue entries count from 1, and the index must stay within both the catalogue and
        // its arrays.
        for (int i = 1; i <= FluidCount && i <= MaxFluids; ++i) {
            const std::string& key = FluidFileKey[static_cast<size_t>(i)];
            if (key.empty())
                continue;  // pseudo-pure fluids are never candidates
            // The restriction to the set applies only when the set has members; with an empty one
            // all keyed fluids are candidates.
            if (FluidSearchInSet == 1 && FluidSetCount > 0) {
                bool member = false;
                for (int m = 1; m <= FluidSetCount && !member; ++m)
                    member = FluidSetMembers[static_cast<size_t>(m)] == key;
                if (!member)
                    continue;
            }
            candidates.push_back(i);
        }
        std::string result;
        bool cancelled = false;
        // The work captures local variables by reference and they are read right after this call,
        // so Execute must not return before the work has ended.
        CalcRun::Execute([&] {
            PropertyCode::StartProgress(static_cast<double>(candidates.size()));
            for (int i : candidates) {
                // Cancel is looked at between candidates, so the one in progress is finished
                // first.
                if (CancelRequested) {
                    cancelled = true;
                    break;
                }
                Candidate c;
                // A candidate that cannot be set up is passed over, never
                // tested with the constants of the one before.
                if (SetUpCandidate(i, c) && Matches(c, criteria))
                    result += FluidShortName[static_cast<size_t>(i)] + ", ";
                PropertyCode::StepProgress();
            }
            // Catches a Cancel pressed during the last candidate, after which the loop does not
            // test again.
            if (CancelRequested)
                cancelled = true;
            CalcRun::OnUiThread([] { EndProgressWindow(); });
        });
        // The user's substance back in the library, as before the search.
        LastSetUp.componentCount = 0;
        // Warnings and notices are held back for this one call only, as the user did not ask for a
        // set-up; both flags must be lowered again afterwards.
        SuppressSetupWarning = 1;
        SuppressSetupNotices = 1;
        PropertyCode::UseCurrentSubstance();
        SuppressSetupWarning = 0;
        SuppressSetupNotices = 0;
        if (cancelled)
            return {};
        // Each hit adds its name and two separator characters, so fewer than three characters
        // means no hit. "Water, Ammonia, " has 16 characters and is shown as the first 14.
        const std::string message =
            result.size() < 3 ? Message(2397) : Format(Message(2398), result.substr(0, result.size() - 2));
        ShowNote(message);
        return message;
    }
};

// A single dialog serves all callers; it is built at the first call and loaded whenever it is not
// loaded yet.
FluidSearchDialog& SearchForm()
{
    static FluidSearchDialog dialog;
    if (!dialog.IsLoaded())
        dialog.Load(nullptr);
    return dialog;
}

} // namespace

void ShowFluidSearch()
{
    FluidSearchDialog& d = SearchForm();
    d.ShowModeless();
}

plat::Dialog& FluidSearchWindow() { return SearchForm(); }

std::string RunFluidSearch() { return SearchForm().Search(); }

} // namespace praxol
