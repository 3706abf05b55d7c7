#include "reportdescriptions/ReportDescriptions.h"

#include "reportdescriptions/AdsData.h"
#include "reportdescriptions/CFixedPoreData.h"
#include "reportdescriptions/FlagReportTypes.h"
#include "reportdescriptions/GasAdsReportTypes.h"
#include "reportdescriptions/CReportType.h"
#include "reportdescriptions/PoTable.h"
#include "reportdescriptions/ThicknessEquations.h"

void RegisterReportDescriptions()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The nested pressure range of the report types is described by the
    // sample objects.
    CPressureRange::RegisterMeta();
    RegisterPoPointMetaType();
    RegisterReportTypeMetaType();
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
    // The program keeps one adsorbate entry for the whole run.
    (void)GetStaticAdsData();
}

std::vector<const std::type_info*> ReportDescriptionTypes()
{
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
            &typeid(AdsParameters)};
}
