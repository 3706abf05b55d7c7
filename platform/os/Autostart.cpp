#include "platform/os/Autostart.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/os/Process.h"

namespace plat {

namespace {
// Keeps names to plain file names.
std::string SafeName(const std::string& name)
{
    std::string out;
    for (char c : name)
        out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    return out.empty() ? std::string("_") : out;
}

// The Exec key quotes the program: spaces, quotes and the like stay literal.
std::string QuoteExec(const std::string& program)
{
    std::string out = "\"";
    for (char c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

std::string UnquoteExec(const std::string& value)
{
    if (value.size() < 2 || value.front() != '"')
        return value;
    std::string out;
    for (size_t i = 1; i + 1 < value.size(); ++i) {
        if (value[i] == '\\' && i + 2 < value.size())
            ++i;
        out += value[i];
    }
    return out;
}
} // namespace

std::string AutostartFolder()
{
    std::string base;
    if (!GetEnv("XDG_CONFIG_HOME", &base) || base.empty() || base[0] != '/') {
        std::string home;
        if (!GetEnv("HOME", &home) || home.empty())
            return {};
        base = home + "/.config";
    }
    return base + "/autostart";
}

std::string AutostartEntryPath(const std::string& name)
{
    std::string folder = AutostartFolder();
    return folder.empty() ? std::string() : folder + "/" + SafeName(name) + ".desktop";
}

bool WriteAutostartEntry(const std::string& name, const std::string& program)
{
    const std::string path = AutostartEntryPath(name);
    if (path.empty())
        return false;
    std::error_code ec;
    std::filesystem::create_directories(AutostartFolder(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out << "[Desktop Entry]\nType=Application\nName=" << name << "\nExec=" << QuoteExec(program)
        << "\nX-GNOME-Autostart-enabled=true\n";
    return bool(out.flush());
}

bool RemoveAutostartEntry(const std::string& name)
{
    const std::string path = AutostartEntryPath(name);
    std::error_code ec;
    return !path.empty() && std::filesystem::remove(path, ec);
}

bool HasAutostartEntry(const std::string& name)
{
    const std::string path = AutostartEntryPath(name);
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::string AutostartEntryProgram(const std::string& name)
{
    std::ifstream in(AutostartEntryPath(name));
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("Exec=", 0) == 0)
            return UnquoteExec(line.substr(5));
    return {};
}

} // namespace plat
