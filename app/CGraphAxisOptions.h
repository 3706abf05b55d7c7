#pragma once
// The options of one graph axis as a described type: a yes/no flag, two
// limits and the scale, so that change records and exports can name them.

#include <cstdint>

#include "foundation/TFormatter.h"

enum ELogLinearAxis : int32_t { LogAxis = 0, LinearAxis = 1 };

struct CGraphAxisOptions {
    CGraphAxisOptions();

    int16_t flag = 0;
    TFormattedNumeric<double> firstLimit;
    TFormattedNumeric<double> secondLimit;
    ELogLinearAxis scale = LinearAxis;
};

// Text 3594 for 0, 3593 for 1, else 3433.
CStr LogLinearAxisText(long long value);
// Enters the description (texts 3573, 3574, 3575 and 3571) in the registry.
void RegisterGraphAxisOptionsType();
