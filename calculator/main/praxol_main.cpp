#include "platform/app/Application.h"
#include "platform/window/Frame.h"

int main(int argc, char** argv)
{
    plat::Application app(argc, argv);
    app.SetName("praxol");
    plat::MainFrame frame;
    if (!frame.Create(u"praxol", 100))
        return 1;
    frame.Show();
    plat::ScheduleScreenshotAndQuit(frame);
    return app.Run();
}
