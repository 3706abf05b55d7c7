#include "app/ServicesRegistrations.h"

#include "app/CTestPasswordDlg.h"
#include "services/CDefaults.h"
#include "services/Registration.h"

void RegisterServicesImplementations()
{
    CDefaults::SetServicePasswordPrompt(&AskServicePassword);
}

std::vector<std::string> UnsetRegistrations() { return CRegistrationBase::Unset(); }
