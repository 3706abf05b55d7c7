// DFT kernel files: read from an outside file (the format has no writer
// here). A kernel that reads as good has a row of values for every
// pressure and a column for every width, all of which can be read.

#include <cmath>
#include <cstdint>
#include <string>

#include "numeric/CDFTModel.h"
#include "tools/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::WriteFile("fuzz.dft", data, size);
    CDFTModel model(CStr::FromUtf8(path));
    if (!model.IsGood())
        return 0;
    if (model.Kernel.GetRows() != model.Pressures.GetCount() || model.Kernel.GetColumns() != model.Widths.GetCount()
        || model.PointValues.GetCount() != model.Pressures.GetCount())
        __builtin_trap();
    double sum = 0;
    for (uint32_t r = 0; r < model.Kernel.GetRows(); ++r)
        for (uint32_t c = 0; c < model.Kernel.GetColumns(); ++c)
            sum += model.Kernel.At(r, c);
    (void)std::isfinite(sum);
    return 0;
}
