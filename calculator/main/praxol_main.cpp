#include <cstdio>
#include <string>

#include "calculator/program/CalculatorApp.h"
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
    praxol::CalculatorApp calculator;
    if (!calculator.Start())
        return 1;
    plat::ScheduleScreenshotAndQuit(*calculator.Frame());
    return app.Run();
}
