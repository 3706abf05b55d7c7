#include "platform/app/Application.h"
#include "platform/window/Frame.h"

namespace {
// Until the application shell takes over: the main frame with menu 128.
class ShellFrame : public plat::MainFrame {
public:
    bool OnCommand(int id, int code, plat::Window* ctrl) override
    {
        switch (id) {
        case 57665: // Exit
            plat::Application::Instance()->Quit(0);
            return true;
        case 57650: Cascade(); return true;
        case 57651: Tile(); return true;
        default: return plat::MainFrame::OnCommand(id, code, ctrl);
        }
    }
    void OnFinalDestroy() override { plat::Application::Instance()->Quit(0); }
};
} // namespace

int main(int argc, char** argv)
{
    plat::Application app(argc, argv);
    app.SetName("palisor");
    ShellFrame frame;
    if (!frame.Create(u"Palisor", 128))
        return 1;
    frame.Show();
    plat::ScheduleScreenshotAndQuit(frame);
    return app.Run();
}
