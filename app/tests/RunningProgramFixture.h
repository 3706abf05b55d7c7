#pragma once
// The program started as a user starts it, in a program folder of its own
// (ShellTestFixture), and closed with every window it left open.

#include "app/tests/ShellTestFixture.h"

#include <memory>

#include "app/C7310ChemiApp.h"
#include "app/CMainFrameBase.h"
#include "platform/app/Application.h"
#include "platform/filedialog/FileDialog.h"

struct RunningProgramFixture : ShellTestFixture {
    std::unique_ptr<C7310ChemiApp> app;
    CMainFrameBase* frame = nullptr;

    // Starts the program: its main window up and the events of its start handled.
    void StartProgram()
    {
        app = std::make_unique<C7310ChemiApp>();
        ASSERT_TRUE(app->InitInstance());
        frame = app->GetMainFrame();
        ASSERT_NE(frame, nullptr);
        plat::Application::ProcessPending();
    }
    void TearDown() override
    {
        plat::FileDialog::SetShowHook(nullptr);
        if (app) {
            if (frame)
                frame->CloseAllWindows(0);
            plat::Application::ProcessPending();
            app->ExitInstance();
        }
        app.reset();
        ShellTestFixture::TearDown();
    }
};
