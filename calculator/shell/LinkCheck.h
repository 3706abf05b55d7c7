#pragma once
// The check behind the links by which a lower calculator folder calls code
// above it: start-up (BuildStartupState) sets every link, so a call through
// one that is still unset is a fault of the start-up, reported and stopped.

namespace praxol {

// Writes "praxol: <link> called before start-up set it" to the error
// stream and ends the program.
[[noreturn]] void ReportUnsetLink(const char* link);

// The call itself, or the report when it is unset.
template <typename F>
F& LinkedCall(F*& call, const char* link)
{
    if (!call)
        ReportUnsetLink(link);
    return *call;
}

} // namespace praxol
