#include "app/ServicesRegistrations.h"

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

std::vector<std::string> UnsetRegistrations() { return CRegistrationBase::Unset(); }
