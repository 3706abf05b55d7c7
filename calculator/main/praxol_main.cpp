#include <cstdio>
#include <string>

#include "platform/app/Application.h"
#include "platform/window/Frame.h"

int main(int argc, char** argv)
{
    std::string noDisplay;
    if (!plat::Application::CheckDisplay(argc > 0 ? argv[0] : "praxol", noDisplay)) {
        std::fputs(noDisplay.c_str(), stderr);
        return 1;
    }
    plat::Application app(argc, argv);
    app.SetName("praxol");
    plat::MainFrame frame;
    if (!frame.Create(u"praxol", 100))
        return 1;
    frame.Show();
    plat::ScheduleScreenshotAndQuit(frame);
    return app.Run();
}
