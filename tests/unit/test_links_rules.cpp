// The links rule file: which rule a page address gets, and what the rules cut out of
// a page.
#include "core/match_budget.h"
#include "dialogs/links_rules.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <string>

namespace {

// Builds a wxArrayString from UTF-8 literals so expected lists compare directly with EXPECT_EQ.
wxArrayString Strings(std::initializer_list<const char*> items)
{
    wxArrayString out;
    for (const char* item : items)
        out.Add(wxString::FromUTF8(item));
    return out;
}

// Each test in its own scratch bundle with ./data/ present.
class LinksRules : public testing::Test {
protected:
    void SetUp() override { wxMkdir("./data"); }
    void WriteRules(const std::string& text) { WriteFile("./data/rules.txt", text); }
    // Reads the rules file afresh on every call, so a WriteRules between two calls takes effect. A
    // failed read marks the test failed but still goes on to choose from whatever lines were read.
    LinkRule Choose(const char* address)
    {
        wxArrayString lines;
        EXPECT_TRUE(ReadRuleLines(RulesFilePath(), lines));
        return ChooseRule(lines, address);
    }
    ScratchBundle bundle;
};

// Two rules. The first is a playlist rule with mode 0 whose one pattern captures an id and a
// title. The second is a mode -1 rule whose address pattern does not fit example.com addresses.
const char kPlaylistThenIdOnly[] =
    "Y\t0\tplaylist\\?list=\thref=\"/watch\\?v=([^\"]+)\" title=\"([^\"]*)\"\n"
    "N\t-1\tnicovideo\twatch/(sm[0-9]+)\n";

}  // namespace

TEST_F(LinksRules, FileLocationAndMissingFile)
{
    EXPECT_EQ(RulesFilePath(), wxS("./data/rules.txt"));
    wxArrayString lines = Strings({"left over"});
    // A missing file makes ReadRuleLines return false and empties the array, so lines left from an
    // earlier read never survive a failed one.
    EXPECT_FALSE(ReadRuleLines(RulesFilePath(), lines));
    EXPECT_TRUE(lines.empty());

    // An empty file reads successfully with no lines, and ChooseRule then returns a rule with
    // every field empty.
    WriteRules("");
    EXPECT_TRUE(ReadRuleLines(RulesFilePath(), lines));
    const LinkRule rule = ChooseRule(lines, "http://www.youtube.com/");
    EXPECT_EQ(rule.site, "");
    EXPECT_EQ(rule.mode, "");
    EXPECT_EQ(rule.addressPattern, "");
    EXPECT_TRUE(rule.patterns.empty());
}

// LF, CRLF and lone CR endings split lines the same way, and a leading UTF-8 BOM is dropped. The
// first empty line ends the rules, so a file that starts with one has no rules.
TEST_F(LinksRules, RulesEndAtTheFirstEmptyLineWhateverTheLineEnds)
{
    const struct {
        const char* text;
        wxArrayString lines;
    } cases[] = {
        {"A\tB\nC\n\nD\n", Strings({"A\tB", "C"})},
        {"A\r\nC\r\n\r\nD\r\n", Strings({"A", "C"})},
        {"A\rC\r\rD", Strings({"A", "C"})},
        {"\xEF\xBB\xBFY\t0\tx\n", Strings({"Y\t0\tx"})},
        {" \n\t\nlast", Strings({" ", "\t", "last"})},  // lines are not trimmed
        {"\nA\n", Strings({})},
    };
    for (const auto& c : cases) {
        WriteRules(c.text);
        wxArrayString lines;
        ASSERT_TRUE(ReadRuleLines(RulesFilePath(), lines));
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

// The first three non-empty TAB-separated fields are site, mode and address pattern, and any
// further fields are patterns. A line with fewer fields leaves the later ones empty when read
// alone.
TEST_F(LinksRules, FieldsOfALine)
{
    const struct {
        const char* line;
        const char* site;
        const char* mode;
        const char* address;
        wxArrayString patterns;
    } cases[] = {
        {"Y\t0\turl\tp1\tp2", "Y", "0", "url", Strings({"p1", "p2"})},
        {"Y\t\t0\turl\t\tp1", "Y", "0", "url", Strings({"p1"})},  // a run of TABs is one separator
        {"\tY\t0\turl\tp1\t", "Y", "0", "url", Strings({"p1"})},  // TABs at either end give no field
        {"NL\t-1", "NL", "-1", "", Strings({})},
        {"", "", "", "", Strings({})},
        {"Y 0 url", "Y 0 url", "", "", Strings({})},  // blanks do not separate
    };
    for (const auto& c : cases) {
        const LinkRule rule = RuleFromLine(wxString::FromUTF8(c.line));
        EXPECT_EQ(rule.site, c.site) << c.line;
        EXPECT_EQ(rule.mode, c.mode) << c.line;
        EXPECT_EQ(rule.addressPattern, c.address) << c.line;
        EXPECT_EQ(rule.patterns, c.patterns) << c.line;
    }
}

// Rules are tried in order and the first whose address pattern fits is returned. A mode -1 rule
// reached before any fit is returned even though its pattern does not fit.
TEST_F(LinksRules, FittingRuleOrFirstIdOnlyRule)
{
    WriteRules(kPlaylistThenIdOnly);
    LinkRule rule = Choose("http://www.youtube.com/playlist?list=PL1");
    EXPECT_EQ(rule.site, "Y");
    EXPECT_EQ(rule.mode, "0");
    EXPECT_EQ(rule.patterns.size(), 1u);

    rule = Choose("http://www.example.com/any");  // the id-only rule stops the search unfitted
    EXPECT_EQ(rule.site, "N");
    EXPECT_EQ(rule.mode, "-1");
    EXPECT_EQ(rule.patterns, Strings({"watch/(sm[0-9]+)"}));

    // Two TABs between fields and a leading TAB choose the same way.
    WriteRules("\tY\t\t0\tplaylist\\?list=\t\tp\nN\t-1\tnicovideo\t\twatch/(sm[0-9]+)\n");
    EXPECT_EQ(Choose("http://www.youtube.com/playlist?list=PL1").site, "Y");
    EXPECT_EQ(Choose("http://www.example.com/any").mode, "-1");
}

// A short line takes its missing fields from the line above, except the patterns, which stay
// empty. Here "never-fits" fits neither line, so the last rule is returned. In the second file the
// "N" line inherits mode 0 and "youtube". A nicovideo address fits neither rule and falls back to
// the last one, "N". A youtube address fits the first line and gets "Y".
TEST_F(LinksRules, ShortLineKeepsTheFieldsAbove)
{
    WriteRules("Y\t0\tnever-fits\tp1\tp2\nYL\t1\n");
    const LinkRule rule = Choose("http://www.youtube.com/watch?v=x");
    EXPECT_EQ(rule.site, "YL");
    EXPECT_EQ(rule.mode, "1");
    EXPECT_EQ(rule.addressPattern, "never-fits");  // kept from the line above
    EXPECT_TRUE(rule.patterns.empty());

    WriteRules("Y\t0\tyoutube\tp1\nN\n");  // the second line's address pattern is the first's
    EXPECT_EQ(Choose("http://www.youtube.com/").site, "Y");
    EXPECT_EQ(Choose("http://www.nicovideo.jp/").site, "N");
}

// With no fit the last rule before the empty line is returned. Here that is N, even though the
// file goes on past the empty line.
TEST_F(LinksRules, NoFitGetsTheLastRuleBeforeTheEmptyLine)
{
    WriteRules("Y\t0\tyoutube\\.com\tp1\nN\t1\tnicovideo\\.jp\tp2\n\nYL\t-1\t.\tp3\n");
    LinkRule rule = Choose("http://www.example.com/");
    EXPECT_EQ(rule.site, "N");
    EXPECT_EQ(rule.patterns, Strings({"p2"}));
    // The rule after the empty line is never chosen, though it would fit and is id-only.
    rule = Choose("http://www.youtube.com/");
    EXPECT_EQ(rule.site, "Y");
}

// A pattern fits only when it finds a non-empty match somewhere in the address. A pattern that
// fails to compile counts as not fitting rather than raising an error.
TEST_F(LinksRules, AddressPatternFitsOnANonEmptyMatch)
{
    const struct {
        const char* pattern;
        const char* address;
        bool fits;
    } cases[] = {
        {"youtube", "http://www.youtube.com/", true},
        {"x*", "http://www.youtube.com/", false},  // matches, but only the empty text
        {"", "http://www.youtube.com/", false},
        {"([", "http://www.youtube.com/", false},  // does not compile
        {"^https?://[^/]*nicovideo\\.jp/mylist/", "http://www.nicovideo.jp/mylist/1", true},
    };
    for (const auto& c : cases) {
        LinkRule rule;
        rule.addressPattern = c.pattern;
        EXPECT_EQ(RuleFitsAddress(rule, c.address), c.fits) << c.pattern;
    }
}

// In mode 0 each pattern runs in turn, and every match gives group 1 as the id and group 2 as the
// title. So the first pattern's aaa and bbb come before the second pattern's bbb. Mode 1 swaps the
// groups: ">First</a>…v=bbb" gives the title First and the id bbb. Modes -1 and 2 extract nothing,
// and a group that took no part gives an empty title.
TEST(LinksExtraction, IdsAndTitlesByMode)
{
    const wxString page = wxS("<a href=\"/watch?v=aaa\">First</a>\n<a href=\"/watch?v=bbb\">Second</a>\n");
    const wxArrayString patterns = Strings({"href=\"/watch\\?v=([^\"]+)\">([^<]*)<", "v=(b+)\">(S)"});
    const struct {
        const char* mode;
        wxArrayString patterns;
        wxArrayString ids, titles;
    } cases[] = {
        {"0", patterns, Strings({"aaa", "bbb", "bbb"}), Strings({"First", "Second", "S"})},
        {"1", Strings({">([^<]*)</a>.*?v=([^\"]+)\""}), Strings({"bbb"}), Strings({"First"})},
        {"-1", patterns, Strings({}), Strings({})},
        {"2", patterns, Strings({}), Strings({})},
        {"0", Strings({}), Strings({}), Strings({})},
        {"0", Strings({"v=(a+)(x)?\""}), Strings({"aaa"}), Strings({""})},  // group 2 took no part
    };
    for (const auto& c : cases) {
        wxArrayString ids, titles;
        // Each case gets a fresh budget sized to the page, so one case's matching cannot use up
        // another's.
        MatchBudget budget = PageMatchBudget(page.length());
        ExtractIdsAndTitles(page, c.mode, c.patterns, ids, titles, budget);
        EXPECT_EQ(ids, c.ids) << c.mode;
        EXPECT_EQ(titles, c.titles) << c.mode;
    }
}

// Group 1 of every match is kept, pattern by pattern and duplicates included. The three calls
// share one page-sized budget.
TEST(LinksExtraction, IdOnlyPatternsInTurn)
{
    const wxString page = wxS("watch/sm1 watch/sm2 v=yt1 watch/sm1");
    MatchBudget budget = PageMatchBudget(page.length());
    EXPECT_EQ(ExtractIds(page, Strings({"watch/(sm[0-9]+)", "v=(\\w+)"}), budget),
              Strings({"sm1", "sm2", "sm1", "yt1"}));
    EXPECT_EQ(ExtractIds(page, Strings({"(\\w+)?zzz"}), budget), Strings({}));
    // The page is 35 characters long. "(x?)" matches the empty text at each of its 35 positions
    // and once more at the end, giving 36 empty ids.
    EXPECT_EQ(ExtractIds(page, Strings({"(x?)"}), budget).size(), page.length() + 1);  // one empty id per empty match
}

// Site codes fold: NL becomes N, YL becomes Y, and an unknown code such as Q becomes "-". Ids are
// cut at '&' and then at '?'. Empty ids, and ids left with characters such as a blank, '/', '.' or
// '#', make no row. Letters, digits, '_' and '-' pass. Repeats within the batch and ids already
// listed are skipped, and the first occurrence keeps its own title. Titles pair with ids by
// position, so b2 at index 1 gets "" when only one title is given. Texts longer than 1000
// characters are cut to 1000.
TEST(LinksRows, CutCheckedAndFirstOccurrenceKept)
{
    const struct {
        const char* name;
        wxArrayString existing;
        bool titlesGiven;
        const char* site;
        wxArrayString ids, titles;
        std::vector<LinkRow> rows;
    } cases[] = {
        {"same id three times", Strings({}), true, "Y", Strings({"a1", "a1", "a1"}), Strings({"T1", "T2", "T3"}),
         {{"Y", "a1", "T1"}}},
        {"cut at & then ?", Strings({}), false, "NL", Strings({"sm9&from=1?x", "sm8?a&b", "sm7#x"}), Strings({}),
         {{"N", "sm9", ""}, {"N", "sm8", ""}}},
        {"already listed", Strings({"a1"}), true, "YL", Strings({"a1", "b2"}), Strings({"T1"}), {{"Y", "b2", ""}}},
        {"unsafe and empty ids make no row", Strings({}), true, "Q", Strings({"", "a b", "../x", "ok_-9"}),
         Strings({"0", "1", "2", "3"}), {{"-", "ok_-9", "3"}}},
        {"titles not given", Strings({}), false, "N", Strings({"sm1"}), Strings({"ignored"}), {{"N", "sm1", ""}}},
        {"huge texts shortened", Strings({}), true, "Y", Strings({std::string(5000, 'a').c_str()}),
         Strings({std::string(5000, 't').c_str()}), {{"Y", wxString('a', 1000), wxString('t', 1000)}}},
    };
    for (const auto& c : cases) {
        const std::vector<LinkRow> rows = NewLinkRows(c.existing, c.titlesGiven, c.site, c.ids, c.titles);
        ASSERT_EQ(rows.size(), c.rows.size()) << c.name;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].site, c.rows[i].site) << c.name;
            EXPECT_EQ(rows[i].id, c.rows[i].id) << c.name;
            EXPECT_EQ(rows[i].title, c.rows[i].title) << c.name;
        }
    }
}

// The watch address depends only on the site and is empty for "-". PageTitle takes the first
// <title>, drops a leading "YouTube - " and strips the given suffix, both copies in the "nico"
// case. An unclosed title or an empty result gives an empty string, and a long title is cut to
// 1000 characters.
TEST(LinksRows, WatchPagesAndTitles)
{
    EXPECT_EQ(LinkWatchAddress({"Y", "abc", ""}), wxS("http://www.youtube.com/watch?v=abc"));
    EXPECT_EQ(LinkWatchAddress({"N", "sm1", ""}), wxS("http://www.nicovideo.jp/watch/sm1"));
    EXPECT_EQ(LinkWatchAddress({"-", "sm1", ""}), wxString());

    EXPECT_EQ(PageTitle(wxS("<head><title>YouTube - Cats</title><title>2</title>"), wxS("- nico")), wxS("Cats"));
    EXPECT_EQ(PageTitle(wxS("<title>Dance - nico - nico</title>"), wxS(" - nico")), wxS("Dance"));
    EXPECT_EQ(PageTitle(wxS("<title>Unclosed"), wxS("x")), wxString());
    EXPECT_EQ(PageTitle(wxS("<title>YouTube - </title>"), wxString()), wxString());
    EXPECT_EQ(PageTitle(wxS("<title>") + wxString('x', 3000) + wxS("</title>"), wxString()).length(), 1000u);
}

// Format 1 adds &fmt=18 only to YouTube rows. Other formats, and other sites, keep the plain watch
// address.
TEST(LinksRows, DoubleClickAddressKeepsTheFormatOutOfTheBatch)
{
    const LinkRow youTube{"Y", "abc", ""}, nico{"N", "sm1", ""}, other{"-", "x", ""};
    EXPECT_EQ(LinkBrowseAddress(youTube, 1), wxS("http://www.youtube.com/watch?v=abc&fmt=18"));
    EXPECT_EQ(LinkBrowseAddress(youTube, 0), wxS("http://www.youtube.com/watch?v=abc"));
    EXPECT_EQ(LinkBrowseAddress(youTube, 2), wxS("http://www.youtube.com/watch?v=abc"));
    EXPECT_EQ(LinkBrowseAddress(nico, 1), wxS("http://www.nicovideo.jp/watch/sm1"));
    EXPECT_EQ(LinkBrowseAddress(other, 1), wxString());
    EXPECT_EQ(LinkWatchAddress(youTube), wxS("http://www.youtube.com/watch?v=abc"));  // what "Add" uses
}
