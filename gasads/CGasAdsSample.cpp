/*
 * Opens a gas-adsorption sample file as a root subset and has its collected data read along with
 * it.
 */
#include "gasads/CGasAdsSample.h"

#include "files/CFileSubsystem.h"
#include "gasads/CGasAdsCollectedData.h"

CGasAdsSample::CGasAdsSample(Hub* hub, const CFileSpec& file, int mode) : CCoordSubset(hub, file, mode, 0)
{
    // Made before AttachAndRead so that the collected data is there when the file is read.
    m_data = std::make_unique<CGasAdsCollectedData>(this);
    AttachAndRead();
}

CGasAdsSample::~CGasAdsSample() { m_data.reset(); }

std::unique_ptr<CGasAdsSample> CreateGasAdsSample(const CFileSpec& file, int mode)
{
    CFileSubsystem* files = CFileSubsystem::Get();
    return std::make_unique<CGasAdsSample>(files ? &files->GetFileManager() : nullptr, file, mode);
}
