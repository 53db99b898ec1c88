/*
 * Prints a failed check's expression and place to stderr, then aborts.
 */
#include "CoreTypes.h"

#include <cstdio>
#include <cstdlib>

void QuobelCheckFailed(const char* Expr, const char* File, int Line)
{
    std::fprintf(stderr, "Assertion failed: %s [%s:%d]\n", Expr, File, Line);
    std::abort();
}
