/*
 * Describes an analyzer unit's status window and adds its controller to the instrument system. The
 * main view comes from a replaceable maker kept in one shared slot, with a plain name view as
 * fallback.
 */
#include "instrument/UnitWindows.h"

#include "forms/CMMDrawView.h"
#include "forms/DialogFont.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CInstrumentSystemBase.h"

namespace unit_windows {

UnitViewFactory& StatusViewMakerSlot()
{
    // A function-local static is built on first use, so the slot also works when called during
    // another file's static initialisation.
    static UnitViewFactory maker;
    return maker;
}

// Until the unit's status view is plugged in: the unit's name.
CMMFrameInterface* MakeUnitNameView(CInstrumentSystemBase* system, CInstrumentSystemFrame* frame, const plat::Rect& rect)
{
    auto* view = new CTextView(frame, rect);
    view->SetText(system ? system->GetUnitDisplayName() : CStr());
    return view;
}

} // namespace unit_windows

SControllerDescriptor StatusWindowDescriptor()
{
    SControllerDescriptor d;
    d.commandOffset = CInstrumentSystemBase::StatusWindowOffset;
    d.defaultShown = 1;
    d.placementKey = CStr(u"StatusWindow");
    d.titleTextId = 2571;
    d.iconId = 2014;
    d.shortTitleTextId = 2572;
    return d;
}

void SetStatusViewMaker(UnitViewFactory maker) { unit_windows::StatusViewMakerSlot() = std::move(maker); }

const UnitViewFactory& GetStatusViewMaker() { return unit_windows::StatusViewMakerSlot(); }

void MakeUnitWindows(CInstrumentSystemBase* system, CInstrument* unit)
{
    (void)unit; // the status view reads the unit through its maker
    // The controller below is given the configuration, so without one no window is made.
    if (!system || !system->GetConfiguration())
        return;
    const plat::TextMetrics& tm = GetDialogTextMetrics();
    const int L = tm.height + tm.externalLeading;
    // A width of 7 stands in when the metrics give none, so the view cannot get zero width.
    const int W = tm.aveCharWidth > 0 ? tm.aveCharWidth : 7;
    SSimpleWindowViews views;
    // The maker is read now; setting another one later affects only windows made after that.
    views.main = GetStatusViewMaker() ? GetStatusViewMaker() : &unit_windows::MakeUnitNameView;
    // With L = 16 and W = 7 the view is 128 high and 840 wide.
    views.mainHeight = 8 * L;
    views.mainWidth = 120 * W;
    system->AddController(
        new CInstrumentSimpleController(system, std::move(views), StatusWindowDescriptor(), system->GetConfiguration()));
}
