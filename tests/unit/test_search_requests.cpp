// The search pages' requests: the runner without a shell gets their words, so curl
// gets every value unchanged.
#include "site/search_requests.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

bool Holds(const std::vector<wxString>& arguments, const wxString& value)
{
    for (const wxString& argument : arguments)
        if (argument == value)
            return true;
    return false;
}

}  // namespace

TEST(SearchRequests, RunnerWithoutAShellGetsEveryValueUnchanged)
{
    const wxString address = wxS("http://search.example/a\\b \"c\" $HOME `x` it's/");
    const wxString cookies = wxS("./temp/_tmp.1_2.txt");
    const wxString page = wxS("./temp/page \\ one.txt");
    const std::vector<wxString> nico = NicoSearchPageRequest(address, cookies, page).Arguments();
    EXPECT_TRUE(Holds(nico, address));
    EXPECT_TRUE(Holds(nico, cookies));
    EXPECT_TRUE(Holds(nico, page));
    EXPECT_TRUE(Holds(nico, wxS("--max-filesize")));  // a page fetch with its limits
    const std::vector<wxString> youtube = YouTubeSearchPageRequest(address, page).Arguments();
    EXPECT_TRUE(Holds(youtube, address));
    EXPECT_TRUE(Holds(youtube, page));
}
