#pragma once
// The window of a chemisorption sample in the running program.

#include "app/CMainFrameBase.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "platform/app/Application.h"

// The newest chemisorption sample's window; nullptr where none is open.
inline CContainer* SampleWindow(CMainFrameBase& frame)
{
    CContainer* window = nullptr;
    for (CContainer* c : frame.DocumentWindows())
        if (dynamic_cast<CChemStatSample*>(c->GetSubset()))
            window = c;
    return window;
}

// File > New sample: the new sample's window; nullptr where none opened.
inline CContainer* NewSampleWindow(CMainFrameBase& frame)
{
    frame.OnCommand(1293, 0, nullptr);
    plat::Application::ProcessPending();
    return SampleWindow(frame);
}

// The sample's mass changed in its window and the window's Save clicked:
// false where the window shows no chemisorption sample or has no Save.
inline bool ChangeMassAndSave(CContainer& window, double mass)
{
    auto* sample = dynamic_cast<CChemStatSample*>(window.GetSubset());
    if (!sample || !sample->GetInfo() || !window.GetSaveButton())
        return false;
    sample->GetInfo()->GetSampleMass().mass.SetValue(mass);
    window.SetModified(true);
    window.GetSaveButton()->Click();
    plat::Application::ProcessPending();
    return true;
}
