#pragma once
// Who runs the program, as the operating system says: the owner of the
// process and the members of the system's groups. Never taken from the
// environment or from files the user may edit.

#include <string>
#include <vector>

namespace plat {

// The login name of the process's effective user ("" when unknown).
std::string ProcessOwnerName();
// The machine's name (the "domain" of a local account).
std::string HostName();
// The user names of a system group: its listed members and the users whose
// primary group it is. Empty for an unknown group.
std::vector<std::string> GroupMembers(const std::string& group);

} // namespace plat
