#pragma once
// The binding of the fluid-property library ("praxol.dll", libpraxol.so in
// the program folder). The library is loaded at the first call and each
// entry point is looked up by its exported name when it is first called;
// calls go through the entry points' own pointer types:
//
//     PxText herr(255);
//     PX_CALL(PxCriticalPoint, z, &Tc, &pc, &Dc, &ierr, herr.Buffer(), herr.Length());
//
// Texts go in as blank-padded single-byte copies (PxText) and are read back
// from the same buffer after the call; their lengths follow the last
// argument, by value.
//
// A library that cannot be loaded, or an entry point it lacks, is reported
// once (with the library's path and the entry point's name) and the program
// ends; nothing is called through a missing pointer.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "outside/praxol/praxol.h"

namespace praxol {

// A fixed-length single-byte text buffer for the library: the text in the
// Windows-1252 code page, padded with blanks to its length.
class PxText {
public:
    explicit PxText(int length, std::string_view utf8 = {});
    void Set(std::string_view utf8);
    char* Buffer() { return m_buf.data(); }
    px_len Length() const { return static_cast<px_len>(m_buf.size()); }
    // The buffer's text up to its first NUL, trailing blanks removed (UTF-8).
    std::string Text() const;
    // The whole buffer as it stands (single-byte).
    const std::string& Raw() const { return m_buf; }

private:
    std::string m_buf;
};

class FluidLibrary {
public:
    // Resolves an entry point by name; nullptr when missing.
    using Resolver = std::function<void*(const std::string& name)>;
    // Told once about a library that cannot be used; the default shows the
    // text in a message box and ends the program with exit code 1.
    using FailureHandler = std::function<void(const std::string& text)>;

    static FluidLibrary& Get();

    // The real library, loaded at the next call ("praxol.dll" unless given).
    void UseModule(const std::string& moduleName = "praxol.dll");
    // A stand-in (the recording fake of the tests); `where` names it in reports.
    void UseResolver(Resolver resolver, const std::string& where);
    void SetFailureHandler(FailureHandler handler);
    void ResetFailureHandler();

    // The entry point, looked up (and the library loaded) at its first use;
    // nullptr after a failure, which is reported once.
    void* Entry(const char* name);
    bool Failed() const { return m_failed; }
    // The path of the library in use (or the stand-in's name).
    const std::string& Where() const { return m_where; }

    template <class Fn, class... Args>
    void Call(const char* name, Args&&... args)
    {
        if (void* p = Entry(name))
            reinterpret_cast<Fn>(p)(std::forward<Args>(args)...);
    }

private:
    FluidLibrary();
    ~FluidLibrary();
    void Fail(const std::string& text);

    struct Module;
    Module* m_module;
    Resolver m_resolver;
    std::string m_moduleName = "praxol.dll";
    std::string m_where;
    bool m_loaded = false;
    bool m_failed = false;
    std::map<std::string, void*, std::less<>> m_entries;
    FailureHandler m_onFailure;
};

} // namespace praxol

#define PX_CALL(name, ...) ::praxol::FluidLibrary::Get().Call<name##_fn>(#name, __VA_ARGS__)
