/*
 * Reports an unset link on the error stream, flushed first because abort need not flush.
 */
#include "calculator/shell/LinkCheck.h"

#include <cstdio>
#include <cstdlib>

namespace praxol {

void ReportUnsetLink(const char* link)
{
    std::fprintf(stderr, "praxol: %s called before start-up set it\n", link);
    std::fflush(stderr);
    std::abort();
}

} // namespace praxol
