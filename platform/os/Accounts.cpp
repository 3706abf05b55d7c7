#include "platform/os/Accounts.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace plat {

namespace {
long BufferSize(int name)
{
    long n = sysconf(name);
    return n > 0 ? n : 16384;
}
} // namespace

std::string ProcessOwnerName()
{
    std::vector<char> buffer(static_cast<size_t>(BufferSize(_SC_GETPW_R_SIZE_MAX)));
    passwd pw{};
    passwd* result = nullptr;
    while (getpwuid_r(geteuid(), &pw, buffer.data(), buffer.size(), &result) == ERANGE && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    return result && result->pw_name ? std::string(result->pw_name) : std::string();
}

std::string HostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

std::vector<std::string> GroupMembers(const std::string& group)
{
    std::vector<std::string> members;
    if (group.empty())
        return members;
    std::vector<char> buffer(static_cast<size_t>(BufferSize(_SC_GETGR_R_SIZE_MAX)));
    struct group gr{};
    struct group* result = nullptr;
    int rc;
    while ((rc = getgrnam_r(group.c_str(), &gr, buffer.data(), buffer.size(), &result)) == ERANGE &&
           buffer.size() < (1u << 22))
        buffer.resize(buffer.size() * 2);
    if (rc != 0 || !result)
        return members;
    for (char** m = result->gr_mem; m && *m; ++m)
        members.emplace_back(*m);
    const gid_t gid = result->gr_gid;
    // Users whose primary group it is are members as well.
    setpwent();
    while (passwd* pw = getpwent())
        if (pw->pw_gid == gid && pw->pw_name &&
            std::find(members.begin(), members.end(), pw->pw_name) == members.end())
            members.emplace_back(pw->pw_name);
    endpwent();
    return members;
}

} // namespace plat
