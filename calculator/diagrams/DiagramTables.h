#pragma once
// What the diagram dialog keeps while it stays loaded: the axis range of
// every entry of its two axis lists and the From, To and Step text of every
// isoline family (current units), the low temperature of the default
// ranges, and the units these numbers are written in. Every showing offers
// the current substance's defaults in each entry the user has not changed;
// when DiagramRangesReset is set, in every entry.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "calculator/shell/DiagramDefaults.h"
#include "calculator/shell/State.h"

namespace praxol::Diagrams {

// The marks the transport and dielectric calls leave in a range end.
inline constexpr double kNoTransportEquation = 9999910;
inline constexpr double kNoDielectricEquation = 9999990;
inline constexpr double kNotComputed = -9999990;

struct Tables {
    // Per entry 1..50 of the x and y axis lists.
    std::array<double, 51> xMin{}, xMax{}, yMin{}, yMax{};
    double lowTemperature = 0;       // K
    double lowTemperatureShown = 0;  // current temperature unit
    // FamilyValues(kind 1..6, field From, To, Step).
    std::array<std::array<std::string, 3>, 7> familyValues;
    // The units the numbers are in (set with every recomputation).
    std::array<double, kUnitSetSize> unitSet{};
    double massFactor = 1;
    int16_t massBasis = 0;
    bool unitsKnown = false;
    // The family values last offered, in the same units: an entry that still
    // holds them is the program's, not the user's.
    std::array<std::array<std::string, 3>, 7> offeredFamilyValues;
    // The axis ranges the user typed, per diagram (x code, y code): x from,
    // x to, y from, y to, in the same units. A range typed for one diagram
    // is offered again for that diagram only; every other diagram offers
    // its own defaults (a p-T diagram is not offered the pressures typed
    // for a p-h diagram).
    struct TypedAxes {
        std::array<double, 4> range{};
        bool x = false, y = false;  // which axis was typed
        bool operator==(const TypedAxes&) const = default;
    };
    std::map<std::pair<std::string, std::string>, TypedAxes> typedAxes;
};
Tables& DialogTables();
// Forgets every range and value (a new run of the dialog; tests).
void ResetTables();

// Recomputes the default ranges and family values from the current
// substance; false when an axis entry has no preset (the caller reports
// "Inputs not recognized").
bool RecomputeDefaults();
// The current substance's defaults offered in the current units: every axis
// range and family that still holds what was offered before (or nothing)
// takes its new default, every one does when `reset` is set, and the
// user's own stay, rewritten in the current units (each number keeps its
// state). False when an axis entry has no preset (the tables are left as
// they were); `changed` tells whether any number or unit changed.
bool OfferDefaults(bool reset, bool& changed);
// A number converted into other units, rid of the rounding of the
// conversion (100 K is -173.15 C, not -173.14999999999998).
double ConvertedValue(double value);
// A number as the dialog writes it into a box: the shortest text that reads
// back to the same double, with the user's decimal separator.
std::string BoxText(double value);

// The number a text begins with, read by the user's locale (0 when it
// begins with none): "12abc" gives 12.
double LeadingNumber(const std::string& text);

// Whether an axis of the diagram for DiagramXCode and DiagramYCode is drawn
// logarithmically, by the From text of its range: a pressure or volume axis
// whose range does not start below 0, and viscosity over temperature.
bool LogarithmicX(const std::string& from);
bool LogarithmicY(const std::string& from);

// RoundNice's three modes as the default ranges use them.
double Down(double x);
double Up(double x);
double TenUp(double x);

} // namespace praxol::Diagrams
