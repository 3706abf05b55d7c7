#pragma once
// The global formatters of the foundation and their quantity classes. Each
// global formatter is built on first use and lives to the end of the
// process; quantities hold plain pointers to them.

#include "foundation/TFormatter.h"

TFormatter<double>& GetManifoldPressFormatter();
TFormatter<double>& GetLengthFormatter();
TFormatter<double>& GetGeneric0Formatter();

// Replaces the manifold-pressure formatter as a whole (units, limits,
// default and both formats); the start-up narrows it to 0.01 … 925.
void SetManifoldPressureFormatter(double minValue, double maxValue, double defaultValue,
                                  const SNumberFormat& formatA, const SNumberFormat& formatB,
                                  const CUnitsList& units);

#define PALISOR_QUANTITY_CLASS(Name, Type, Formatter)                                              \
    class Name : public TFormattedNumeric<Type> {                                                  \
    public:                                                                                        \
        Name() : TFormattedNumeric<Type>(&Formatter()) {}                                          \
        explicit Name(Type value) : TFormattedNumeric<Type>(&Formatter(), value) {}                \
    };

PALISOR_QUANTITY_CLASS(DManifoldPress, double, GetManifoldPressFormatter)
PALISOR_QUANTITY_CLASS(DLength, double, GetLengthFormatter)
PALISOR_QUANTITY_CLASS(DGeneric0, double, GetGeneric0Formatter)
