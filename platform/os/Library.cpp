/*
 * Turns module names into file paths and holds at most one dlopen handle per object, from which
 * entry points are looked up until it is freed.
 */
#include "platform/os/Library.h"
#include "platform/os/Files.h"
#include "platform/os/Process.h"
#include "platform/os/Text.h"

#include <dlfcn.h>

#include <filesystem>

namespace plat {

Library::~Library() { Free(); }

std::string Library::PathForModule(const std::string& moduleName)
{
    if (moduleName.find('/') != std::string::npos)
        return moduleName;
    std::string stem = moduleName;
    if (HasExtensionNoCase(stem, ".dll"))
        stem.resize(stem.size() - 4);
    // "Praxol.DLL" becomes "libPraxol.so", which may then match an existing "libpraxol.so".
    std::string file = "lib" + stem + ".so";
    std::string folder = ProgramFolder();
    auto found = FindNameNoCase(folder, file);
    return folder + (found ? *found : file);
}

std::string Library::PathBesideProgramFile(const std::string& fileName)
{
    return (std::filesystem::path(RealProgramPath()).parent_path() / fileName).string();
}

bool Library::Load(const std::string& moduleName) { return Open(PathForModule(moduleName), RTLD_LOCAL); }

bool Library::LoadSystem(const std::string& fileName, Scope scope)
{
    return Open(fileName, scope == Scope::Global ? RTLD_GLOBAL : RTLD_LOCAL);
}

bool Library::Open(const std::string& file, int scopeFlag)
{
    // The old library goes before the new one is tried, so a failed load leaves the object empty
    // and earlier entry points must no longer be used.
    Free();
    m_error.clear();
    // RTLD_NOW makes an unresolved function fail here rather than at its first call.
    m_handle = ::dlopen(file.c_str(), RTLD_NOW | scopeFlag);
    if (!m_handle) {
        const char* e = ::dlerror();
        m_error = e ? e : file + ": cannot load";
        return false;
    }
    return true;
}

void Library::Free()
{
    if (m_handle) {
        ::dlclose(m_handle);
        // Clearing the handle lets Free run again, as the destructor does, without closing twice.
        m_handle = nullptr;
    }
}

void* Library::Symbol(const std::string& name) const
{
    return m_handle ? ::dlsym(m_handle, name.c_str()) : nullptr;
}

} // namespace plat
