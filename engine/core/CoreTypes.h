#pragma once

#include <cstddef>
#include <cstdint>

// The engine's fixed-width names, so game code reads as it would on the original platform.
using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;

// Strings are UTF-16, as on the original platform.
using TCHAR = char16_t;
using ANSICHAR = char;
#define TEXT_PASTE(x) u##x
#define TEXT(x) TEXT_PASTE(x)

#define INDEX_NONE (-1)

// Programming errors: abort with a message in every build, so a wrong call never runs on.
[[noreturn]] void QuobelCheckFailed(const char* Expr, const char* File, int Line);
#define check(expr)                                                                                          \
    do                                                                                                       \
    {                                                                                                        \
        if (!(expr))                                                                                         \
            QuobelCheckFailed(#expr, __FILE__, __LINE__);                                                    \
    } while (0)
#define checkf(expr, ...) check(expr)
#define ensure(expr) (!!(expr))

enum class ESearchCase : uint8
{
    CaseSensitive,
    IgnoreCase
};

enum class ESearchDir : uint8
{
    FromStart,
    FromEnd
};

enum EForceInit
{
    ForceInit,
    ForceInitToZero
};
