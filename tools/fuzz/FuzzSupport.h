#pragma once
// What the fuzz targets share: one application object for the process (so
// that timers, windows and the hub work as in the programs) and a private
// temporary folder for targets whose parser reads a file.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/app/Application.h"
#include "platform/os/Files.h"

namespace fuzz {

inline void StartApplication()
{
    static plat::Application* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        return new plat::Application(argc, argv);
    }();
    (void)app;
}

// A folder of this process below the temporary folder, made on first use.
inline const std::string& Folder()
{
    static const std::string folder = [] {
        std::string f = plat::TempFolder() + "palisor-fuzz-" + std::to_string(getpid());
        plat::CreateFolder(f);
        return f + "/";
    }();
    return folder;
}

inline std::string WriteFile(const std::string& name, const uint8_t* data, size_t size)
{
    std::string path = Folder() + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return path;
}

} // namespace fuzz
