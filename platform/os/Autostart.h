#pragma once
// Autostart entries of the desktop session (XDG): a program that the
// session starts at the user's next log-in. The entries live in
// "$XDG_CONFIG_HOME/autostart" (else "~/.config/autostart"), one
// "<name>.desktop" file each.

#include <string>

namespace plat {

std::string AutostartFolder();
std::string AutostartEntryPath(const std::string& name);
// Writes the entry that starts program (a full path); false when it cannot
// be written.
bool WriteAutostartEntry(const std::string& name, const std::string& program);
// Removes the entry; false when there was none or it cannot be removed.
bool RemoveAutostartEntry(const std::string& name);
bool HasAutostartEntry(const std::string& name);
// The program an entry starts ("" when none).
std::string AutostartEntryProgram(const std::string& name);

} // namespace plat
