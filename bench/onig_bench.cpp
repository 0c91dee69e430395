// OnigRegGetMatch_all over a generated result page of about 5 MB holding 50,000
// matches, and over pages of half and a quarter of that size. Prints the time of each
// and the ratios full/half and half/quarter: about 2 each when the helper is linear
// in the page size (it narrows the page once per call, not once per search).
// Then a pattern that backtracks at every position of pages of 2 KB and 20 KB: the
// call's budget holds the larger page to about the smaller one's time (ratio near 1).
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

// A list page of links about 80 characters apart, as a search answer holds them.
wxString MakeLinkPage(size_t characters)
{
    wxString page;
    for (int i = 0; page.length() < characters; ++i)
        page += wxString::Format(wxS("<li><a href=\"watch/sm%d\">clip %d</a> <span>12:34</span></li>\n"), 100 + i, i);
    return page;
}

// One call of the costly pattern, in milliseconds.
double TimeCostly(const wxString& page)
{
    const wxString pattern = wxS(".{0,300}.{0,300}\x01|<a href=\"watch/(.*?)\"");
    wxArrayString ids;
    const auto start = std::chrono::steady_clock::now();
    const int count = OnigRegGetMatch_all(pattern, page, 1, ids);
    const auto stop = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(stop - start).count();
    std::printf("costly pattern: %6zu characters, %4d matches kept: %8.2f ms\n", page.length(), count, ms);
    return ms;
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
    const double small = TimeCostly(MakeLinkPage(2000));
    const double large = TimeCostly(MakeLinkPage(20000));
    std::printf("ratio 20 KB/2 KB:   %.2f (bounded call: about 1; unbounded: about 10)\n", large / small);
    return 0;
}
