// The fluid library's files: a fluid file and a mixing-parameter file from
// outside bytes (the first two bytes say where the fluid file ends), set up
// as a pure fluid and as a mixture of it with itself. A bad file gives the
// library's error number, never a crash.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "praxol.h"
#include "tools/fuzz/FuzzSupport.h"

namespace {

void Setup(int components, const std::string& files, const std::string& mix)
{
    px_int n = components, ierr = 0;
    std::string hfiles = files, hfmix = mix;
    char ref[3] = {'D', 'E', 'F'};
    char herr[255];
    PxSetup(&n, hfiles.data(), hfmix.data(), ref, &ierr, herr, px_len(hfiles.size()), px_len(hfmix.size()), 3,
            sizeof herr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t split = std::min<size_t>(size - 2, size_t(data[0]) | size_t(data[1]) << 8);
    const std::string fluid = fuzz::WriteFile("FUZZ.FLD", data + 2, split);
    const std::string mix = fuzz::WriteFile("FUZZMIX.DAT", data + 2 + split, size - 2 - split);
    Setup(1, fluid, mix);
    Setup(2, fluid + "|" + fluid, mix);
    Setup(0, "", "");   // forgets the cached files, which change with every input
    return 0;
}
