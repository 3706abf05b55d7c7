// Profile (INI) files: read a key from an outside file, write one into it,
// and read it back; a value written must read back as written.

#include <cstdint>
#include <string>

#include "platform/os/Profile.h"
#include "tools/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::WriteFile("fuzz.ini", data, size);
    plat::GetPrivateProfileString(u"public", u"LogSize", u"", 256, path);
    plat::GetPrivateProfileInt(u"private", u"Count", 0, path);
    if (!plat::WritePrivateProfileString(u"public", u"FuzzKey", u"value 42", path))
        return 0;
    if (plat::GetPrivateProfileString(u"public", u"FuzzKey", u"", 256, path) != u"value 42")
        __builtin_trap();
    plat::WritePrivateProfileString(u"public", u"FuzzKey", nullptr, path);
    plat::WritePrivateProfileString(u"private", nullptr, nullptr, path);
    return 0;
}
