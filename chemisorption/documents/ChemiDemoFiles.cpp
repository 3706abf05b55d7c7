#include "chemisorption/documents/ChemiDemoFiles.h"

#include <memory>

#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/reports/CChemStatAnalysisReport.h"
#include "chemisorption/reports/CChemStatReportOptions.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/reports/CChemiIsothermReport.h"
#include "chemisorption/conditions/EvacuationTask.h"
#include "chemisorption/conditions/LeakTask.h"
#include "files/CFileManager.h"
#include "adsorptives/CGasAdsAdsorptiveData.h"

namespace chemi_demo_files {

CFileSpec InFolder(const CFileSpec& folder, const char16_t* name)
{
    CStr path = folder.GetFullPath();
    if (!path.IsEmpty() && path.Text().back() != u'/')
        path = path + CStr(u"/");
    return CFileSpec(path + CStr(name));
}

// The demo settings: hydrogen at 35 °C, evacuation then leak test, ten targets.
void Configure(CChemStatSample& document)
{
    CAnalysisConditions* conditions = document.GetConditions();
    if (!conditions)
        return;
    conditions->SetName(CStr(u"Hydrogen chemisorption at 35 °C"));
    conditions->GetAnalysisGas().SetAdsorptiveName(CStr(u"H2"));
    conditions->GetTemperature().ControlMode() = CTemperatureOptions::ControlToTemperature;
    conditions->GetTemperature().Temperature() = DTaskTemperature(35.0);
    conditions->GetTemperature().HeatingRate() = DTaskHeatingRate(10.0);
    conditions->PretreatmentEvacuationTime() = DPreAnalysisEvacTime(0.5);
    CPreparationOptions& preparation = conditions->GetPreparation();
    preparation.GetGas().SetAdsorptiveName(CStr(u"He"));
    preparation.TaskListSwitch() = 1;
    CTaskList& tasks = preparation.GetTaskList();
    tasks.SetDefaults();
    auto* evacuation = new EvacuationTask(conditions);
    evacuation->Temperature() = DTaskTemperature(110.0);
    evacuation->HeatingRate() = DTaskHeatingRate(10.0);
    if (!tasks.Append(evacuation))
        delete evacuation;
    auto* leak = new LeakTask(conditions);
    leak->Temperature() = DTaskTemperature(110.0);
    leak->HeatingRate() = DTaskHeatingRate(10.0);
    if (!tasks.Append(leak))
        delete leak;
    CChemStatPressureTable& targets = conditions->GetTargets();
    targets.RemoveAll();
    for (double p : NChemiDemo::Targets)
        targets.Append(CPressureData(p, p / 1000.0, 0, 0, 0));
    if (CChemStatSampleInfo* info = document.GetInfo()) {
        info->GetSampleMass().mass = DSampleMass(0.25);
        // The catalyst: 1 % platinum on alumina, fully reduced; hydrogen
        // dissociates on platinum, one hydrogen atom to a surface atom (two
        // platinum atoms to a molecule), so that the uptake gives the
        // dispersion and the metallic surface area.
        MetalTable& metals = info->GetMetalTable();
        const uint16_t platinum = metals.FindMetalByName(CStr(NChemiDemo::MetalTextId));
        if (platinum != MetalTable::NotFound) {
            Metal& metal = metals.GetRow(platinum);
            metal.SetPercentOfSample(NChemiDemo::MetalPercent);
            metal.SetPercentReduced(100);
            const int hydrogen = metal.Stoichiometry().FindAnalysisGas(CStr(u"Hydrogen"), CStr(u"H2"));
            if (hydrogen != StoParameters::NotFound)
                metal.Stoichiometry().GetItem(hydrogen).SetFactor(2.0);
        }
    }
    // The reports a user looks at first: the isotherms and the extrapolation
    // to zero pressure.
    if (CChemStatReportOptions* reports = document.GetReportOptions())
        for (uint16_t id : {CChemiIsothermReport::KindCode, CChemStatSinfeltReportType::KindCode})
            reports->SelectReport(id);
}

} // namespace chemi_demo_files


bool NChemiDemo::WriteDemoFiles(const CFileSpec& folder, CFileManager& manager)
{
    bool ok = true;
    {
        auto method = std::make_unique<CChemStatMethod>(&manager, chemi_demo_files::InFolder(folder, MethodName), 4);
        method->FinishConstruction(false);
        chemi_demo_files::Configure(*method);
        method->SetName(CStr(u"Demo hydrogen method"));
        ok = method->WriteTo(CFileSpec()) && ok;
    }
    {
        auto sample = std::make_unique<CChemStatSample>(&manager, chemi_demo_files::InFolder(folder, SampleName), 4);
        sample->FinishConstruction(true);
        chemi_demo_files::Configure(*sample);
        sample->SetName(CStr(u"Demo platinum on alumina"));
        ok = sample->WriteTo(CFileSpec()) && ok;
    }
    return ok;
}
