// The pure rules of address entry: what a batch-list addition appends, which system
// puts a dropped address into both texts, and when a watch page shows the HD mark.
#include "app/address_entry_rules.h"
#include "core/curl_common.h"
#include "core/hosts.h"
#include "core/platform_info.h"
#include "site/ServerDefinedParam.h"
#include "tests/support/proxy_guard.h"

#include <gtest/gtest.h>

TEST(BatchListAddition, EveryEntryStartsOnItsOwnLineAndEndsWithOne)
{
    const struct {
        const char* list;
        const char* url;
        const char* after;
    } cases[] = {
        {"", "http://a/1", "http://a/1\n"},
        {"http://a/1\n", "http://a/2", "http://a/1\nhttp://a/2\n"},
        {"http://a/1", "http://a/2", "http://a/1\nhttp://a/2\n"},
        {"http://a/1", "http://a/2\nhttp://a/3", "http://a/1\nhttp://a/2\nhttp://a/3\n"},
        {"http://a/1\n\n", "http://a/2", "http://a/1\n\nhttp://a/2\n"},
        {"http://a/1\n", "", "http://a/1\n\n"},
    };
    // The result is only what gets appended, so the test joins list and addition itself and checks
    // the whole. A list lacking its last line end gets one before the URL, and an empty URL still
    // adds a lone line end, as the last case shows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const wxString list = wxString::FromUTF8(c.list);
        EXPECT_EQ(c.after, (list + BatchListAddition(list, wxString::FromUTF8(c.url))).utf8_string());
    }
}

TEST(EntryFillsAddressTexts, OnlySystemsBefore10_5)
{
    // The pair is a major and a minor version number: 10.4 and below fill both texts, 10.5 and
    // above do not.
    EXPECT_TRUE(EntryFillsAddressTexts(10, 4));
    EXPECT_TRUE(EntryFillsAddressTexts(10, 3));
    EXPECT_FALSE(EntryFillsAddressTexts(10, 5));
    EXPECT_FALSE(EntryFillsAddressTexts(10, 6));
}

TEST(PageOffersHD, OnlyFormat22NamedFirst)
{
    const ServerDefinedParam params;
    const struct {
        const char* page;
        bool hd;
    } cases[] = {
        {"var a = \"video_id=x&fmt_map=22%2F2000000%2F9%2F0%2F115%2C18%2F512000&t=x\";", true},
        {"var a = \"video_id=x&fmt_map=18%2F512000%2F9%2F0%2F115%2C22%2F2000000&t=x\";", false},
        {"var a = \"video_id=x&fmt_map=37%2F4000000%2C22%2F2000000&t=x\";", false},
        {"var a = \"video_id=x&fmt_map=225%2F512000&t=x\";", false},
        {"<html>no formats</html>", false},
        {"", false},
    };
    // The fmt_map values are percent-encoded, %2F for a slash and %2C for a comma, so the first
    // page lists 22/2000000/... ahead of 18. Only that order counts, and 225 does not match as 22.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(c.hd, PageOffersHD(wxString::FromUTF8(c.page), params.youtubeHDPattern));
    }
}

TEST(HDCheckCommand, FetchesTheStartOfTheWatchPageInFormat22)
{
    ProxyGuard noProxy;
    // The range 0-8192 fetches only the page's start, and the file size limit handed to prlimit is
    // one byte above curl's --max-filesize.
    EXPECT_EQ("/usr/bin/prlimit --core=0 --fsize=33554433 " + CurlCommon() + "-g --connect-timeout 30 -y 60 -Y 1 -m 180 --max-filesize 33554432 -r '0-8192' -L "
                             "'http://" QUIRVEL_HOST_YOUTUBE "/watch?v=ythd0001&fmt=22' -o "
                             "'./temp/_tmp.1_2.html'",
              HDCheckCommand("ythd0001", "./temp/_tmp.1_2.html"));
}
