// A YouTube keyword search of 10,000 results (200 feed pages of 50) from the fake site
// on loopback, through the program's search downloader (Execute with a keyword search
// job, as the main window starts it), against plain curl fetching the same 200 page
// addresses one after the other from a shell loop. Rounds alternate which goes first;
// prints the median of each, their ratio and the time per page. The YouTube search is
// used because it has no pause between pages (niconico's one second each would swamp
// the figure). The downloader's extra cost per page: its curl start behind the page
// limits, one pass of the event loop, and reading the page into the result table.
// Goal: a search of 10,000 results <= 2 x plain curl of the same pages.
#include "bench/gui_bench_app.h"
#include "bench/site_bench.h"
#include "core/text_helpers.h"
#include "site/CurlDownloader.h"
#include "site/CurlParam.h"
#include "site/ServerDefinedParam.h"
#include "site/VideoDB.h"
#include "site/search_rules.h"
#include "site/site_addresses.h"
#include "tests/support/child_process.h"
#include "tests/support/fake_main_window_link.h"
#include "tests/support/fake_site.h"
#include "tests/support/gui_test.h"

#include <wx/event.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int RESULTS = 10000;
constexpr int PAGES = RESULTS / YOUTUBE_PAGE_SIZE;
const char* const KEYWORD = "y:10000";  // the fake feed's scenario of that many results
constexpr int ROUNDS = 3;
constexpr double GOAL_RATIO = 2;

// The feed pages the search asks for, built as the downloader builds them.
std::vector<std::string> PageAddresses()
{
    std::vector<std::string> addresses;
    const wxString encoded = URLEncode(wxString::FromUTF8(KEYWORD));
    for (int page = 0; page < PAGES; ++page)
        addresses.push_back(
            YouTubeSearchFeedAddress(encoded, 1 + page * YOUTUBE_PAGE_SIZE, YOUTUBE_PAGE_SIZE).utf8_string());
    return addresses;
}

int FeedRequests(const FakeSite& site)
{
    int count = 0;
    for (const FakeRequest& request : site.Requests())
        count += request["path"].rfind("/feeds/api/videos", 0) == 0;
    return count;
}

// Execute to its return (the search runs to its end inside it); -1 when the table did
// not get every result or the site did not see every page once.
double RunThroughDownloader(FakeSite& site, ServerDefinedParam& serverParams)
{
    wxEvtHandler listener;
    FakeMainWindowLink link;
    CurlDownloader searcher(&listener, link);
    VideoDB db;
    wxArrayString words;
    words.Add(wxString::FromUTF8(KEYWORD));
    CurlParam job;
    job.jobType = CurlParam::JOB_KEYWORD_SEARCH;
    job.site = CurlParam::SITE_YOUTUBE;
    job.keywords = &words;
    job.videoDB = &db;
    job.serverParams = &serverParams;

    site.ClearLog();
    const auto start = Clock::now();
    searcher.Execute(&job);
    const double seconds = Seconds(start);
    ProcessPendingEvents();
    if (db.GetHashMapCounts() != RESULTS || FeedRequests(site) != PAGES) {
        std::fprintf(stderr, "the search found %d results in %d pages\n", db.GetHashMapCounts(), FeedRequests(site));
        return -1;
    }
    return seconds;
}

// One curl per address from a shell loop, each page to the same file.
double RunPlainCurl(const std::string& addressFile, const std::string& page)
{
    const std::string loop = "while IFS= read -r a; do /usr/bin/curl -s -o \"$2\" \"$a\" || exit 1; done < \"$1\"";
    std::string output;
    const auto start = Clock::now();
    const int status = RunProgram({"/bin/bash", "-c", loop, "loop", addressFile, page}, &output);
    const double seconds = Seconds(start);
    if (status != 0) {
        std::fprintf(stderr, "plain curl failed (%d): %s\n", status, output.c_str());
        return -1;
    }
    return seconds;
}

}  // namespace

int MeasureBench()
{
    ScratchBundle bundle;
    if (!PrepareFakeSite(bundle))
        return 1;
    FakeSite& site = FakeSite::Get();
    ServerDefinedParam serverParams;
    // Exactly the pages that hold results: with no limit the search would ask for one
    // more, empty page after the last full one.
    serverParams.searchMaxPage = wxString::Format(wxS("%d"), PAGES);

    const std::string addressFile = bundle.Root() + "/addresses.txt";
    const std::string page = bundle.Root() + "/plain-page.xml";
    {
        std::ofstream out(addressFile);
        for (const std::string& address : PageAddresses())
            out << address << '\n';
    }

    // Unmeasured: the first requests to the site and the first children of each kind.
    if (RunPlainCurl(addressFile, page) < 0 || RunThroughDownloader(site, serverParams) < 0)
        return 1;

    std::vector<double> programTimes, curlTimes;
    for (int i = 0; i < ROUNDS; ++i) {
        const bool curlFirst = i % 2 == 0;
        if (curlFirst)
            curlTimes.push_back(RunPlainCurl(addressFile, page));
        programTimes.push_back(RunThroughDownloader(site, serverParams));
        if (!curlFirst)
            curlTimes.push_back(RunPlainCurl(addressFile, page));
        if (programTimes.back() < 0 || curlTimes.back() < 0)
            return 1;
    }
    if (!AnsweredDialogs().empty()) {
        std::fprintf(stderr, "the search asked: %s\n", AnsweredDialogs().front().c_str());
        return 1;
    }

    const double program = Median(programTimes), curl = Median(curlTimes), ratio = program / curl;
    std::printf("search: %d results in %d feed pages of %d from the fake YouTube feed on 127.0.0.1\n", RESULTS, PAGES,
                YOUTUBE_PAGE_SIZE);
    std::printf("median of %d: search %.2f s (%.1f ms a page), plain curl %.2f s (%.1f ms a page)\n", ROUNDS, program,
                program * 1000 / PAGES, curl, curl * 1000 / PAGES);
    std::printf("ratio search/plain curl: %.2f, goal <= %.0fx (a search of %d results <= %.0f x plain curl of the "
                "same pages): %s\n",
                ratio, GOAL_RATIO, RESULTS, GOAL_RATIO, ratio <= GOAL_RATIO ? "met" : "MISSED");
    return 0;
}
