// The empty MDI program the start-up benchmark measures palisor against: the
// toolkit's application, one MDI main window with a menu bar, shown and
// painted, and the same "--screenshot <file>" exit as palisor's.

#include "platform/app/Application.h"
#include "platform/window/Frame.h"

int main(int argc, char** argv)
{
    plat::Application app(argc, argv);
    app.SetName("emptymdi");
    plat::MainFrame frame;
    frame.Create(u"Empty", 0);
    frame.Show();
    plat::ScheduleScreenshotAndQuit(frame);
    return app.Run();
}
