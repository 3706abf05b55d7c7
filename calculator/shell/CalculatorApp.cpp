#include "calculator/shell/CalculatorApp.h"

#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/State.h"
#include "calculator/substance/FluidLibrary.h"
#include "calculator/substance/PropertyCode.h"
#include "platform/os/Text.h"
#include "platform/text/NumberText.h"
#include "platform/window/Frame.h"

namespace praxol {

namespace {

// The built-in options in force until a preference file replaces them.
void SetFactoryDefaults()
{
    DefaultDigits = 5;
    GasConstant = 8.314472;
    FlipCommas = SteamBtuCal = PlainSymbols = ResetBounds = 0;
}

// Whether the user's locale writes the decimal comma.
int16_t LocaleUsesDecimalComma()
{
    double v = 0;
    const bool commaReads = plat::ParseLocaleNumber(u"1.560.560,50", v);
    const bool periodReads = plat::ParseLocaleNumber(u"1,560,560.50", v);
    return commaReads || !periodReads ? 1 : 0;
}

} // namespace

void BuildStartupState()
{
    ResetState();
    DecimalComma = LocaleUsesDecimalComma();
    GeneralCode::InitUnitConstants();
    PropertyCode::BuildPropertyNames();
    PropertyCode::BuildUnitNames();
    GeneralCode::LayoutPropertyChoices();
    SetFactoryDefaults();
    GeneralCode::ApplyUnits();
    // Without a preference file the set-up speaks from now on.
    ShowSetupMessages = 1;
}

CalculatorApp::CalculatorApp() = default;

CalculatorApp::~CalculatorApp() = default;

bool CalculatorApp::Start()
{
    FluidLibrary::Get().UseModule();
    BuildStartupState();
    m_frame = std::make_unique<plat::MainFrame>();
    if (!m_frame->Create(u"praxol", 100))
        return false;
    m_frame->Show();
    return true;
}

} // namespace praxol
