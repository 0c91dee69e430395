// What a keyword search's page requests brought: whether not one page came, and the
// status to report then.
#include "site/search_fetches.h"

#include <gtest/gtest.h>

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
        {{}, false, 0},                                 // nothing asked (no login, page limit 0)
        {{{7, false}}, true, 7},                        // no connection
        {{{23, true}}, true, 23},                       // curl could not write all of it
        {{{0, false}}, true, 0},                        // an empty answer
        {{{7, false}, {6, false}}, true, 6},            // the last status is reported
        {{{7, false}, {0, true}}, false, 0},            // one page came
        {{{0, true}, {28, false}}, false, 28},          // a later page failed: the search stands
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
