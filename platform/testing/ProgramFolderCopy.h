#pragma once
// Tests that start one of the build's programs start it installed in a
// folder of their own: a copy of the build's program folder as an
// installation holds it, that is the program file, its libraries, the files
// and the sub-folders beside it (the build's other programs left out). What
// a run writes beside the program (its profile, its log, its default sample)
// goes into the copy; the build's program folder stays as the build made it.

#include <filesystem>
#include <string>
#include <system_error>

// Copies the program folder of programFile into folder (made when missing);
// answers the path of the copy's program file, empty when a file could not
// be copied.
inline std::string CopyInstalledProgram(const std::string& programFile, const std::string& folder)
{
    namespace fs = std::filesystem;
    const fs::path program(programFile);
    std::error_code ec;
    fs::create_directories(folder, ec);
    for (const auto& entry : fs::directory_iterator(program.parent_path(), ec)) {
        const fs::path name = entry.path().filename();
        const fs::path target = fs::path(folder) / name;
        if (entry.is_directory(ec)) {
            // Whole as far as it goes: a file another test writes there
            // meanwhile may be gone by the time it is copied.
            std::error_code partly;
            fs::copy(entry.path(), target, fs::copy_options::recursive, partly);
        } else if (entry.is_regular_file(ec)) {
            const bool executable = (entry.status(ec).permissions() & fs::perms::owner_exec) != fs::perms::none;
            if (executable && name != program.filename() && name.extension() != ".so")
                continue;
            fs::copy_file(entry.path(), target, ec);
        }
        if (ec)
            return {};
    }
    if (ec)
        return {};
    return (fs::path(folder) / program.filename()).string();
}
