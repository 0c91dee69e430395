// The pure rules of the keyword searches: progress text, paging, dates and what a
// result page or a feed entry yields.
#include "core/match_budget.h"
#include "core/text_helpers.h"
#include "site/ServerDefinedParam.h"
#include "site/search_rules.h"
#include "site/site_addresses.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Pages brought n ids each; how many pages are fetched before the word is done.
int PagesFetched(const std::vector<int>& counts, int limit)
{
    // The loop counts a page as fetched before deciding whether to go on, so the page that ends
    // the search is included in the result; best is handed to NicoNextPageFollows on every page.
    int best = 0, fetched = 0;
    for (int page = 1; page <= limit; ++page) {
        // Pages past the end of the list bring 0 ids.
        const int n = page <= int(counts.size()) ? counts[page - 1] : 0;
        ++fetched;
        // An empty page always stops the word; otherwise NicoNextPageFollows decides from this
        // page's count and best.
        if (n == 0 || !NicoNextPageFollows(n, best))
            break;
    }
    return fetched;
}

// One result item in the shape the search patterns read: the watch link with the id, the img alt
// as title, the thumbnail src, the date and the 1:05 duration in strong tags, and, unless
// withViews is false, the play-count line.
wxString NicoItem(const wxString& id, const wxString& title, const wxString& date, const wxString& views,
                  bool withViews = true)
{
    return wxS("<a href=\"watch/") + id + wxS("\"><img alt=\"") + title +
           wxS("\" src=\"http://thumbs.test/") + id + wxS(".jpg\" class=\"img\"></a>\n<p class=\"TXT\"><strong>") +
           date + wxS("</strong> x<br>\n<strong>1:05</strong>") +
           (withViews ? wxS("\n\u518d\u751f\uff1a<strong>") + views + wxS("</strong>") : wxString()) + wxS("\n");
}

// Items are numbered sm0 upward; only the item at index withoutViews lacks its play count, and -1
// leaves every item with one.
wxString NicoPage(int count, int withoutViews = -1)
{
    wxString page;
    for (int i = 0; i < count; ++i)
        page += NicoItem(wxString::Format("sm%d", i), "t", "10/03/05 12:00", "1", i != withoutViews);
    return page;
}

}  // namespace

TEST(SearchRules, ProgressText)
{
    EXPECT_EQ(SearchProgressText(wxS("cats & dogs"), 2, 5), wxS("Search download for cats & dogs   (2/5)"));
}

TEST(SearchRules, NicoPaging)
{
    // For {30, 30, 12} the page of 12 ends it after 3. Forty ids a page runs into the limit of 5.
    // An empty list still fetches the first page, and a limit of 0 fetches none.
    EXPECT_EQ(PagesFetched({30, 30, 12}, 5), 3);
    EXPECT_EQ(PagesFetched({30, 40, 40, 40, 40, 40}, 5), 5);
    EXPECT_EQ(PagesFetched({30, 20}, 5), 2);
    EXPECT_EQ(PagesFetched({}, 5), 1);
    EXPECT_EQ(PagesFetched({30}, 0), 0);
}

TEST(SearchRules, YouTubePaging)
{
    // A page of 50 entries may have a next page; 49 marks the last page.
    EXPECT_TRUE(YouTubeNextPageFollows(50));
    EXPECT_FALSE(YouTubeNextPageFollows(49));
}

TEST(SearchRules, NicoDatesByTheirFirstSlash)
{
    // Two- and four-digit years, with or without a time, give the same day.
    const wxString day = TimeString2UnixTime(wxS("10/03/05"));
    EXPECT_EQ(NicoPubDate(wxS("10/03/05 12:00")), day);
    EXPECT_EQ(NicoPubDate(wxS("2010/03/05 12:00")), day);
    EXPECT_EQ(NicoPubDate(wxS("2010/03/05")), day);
    EXPECT_EQ(NicoPubDate(wxS("10/03/05")), day);
}

TEST(SearchRules, NicoPageVerdicts)
{
    ServerDefinedParam params;
    NicoPageMatches matches;
    // One budget serves all four reads of this test.
    MatchBudget budget = PageMatchBudget(0);
    EXPECT_EQ(ReadNicoSearchPage(wxS("<html>no results</html>"), params, matches, budget), NicoPageVerdict::NO_IDS);
    EXPECT_EQ(ReadNicoSearchPage(NicoPage(20), params, matches, budget), NicoPageVerdict::RESULTS);
    EXPECT_EQ(matches.ids.size(), 20u);
    // 20 ids and titles, 19 play counts.
    EXPECT_EQ(ReadNicoSearchPage(NicoPage(20, 19), params, matches, budget), NicoPageVerdict::RULE_CHANGED);
    // 21 ids, 20 titles.
    params.nicoPatternTitle = wxS("alt=\"(t)\"");
    // The title pattern now matches only alt="t", so the added item's alt="u" yields no title.
    wxString page = NicoPage(20) + wxS("<a href=\"watch/sm99\"><img alt=\"u\" src=\"s\" class=\"c\">\n");
    EXPECT_EQ(ReadNicoSearchPage(page, params, matches, budget), NicoPageVerdict::RULE_CHANGED);
    // No title at all.
    params.nicoPatternTitle = wxS("never(x)");
    // A title pattern that never matches gives no titles for 3 ids.
    EXPECT_EQ(ReadNicoSearchPage(NicoPage(3), params, matches, budget), NicoPageVerdict::RULE_CHANGED);
}

TEST(SearchRules, NicoResults)
{
    ServerDefinedParam params;
    NicoPageMatches matches;
    MatchBudget budget = PageMatchBudget(0);
    // The second item's id "sm1;rm x" is no video id, yet the page still counts as RESULTS.
    const wxString page = NicoItem(wxS("sm9"), wxS("\u52d5\u753b"), wxS("2010/03/05 12:00"), wxS("1,234,567")) +
                          NicoItem(wxS("sm1;rm x"), wxS("bad"), wxS("10/03/05"), wxS("1"));
    ASSERT_EQ(ReadNicoSearchPage(page, params, matches, budget), NicoPageVerdict::RESULTS);
    DataEntry entry;
    // The title comes out as UTF-8 bytes, the commas leave the view count, and 1:05 becomes 65
    // seconds; nico items give no description.
    ASSERT_TRUE(NicoResultEntry(matches, 0, 33, entry));
    EXPECT_EQ(entry.id, "sm9");
    EXPECT_EQ(entry.title, "\xe5\x8b\x95\xe7\x94\xbb");
    EXPECT_EQ(entry.viewCount, "1234567");
    EXPECT_EQ(entry.duration, "65");
    EXPECT_EQ(entry.pubDate, TimeString2UnixTime(wxS("10/03/05")).utf8_string());
    EXPECT_EQ(entry.thumbnailUrl, "http://thumbs.test/sm9.jpg");
    EXPECT_EQ(entry.description, "");
    EXPECT_EQ(entry.keywordMask, 2);
    EXPECT_FALSE(entry.selected);
    // The entry at index 1 fails, so a page can hold results that make no entry.
    EXPECT_FALSE(NicoResultEntry(matches, 1, 0, entry));  // not a video id
}

TEST(SearchRules, YouTubeFeedEntries)
{
    // An entry's id must begin with exactly this feed base and path.
    const wxString base = YouTubeFeedBase() + wxS("/feeds/api/videos/");
    const wxString page =
        wxS("<feed><entry><id>") + base + wxS("abc-_1</id><published>2010-03-05T12:00:00.000Z</published>") +
        wxS("<title type='text'>A &amp; B</title><media:description type='plain'>one\ntwo</media:description>") +
        wxS("<media:thumbnail url='http://i.test/1.jpg' height='90'/><yt:duration seconds='125'/>") +
        wxS("<yt:statistics viewCount='4200'/></entry>\n<entry><id>") + base + wxS("a b</id></entry>") +
        wxS("<entry><id>http://elsewhere.test/feeds/api/videos/x1</id></entry></feed>");
    const wxArrayString entries = YouTubeFeedEntries(page);
    ASSERT_EQ(entries.size(), 3u);
    DataEntry entry;
    ASSERT_TRUE(YouTubeResultEntry(entries[0], 1, entry));
    EXPECT_EQ(entry.id, "abc-_1");
    EXPECT_EQ(entry.title, "A &amp; B");  // as the feed has it
    EXPECT_EQ(entry.description, "one\ntwo");
    EXPECT_EQ(entry.thumbnailUrl, "http://i.test/1.jpg");
    EXPECT_EQ(entry.duration, "125");
    EXPECT_EQ(entry.viewCount, "4200");
    // The ISO date 2010-03-05T12:00 gives the same day as "10/03/05".
    EXPECT_EQ(entry.pubDate, TimeString2UnixTime(wxS("10/03/05")).utf8_string());
    EXPECT_EQ(entry.keywordMask, 2);
    EXPECT_FALSE(YouTubeResultEntry(entries[1], 0, entry));  // not a video id
    EXPECT_FALSE(YouTubeResultEntry(entries[2], 0, entry));  // not the feed's own address

    // The page as a whole: a result for each entry, none where the id is not one.
    MatchBudget budget = PageMatchBudget(page.length());
    // There is one slot per feed entry, empty where the entry gives no result; this budget is
    // sized by the page length.
    const auto results = ReadYouTubeFeedPage(page, 1, budget);
    ASSERT_EQ(results.size(), 3u);
    ASSERT_TRUE(results[0]);
    EXPECT_EQ(results[0]->id, "abc-_1");
    EXPECT_EQ(results[0]->keywordMask, 2);
    EXPECT_FALSE(results[1]);
    EXPECT_FALSE(results[2]);
    EXPECT_FALSE(budget.Spent());
}
