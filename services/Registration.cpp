#include "services/Registration.h"

#include <algorithm>

namespace {
std::vector<const CRegistrationBase*>& AllRegistrations()
{
    static std::vector<const CRegistrationBase*> all;
    return all;
}
} // namespace

CRegistrationBase::CRegistrationBase(const char* name) : m_name(name) { AllRegistrations().push_back(this); }

CRegistrationBase::~CRegistrationBase()
{
    auto& all = AllRegistrations();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

std::vector<std::string> CRegistrationBase::Unset()
{
    std::vector<std::string> names;
    for (const CRegistrationBase* registration : AllRegistrations())
        if (!registration->IsSet())
            names.emplace_back(registration->Name());
    std::sort(names.begin(), names.end());
    return names;
}

void CRegistrationBase::Missing() const { throw std::logic_error(std::string(m_name) + " is not registered"); }
