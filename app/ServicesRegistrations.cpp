#include "app/ServicesRegistrations.h"

#include <utility>

#include "adsorptives/AdsorptiveLinks.h"
#include "app/CInstLogView.h"
#include "app/CTestPasswordDlg.h"
#include "services/CDefaults.h"
#include "services/CInstLogViewFactory.h"
#include "services/Registration.h"

void RegisterServicesImplementations()
{
    CDefaults::SetServicePasswordPrompt(&AskServicePassword);
    CInstLogViewFactory::SetViewMaker(&MakeInstLogView);
}

std::vector<std::string> UnsetRegistrations()
{
    std::vector<std::string> unset = CRegistrationBase::Unset();
    // The links of the shared adsorptive data (adsorptives/AdsorptiveLinks.h).
    for (std::string& name : UnsetAdsorptiveLinks())
        unset.push_back(std::move(name));
    return unset;
}
