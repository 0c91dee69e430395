// What a keyword search's page requests brought: whether not one page came, and the
// status to report then, from real runs of the search's runner.
#include "site/search_fetches.h"

#include "core/curl_request.h"
#include "site/site_notice.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(SearchFetches, NoPageCameOnlyWhenEveryRequestFailed)
{
    struct Request {
        int status;
        bool wrotePage;
    };
    const struct {
        std::vector<Request> requests;
        bool noPage;
        int lastStatus;
    } cases[] = {
        {{}, false, 0},                                        // nothing asked (no login, page limit 0)
        {{{7 << 8, false}}, true, 7 << 8},                     // no connection
        {{{23 << 8, true}}, true, 23 << 8},                    // curl could not write all of it
        {{{0, false}}, true, 0},                               // an empty answer
        {{{7 << 8, false}, {6 << 8, false}}, true, 6 << 8},    // the last status is reported
        {{{7 << 8, false}, {0, true}}, false, 0},              // one page came
        {{{0, true}, {28 << 8, false}}, false, 28 << 8},       // a later page failed: the search stands
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - cases);
        SearchFetches fetches;
        int n = 0;
        for (const Request& r : c.requests)
            fetches.Count(r.status, r.wrotePage, wxString::Format("curl %d", ++n));
        EXPECT_EQ(fetches.NoPageCame(), c.noPage);
        EXPECT_EQ(fetches.LastStatus(), c.lastStatus);
        EXPECT_EQ(fetches.LastCommand(), c.requests.empty() ? wxString() : wxString::Format("curl %d", n));
    }
}

// A search that got no page says why as every other failed fetch does: with the wait
// status of its last request, and naming curl when curl could not be started.
TEST(SearchFetches, TheNoticeShowsTheWaitStatusAndAMissingCurl)
{
    ScratchBundle bundle;  // its curlrc sends every host to a closed port
    const CurlRequest request = CurlRequest(CurlRequest::PAGE_FETCH)
                                    .Address(wxS("http://www.nicovideo.jp/search/cats?page=1"))
                                    .Output(wxS("page.txt"));
    // curl is installed here: the missing one is the request with its curl renamed.
    std::vector<wxString> withoutCurl = request.Arguments();
    std::replace(withoutCurl.begin(), withoutCurl.end(), wxString(wxS("/usr/bin/curl")),
                 wxString(wxS("/nowhere/curl")));
    wxString lineWithoutCurl = request.CommandLine();
    ASSERT_EQ(1, lineWithoutCurl.Replace(wxS("/usr/bin/curl "), wxS("/nowhere/curl "), false));
    const struct {
        const char* what;
        wxString line;
        std::vector<wxString> words;
        wxString notice;
    } cases[] = {
        {"refused", request.CommandLine(), request.Arguments(), wxS("Connection Failed. Check proxy. Try again: 1792")},
        {"no curl", lineWithoutCurl, withoutCurl,
         wxS("Connection Failed. Check proxy. Try again: 32512\nMissing program: /nowhere/curl")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SearchFetches fetches;
        fetches.Count(RunSearchFetch(c.line, c.words, nullptr), false, c.line);
        ASSERT_TRUE(fetches.NoPageCame());
        const wxString notice = ConnectionFailedMessage(fetches.LastStatus(), fetches.LastCommand());
        EXPECT_EQ(c.notice.utf8_string(), notice.utf8_string());
    }
}
