/*
 * Makes the default entry lists for a port sequence, a new list on each call; a deriving
 * configuration can override either method to supply its own kind.
 */
#include "samples/CSeqPortConfig.h"

#include "samples/CAnalysisSamplesData.h"

std::shared_ptr<CAnalysisSamplesData> CSeqPortConfig::MakeGasList(uint32_t portCount, uint32_t dataStatusMask,
                                                                  uint32_t acceptedStatusMask)
{
    return std::make_shared<CGasAnalysisSamplesData>(portCount, dataStatusMask, acceptedStatusMask);
}

std::shared_ptr<CAnalysisSamplesData> CSeqPortConfig::MakeChemiList(uint32_t portCount)
{
    return std::make_shared<CChemStatAnalysisSamplesData>(portCount);
}
