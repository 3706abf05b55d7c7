#include "calculator/shell/CalculatorApp.h"
#include "platform/app/Application.h"
#include "platform/window/Frame.h"

int main(int argc, char** argv)
{
    plat::Application app(argc, argv);
    app.SetName("praxol");
    praxol::CalculatorApp calculator;
    if (!calculator.Start())
        return 1;
    plat::ScheduleScreenshotAndQuit(*calculator.Frame());
    return app.Run();
}
