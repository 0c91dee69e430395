// The download child against the fake site: progress ticks from curl's meter, the
// completion events, error pages and failed transfers in the error list, cancel,
// the existing-file rule of each mode, and an HD check beside a running download.
// The downloader reports to a fake main window link, but where a test looks at the
// real window's reaction: the run that goes on or ends, its own HD check.
#include "tests/gui/site_download_fixture.h"

#include "core/event_ids.h"
#include "core/hosts.h"
#include "core/settings_records.h"
#include "site/CurlProcess.h"
#include "site/download_meter.h"
#include "tests/support/gui_test.h"

#include <wx/generic/statbmpg.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string kNico = QUIRVEL_HOST_NICO;

std::string Watch(const std::string& id)
{
    return "http://" + kNico + "/watch/" + id;
}

size_t Count(const std::vector<RecordedEvent>& events, int id)
{
    return std::count_if(events.begin(), events.end(), [id](const RecordedEvent& e) { return e.id == id; });
}

using DownloadChild = SiteDownloadTest;

class DownloadChildInMainWindow : public SiteDownloadTest {
protected:
    DownloadChildInMainWindow() : SiteDownloadTest(SiteWindow::MAIN_WINDOW) {}
};

class DownloadChildBesideMainWindow : public SiteDownloadTest {
protected:
    DownloadChildBesideMainWindow() : SiteDownloadTest(SiteWindow::FAKE_LINK_BESIDE_WINDOW) {}
};

}  // namespace

TEST_F(DownloadChild, ProgressTicksWhileTheTransferRunsThenCompletion)
{
    std::vector<int> progress;
    recorder.Bind(wxEVT_COMMAND_MENU_SELECTED, [&](wxCommandEvent& event) {
        if (event.GetId() == ID_CURL_DOWNLOAD_TIMER)
            progress.push_back(downloader->GetDownloadProgress());
        event.Skip();
    });
    RunToEnd(Job(Watch("sm107")));  // served over several seconds

    ASSERT_GE(progress.size(), 1u);
    EXPECT_TRUE(std::all_of(progress.begin(), progress.end(), [](int p) { return p >= 0 && p <= 100; }));
    // read while the transfer was under way
    EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](int p) { return p > 0 && p < 100; }));
    // Ticks come between the start of the transfer and its completion, never after.
    const auto& events = recorder.events;
    const auto first = std::find_if(events.begin(), events.end(),
                                    [](const RecordedEvent& e) { return e.id == ID_CURL_DOWNLOAD_TIMER; });
    const auto complete = std::find_if(events.begin(), events.end(),
                                       [](const RecordedEvent& e) { return e.id == ID_CURL_DOWNLOAD_COMPLETE; });
    ASSERT_NE(complete, events.end());
    EXPECT_LT(first, complete);
    EXPECT_EQ(Count(std::vector<RecordedEvent>(complete, events.end()), ID_CURL_DOWNLOAD_TIMER), 0u);
    EXPECT_EQ(complete->text, "sm107.flv");
    EXPECT_EQ((complete + 1)->id, ID_CURL_DOWNLOAD_EXIT);
    EXPECT_EQ(ReadFile(Out("Nico_clip_sm107.flv")).substr(0, 3), "FLV");
    EXPECT_TRUE(ErrorList().empty());
}

TEST_F(DownloadChild, ErrorPageIsDiscardedAndListedOnce)
{
    // sm106: a 403 page of a few bytes instead of the video; curl itself succeeds.
    RunToEnd(Job(Watch("sm106"), CurlParam::MODE_BATCH));

    const std::string target = Out("Nico_clip_sm106.flv");
    EXPECT_EQ(Count(recorder.events, ID_CURL_DOWNLOAD_COMPLETE), 1u);
    EXPECT_EQ(Count(recorder.events, ID_CURL_DOWNLOAD_EXIT), 1u);
    EXPECT_EQ(ErrorList(), std::vector<std::string>{target});
    EXPECT_FALSE(FileExists(target));
    EXPECT_TRUE(LeftoverTempFiles(".txt").empty()) << "cookie jar left behind";
}

TEST_F(DownloadChildInMainWindow, CutTransferIsAFailedDownload)
{
    // sm108: the whole length is announced and the connection closes at 40 % (curl
    // ends with 18). The main window's run ends with its failures shown.
    QueueModalAnswer(wxID_OK);
    const CurlParam job = Job(Watch("sm108"), CurlParam::MODE_BATCH);
    downloader->Execute(&job);
    ASSERT_TRUE(WaitUntil([] { return !AnsweredDialogs().empty(); }, 30000));

    EXPECT_EQ(AnsweredDialogs(), std::vector<std::string>{"dlgErrors"});
    EXPECT_EQ(ErrorList(), std::vector<std::string>{Watch("sm108")});
    ASSERT_EQ(RequestsTo("/smile").size(), 1u);
    EXPECT_FALSE(RequestsTo("/smile")[0]["cut"].empty());
    EXPECT_FALSE(FileExists(Out("Nico_clip_sm108.flv"))) << "no resume: the partial goes";
    EXPECT_FALSE(Has(ID_CURL_DOWNLOAD_COMPLETE));
    EXPECT_FALSE(Has(ID_CURL_DOWNLOAD_EXIT));
    EXPECT_TRUE(MainEvents().empty()) << "no chain for it";
    EXPECT_TRUE(LeftoverTempFiles(".txt").empty()) << "cookie jar left behind";
}

// Each place that lists a failure (the site side, the download child, the failed
// download) lists it in the link the downloader was handed, never in the main window
// that is open beside it.
TEST_F(DownloadChildBesideMainWindow, FailuresGoToTheHandedLinkOnly)
{
    const struct {
        const char* id;
        bool listsTheFile;  // else the watch address
        int downloadsFailed;
    } cases[] = {
        {"sm104", false, 1},  // the answer names no media address: nothing to download
        {"sm106", true, 0},   // an error page in place of the video
        {"sm108", false, 1},  // the transfer is cut
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        RunToEnd(Job(Watch(c.id), CurlParam::MODE_BATCH));

        const std::string file = Out("Nico_clip_" + std::string(c.id) + ".flv");
        EXPECT_EQ(ErrorList(), std::vector<std::string>{c.listsTheFile ? file : Watch(c.id)});
        EXPECT_EQ(link.downloadsFailed, c.downloadsFailed);
        EXPECT_TRUE(MainEvents().empty());
        EXPECT_EQ(link.currentInputFile.utf8_string(), file);
        EXPECT_TRUE(frame->errorList.empty());
        EXPECT_TRUE(frame->currentInputFile.empty());
        EXPECT_TRUE(windowEvents.empty());
        EXPECT_TRUE(AnsweredDialogs().empty());
    }
}

TEST_F(DownloadChild, CancelStopsTheTransferAndDiscardsThePartialFile)
{
    const CurlParam job = Job(Watch("sm107"));
    downloader->Execute(&job);
    ASSERT_TRUE(WaitUntil([&] { return Has(ID_CURL_DOWNLOAD_TIMER); }, 20000));
    const std::string target = Out("Nico_clip_sm107.flv");
    ASSERT_TRUE(WaitUntil([&] { return FileExists(target); }, 20000));
    downloader->Cancel();
    // Gone at the cancel itself: a "Rec Start" right after it must not find it.
    EXPECT_FALSE(FileExists(target));

    // The site sees the client go away before the clip was sent.
    ASSERT_TRUE(WaitUntil([&] {
        const auto media = RequestsTo("/smile");
        return !media.empty() && media[0]["done"] == "true";
    }, 10000));
    EXPECT_EQ(RequestsTo("/smile")[0]["disconnected"], "true");
    // The next tick sees the end: no completion is posted.
    EXPECT_TRUE(WaitUntil([&] { return LeftoverTempFiles(".txt").empty(); }, 5000));
    // The tick that saw the end has stopped the timer: anything it posted is queued.
    EXPECT_TRUE(WaitUntil([&] { return !downloader->downloadProcess->IsRunning(); }, 5000));
    ProcessPendingEvents();
    EXPECT_FALSE(Has(ID_CURL_DOWNLOAD_COMPLETE));
    EXPECT_FALSE(Has(ID_CURL_DOWNLOAD_EXIT));
    EXPECT_FALSE(AnyCommandLineHolds(target)) << "curl still running";
    EXPECT_TRUE(ErrorList().empty());
}

TEST_F(DownloadChild, ExistingFileRuleOfEachMode)
{
    const std::string existing = Out("Nico_clip_sm100.flv");
    const struct {
        const char* name;
        CurlParam::DownloadMode mode;
        int answer;        // the overwrite question's answer, wxID_NONE when none is asked
        bool downloads;
    } cases[] = {
        {"batch skips", CurlParam::MODE_BATCH, wxID_NONE, false},
        {"retrieval skips", CurlParam::MODE_RETRIEVAL, wxID_NONE, false},
        {"simple, No keeps", CurlParam::MODE_SIMPLE, wxID_NO, false},
        {"simple, Yes downloads", CurlParam::MODE_SIMPLE, wxID_YES, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        WriteFile(existing, "old");
        WriteFile("./temp/_info.Quirvel.utf8.txt", "stale\n");
        link.currentInputFile.clear();
        if (c.answer != wxID_NONE)
            QueueModalAnswer(c.answer);
        RunToEnd(Job(Watch("sm100"), c.mode));

        if (c.answer != wxID_NONE) {
            EXPECT_EQ(AnsweredDialogs(),
                      std::vector<std::string>{"Nico_clip_sm100.flv is already downloaded. you wish overwrite it?"});
        }
        EXPECT_EQ(link.currentInputFile.utf8_string(), existing);
        EXPECT_EQ(link.currentOutputFile.utf8_string(), existing);
        EXPECT_NE(ReadFile("./temp/_info.Quirvel.utf8.txt").find(existing + "\n"), std::string::npos);
        EXPECT_EQ(TextOf(ID_CURL_DOWNLOAD_COMPLETE), "sm100.flv");
        EXPECT_EQ(RequestsTo("/smile").size(), c.downloads ? 1u : 0u);
        EXPECT_EQ(Has(ID_CURL_DOWNLOAD_START), c.downloads);
        if (c.downloads) {
            EXPECT_EQ(ReadFile(existing).substr(0, 3), "FLV");
            continue;
        }
        EXPECT_EQ(ReadFile(existing), "old");
        std::vector<int> expected = {ID_CURL_DOWNLOAD_MESSAGE};  // the title
        if (c.mode != CurlParam::MODE_SIMPLE)
            expected.push_back(ID_CURL_DOWNLOAD_MESSAGE);
        expected.insert(expected.end(), {ID_CURL_DOWNLOAD_COMPLETE, ID_CURL_DOWNLOAD_EXIT});
        EXPECT_EQ(EventIds(), expected);
        if (c.mode != CurlParam::MODE_SIMPLE) {
            EXPECT_EQ(recorder.events[1].text, "Skip Downloading...");
        }
    }
}

TEST_F(DownloadChild, VideoInfoFileIsReplacedWholeUnderItsReader)
{
    const std::string info = "./temp/_info.Quirvel.utf8.txt";
    const struct {
        const char* name;
        const char* earlier;  // nullptr: no earlier file
        mode_t mode;
    } cases[] = {
        {"made anew", nullptr, 0644},
        {"replaced keeps its mode", "earlier entry\n", 0604},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        std::remove(info.c_str());
        int reader = -1;  // the import program, still reading the earlier entry's file
        if (c.earlier) {
            WriteFile(info, c.earlier);
            ASSERT_EQ(chmod(info.c_str(), c.mode), 0);
            reader = open(info.c_str(), O_RDONLY);
            ASSERT_GE(reader, 0);
        }
        const mode_t mask = umask(022);
        RunToEnd(Job(Watch("sm100"), CurlParam::MODE_BATCH));
        umask(mask);

        const std::string text = ReadFile(info);
        const std::string time = text.substr(text.find('\n') + 1, 19);  // line 2, the time of writing
        EXPECT_EQ(text, "Nico_clip_sm100\n" + time + "\n" + Out("Nico_clip_sm100.flv") + "\n" + outDir +
                            "\n./temp/\n_digest\n");
        EXPECT_EQ(ModeOf(info), c.mode);
        EXPECT_TRUE(FilesBeside(info).empty());
        if (reader < 0)
            continue;
        char earlier[64] = {};
        EXPECT_EQ(read(reader, earlier, sizeof earlier), ssize_t(std::strlen(c.earlier)));
        EXPECT_STREQ(earlier, c.earlier) << "the reader saw the earlier file whole";
        close(reader);
    }
}

TEST_F(DownloadChild, NumberedNameDownloadsBesideTheExistingFile)
{
    WriteFile(Out("Nico_clip_sm100.flv"), "old");
    RunToEnd(Job(Watch("sm100"), CurlParam::MODE_BATCH, CurlParam::NAME_TITLE_NUMBERED));

    EXPECT_EQ(ReadFile(Out("Nico_clip_sm100(2).flv")).substr(0, 3), "FLV");
    EXPECT_EQ(ReadFile(Out("Nico_clip_sm100.flv")), "old");
    EXPECT_EQ(ReadFile("./temp/_info.Quirvel.utf8.txt").substr(0, 19), "Nico_clip_sm100(2)\n");
}

TEST_F(DownloadChild, OnlyAnAnswerOfAtMost9999BytesIsTestedForAnErrorPage)
{
    // Both answers say "Found" and are no video.
    for (const auto& [id, discarded] : {std::pair<const char*, bool>{"sm113", true}, {"sm114", false}}) {
        SCOPED_TRACE(id);
        Reset();
        RunToEnd(Job(Watch(id), CurlParam::MODE_BATCH));

        const std::string target = Out("Nico_clip_" + std::string(id) + ".flv");
        EXPECT_EQ(Count(recorder.events, ID_CURL_DOWNLOAD_COMPLETE), 1u);
        EXPECT_EQ(FileExists(target), !discarded);
        EXPECT_EQ(ErrorList(), discarded ? std::vector<std::string>{target} : std::vector<std::string>{});
        if (!discarded) {
            EXPECT_EQ(ReadFile(target).size(), 10000u);
        }
    }
}

TEST_F(DownloadChild, SecondDownloadReplacesTheFirstChild)
{
    const CurlParam slow = Job(Watch("sm107"));
    downloader->Execute(&slow);
    ASSERT_TRUE(WaitUntil([&] { return Has(ID_CURL_DOWNLOAD_TIMER); }, 20000));
    const std::string first = Out("Nico_clip_sm107.flv");
    // The search downloader has no child of its own: its cancel leaves this one running.
    CurlDownloader searchDownloader(nullptr, link);
    searchDownloader.Cancel();
    EXPECT_TRUE(AnyCommandLineHolds(first));

    recorder.events.clear();
    RunToEnd(Job(Watch("sm100")));

    // The first transfer was stopped when the second child took its place, and its
    // partial file discarded.
    EXPECT_FALSE(AnyCommandLineHolds(first)) << "the first curl still runs";
    EXPECT_FALSE(FileExists(first));
    const auto firstMedia = [&] {
        for (const FakeRequest& request : RequestsTo("/smile"))
            if (request["query"].find("sm107") != std::string::npos)
                return request;
        return FakeRequest();
    };
    ASSERT_TRUE(WaitUntil([&] { return firstMedia()["done"] == "true"; }, 10000));
    EXPECT_EQ(firstMedia()["disconnected"], "true");
    // Only the second download ends, once.
    EXPECT_EQ(Count(recorder.events, ID_CURL_DOWNLOAD_COMPLETE), 1u);
    EXPECT_EQ(TextOf(ID_CURL_DOWNLOAD_COMPLETE), "sm100.flv");
    EXPECT_EQ(ReadFile(Out("Nico_clip_sm100.flv")).substr(0, 3), "FLV");
    EXPECT_TRUE(ErrorList().empty());
}

TEST_F(DownloadChildInMainWindow, AnHDCheckBesideTheDownloadLeavesItsScriptAndLogAlone)
{
    frame->networkSettings[NET_HD_CHECK] = "1";
    std::vector<int> progress;
    recorder.Bind(wxEVT_COMMAND_MENU_SELECTED, [&](wxCommandEvent& event) {
        if (event.GetId() == ID_CURL_DOWNLOAD_TIMER)
            progress.push_back(downloader->GetDownloadProgress());
        event.Skip();
    });
    const std::string target = Out("Nico_clip_sm115.flv");
    // The check comes while the download's shell is still starting, or soon after.
    for (const int delayMs : {0, 5, 20}) {
        SCOPED_TRACE(delayMs);
        Reset();
        progress.clear();
        std::remove(target.c_str());
        const CurlParam job = Job(Watch("sm115"));  // served over about two seconds
        downloader->Execute(&job);  // returns once the download child is started
        wxMilliSleep(delayMs);
        frame->ShowHDMark(false);
        wxCommandEvent check(wxEVT_MENU, ID_YOUTUBE_CHECK_HD);
        check.SetString("http://www.youtube.com/watch?v=ythd0001");
        frame->ProcessWindowEvent(check);
        EXPECT_TRUE(frame->hdMark->IsShown()) << "the HD check gave no answer";

        ASSERT_TRUE(WaitUntil([&] { return Has(ID_CURL_DOWNLOAD_EXIT); }, 30000));
        ProcessPendingEvents();
        // The download ran its own command to its end...
        EXPECT_EQ(ReadFile(target).substr(0, 3), "FLV");
        ASSERT_EQ(RequestsTo("/smile").size(), 1u);
        EXPECT_NE(RequestsTo("/smile")[0]["disconnected"], "true");
        EXPECT_TRUE(ErrorList().empty());
        // ...and its progress was read from its own meter only: never back, ending full.
        ASSERT_FALSE(progress.empty());
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << testing::PrintToString(progress);
        int last = -1;
        EXPECT_TRUE(ParseDownloadProgress(MeterLines(ReadFile("./temp/_stderr.txt")), last));
        EXPECT_EQ(last, 100);
    }
}

TEST_F(DownloadChildInMainWindow, ANameThatAnEarlierEntryOfTheRunDownloadedIsTaken)
{
    // sm116 and sm117 are two videos titled "Twin clip".
    RunToEnd(Job(Watch("sm116"), CurlParam::MODE_BATCH));
    ASSERT_EQ(ReadFile(Out("Twin_clip.flv")).substr(0, 3), "FLV");
    std::remove(Out("Twin_clip.flv").c_str());  // as the chain removes a converted source

    // The same run: the second video is listed and neither downloaded nor converted...
    recorder.events.clear();
    site.ClearLog();
    const CurlParam twin = Job(Watch("sm117"), CurlParam::MODE_BATCH);
    QueueModalAnswer(wxID_OK);
    downloader->Execute(&twin);
    // The main window goes on: here, with no entry left, to the end of the run.
    EXPECT_TRUE(WaitUntil([] { return !AnsweredDialogs().empty(); }));
    EXPECT_EQ(AnsweredDialogs(), std::vector<std::string>{"dlgErrors"});
    EXPECT_EQ(ErrorList(), std::vector<std::string>{Watch("sm117")});
    EXPECT_TRUE(RequestsTo("/smile").empty());
    EXPECT_FALSE(Has(ID_CURL_DOWNLOAD_START));
    EXPECT_FALSE(Has(ID_CURL_DOWNLOAD_COMPLETE));
    EXPECT_TRUE(MainEvents().empty()) << "no chain for it";

    // ...and numbered names count the run's downloads as taken.
    frame->errorList.Clear();
    RunToEnd(Job(Watch("sm117"), CurlParam::MODE_BATCH, CurlParam::NAME_TITLE_NUMBERED));
    EXPECT_EQ(ReadFile(Out("Twin_clip(2).flv")).substr(0, 3), "FLV");
    EXPECT_TRUE(ErrorList().empty());

    // A new run starts afresh.
    Reset();
    RunToEnd(Job(Watch("sm117"), CurlParam::MODE_BATCH));
    EXPECT_EQ(ReadFile(Out("Twin_clip.flv")).substr(0, 3), "FLV");
    EXPECT_TRUE(ErrorList().empty());
}
