// Compile-time checks shared by the windows' id headers: a window's own ids lie above
// the toolkit's and no two are the same. Each header lists its own ids in one array
// and the toolkit ids it uses (wxID_STATIC, wxID_OK, ...) in another.
#pragma once

#include <wx/defs.h>

#include <cstddef>

template <size_t N>
constexpr bool AllAboveToolkitIds(const int (&ids)[N])
{
    for (size_t i = 0; i < N; ++i) {
        if (ids[i] <= wxID_HIGHEST)
            return false;
    }
    return true;
}

template <size_t N>
constexpr bool AllDistinct(const int (&ids)[N])
{
    for (size_t i = 0; i < N; ++i) {
        for (size_t j = i + 1; j < N; ++j) {
            if (ids[i] == ids[j])
                return false;
        }
    }
    return true;
}

template <size_t N>
constexpr bool AllToolkitIds(const int (&ids)[N])
{
    for (size_t i = 0; i < N; ++i) {
        if (ids[i] < wxID_LOWEST || ids[i] > wxID_HIGHEST)
            return false;
    }
    return true;
}

// The checks every id header makes of its two lists.
#define WINDOW_ID_CHECKS(own, toolkit)                                                        \
    static_assert(AllAboveToolkitIds(own), #own ": window ids must lie above the toolkit's"); \
    static_assert(AllDistinct(own), #own ": window ids must be unique in the window");        \
    static_assert(AllToolkitIds(toolkit), #toolkit ": only the toolkit's standard ids")
