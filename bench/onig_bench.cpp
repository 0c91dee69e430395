// OnigRegGetMatch_all over a generated result page of about 5 MB holding 50,000
// matches, and over pages of half and a quarter of that size. Prints the time of each
// and the ratios full/half and half/quarter: about 2 each when the helper is linear
// in the page size (it narrows the page once per call, not once per search).
#include "core/regex_helpers.h"

#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// One entry of about 110 characters, with Japanese text in its title, as a search
// result page holds them.
wxString MakePage(int entries)
{
    wxString page;
    page.reserve(static_cast<size_t>(entries) * 104);
    for (int i = 0; i < entries; ++i) {
        page += wxString::Format(wxS("<div class=\"item\"><a href=\"/watch/sm%d\" title=\"")
                                     wxS("\u52d5\u753b %d\">\u30bf\u30a4\u30c8\u30eb</a> <span>12:34</span></div>\n"),
                                 1000000 + i, i);
        page += wxS("<p>padding</p>\n");
    }
    return page;
}

// The best of a few runs, in milliseconds; checks the count each time.
double TimeAll(const wxString& page, int expected)
{
    const wxString pattern = wxS("<a href=\"/watch/(sm[0-9]+)\"");
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        wxArrayString ids;
        const auto start = std::chrono::steady_clock::now();
        const int count = OnigRegGetMatch_all(pattern, page, 1, ids);
        const auto stop = std::chrono::steady_clock::now();
        if (count != expected || static_cast<int>(ids.size()) != expected) {
            std::fprintf(stderr, "unexpected count %d (want %d)\n", count, expected);
            return -1;
        }
        best = std::min(best, std::chrono::duration<double, std::milli>(stop - start).count());
    }
    return best;
}

}  // namespace

int main()
{
    wxInitializer toolkit;
    if (!toolkit.IsOk())
        return 2;
    const int full = 50000;
    const int sizes[] = {full, full / 2, full / 4};
    double times[3];
    for (int i = 0; i < 3; ++i) {
        const wxString page = MakePage(sizes[i]);
        times[i] = TimeAll(page, sizes[i]);
        if (times[i] < 0)
            return 1;
        std::printf("OnigRegGetMatch_all: %7zu characters, %5d matches: %8.2f ms\n", page.length(), sizes[i], times[i]);
    }
    std::printf("ratio full/half:    %.2f (linear: 2.00)\n", times[0] / times[1]);
    std::printf("ratio half/quarter: %.2f (linear: 2.00)\n", times[1] / times[2]);
    return 0;
}
