#pragma once
// Shared libraries loaded at run time by their Windows module name:
// "name.dll" is "libname.so" in the program folder.

#include <string>

namespace plat {

class Library {
public:
    Library() = default;
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // Loads the library for a module name ("praxol.dll"), or a path with a
    // "/" as it stands. Answers false and keeps the loader's message.
    bool Load(const std::string& moduleName);
    // Whether a library's entry points also serve the libraries loaded after
    // it (an interpreter's extension modules find its entry points so).
    enum class Scope { Local, Global };
    // Loads a library of the system by its file name ("libz.so.1"), found
    // where the loader finds libraries, not in the program folder. Answers
    // false and keeps the loader's message, which names the file.
    bool LoadSystem(const std::string& fileName, Scope scope);
    void Free();
    bool IsLoaded() const { return m_handle != nullptr; }
    // An entry point by name; nullptr when missing.
    void* Symbol(const std::string& name) const;
    template <class F> F Entry(const std::string& name) const { return reinterpret_cast<F>(Symbol(name)); }
    // Sets into to the entry point (nullptr when missing); the first missing
    // name of a table of entry points is kept in missing.
    template <class F> bool Resolve(const char* name, F& into, std::string& missing) const
    {
        into = reinterpret_cast<F>(Symbol(name));
        if (!into && missing.empty())
            missing = name;
        return into != nullptr;
    }
    const std::string& LastError() const { return m_error; }

    // "name.dll" -> "<program folder>/libname.so" (matched without regard
    // to case when the exact name is missing).
    static std::string PathForModule(const std::string& moduleName);
    // A file of the build beside the running program's own file: the
    // platform's modules (sound, printing). That is the program folder,
    // except where a test gives the program the folder of an installation
    // of its own; the modules are part of the build, not of its data.
    static std::string PathBesideProgramFile(const std::string& fileName);

private:
    bool Open(const std::string& file, int scopeFlag);
    void* m_handle = nullptr;
    std::string m_error;
};

} // namespace plat
