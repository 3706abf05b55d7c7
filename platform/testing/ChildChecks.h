#pragma once
// Test helpers for checks made in a process of a test's own (a death test's
// child, where nothing has run before): which objects the dynamic loader has
// loaded so far, and checks that end the process with their verdict.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <link.h>

namespace testing_support {

// Whether a loaded object's file name holds the text (the program and the
// libraries loaded so far, as the dynamic loader lists them).
inline bool IsObjectLoaded(const char* text)
{
    struct Search {
        const char* text;
        bool found = false;
    } search{text};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            if (info->dlpi_name && std::strstr(info->dlpi_name, s->text))
                s->found = true;
            return 0;
        },
        &search);
    return search.found;
}

// Checks that name each failure on standard error; End() ends the process,
// with exit code 0 when all held.
struct ChildChecks {
    int failures = 0;
    void operator()(bool ok, const char* what)
    {
        if (!ok) {
            std::fprintf(stderr, "%s\n", what);
            ++failures;
        }
    }
    [[noreturn]] void End()
    {
        std::fflush(stderr);
        std::_Exit(failures == 0 ? 0 : 1);
    }
};

} // namespace testing_support
