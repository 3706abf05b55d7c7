#include "app/ServicesRegistrations.h"

#include <utility>

#include "adsorptives/AdsorptiveLinks.h"
#include "app/CErrorLogFrame.h"
#include "app/CInstLogView.h"
#include "app/CTestPasswordDlg.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "files/FileLinks.h"
#include "gasads/conditions/CDegasCond.h"
#include "instrument/InstScriptFamilies.h"
#include "operation/CQuellonSample.h"
#include "scripts/CScrFamily.h"
#include "forms/CMessagePost.h"
#include "foundation/CLogUI.h"
#include "services/CDefaults.h"
#include "services/CInstLogViewFactory.h"
#include "services/Registration.h"

void RegisterServicesImplementations()
{
    CDefaults::SetServicePasswordPrompt(&AskServicePassword);
    CInstLogViewFactory::SetViewMaker(&MakeInstLogView);
    // The script families the instrument manager sets up, releases and
    // adds a unit's condition inputs to.
    SetScriptFamilySetUp(&Register7310Family);
    SetScriptFamilyRelease(&ReleaseScriptFamilies);
    SetScriptConditionInputAdder(
        [](uint16_t input, uint32_t textId) { AddConditionInput(GetScriptFamily(0), input, textId); });
    // The chemisorption samples that the degas accessory's ports degas.
    CQuellonSampleChemi::SetSampleOpener([](const CFileSpec& file, int mode) {
        return std::unique_ptr<CSampleBase>(dynamic_cast<CChemStatSample*>(NewChemStatSample(file, mode)));
    });
    CQuellonSampleChemi::SetDegasConditionsOfSample(
        [](CSampleBase& sample) { return static_cast<CDegasCond*>(static_cast<CChemStatSample&>(sample).GetDegasConditions()); });
    // The log's windows: the message log frame and the posted messages.
    CLogUI::SetProgramLogWindow([]() -> std::unique_ptr<CLogUI::LogWindow> {
        auto frame = std::make_unique<CErrorLogFrame>();
        if (!frame->Make())
            return nullptr;
        return frame;
    });
    CMessagePost::Install();
    // The editor container's way to its documents and the file subsystem.
    InstallFileLinks();
}

std::vector<std::string> UnsetRegistrations()
{
    std::vector<std::string> unset = CRegistrationBase::Unset();
    for (std::string& name : CLogUI::UnsetProgramWindows())
        unset.push_back(std::move(name));
    // The links of the shared adsorptive data (adsorptives/AdsorptiveLinks.h).
    for (std::string& name : UnsetAdsorptiveLinks())
        unset.push_back(std::move(name));
    return unset;
}
