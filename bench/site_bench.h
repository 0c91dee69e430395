// What the benches against the fake sites share: the site made ready for curl in a
// scratch bundle, and their clock.
#pragma once

#include "core/file_helpers.h"
#include "tests/support/fake_site.h"
#include "tests/support/scratch_bundle.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Starts the fake site, sends the bundle's curl to it and makes the temp folder; false
// (and said on stderr) when either fails.
inline bool PrepareFakeSite(const ScratchBundle& bundle)
{
    FakeSite& site = FakeSite::Get();
    if (site.HttpPort() == 0) {
        std::fprintf(stderr, "the fake site did not start\n");
        return false;
    }
    site.WriteCurlrc(bundle.Home());
    if (!EnsureTempDir()) {
        std::fprintf(stderr, "no temp folder\n");
        return false;
    }
    return true;
}
