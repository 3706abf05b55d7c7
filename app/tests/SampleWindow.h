#pragma once
// The window of a chemisorption sample in the running program.

#include "app/CMainFrameBase.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "platform/app/Application.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/window/Dialog.h"

#include <string>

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

// File > Open, the file's name typed into the file dialog.
inline void OpenByFileDialog(CMainFrameBase& frame, const std::string& path)
{
    plat::FileDialog::SetShowHook([path](plat::FileDialog& d) {
        d.TypeFileName(CStr::FromUtf8(path).Text());
        d.PressOk();
    });
    frame.OnCommand(1035, 0, nullptr); // File > Open
    plat::Application::ProcessPending();
    plat::FileDialog::SetShowHook(nullptr);
}

// File > Batch reports over the file, its name typed into the file dialog,
// every dialog answered OK.
inline void BatchReportsByMenu(CMainFrameBase& frame, const CFileSpec& file)
{
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        d.TypeFileName(file.GetFullPath().Text());
        d.PressOk();
    });
    plat::Dialog::SetModalHook([](plat::Dialog& d) { d.OnOK(); });
    frame.OnCommand(1016, 0, nullptr); // File > Batch reports
    plat::Application::ProcessPending();
    plat::Dialog::SetModalHook(nullptr);
    plat::FileDialog::SetShowHook(nullptr);
}
