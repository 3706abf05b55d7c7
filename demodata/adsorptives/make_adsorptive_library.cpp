// Writes the adsorptive library of a fresh installation (*.ADP) into the
// folder given as the argument ("param" beside the program: the adsorptive
// files' folder until the user chooses another).

#include <cstdio>
#include <filesystem>

#include "adsorptives/AdsorptiveLibraryData.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_adsorptive_library <folder>\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    std::string folder = argv[1];
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    const size_t written = WriteAdsorptiveLibrary(CStr(folder));
    if (written == 0) {
        std::fprintf(stderr, "make_adsorptive_library: no file written in %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
