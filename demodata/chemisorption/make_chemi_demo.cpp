// Writes the chemisorption demo method and sample into the folder given as
// the argument (the program's sample folder, "data").

#include <cstdio>
#include <filesystem>

#include "chemisorption/CChemStatSample.h"
#include "chemisorption/ChemiDemoFiles.h"
#include "chemisorption/ChemiOptionSets.h"
#include "files/CFileManager.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_chemi_demo <folder>\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    InstallChemisorptionOptionSets(CStr(u"7310Chemi"));
    RegisterChemisorptionSubsets();
    bool ok = false;
    {
        CFileManager manager(CStr(u"7310Chemi"), 1);
        CFileManager::SetApp(&manager);
        ok = NChemiDemo::WriteDemoFiles(CFileSpec(CStr::FromUtf8(argv[1])), manager);
        CFileManager::SetApp(nullptr);
    }
    // The folder's attribute cache is the program's to make.
    for (const char* cache : {"ZELDIR.DB3", "ZELDIR.DB3-journal"})
        std::filesystem::remove(std::filesystem::path(argv[1]) / cache, ec);
    if (!ok) {
        std::fprintf(stderr, "make_chemi_demo: the demo files were not written\n");
        return 1;
    }
    return 0;
}
