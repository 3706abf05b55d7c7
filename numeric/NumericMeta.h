#pragma once
// Meta descriptions of the numeric library's persistent objects, registered
// once at start-up (and by the tests that describe them).

#include "foundation/NMeta.h"
#include "numeric/CPsatVsT.h"

namespace NPsatVsT {
// A point of the Po table as the descriptions see it.
struct SElement {
    double pressure = 0;
    double temperature = 0;
};
} // namespace NPsatVsT

namespace NMeta {
VisitFunction DoubleArrayVisit();
VisitFunction DoubleMatrixVisit();
} // namespace NMeta

void RegisterNumericMetaTypes();
