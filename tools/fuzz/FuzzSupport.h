#pragma once
// What the fuzz targets share: one application object for the process (so
// that timers, windows and the hub work as in the programs) and a private
// temporary folder for targets whose parser reads a file.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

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

// A receive buffer of an announced size fenced by 16 guard bytes on each
// side: Check traps when a reader wrote outside it.
class FencedBuffer {
public:
    uint8_t* Get(uint32_t size)
    {
        if (size > (1u << 20))
            return nullptr;
        m_block.assign(size + 32, 0xA5);
        m_size = size;
        return m_block.data() + 16;
    }
    uint32_t Size() const { return m_size; }
    void Check() const
    {
        if (m_block.empty())
            return;
        for (size_t i = 0; i < 16; ++i)
            if (m_block[i] != 0xA5 || m_block[16 + m_size + i] != 0xA5)
                __builtin_trap();
    }

private:
    std::vector<uint8_t> m_block;
    uint32_t m_size = 0;
};

} // namespace fuzz
