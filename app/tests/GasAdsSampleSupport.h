#pragma once
// A complete gas-adsorption sample as the program's tests write it: an
// entered Po of 760 mmHg, entered free spaces of 12.5 and 30 cm3, and one
// point a minute at each relative pressure given.

#include <initializer_list>
#include <memory>

#include "gasads/documents/CGasAdsCollectedData.h"
#include "gasads/documents/CGasAdsSample.h"

// Made and filled, not yet written; null when the file does not open.
inline std::unique_ptr<CGasAdsSample> MakeCompleteGasAdsSample(const CFileSpec& file, const CStr& name,
                                                              std::initializer_list<double> relativePressures,
                                                              int adsorptionPoints)
{
    std::unique_ptr<CGasAdsSample> sample = CreateGasAdsSample(file, 4);
    if (!sample || !sample->IsOpen())
        return nullptr;
    sample->GetSampleInformation()->SetName(name);
    CGasAdsCollectedData& data = *sample->GetCollectedData();
    CGasCollPoAndT& po = data.GetPoAndTPart();
    po.poType = PoAndTDC::Enter;
    po.enteredPo = DPoPress(760.0);
    CGasCollFreespace& freeSpace = data.GetFreeSpacePart();
    freeSpace.freespaceType = CGasCollFreespace::Entered;
    freeSpace.enteredAmbientFreeSpace = DFreespaceVolume(12.5);
    freeSpace.enteredAnalysisFreeSpace = DFreespaceVolume(30.0);
    int16_t minute = 0;
    for (double relative : relativePressures) {
        CPressureData point;
        point.m_values[0] = point.m_values[3] = relative * 760.0;
        point.m_values[2] = 1.0;
        point.m_kind = minute++;
        data.GetPressureTable().GetTable().Append(point);
    }
    data.GetPressureTable().SetAdsorptionPoints(adsorptionPoints);
    sample->SetStatus(CSampleBase::StatusComplete);
    return sample;
}
