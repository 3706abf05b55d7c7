#include "app/AnalyzerUnitSystem.h"

#include "chemisorption/analysis/CAnlysisWizzardChemi.h"

#include "instrument/CInstConfig7310.h"
#include "instrument/CInstInit7310.h"
#include "instrument/CInstrument.h"
#include "instrument/CInstrumentSimpleController.h"
#include "operation/CInstrumentSystem7310.h"
#include "instrument/UnitWindows.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "operation/CCalData.h"
#include "servicetests/CServiceTestController.h"

namespace analyzer_unit_system {

// A view maker of the unit table as a factory of the simple windows.
UnitViewFactory AsUnitViewFactory(CInstrumentSystem7310::ViewMaker maker)
{
    if (!maker)
        return {};
    return [maker](CInstrumentSystemBase* system, CInstrumentSystemFrame* frame, const plat::Rect& rect) {
        return maker(system, frame, rect);
    };
}

// A size of the table: 0 takes the frame's, -1 the view's preferred size,
// which the simple window asks of no view: such a view opens at the size of
// the instrument window's main view (120 average characters by 35 lines).
int TableSize(int size, int instrumentViewSize) { return size < 0 ? instrumentViewSize : size; }

void BuildUnitWindow(CInstrumentSystem7310& system, const CInstrumentSystem7310::SUnitWindow& window)
{
    if (window.viewCount < 1 || !window.views[0].maker)
        return; // a window whose view is not there (the script log view)
    const CInstrumentSystem7310::SWindowView& instrumentView = CInstrumentSystem7310::UnitWindows()[0].views[0];
    SSimpleWindowViews views;
    views.main = AsUnitViewFactory(window.views[0].maker);
    views.mainHeight = TableSize(window.views[0].height, instrumentView.height);
    views.mainWidth = TableSize(window.views[0].width, instrumentView.width);
    // From the top: the main view, the middle strip, the bottom view.
    if (window.viewCount > 2) {
        views.statusStrip = AsUnitViewFactory(window.views[1].maker);
        views.statusHeight = window.views[1].height;
        views.bottom = AsUnitViewFactory(window.views[2].maker);
        views.bottomHeight = window.views[2].height;
    } else if (window.viewCount == 2) {
        views.bottom = AsUnitViewFactory(window.views[1].maker);
        views.bottomHeight = window.views[1].height;
    }
    SControllerDescriptor d;
    d.commandOffset = window.commandOffset;
    d.defaultShown = window.openAtStart;
    d.placementKey = CStr(window.placementKey);
    d.titleTextId = window.titleTextId;
    d.iconId = window.iconId;
    d.shortTitleTextId = window.shortTitleTextId;
    system.AddController(new CInstrumentSimpleController(&system, std::move(views), d, system.GetConfiguration()));
}

void AttachUnit(CInstInit7310*, CInstrumentSystemBase* system, CInstrument* unit)
{
    auto* analyzer = dynamic_cast<CInstrumentSystem7310*>(system);
    if (!analyzer) {
        MakeUnitWindows(system, unit);
        return;
    }
    auto config = std::dynamic_pointer_cast<CInstConfig7310>(system->GetConfiguration());
    if (!analyzer->GetConfig7310())
        analyzer->SetConfig(config);
    // The start-up keeps the unit object until the unit closes.
    analyzer->AttachInstrument(unit, false);
    std::weak_ptr<CCommManualFE> manual;
    if (unit)
        manual = unit->GetManualFrontEnd();
    auto* calibration = new CCalData(config, manual, unit ? unit->GetStatusSource() : nullptr, system->GetInstLog(), true);
    if (!calibration->IsCalibrated())
        CUserMessage().Warning(CStr(wformat(CStr(CInstInit7310::TextCalibrationIncomplete)) % calibration->GetUnitLabel()));
    analyzer->SetCalibrationData(calibration);
    // The unit's script-sample, report and problem-diagnostic commands work
    // before any service-test controller is added (registering twice keeps
    // one handler per command).
    analyzer->RegisterServiceCommands();
    // The service tests: user diagnostics (c + 12), then the service test
    // (c + 7), each with the unit's manual-control view.
    const UnitViewFactory manualView = AsUnitViewFactory(CInstrumentSystem7310::UnitWindows()[0].views[0].maker);
    CScrCommTransport* script = unit ? unit->GetScriptTransport() : nullptr;
    AddServiceTestController(*analyzer, manualView, CServiceTestController::KindUserTests, script, nullptr);
    AddServiceTestController(*analyzer, manualView, CServiceTestController::KindServiceTests, script, nullptr);
}

} // namespace analyzer_unit_system

void InstallAnalyzerUnitSystem()
{
    CInstInit7310::SetSystemFactory([](CInstInit7310* startup) { return new CInstrumentSystem7310(startup); });
    CInstInit7310::SetUnitAttacher(&analyzer_unit_system::AttachUnit);
    CInstrumentSystem7310::SetWindowBuilder(&analyzer_unit_system::BuildUnitWindow);
    CInstInit7310::SetAnalysisControllerMaker(&MakeChemiAnalysisControllersForUnit);
}

void RemoveAnalyzerUnitSystem()
{
    CInstInit7310::SetSystemFactory(nullptr);
    CInstInit7310::SetUnitAttacher(nullptr);
    CInstrumentSystem7310::SetWindowBuilder(nullptr);
    CInstInit7310::SetAnalysisControllerMaker(nullptr);
}
