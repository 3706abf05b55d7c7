/*
 * Registers the sample-tube, Po, free-space, report-option and degas types with the metadata
 * system and gives the subset factory the functions that create sample tubes and report options
 * from a file. RegisterGasAdsSampleParts is the entry point and calls the registration of each
 * part in turn. The creators look up the file hub when they run, not when they are registered.
 */
#include "gasads/CGasAdsReportOpt.h"

#include "files/CFileManager.h"
#include "files/CFileSubsystem.h"
#include "foundation/NMeta.h"
#include "gasads/CDegasCond.h"
#include "gasads/CGasCollFreespace.h"
#include "gasads/CGasCollPoAndT.h"
#include "gasads/CSampleTube.h"

CGasAdsReportOpt::~CGasAdsReportOpt() = default;

void CGasAdsReportOpt::RegisterMeta()
{
    static bool done = false;
    if (done)
        return;
    // Set before the work starts, so a repeated call returns at once and the type is registered
    // only once.
    done = true;
    CReportOptionsSubset::RegisterMeta();
    using namespace NMeta;
    RegisterMetaType<CGasAdsReportOpt>(LabelFunctionFromTextId(3437),
                                       {MakeMemberEntry(NestedVisit<CReportOptionsSubset>(), LabelFunction(), 0)});
}

CCoordSubset* CreateGasAdsReportOptions(const CFileSpec& file, int mode)
{
    CFileSubsystem* files = CFileSubsystem::Get();
    // Without a file subsystem the application's own file manager serves as the hub.
    Hub* hub = files ? &files->GetFileManager() : CFileManager::GetApp();
    return new CGasAdsReportOpt(hub, file, mode);
}

void RegisterGasAdsSampleParts()
{
    RegisterSampleTubeMeta();
    CGasCollPoAndT::RegisterMeta();
    CGasCollFreespace::RegisterMeta();
    CGasAdsReportOpt::RegisterMeta();
    CDegasCond::RegisterMeta();
    RegisterSubsetType(CSampleTube::SubsetId,
                       [](const CFileSpec& file, int mode) -> CCoordSubset* {
                           CFileSubsystem* files = CFileSubsystem::Get();
                           Hub* hub = files ? &files->GetFileManager() : CFileManager::GetApp();
                           return CreateSampleTubeFile(hub, file, mode);
                       },
                       2);
    RegisterSubsetType(CReportOptionsSubset::SubsetId, CreateGasAdsReportOptions, 2);
}
