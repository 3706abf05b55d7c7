/*
 * Registers the report options of a gas-adsorption sample and the sample's other parts with the
 * metadata and subset registries. RegisterGasAdsSampleParts passes the metadata functions on for
 * deferred registration and installs file creators for the sample-tube and report-options subset
 * ids. The creators take the hub from the file subsystem when there is one and from the
 * application's file manager otherwise.
 */
#include "gasads/reports/CGasAdsReportOpt.h"

#include "files/CFileManager.h"
#include "files/CFileSubsystem.h"
#include "foundation/NMeta.h"
#include "gasads/conditions/CDegasCond.h"
#include "gasads/documents/CGasCollFreespace.h"
#include "gasads/documents/CGasCollPoAndT.h"
#include "gasads/documents/CSampleTube.h"

CGasAdsReportOpt::~CGasAdsReportOpt() = default;

void CGasAdsReportOpt::RegisterMeta()
{
    static bool done = false;
    if (done)
        return;
    // Set before the work starts, so a repeated or nested call returns at once instead of
    // registering the type twice.
    done = true;
    CReportOptionsSubset::RegisterMeta();
    using namespace NMeta;
    RegisterMetaType<CGasAdsReportOpt>(LabelFunctionFromTextId(3437),
                                       {MakeMemberEntry(NestedVisit<CReportOptionsSubset>(), LabelFunction(), 0)});
}

CCoordSubset* CreateGasAdsReportOptions(const CFileSpec& file, int mode)
{
    CFileSubsystem* files = CFileSubsystem::Get();
    Hub* hub = files ? &files->GetFileManager() : CFileManager::GetApp();
    return new CGasAdsReportOpt(hub, file, mode);
}

void RegisterGasAdsSampleParts()
{
    NMeta::DeferMetaTypeRegistration(&RegisterSampleTubeMeta);
    NMeta::DeferMetaTypeRegistration(&CGasCollPoAndT::RegisterMeta);
    NMeta::DeferMetaTypeRegistration(&CGasCollFreespace::RegisterMeta);
    NMeta::DeferMetaTypeRegistration(&CGasAdsReportOpt::RegisterMeta);
    NMeta::DeferMetaTypeRegistration(&CDegasCond::RegisterMeta);
    RegisterSubsetType(CSampleTube::SubsetId,
                       [](const CFileSpec& file, int mode) -> CCoordSubset* {
                           CFileSubsystem* files = CFileSubsystem::Get();
                           Hub* hub = files ? &files->GetFileManager() : CFileManager::GetApp();
                           return CreateSampleTubeFile(hub, file, mode);
                       },
                       2);
    // The id belongs to the base class, but the creator builds the derived CGasAdsReportOpt, so
    // files of this id open with its overrides.
    RegisterSubsetType(CReportOptionsSubset::SubsetId, CreateGasAdsReportOptions, 2);
}
