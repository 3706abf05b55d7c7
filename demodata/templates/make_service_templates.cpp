// Writes the template scripts of a fresh installation into the folder given
// as the argument (the program's "service/template" folder).

#include <cstdio>
#include <filesystem>

#include "files/CFileManager.h"
#include "scripts/CScrFamily.h"
#include "servicetests/ScrTemplateScript.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_service_templates <folder>\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    std::string folder = argv[1];
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    Register7310Family();
    const CFileSpec file(CStr::FromUtf8(folder) + CStr(NScrTemplateScript::FileName));
    bool ok = false;
    {
        CFileManager manager(CStr(u"7310Chemi"), 1);
        CFileManager::SetApp(&manager);
        ok = NScrTemplateScript::Write(file, &manager);
        CFileManager::SetApp(nullptr);
    }
    // The folder's attribute cache is the program's to make.
    for (const char* cache : {"ZELDIR.DB3", "ZELDIR.DB3-journal"})
        std::filesystem::remove(folder + cache, ec);
    if (!ok) {
        std::fprintf(stderr, "make_service_templates: %s not written\n", file.GetFullPath().ToUtf8().c_str());
        return 1;
    }
    return 0;
}
