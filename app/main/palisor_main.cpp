#include <cstdio>
#include <string>

#include "app/C7310ChemiApp.h"
#include "app/CMainFrameBase.h"
#include "platform/app/Application.h"
#include "platform/window/Frame.h"

int main(int argc, char** argv)
{
    // A request to end from outside ends the program in order at any moment:
    // taken before anything else is made (the toolkit takes a while).
    plat::Application::CatchTerminationSignals();
    std::string noDisplay;
    if (!plat::Application::CheckDisplay(argc > 0 ? argv[0] : "palisor", noDisplay)) {
        std::fputs(noDisplay.c_str(), stderr);
        return 1;
    }
    plat::Application app(argc, argv);
    app.SetName("palisor");
    // Also while a box of the start waits for the user.
    app.TakeTerminationSignals();
    C7310ChemiApp theApp;
    if (!theApp.InitInstance()) {
        theApp.ExitInstance();
        return theApp.StartEndedByRequest() ? 0 : 1;
    }
    plat::ScheduleScreenshotAndQuit(*theApp.GetMainFrame());
    const int code = theApp.Run();
    const int exitCode = theApp.ExitInstance();
    return code != 0 ? code : exitCode;
}
