#pragma once
// The ranges the user typed into the range dialog, kept per fluid. The
// dialogs' range tables (IsoRanges, PureSatRanges, MixSatRanges) hold one
// entry per table kind for whatever substance is current, and an entry the
// user typed stays there when the substance changes. What the dialog then
// offers:
// - the entry last typed for this very substance, when there is one (typed
//   in other units, the same range in the units now shown);
// - else the entry as it stands, where every value it holds lies inside the
//   current substance's range (a typed 0.01 to 100 C for water is offered
//   for R134a);
// - else the current substance's own default range (not 0.01 to 100 C for
//   helium, whose critical point lies at -268 C).
// With "Reset bounds when units or fluid are changed" on, the entry as it
// stands is offered (the defaults have already replaced it).

#include <cstdint>
#include <string>

namespace praxol::TypedRanges {

// Which entry: the table (1 isoproperty, 2 pure-fluid saturation, 3 mixture
// saturation) and its two choice indexes.
struct Slot {
    int table = 0, a = 0, b = 0;
    bool operator<(const Slot& o) const
    {
        return table != o.table ? table < o.table : a != o.a ? a < o.a : b < o.b;
    }
};

// What the range dialog shows for an entry: `entry` is the table's entry,
// `offered` the defaults last offered for it (four values: the constant,
// first, step and last).
void Shown(const Slot& slot, const double* entry, const double* offered, double* shown);

// After OK: the values the table was made with. Values that differ from
// the offered defaults are kept for the current substance; an entry taken
// as offered forgets what was typed for it.
void Remember(const Slot& slot, const double* values, const double* offered);

// Whether every value of an entry lies inside the current substance's
// range for that entry (display units).
bool InsideRange(const Slot& slot, const double* values);

// The current substance as the kept entries name it (component files and
// fractions).
std::string SubstanceKey();

// Forgets everything kept (a test's fresh start).
void Clear();

} // namespace praxol::TypedRanges
