#include "reportdescriptions/ReportDescriptions.h"

#include "reportdescriptions/CFixedPoreData.h"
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
            &typeid(CFixedPoreData)};
}
