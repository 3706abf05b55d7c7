#pragma once
// The gas subsets of a chemisorption sample's analysis (id 320), of its
// pretreatment (id 334) and of the backfill at the end of its analysis
// (id 335): adsorptive subsets that are children of the analysis conditions.

#include "samples/CAdsorptiveDataSubset.h"

class CAnalysisCondAdsorptiveData : public CAdsorptiveDataSubset {
public:
    static constexpr uint16_t SubsetId = 320;
    CAnalysisCondAdsorptiveData(CCoordSubset* owner, const CStr& defaultName)
        : CAdsorptiveDataSubset(owner, SubsetId, defaultName)
    {
    }
};

class CPrepBackfillAdsorptiveData : public CAdsorptiveDataSubset {
public:
    static constexpr uint16_t SubsetId = 334;
    CPrepBackfillAdsorptiveData(CCoordSubset* owner, const CStr& defaultName)
        : CAdsorptiveDataSubset(owner, SubsetId, defaultName)
    {
    }
};

class CTermBackfillAdsorptiveData : public CAdsorptiveDataSubset {
public:
    static constexpr uint16_t SubsetId = 335;
    CTermBackfillAdsorptiveData(CCoordSubset* owner, const CStr& defaultName)
        : CAdsorptiveDataSubset(owner, SubsetId, defaultName)
    {
    }
};
