// The search pages' command lines: the toolkit's runner, which splits them itself,
// hands curl every value unchanged.
#include "site/search_requests.h"

#include <gtest/gtest.h>
#include <wx/cmdline.h>

#include <vector>

namespace {

// The arguments as wxExecute splits a command line.
std::vector<wxString> ToolkitArguments(const wxString& command)
{
    const wxArrayString split = wxCmdLineParser::ConvertStringToArgs(command, wxCMD_LINE_SPLIT_UNIX);
    return std::vector<wxString>(split.begin(), split.end());
}

bool Holds(const std::vector<wxString>& arguments, const wxString& value)
{
    for (const wxString& argument : arguments)
        if (argument == value)
            return true;
    return false;
}

}  // namespace

TEST(SearchRequests, ToolkitRunnerGetsEveryValueUnchanged)
{
    const wxString address = wxS("http://search.example/a\\b \"c\" $HOME `x` it's/");
    const wxString cookies = wxS("./temp/_tmp.1_2.txt");
    const wxString page = wxS("./temp/page \\ one.txt");
    const std::vector<wxString> nico = ToolkitArguments(NicoSearchPageRequest(address, cookies, page));
    EXPECT_TRUE(Holds(nico, address));
    EXPECT_TRUE(Holds(nico, cookies));
    EXPECT_TRUE(Holds(nico, page));
    EXPECT_TRUE(Holds(nico, wxS("--max-filesize")));  // a page fetch with its limits
    const std::vector<wxString> youtube = ToolkitArguments(YouTubeSearchPageRequest(address, page));
    EXPECT_TRUE(Holds(youtube, address));
    EXPECT_TRUE(Holds(youtube, page));
}
