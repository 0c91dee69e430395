// The keyword searches of both sites against the fake sites: the requests and their
// order, paging and page limits, the match lists' checks, the login, the progress
// texts and cancel.
#include "core/event_ids.h"
#include "core/file_helpers.h"
#include "core/text_helpers.h"
#include "site/CurlDownloader.h"
#include "site/ServerDefinedParam.h"
#include "site/VideoDB.h"
#include "tests/gui/site_download_fixture.h"
#include "tests/support/fake_main_window_link.h"
#include "tests/support/fake_site.h"
#include "tests/support/gui_test.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dir.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// The Nico tests compare the login request body against this value, so the mail sent is exactly
// this text, with no encoding.
const char* const MAIL = "viewer@example.test";
const char* const PASSWORD = "s3cret pw";

// Temporary files (TempFile) left in ./temp/.
std::vector<std::string> LeftoverTempFiles()
{
    std::vector<std::string> names;
    wxArrayString files;
    // Lists only plain files directly inside ./temp, hidden ones included, whose names match
    // "_tmp.*"; the path is relative, so it depends on the working folder the tests run from.
    wxDir::GetAllFiles("./temp", &files, "_tmp.*", wxDIR_FILES | wxDIR_HIDDEN);
    for (const wxString& file : files)
        names.push_back(file.utf8_string());
    return names;
}

// Members are built in declaration order, so the recorder and link exist before the searcher,
// which is handed their addresses; moving either below the searcher would pass it unbuilt objects.
// The fake site is one shared object, not a new one per test.
class KeywordSearchTest : public testing::Test {
protected:
    // The curlrc in the scratch home sends the searcher's requests to the fake site, and clearing
    // the log keeps earlier tests' requests out of RequestsTo.
    KeywordSearchTest() : site(FakeSite::Get()), searcher(&recorder, link)
    {
        site.WriteCurlrc(bundle.Home());
        EnsureTempDir();
        site.ClearLog();
    }

    // Runs a search as the main window does; the number of results in the table.
    int Search(CurlParam::VideoSiteType where, const std::vector<std::string>& keywords,
               const std::string& password = PASSWORD)
    {
        // The words list is a member that lives across calls, so a test that searches several
        // times starts each search with only its own keywords.
        words.Clear();
        for (const std::string& word : keywords)
            words.Add(wxString::FromUTF8(word));
        CurlParam job;
        job.jobType = CurlParam::JOB_KEYWORD_SEARCH;
        job.site = where;
        // The job keeps pointers to members of the fixture, so the words, the table and the
        // parameters must outlive Execute.
        job.keywords = &words;
        job.videoDB = &db;
        job.nicoMail = MAIL;
        job.nicoPassword = wxString::FromUTF8(password);
        job.serverParams = &params;
        searcher.Execute(&job);
        // Progress messages arrive as queued events, so they reach the recorder only once pending
        // events are processed here.
        ProcessPendingEvents();
        return db.GetHashMapCounts();
    }

    // The finished requests to a path prefix, in the order they came.
    std::vector<FakeRequest> RequestsTo(const std::string& prefix) const
    {
        std::vector<FakeRequest> found;
        for (const FakeRequest& r : site.Requests())
            if (r["path"].compare(0, prefix.size(), prefix) == 0)
                found.push_back(r);
        // Sorts by the numeric id rather than as text, so id "10" comes after "9"; requests with
        // equal ids keep their logged order.
        std::stable_sort(found.begin(), found.end(), [](const FakeRequest& a, const FakeRequest& b) {
            return std::atoi(a["id"].c_str()) < std::atoi(b["id"].c_str());
        });
        return found;
    }

    std::vector<std::string> Progress() const
    {
        std::vector<std::string> texts;
        // Keeps only status messages; other kinds of message the searcher sends are not progress
        // texts.
        for (const RecordedEvent& e : recorder.events)
            if (e.id == ID_CURL_DOWNLOAD_MESSAGE && e.value == ProcLauncherBase::MESSAGE_STATUS)
                texts.push_back(e.text);
        return texts;
    }

    std::map<std::string, int> Masks() const
    {
        std::map<std::string, int> masks;
        // A std::map orders entries by id, so tests can compare against a literal map whatever
        // order the table holds them in.
        for (const auto& entry : db.entries)
            masks[entry->id] = entry->keywordMask;
        return masks;
    }

    ScratchBundle bundle;
    FakeSite& site;
    EventRecorder recorder;
    ServerDefinedParam params;
    VideoDB db;
    wxArrayString words;
    FakeMainWindowLink link;
    CurlDownloader searcher;
};

}  // namespace

TEST_F(KeywordSearchTest, YouTubePagesUntilAPageIsNotFull)
{
    // 120 results at 50 per page give start indexes 1, 51 and 101; the third page holds 20, is not
    // full, and no fourth page is asked for.
    EXPECT_EQ(Search(CurlParam::SITE_YOUTUBE, {"y:120"}), 120);
    const std::vector<FakeRequest> pages = RequestsTo("/feeds/api/videos");
    ASSERT_EQ(pages.size(), 3u);
    const char* starts[] = {"1", "51", "101"};
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i]["method"], "GET");
        EXPECT_EQ(pages[i]["query"], std::string("orderby=viewCount&racy=include&vq=y%3A120&start-index=") +
                                         starts[i] + "&max-results=50");
    }
    // The default page limit is never set here, yet the counter's total reads 10 rather than the 3
    // pages fetched.
    EXPECT_EQ(Progress(), (std::vector<std::string>{"Search download for y:120   (1/10)",
                                                    "Search download for y:120   (2/10)",
                                                    "Search download for y:120   (3/10)"}));
    ASSERT_NE(db.FindEntry("ytr00001"), nullptr);
    const DataEntry& first = *db.FindEntry("ytr00001");
    // The title is compared byte for byte as UTF-8, so no conversion may change its encoding.
    EXPECT_EQ(first.title, "\xe3\x82\xaf\xe3\x83\xaa\xe3\x83\x83\xe3\x83\x97 1 y:120");
    EXPECT_EQ(first.viewCount, "99993");
    EXPECT_EQ(first.duration, "61");
    EXPECT_EQ(first.description, "About clip 1");
    EXPECT_EQ(first.keywordMask, 1);
    EXPECT_TRUE(LeftoverTempFiles().empty());
}

TEST_F(KeywordSearchTest, YouTubePageLimit)
{
    // A limit of 2 stops after two full pages: 2 × 50 = 100 results even though more exist.
    params.searchMaxPage = "2";
    EXPECT_EQ(Search(CurlParam::SITE_YOUTUBE, {"y:120"}), 100);
    EXPECT_EQ(RequestsTo("/feeds/api/videos").size(), 2u);
    // No number, or one below 1: no page at all.
    for (const char* limit : {"none", "-2"}) {
        params.searchMaxPage = limit;
        site.ClearLog();
        EXPECT_EQ(Search(CurlParam::SITE_YOUTUBE, {"y:120"}), 0) << limit;
        EXPECT_TRUE(RequestsTo("/feeds/api/videos").empty()) << limit;
    }
}

TEST_F(KeywordSearchTest, YouTubeWordsMarkTheirResults)
{
    // The first word sets bit 1 and the second bit 2: the three ids both words return get 1 | 2 =
    // 3, and the two only the first returns keep 1.
    EXPECT_EQ(Search(CurlParam::SITE_YOUTUBE, {"y:5", "y:3"}), 5);
    EXPECT_EQ(Masks(), (std::map<std::string, int>{
                           {"ytr00001", 3}, {"ytr00002", 3}, {"ytr00003", 3}, {"ytr00004", 1}, {"ytr00005", 1}}));
    // With both bits required, only the three entries with mask 3 make the list; the next call
    // lets all five through.
    db.HashMap2List(VIEW_AND, 2);
    EXPECT_EQ(db.GetListCounts(), 3);
    db.HashMap2List(2, 2);  // OR
    EXPECT_EQ(db.GetListCounts(), 5);
}

TEST_F(KeywordSearchTest, ScrapedIdsThatAreNoVideoIdsAreLeftOut)
{
    // The fake page for this word yields three ids, and only two reach the table.
    EXPECT_EQ(Search(CurlParam::SITE_YOUTUBE, {"badid"}), 2);
    EXPECT_EQ(db.FindEntry("ytr00002"), nullptr);
}

TEST_F(KeywordSearchTest, CancelEmptiesTheTable)
{
    // Runs from inside the event loop the search yields to while it waits; Cancel comes before
    // Release, so the held request finishes only after the search is already cancelled.
    wxTheApp->CallAfter([this] {
        searcher.Cancel();  // as the progress box's Cancel does during a yield
        site.Release("yt-search");
    });
    EXPECT_EQ(Search(CurlParam::SITE_YOUTUBE, {"hold", "y:120"}), 0);
    EXPECT_EQ(RequestsTo("/feeds/api/videos").size(), 0u) << "a cancelled search fetches no page";
}

TEST_F(KeywordSearchTest, NicoLogsInThenSearchesPageByPage)
{
    params.searchMaxPageNico = "3";
    // The second word's 110 ids include all 72 of the first word's (30 + 30 + 12), so the table
    // ends with 110 entries, not 182.
    EXPECT_EQ(Search(CurlParam::SITE_NICOVIDEO, {"n:30,30,12", "n:30,40,40,40"}), 110);  // pages share their ids
    const std::vector<FakeRequest> logins = RequestsTo("/secure/login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0]["method"], "POST");
    EXPECT_EQ(logins[0]["body"], std::string("mail=") + MAIL + "&password=" + PASSWORD);
    const std::vector<FakeRequest> pages = RequestsTo("/search/");
    ASSERT_EQ(pages.size(), 6u);  // 30, 30, 12: done; 30, 40, 40: the page limit
    EXPECT_EQ(pages[0]["path"], "/search/n%3A30%2C30%2C12");
    EXPECT_EQ(pages[0]["query"], "page=1&sort=v&order=d");
    EXPECT_EQ(pages[2]["query"], "page=3&sort=v&order=d");
    EXPECT_EQ(pages[5]["query"], "page=3&sort=v&order=d");
    // A lower request id means the login finished before the first search page was asked for.
    EXPECT_LT(std::atoi(logins[0]["id"].c_str()), std::atoi(pages[0]["id"].c_str()));
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i]["logged_in"], "true");
        if (i > 0) {  // the site asks for a pause between pages
            // The gap is checked across the change of word too: page 3 of the first word to page 1
            // of the second.
            EXPECT_GE(std::atof(pages[i]["at"].c_str()) - std::atof(pages[i - 1]["at"].c_str()), 0.99) << i;
        }
    }
    EXPECT_EQ(Progress().front(), "Search download for n:30,30,12   (1/3)");
    ASSERT_NE(db.FindEntry("sm1001"), nullptr);
    const DataEntry& entry = *db.FindEntry("sm1001");
    EXPECT_EQ(entry.viewCount, "1232767");  // "1,232,767" without its commas
    EXPECT_EQ(entry.duration, "61");
    EXPECT_EQ(entry.title, "\xe5\x8b\x95\xe7\x94\xbb sm1001 \xe3\x81\xae\xe9\xa1\x8c");
    // Both the two-digit and the four-digit year forms must give the value the short date form
    // gives.
    EXPECT_EQ(entry.pubDate, TimeString2UnixTime("10/03/02").utf8_string());  // "10/03/02 12:00"
    ASSERT_NE(db.FindEntry("sm1002"), nullptr);
    EXPECT_EQ(db.FindEntry("sm1002")->pubDate, TimeString2UnixTime("10/03/03").utf8_string());  // "2010/03/03 12:00"
    EXPECT_TRUE(LeftoverTempFiles().empty());
}

TEST_F(KeywordSearchTest, NicoKeywordsPassedDirectly)
{
    EXPECT_EQ(Search(CurlParam::SITE_NICOVIDEO, {"n:3", "n:2"}), 3);
    EXPECT_EQ(Masks(), (std::map<std::string, int>{{"sm1001", 3}, {"sm1002", 3}, {"sm1003", 1}}));
}

TEST_F(KeywordSearchTest, NicoFailedFetchNeverReadsThePreviousPage)
{
    // If the failed fetch had re-read the earlier page, sm1001 to sm1003 would gain bit 2 and show
    // mask 3.
    EXPECT_EQ(Search(CurlParam::SITE_NICOVIDEO, {"n:3", "drop"}), 3);
    EXPECT_EQ(RequestsTo("/search/drop").size(), 1u);
    EXPECT_EQ(Masks(), (std::map<std::string, int>{{"sm1001", 1}, {"sm1002", 1}, {"sm1003", 1}}));
}

TEST_F(KeywordSearchTest, NicoChangedLayoutGivesTheRuleMessage)
{
    // The answer is queued first, so the message box is answered when it opens and does not block
    // the test.
    QueueModalAnswer(wxID_OK);
    words.Add("n:2");
    words.Add("layout");
    params.searchMaxPageNico = "1";
    // The list is fetched directly here without Execute, so the parameters the job would carry are
    // set on the searcher by hand.
    searcher.serverParams = &params;
    EXPECT_EQ(searcher.get_nicovideo_video_list(&words, &db, MAIL, PASSWORD), 0);
    ASSERT_EQ(AnsweredDialogs().size(), 1u);
    EXPECT_EQ(AnsweredDialogs()[0], "Download rule may have changed. Please get Update Information.");
    EXPECT_EQ(db.GetHashMapCounts(), 2);  // the earlier word's results stay
}

TEST_F(KeywordSearchTest, NicoFailedLoginSearchesNothing)
{
    QueueModalAnswer(wxID_OK);
    // A wrong password fails the login; the search then stops, and no search page is requested.
    EXPECT_EQ(Search(CurlParam::SITE_NICOVIDEO, {"n:3"}, "wrong"), 0);
    ASSERT_EQ(AnsweredDialogs().size(), 1u);
    EXPECT_EQ(AnsweredDialogs()[0], "NicoNico-Douga Login faled. Please check login setting.");
    EXPECT_TRUE(RequestsTo("/search/").empty());
}

TEST_F(KeywordSearchTest, NicoPageLimitZeroStillLogsIn)
{
    // A limit of 0 fetches no page, but the login still happens, and no progress text is sent.
    params.searchMaxPageNico = "0";
    EXPECT_EQ(Search(CurlParam::SITE_NICOVIDEO, {"n:3"}), 0);
    EXPECT_EQ(RequestsTo("/secure/login").size(), 1u);
    EXPECT_TRUE(RequestsTo("/search/").empty());
    EXPECT_TRUE(Progress().empty());
}
