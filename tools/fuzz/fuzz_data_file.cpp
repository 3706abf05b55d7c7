// Text files read into a table ("Read Data from File") from outside bytes:
// the decoding into lines, the splitting of every line into fields (with
// and without commas as separators) and the headings made into list lines.
// A file is refused (named) or read whole; a line never keeps a line end,
// every field is a piece of its line and no line gives more than 50 fields.

#include <cstdint>
#include <cstdio>
#include <string>

#include "calculator/tables/ReadData.h"
#include "tools/fuzz/FuzzSupport.h"

namespace {

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_data_file: %s\n", what);
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartApplication();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const praxol::ReadData::DataFile file = praxol::ReadData::DecodeDataFile(bytes, "fuzz.txt");
    if (!file.ok) {
        Require(file.lines.empty(), "a refused file keeps lines");
        Require(file.error.find("fuzz.txt") != std::string::npos, "the refusal does not name the file");
        return 0;
    }
    Require(bytes.find('\0') == std::string::npos, "a file with a NUL byte was read");
    for (const std::string& line : file.lines) {
        Require(line.find_first_of("\r\n") == std::string::npos, "a line keeps a line end");
        for (bool commas : {true, false}) {
            const auto fields = praxol::ReadData::SplitFields(line, commas);
            Require(fields.size() <= static_cast<size_t>(praxol::ReadData::kMaxFields), "more than 50 fields");
            for (const std::string& f : fields)
                Require(line.find(f) != std::string::npos, "a field is not a piece of its line");
        }
        (void)praxol::ReadData::HeadingListText(line);
    }
    return 0;
}
