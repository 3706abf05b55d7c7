// The default chemisorption sample is built in CChemStatSample.cpp with
// the other documents of its family.
#include "chemisorption/documents/CChemStatDefaultSample.h"
