/*
 * Makes the report classes known to the value-tree system and names them for callers that want to
 * go through them. A single function calls the registration function of each class or group of
 * classes; a flag local to it lets the work run once per process. The second function registers
 * nothing and returns the type identities of the described classes, in the order of the
 * registration calls. The two lists are kept in step by hand, so a class added to one normally
 * needs its entry in the other.
 */
#include "reportdescriptions/ReportDescriptions.h"

#include "reportdescriptions/AdsData.h"
#include "reportdescriptions/AlphaSReportType.h"
#include "reportdescriptions/BETReportType.h"
#include "reportdescriptions/BJHReportType.h"
#include "reportdescriptions/DFTReportType.h"
#include "reportdescriptions/DHReportType.h"
#include "reportdescriptions/DubininReportType.h"
#include "reportdescriptions/FPlotReportType.h"
#include "reportdescriptions/FreundlichReportType.h"
#include "reportdescriptions/HKPhysicalParams.h"
#include "reportdescriptions/SummaryReportType.h"
#include "reportdescriptions/CFixedPoreData.h"
#include "reportdescriptions/FlagReportTypes.h"
#include "reportdescriptions/GasAdsReportTypes.h"
#include "reportdescriptions/CReportType.h"
#include "reportdescriptions/DFTSubReports.h"
#include "reportdescriptions/HKReportType.h"
#include "reportdescriptions/MPReportType.h"
#include "reportdescriptions/UserDefinedReport.h"
#include "reports/CBaseReport.h"
#include "reportdescriptions/PoTable.h"
#include "reportdescriptions/ThicknessEquations.h"

void RegisterReportDescriptions()
{
    // The flag lives as long as the process, so the descriptions stay registered between callers,
    // for example between test fixtures that each call this function in their set-up.
    static bool done = false;
    if (done)
        return;
    // Set before the work starts, so a call made from inside one of the registrations would return
    // at once instead of recursing. It also means that after an exception part way through, later
    // calls do not run the rest.
    done = true;
    // The nested pressure range of the report types is described by the
    // sample objects.
    CPressureRange::RegisterMeta();
    RegisterPoPointMetaType();
    // CReportType is described in its own right because report types show it as their base part;
    // the script-defined type further down consists of nothing else.
    RegisterReportTypeMetaType();
    // Equation carries all the members of a thickness equation. The six kinds registered after it
    // refer to it as their one member, so a tree of a kind is empty of data without this
    // description.
    RegisterEquationMetaType();
    RegisterHalseyEquationMetaType();
    RegisterHarkinsEquationMetaType();
    RegisterCarbonEquationMetaType();
    RegisterBroekhoffDeBoerEquationMetaType();
    RegisterKrukJaroniecSayariEquationMetaType();
    RegisterUserDefinedEquationMetaType();
    RegisterFixedPoreDataMetaType();
    RegisterIsothermReportTypeMetaType();
    RegisterLangmuirReportTypeMetaType();
    RegisterSmpLogReportTypeMetaType();
    RegisterManuIsothermReportMetaType();
    RegisterOptionsReportTypeMetaType();
    RegisterTemkinReportTypeMetaType();
    RegisterTPlotReportTypeMetaType();
    RegisterValidationReportTypeMetaType();
    RegisterAdsDataMetaType();
    RegisterAdsParametersMetaType();
    // The HK and MP groups run in parallel: the six-place array of column enums, the group's own
    // column array, its plot data and then the report type, with the physical parameter put in
    // before the HK report type.
    RegisterHKColumnEnumArrayMetaType();
    RegisterHKColumnArrayMetaType();
    RegisterHKPlotDataMetaType();
    RegisterPhysParameterMetaType();
    RegisterHKReportTypeMetaType();
    RegisterMPColumnEnumArrayMetaType();
    RegisterMPColumnArrayMetaType();
    RegisterMPPlotDataMetaType();
    RegisterMPMethodReportTypeMetaType();
    // The state base of the script-defined reports describes itself.
    RegisterUDRStateMetaType();
    RegisterSUDRConfigMetaType();
    // The gas-adsorption state shows its SUDRState part first and then its five extra containers,
    // so it relies on the state base registered above as well as on its own description.
    RegisterSUDRGasAdsStateMetaType();
    RegisterUDRTypeMetaType();
    // The sub-reports' base is described by the report system.
    RegisterReportMetaTypes();
    RegisterPoreColumnArrayMetaType();
    RegisterPoreColumnsMetaType();
    RegisterDFTSubReportMetaType();
    RegisterDFTIsothermTableMetaType();
    RegisterDFTPoreResultTableMetaType();
    RegisterDFTSurfaceEnergyResultTableMetaType();
    RegisterDFTGoodnessOfFitGraphMetaType();
    RegisterDFTGoodnessVsSmoothingMetaType();
    RegisterDFTResultGraphMetaType();
    // The summary report holds four of these criteria in an array and visits each through this
    // description, so both registrations are needed for a complete summary tree.
    RegisterSummaryPassFailMetaType();
    RegisterSummaryReportTypeMetaType();
    RegisterHKPhysicalParamsMetaType();
    RegisterAlphaSReportTypeMetaType();
    RegisterBETReportTypeMetaType();
    RegisterDHMetaTypes(); // its base, the BJH options, is looked up when a tree is made
    // From here some calls cover a whole group. By the order of the type list, this one accounts
    // for four DFT report types, the BJH call for six classes and the Dubinin call for four.
    RegisterDFTReportMetaTypes();
    RegisterBJHMetaTypes();
    RegisterDubininMetaTypes();
    RegisterFPlotReportTypeMetaType();
    RegisterFreundlichReportTypeMetaType();
    // The program keeps one adsorbate entry for the whole run.
    (void)GetStaticAdsData();
}

// Builds a new vector on each call. The pointers refer to type_info objects that live until the
// program ends, so the caller owns the vector but must not delete what it points at.
std::vector<const std::type_info*> ReportDescriptionTypes()
{
    // CPressureRange and the state base of the script-defined reports are registered above but
    // have no entry here, so the list is not a full account of what the registration call touches.
    return {&typeid(PoPoint),
            &typeid(CReportType),
            &typeid(Equation),
            &typeid(HalseyEquation),
            &typeid(HarkinsEquation),
            &typeid(CCarbonEquation),
            &typeid(BroekhoffDeBoerEquation),
            &typeid(KrukJaroniecSayariEquation),
            &typeid(UserDefinedEquation),
            &typeid(CFixedPoreData),
            &typeid(CIsothermReportType),
            &typeid(CLangmuirReportType),
            &typeid(CSmpLogReportType),
            &typeid(CManuIsothermReport),
            &typeid(COptionsReportType),
            &typeid(CTemkinReportType),
            &typeid(CTPlotReportType),
            &typeid(CValidationReportType),
            &typeid(AdsData),
            &typeid(AdsParameters),
            &typeid(CColumnArray<HKColumnEnum, 6>),
            &typeid(HKColumnArray),
            &typeid(HKPlotData),
            &typeid(CPhysParameter),
            &typeid(CHKReportType),
            &typeid(CColumnArray<MPColumnEnum, 6>),
            &typeid(MPColumnArray),
            &typeid(MPPlotData),
            &typeid(CMPMethodReportType),
            &typeid(NGasAds::SUDRConfig),
            &typeid(SUDRGasAdsState),
            &typeid(NGasAds::CUDRType),
            &typeid(CColumnArray<NPoreCols::EPoreCols, 6>),
            &typeid(CPoreColumns),
            &typeid(CDFTSubReport),
            &typeid(CDFTIsothermTable),
            &typeid(CDFTPoreResultTable),
            &typeid(CDFTSurfaceEnergyResultTable),
            &typeid(CDFTGoodnessOfFitGraph),
            &typeid(CDFTGoodnessVsSmoothing),
            &typeid(CDFTResultGraph),
            &typeid(CSummaryPassFail),
            &typeid(CSummaryReportType),
            &typeid(CHKPhysicalParams),
            &typeid(CAlphaSReportType),
            &typeid(CBETReportType),
            &typeid(CDHAdReportType),
            &typeid(CDHDesReportType),
            &typeid(CDFTReportType),
            &typeid(CDFTPoreSizeReportType),
            &typeid(CDFTDualModelReportType),
            &typeid(CDFTSurfaceEnergyReportType),
            &typeid(CColumnArray<BJHColumnEnum, 6>),
            &typeid(BJHColumnArray),
            &typeid(CBJHPlotData),
            &typeid(CBJHBaseReportType),
            &typeid(CBJHAdReportType),
            &typeid(CBJHDesReportType),
            &typeid(CDubXIsoPlotData),
            &typeid(CColumnArray<EDUBColumnEnum, 6>),
            &typeid(CDUBColumnArray),
            &typeid(CDubininReportType),
            &typeid(CFPlotReportType),
            &typeid(CFreundlichReportType)};
}
