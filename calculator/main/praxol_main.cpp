#include "platform/app/Application.h"
#include "platform/window/Frame.h"

namespace {
class CalculatorFrame : public plat::MainFrame {
public:
    bool OnCommand(int id, int code, plat::Window* ctrl) override
    {
        switch (id) {
        case 57665: plat::Application::Instance()->Quit(0); return true;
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
    app.SetName("praxol");
    CalculatorFrame frame;
    if (!frame.Create(u"praxol", 100))
        return 1;
    frame.Show();
    plat::ScheduleScreenshotAndQuit(frame);
    return app.Run();
}
