/*
 * Pairs formatter functions with small quantity classes, so that choosing a class fixes the unit
 * type, range, default and decimals of a number. The classes add nothing but constructors to
 * TFormattedNumeric<double>, which is given the address of the shared formatter. Objects of one
 * class therefore share one formatter, and a change made to it reaches them all.
 */
#pragma once
// The global number formatters of the unit's item texts and their quantity
// classes: pressures with 0 to 5 decimals, adsorbed amounts, vacuum levels
// and absolute temperatures. Built on first use, kept for the whole run.

#include "foundation/TFormatter.h"

TFormatter<double>& GetPressure0Formatter();
TFormatter<double>& GetPressure1Formatter();
TFormatter<double>& GetPressure2Formatter();
TFormatter<double>& GetPressure3Formatter();
TFormatter<double>& GetPressure4Formatter();
TFormatter<double>& GetPressure5Formatter();
TFormatter<double>& GetVolAdsSpec2Formatter();
TFormatter<double>& GetVolAds1Formatter();
TFormatter<double>& GetMCVacLevelFormatter();
TFormatter<double>& GetMCVacLevel1Formatter();
TFormatter<double>& GetKelvin0Formatter();
TFormatter<double>& GetKelvin1Formatter();
TFormatter<double>& GetKelvin3Formatter();

// Formatter is the name of a function, called in both constructors, so the first object made also
// builds the formatter. The function must return a reference to a lasting object, because its
// address is handed to the base. The explicit constructor keeps a bare double from turning into a
// quantity unnoticed.
#define PALISOR_INST_QUANTITY(Name, Formatter)                                                     \
    class Name : public TFormattedNumeric<double> {                                                \
    public:                                                                                        \
        Name() : TFormattedNumeric<double>(&Formatter()) {}                                        \
        explicit Name(double value) : TFormattedNumeric<double>(&Formatter(), value) {}            \
    };

// The final digit of a class name is its number of decimals, so DPressure0 shows whole numbers and
// DPressure5 five places.
PALISOR_INST_QUANTITY(DPressure0, GetPressure0Formatter)
PALISOR_INST_QUANTITY(DPressure1, GetPressure1Formatter)
PALISOR_INST_QUANTITY(DPressure2, GetPressure2Formatter)
PALISOR_INST_QUANTITY(DPressure3, GetPressure3Formatter)
PALISOR_INST_QUANTITY(DPressure4, GetPressure4Formatter)
PALISOR_INST_QUANTITY(DPressure5, GetPressure5Formatter)
PALISOR_INST_QUANTITY(DVolAdsSpec2, GetVolAdsSpec2Formatter)
PALISOR_INST_QUANTITY(DVolAds1, GetVolAds1Formatter)
PALISOR_INST_QUANTITY(DMCVacLevel, GetMCVacLevelFormatter)
PALISOR_INST_QUANTITY(DMCVacLevel1, GetMCVacLevel1Formatter)
PALISOR_INST_QUANTITY(DKelvin0, GetKelvin0Formatter)
PALISOR_INST_QUANTITY(DKelvin1, GetKelvin1Formatter)
PALISOR_INST_QUANTITY(DKelvin3, GetKelvin3Formatter)

#undef PALISOR_INST_QUANTITY

// --- Quantities of the unit's calibration summary: pressure with six
// decimals and a free-space volume.
TFormatter<double>& GetPressure6Formatter();
TFormatter<double>& GetFreespaceVolumeFormatter();

// Has the same form as the classes above, but is written out because the macro is undefined by
// this point.
class DPressure6 : public TFormattedNumeric<double> {
public:
    DPressure6() : TFormattedNumeric<double>(&GetPressure6Formatter()) {}
    explicit DPressure6(double value) : TFormattedNumeric<double>(&GetPressure6Formatter(), value) {}
};
// Its formatter allows 0 to 9999 and defaults to 1, unlike the pressures, which end at 1000 and
// default to 0.
class DFreespaceVolume : public TFormattedNumeric<double> {
public:
    DFreespaceVolume() : TFormattedNumeric<double>(&GetFreespaceVolumeFormatter()) {}
    explicit DFreespaceVolume(double value) : TFormattedNumeric<double>(&GetFreespaceVolumeFormatter(), value) {}
};
