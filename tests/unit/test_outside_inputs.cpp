// Inputs that once broke the readers of outside input, one case each, with what each
// must give. The result-file cases go the whole way the table goes: loaded, viewed,
// sorted by every code, every grid cell read, saved and loaded again; none may raise
// the toolkit's assertion. Parts of an input are separated by the byte 0x1E.
#include "app/result_grid_table.h"
#include "app/search_page_rules.h"
#include "core/file_helpers.h"
#include "core/match_budget.h"
#include "core/text_helpers.h"
#include "dialogs/links_rules.h"
#include "site/ServerDefinedParam.h"
#include "site/VideoDB.h"
#include "site/search_rules.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/filefn.h>

#include <climits>
#include <string>
#include <vector>

namespace {

std::string Input(const std::string& name)
{
    return ReadFile(QUIRVEL_SOURCE_DIR "/tests/fixtures/outside/" + name);
}

std::vector<std::string> Parts(const std::string& input)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t end; (end = input.find('\x1e', start)) != std::string::npos; start = end + 1)
        parts.push_back(input.substr(start, end - start));
    parts.push_back(input.substr(start));
    return parts;
}

// Counts the toolkit's assertions while it lives; they would raise its box.
class AssertionCounter {
public:
    AssertionCounter() : previous(wxSetAssertHandler(&Count)) { failed.clear(); }
    ~AssertionCounter() { wxSetAssertHandler(previous); }
    static const std::vector<std::string>& Failed() { return failed; }

private:
    static void Count(const wxString& file, int line, const wxString&, const wxString& condition,
                      const wxString& message)
    {
        failed.push_back(wxString::Format("%s:%d %s %s", file, line, condition, message).utf8_string());
    }
    static inline std::vector<std::string> failed;
    wxAssertHandler_t previous;
};

std::vector<std::string> ViewIds(const VideoDB& db)
{
    std::vector<std::string> ids;
    for (const DataEntry* entry : db.resultList)
        ids.push_back(entry->id);
    return ids;
}

// The cells of one column of the grid over the unsorted view, row after row.
std::vector<wxString> Column(VideoDB& db, int column)
{
    db.HashMap2List(0, 0);
    ResultGridTable table(db);
    table.AppendRows(size_t(db.GetListCounts()));
    std::vector<wxString> cells;
    for (int row = 0; row < table.GetNumberRows(); ++row)
        cells.push_back(table.GetValue(row, column));
    return cells;
}

class OutsideInputs : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(wxMkdir(DataDir())); }
    ScratchBundle bundle;
};

}  // namespace

TEST_F(OutsideInputs, StoredResultFiles)
{
    const wxString fewest = wxString::Format("%lld", LLONG_MIN);
    const struct {
        const char* input;
        const char* header;
        std::vector<wxString> dates, views;    // the grid's cells, in the file's order
        std::vector<std::string> mostViewed;   // the view sorted by "REF ASC"
    } cases[] = {
        // A date that did not parse: no date, not the toolkit's assertion box.
        {"fuzz_result_file--pubdate-minus-one-grid-date-assertion", "youtube", {""}, {"5"}, {"a"}},
        // Past the toolkit's dates: no date, and no overflow of its date type.
        {"fuzz_result_file--pubdate-huge-wxdatetime-overflow-ub", "youtube", {""}, {"5"}, {"a"}},
        // The smallest view count is read as it stands, without a negation that overflows.
        {"fuzz_result_file--view-count-min-negation-ub", "youtube", {"70/01/01", "70/01/01"}, {fewest, "5"},
         {"b", "a"}},
        // An empty file: an empty header, no entries, and a save that copies nothing.
        {"fuzz_result_file--save-empty-header-memcpy-null", "", {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const AssertionCounter assertions;
        WriteFile(SearchResultPath().utf8_string(), Input(c.input));
        VideoDB db;
        const wxString header = db.Load();
        EXPECT_EQ(header, c.header);
        EXPECT_EQ(Column(db, 1), c.dates);
        EXPECT_EQ(Column(db, 2), c.views);
        for (int code = SORT_DL_ASC; code <= SORT_TITLE_DESC; ++code) {
            db.HashMap2List(0, 0);
            db.SortResultList(code);
            if (code == SORT_REF_ASC) {
                EXPECT_EQ(ViewIds(db), c.mostViewed);
            }
        }
        for (int column = 0; column < RESULT_COLUMNS; ++column)
            Column(db, column);

        ASSERT_TRUE(db.Save(header));
        const std::string saved = ReadFile(SearchResultPath().utf8_string());
        VideoDB again;
        EXPECT_EQ(again.Load(), header);
        ASSERT_TRUE(again.Save(header));
        EXPECT_EQ(ReadFile(SearchResultPath().utf8_string()), saved);
        EXPECT_EQ(again.GetHashMapCounts(), db.GetHashMapCounts());
        EXPECT_EQ(AssertionCounter::Failed(), std::vector<std::string>());
    }
    // A loaded empty file that nothing changed stays as it was; a table never loaded
    // writes the empty header's line.
    EXPECT_EQ(ReadFile(SearchResultPath().utf8_string()), "");
    VideoDB fresh;
    ASSERT_TRUE(fresh.Save(wxString()));
    EXPECT_EQ(ReadFile(SearchResultPath().utf8_string()), "\n");
}

// A date or view count holding a byte that is not UTF-8 shows the number it sorts by.
TEST_F(OutsideInputs, NumbersHoldingBytesThatAreNotUtf8)
{
    WriteFile(SearchResultPath().utf8_string(),
              "youtube\n\"a\",\"t\",\"1267790400\xff\",\"12345\xe5\",\"3\",\"u\",\"0\",\"1\",\"d\"\n"
              "\"b\",\"t\",\"1266926400\",\"999\",\"3\",\"u\",\"0\",\"1\",\"d\"\n");
    VideoDB db;
    ASSERT_EQ(db.Load(), "youtube");
    EXPECT_EQ(Column(db, 1), (std::vector<wxString>{"10/03/05", "10/02/23"}));  // noon UTC: those days anywhere
    EXPECT_EQ(Column(db, 2), (std::vector<wxString>{"12K", "999"}));
    for (int code : {SORT_DATE_ASC, SORT_REF_ASC}) {
        db.HashMap2List(0, 0);
        db.SortResultList(code);
        EXPECT_EQ(ViewIds(db), (std::vector<std::string>{"a", "b"})) << code;
    }
}

TEST(OutsideInputsText, DatesAtTheEndsOfTheToolkitsRange)
{
    const AssertionCounter assertions;
    EXPECT_NE(ResultDateText(wxS("-210866544000")), wxString());  // in 4713 BC
    EXPECT_NE(ResultDateText(wxS("9223372036768375")), wxString());
    EXPECT_EQ(ResultDateText(wxS("1267790400")), wxS("10/03/05"));  // noon UTC: that day in any zone
    for (const char* outside : {"-1", "-210866544001", "9223372036768376", "67768036191676800",
                                "-99999999999999999999"})
        EXPECT_EQ(ResultDateText(outside), wxString()) << outside;
    EXPECT_EQ(AssertionCounter::Failed(), std::vector<std::string>());
}

TEST(OutsideInputsText, PlayLengthOfTooManyMinutesEndsAtTheTopOfTheRange)
{
    const std::string top = std::to_string(LLONG_MAX);
    EXPECT_EQ(JaSecond2Second(wxString::FromUTF8(Input("fuzz_site_text--duration-minutes-overflow-ub"))), top);

    ServerDefinedParam params;
    NicoPageMatches matches;
    const wxString page = wxString::FromUTF8(Input("fuzz_search_rules--nico-page-duration-overflow-ub"));
    MatchBudget budget = PageMatchBudget(page.length());
    ASSERT_EQ(ReadNicoSearchPage(page, params, matches, budget), NicoPageVerdict::RESULTS);
    DataEntry entry;
    ASSERT_TRUE(NicoResultEntry(matches, 0, 0, entry));
    EXPECT_EQ(entry.id, "sm1001");
    EXPECT_EQ(entry.duration, top);
    EXPECT_EQ(entry.viewCount, "1232767");
}

TEST_F(OutsideInputs, TwentySlowRulePatternsShareTheBudgetOfTheirPage)
{
    const std::vector<std::string> parts = Parts(Input("fuzz_links--twenty-slow-rule-patterns-7s"));
    ASSERT_EQ(parts.size(), 4u);
    WriteFile(RulesFilePath().utf8_string(), parts[0]);
    wxArrayString lines;
    ASSERT_TRUE(ReadRuleLines(RulesFilePath(), lines));
    LinkRule rule = ChooseRule(lines, wxString::FromUTF8(parts[1]));
    ASSERT_EQ(rule.patterns.size(), 20u);
    const wxString page = wxString::FromUTF8(parts[2]);

    // A cheap pattern after them finds nothing either: the page's time is spent.
    rule.patterns.Add(wxS("(<)(<)"));
    MatchBudget budget = PageMatchBudget(page.length());
    wxArrayString ids, titles;
    ExtractIdsAndTitles(page, rule.mode, rule.patterns, ids, titles, budget);
    EXPECT_TRUE(budget.Spent());
    EXPECT_TRUE(ids.empty());
    EXPECT_TRUE(titles.empty());

    // Alone, on a budget of its own, it finds every pair.
    MatchBudget fresh = PageMatchBudget(page.length());
    ExtractIdsAndTitles(page, rule.mode, wxArrayString(1, wxS("(<)(<)")), ids, titles, fresh);
    EXPECT_FALSE(fresh.Spent());
    EXPECT_EQ(ids.size(), 1500u);
    EXPECT_EQ(titles.size(), 1500u);
}

TEST(OutsideInputsFeed, FiftyUnclosedEntriesShareTheBudgetOfTheirPage)
{
    const std::string entry = Input("fuzz_search_rules--youtube-feed-entry-unclosed-marks-0.5s");
    const size_t begin = entry.find("<entry>"), end = entry.find("</entry>") + 8;
    ASSERT_NE(begin, std::string::npos);
    const std::string text = entry.substr(begin, end - begin);
    std::string feed = "<feed>";
    for (int i = 0; i < 50; ++i) {
        std::string numbered = text;
        numbered.replace(numbered.find("/v0<"), 4, "/v" + std::to_string(i) + "<");
        feed += numbered + "\n";
    }
    feed += "</feed>\n";
    const wxString page = wxString::FromUTF8(feed);

    MatchBudget budget = PageMatchBudget(page.length());
    EXPECT_TRUE(ReadYouTubeFeedPage(page, 0, budget).empty());  // the search word is done
    EXPECT_TRUE(budget.Spent());
}
