// The regular-expression helpers on Oniguruma.
#include "core/match_budget.h"
#include "core/regex_helpers.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// Processor seconds this thread has spent: a measure that a busy machine does not stretch.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

// A list page of links about 60 characters apart, as a search answer holds them.
wxString LinkPage(int links)
{
    wxString page;
    for (int i = 0; i < links; ++i)
        page += wxString::Format(wxS("<li><a href=\"watch/sm%d\">clip %d</a> <span>12:34</span></li>\n"), 100 + i, i);
    return page;
}

wxArrayString Strings(std::initializer_list<const wchar_t*> items)
{
    wxArrayString out;
    for (const wchar_t* item : items)
        out.Add(item);
    return out;
}

}  // namespace

TEST(RegexHelpers, GroupZeroIsTheWholeMatch)
{
    EXPECT_EQ(OnigRegGetMatch(wxS("a(x)?b"), wxS("zzab-"), 0), wxS("ab"));
    EXPECT_EQ(OnigRegGetMatch(wxS("id=([0-9]+)"), wxS("x id=42 y"), 0), wxS("id=42"));
    EXPECT_EQ(OnigRegGetMatch(wxS("id=([0-9]+)"), wxS("x id=42 y"), 1), wxS("42"));
}

TEST(RegexHelpers, GroupThatTookNoPartIsEmpty)
{
    EXPECT_EQ(OnigRegGetMatch(wxS("a(x)?b"), wxS("zzab-"), 1), wxString());
    wxArrayString groups;
    int start = 0;
    ASSERT_EQ(OnigRegMatches(wxS("(a)(x)?(b)"), wxS("-ab-"), groups, start), 0);
    EXPECT_EQ(groups, Strings({L"ab", L"a", L"", L"b"}));
    EXPECT_EQ(start, 3);
}

TEST(RegexHelpers, GroupNumberOutOfRangeIsEmpty)
{
    EXPECT_EQ(OnigRegGetMatch(wxS("a(b)"), wxS("ab"), 2), wxString());
    EXPECT_EQ(OnigRegGetMatch(wxS("a(b)"), wxS("ab"), -1), wxString());
    wxArrayString out;
    EXPECT_EQ(OnigRegGetMatch_all(wxS("a(b)"), wxS("ab ab"), 5, out), 2);
    EXPECT_EQ(out, Strings({L"", L""}));
}

TEST(RegexHelpers, MatchesSearchesFromStartAndMovesIt)
{
    const wxString text = wxS("k1=v1;k2=v2;");
    wxArrayString groups;
    int start = 0;
    ASSERT_EQ(OnigRegMatches(wxS("(k[0-9])=(v[0-9]);"), text, groups, start), 0);
    EXPECT_EQ(groups, Strings({L"k1=v1;", L"k1", L"v1"}));
    EXPECT_EQ(start, 6);
    ASSERT_EQ(OnigRegMatches(wxS("(k[0-9])=(v[0-9]);"), text, groups, start), 0);
    EXPECT_EQ(groups, Strings({L"k2=v2;", L"k2", L"v2"}));
    EXPECT_EQ(start, 12);
    // No further match: -1, groups and start left as they were.
    EXPECT_EQ(OnigRegMatches(wxS("(k[0-9])=(v[0-9]);"), text, groups, start), -1);
    EXPECT_EQ(groups, Strings({L"k2=v2;", L"k2", L"v2"}));
    EXPECT_EQ(start, 12);
    // A start beyond the text finds nothing.
    int far = 99;
    EXPECT_EQ(OnigRegMatches(wxS("k"), text, groups, far), -1);
    EXPECT_EQ(far, 99);
}

TEST(RegexHelpers, UnbalancedPatternGivesEmptyMinusOneAndZero)
{
    const wxString bad = wxS("(abc");
    EXPECT_EQ(OnigRegGetMatch(bad, wxS("abc"), 0), wxString());
    wxArrayString groups = Strings({L"kept"});
    int start = 1;
    EXPECT_EQ(OnigRegMatches(bad, wxS("abc"), groups, start), -1);
    EXPECT_EQ(groups, Strings({L"kept"}));
    EXPECT_EQ(start, 1);
    wxArrayString out = Strings({L"old"});
    EXPECT_EQ(OnigRegGetMatch_all(bad, wxS("abc abc"), 0, out), 0);
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_EQ(places_text(wxS("abc"), wxS("("), wxS("c")), wxString());
}

TEST(RegexHelpers, AllCountsThreeMatchesOrNone)
{
    wxArrayString out;
    EXPECT_EQ(OnigRegGetMatch_all(wxS("<b>(.*?)</b>"), wxS("<b>1</b>x<b>22</b>y<b>333</b>"), 1, out), 3);
    EXPECT_EQ(out, Strings({L"1", L"22", L"333"}));
    out = Strings({L"old"});
    EXPECT_EQ(OnigRegGetMatch_all(wxS("<i>(.*?)</i>"), wxS("<b>1</b>"), 1, out), 0);
    EXPECT_TRUE(out.IsEmpty());
}

TEST(RegexHelpers, EmptyMatchesEndAndCountOnceEach)
{
    // "a*" over "baab": empty at 0, "aa", empty at 3, empty at the end (as Ruby's scan).
    wxArrayString out;
    EXPECT_EQ(OnigRegGetMatch_all(wxS("a*"), wxS("baab"), 0, out), 4);
    EXPECT_EQ(out, Strings({L"", L"aa", L"", L""}));
    EXPECT_EQ(OnigRegGetMatch_all(wxS("x*"), wxString(), 0, out), 1);
    EXPECT_EQ(OnigRegGetMatch_all(wxS("x*"), wxS("abc"), 0, out), 4);
    EXPECT_EQ(OnigRegGetMatch_all(wxS("(?=b)"), wxS("abab"), 0, out), 2);
}

TEST(RegexHelpers, DotMatchesALineEnd)
{
    EXPECT_EQ(OnigRegGetMatch(wxS("a.b"), wxS("xa\nby"), 0), wxS("a\nb"));
    EXPECT_EQ(places_text(wxS("<p>one\ntwo</p>"), wxS("<p>"), wxS("</p>")), wxS("one\ntwo"));
}

TEST(RegexHelpers, JapaneseTitleComesBackCharacterForCharacter)
{
    const wxString title = wxS("\u52d5\u753b\u30bf\u30a4\u30c8\u30eb \u3010\u516c\u5f0f\u3011 \U0001F3B5");
    const wxString page = wxS("<html><title>") + title + wxS("</title>\n<body>\u3042</body>");
    EXPECT_EQ(places_text(page, wxS("<title>"), wxS("</title>")), title);
    wxArrayString groups;
    int start = 0;
    ASSERT_EQ(OnigRegMatches(wxS("<title>(.*?)</title>"), page, groups, start), 0);
    EXPECT_EQ(groups[1], title);
    EXPECT_EQ(start, static_cast<int>((wxS("<html><title>") + title + wxS("</title>")).length()));
}

TEST(RegexHelpers, JapanesePatternFragments)
{
    // Pattern characters beyond U+00FF match as their low bytes too.
    const wxString page = wxS("<p>再生時間: 12:34</p><p>投稿者: 太郎</p>");
    EXPECT_EQ(places_text(page, wxS("再生時間: "), wxS("<")), wxS("12:34"));
    EXPECT_EQ(places_text(page, wxS("投稿者: "), wxS("</p>")), wxS("太郎"));
}

TEST(RegexHelpers, PlacesTextUsesFragmentsAndTheShortestText)
{
    EXPECT_EQ(places_text(wxS("a[1]b[2]"), wxS("\\["), wxS("\\]")), wxS("1"));
    EXPECT_EQ(places_text(wxS("a[1]b[2]"), wxS("<"), wxS(">")), wxString());
    // A group of its own in before is group 1.
    EXPECT_EQ(places_text(wxS("key=value;"), wxS("(key)="), wxS(";")), wxS("key"));
}

TEST(RegexHelpers, HighCharactersMatchAsTheirLowByte)
{
    // U+3042 narrows to 0x42, the letter B, in the text and in the pattern.
    EXPECT_EQ(OnigRegGetMatch(wxS("xBy"), wxS("-x\u3042y-"), 0), wxS("x\u3042y"));
    EXPECT_EQ(OnigRegGetMatch(wxS("\u3042"), wxS("aBc"), 0), wxS("B"));
}

TEST(RegexHelpers, ZeroLowByteEndsThePattern)
{
    // U+3000 narrows to 0: the pattern is "ab" only.
    EXPECT_EQ(OnigRegGetMatch(wxS("ab\u3000cd"), wxS("xxabzz"), 0), wxS("ab"));
    // The text keeps its full length past such a character.
    EXPECT_EQ(OnigRegGetMatch(wxS("z+"), wxS("a\u3000bzz"), 0), wxS("zz"));
}

TEST(RegexHelpers, BacktrackingPastTheBoundCountsAsNoMatch)
{
    // The first branch backtracks over the rest of the text at every position, so
    // without a bound the search reaches the final Z only after about a second.
    const wxString runaway = wxS("(?:.*?<){2}Q|Z$");
    wxString tags;
    for (int i = 0; i < 400; ++i)
        tags += wxS("<a>");
    const wxString page = tags + wxS("Z");
    EXPECT_EQ(OnigRegGetMatch(runaway, page, 0), wxString());
    wxArrayString groups = Strings({L"kept"});
    int start = 0;
    EXPECT_EQ(OnigRegMatches(runaway, page, groups, start), -1);
    EXPECT_EQ(groups, Strings({L"kept"}));
    EXPECT_EQ(start, 0);
    // A cheap first match, then a search that reaches the bound: the pattern finds nothing.
    wxArrayString out = Strings({L"old"});
    EXPECT_EQ(OnigRegGetMatch_all(runaway, wxS("Z\n") + page, 0, out), 0);
    EXPECT_TRUE(out.IsEmpty());
}

TEST(RegexHelpers, AllSearchesOfOneCallShareOneBound)
{
    // Each search stays below its own bound (the next link is near), but the first
    // branch backtracks some 90,000 steps at every position of the page.
    const wxString costly = wxS(".{0,300}.{0,300}\\x01|<a href=\"watch/(.*?)\"");
    const wxString page = LinkPage(320);  // about 20 KB
    wxArrayString out = Strings({L"old"});
    const double before = ThreadSeconds();
    EXPECT_EQ(OnigRegGetMatch_all(costly, page, 1, out), 0);
    EXPECT_LT(ThreadSeconds() - before, 1.0);
    EXPECT_TRUE(out.IsEmpty());
    // A cheap pattern over a long result page keeps every match.
    const wxString large = LinkPage(3000);  // about 190 KB
    ASSERT_EQ(OnigRegGetMatch_all(wxS("<a href=\"watch/(.*?)\""), large, 1, out), 3000);
    EXPECT_EQ(out.back(), wxS("sm3099"));
}

TEST(RegexHelpers, NothingIsFoundOnAPageWhoseBudgetIsSpent)
{
    MatchBudget spent(-1);
    ASSERT_TRUE(spent.Spent());
    wxArrayString out = Strings({L"old"});
    EXPECT_EQ(OnigRegGetMatch(wxS("(b)"), wxS("abc"), 1, &spent), wxString());
    EXPECT_EQ(OnigRegGetMatch_all(wxS("b"), wxS("abab"), 0, out, &spent), 0);
    EXPECT_TRUE(out.IsEmpty());

    MatchBudget fresh = PageMatchBudget(4);
    EXPECT_EQ(OnigRegGetMatch(wxS("(b)"), wxS("abc"), 1, &fresh), wxS("b"));
    EXPECT_EQ(OnigRegGetMatch_all(wxS("b"), wxS("abab"), 0, out, &fresh), 2);
    EXPECT_FALSE(fresh.Spent());
}
