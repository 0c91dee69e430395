// niconico downloads against the fake site with real curl and the real command
// wrapper: the request sequence of each route, the media address rules, the
// failed login, and the password kept off every command line. The downloader reports
// to a fake main window link.
#include "tests/gui/site_download_fixture.h"

#include "core/event_ids.h"
#include "core/hosts.h"
#include "core/proc_launcher_base.h"
#include "tests/support/gui_test.h"

#include <wx/msgdlg.h>

#include <cstdio>
#include <glob.h>
#include <sys/stat.h>
#include <thread>

namespace {

// Request lines are compared as "METHOD host path", so these host constants must name the same
// hosts the fake site records for the niconico page and for the secure login.
const std::string kNico = QUIRVEL_HOST_NICO;
const std::string kSecure = QUIRVEL_HOST_NICO_SECURE;
const std::string kMail = "viewer@example.test";
// The password holds a blank, so the login-body check shows it is sent as it is, and the
// command-line and script searches look for the whole string, space included.
const std::string kPassword = "s3cret pw";

std::string Watch(const std::string& id)
{
    return "http://" + kNico + "/watch/" + id;
}

// Keeps only lines that end in a newline: "a\nb" gives {"a"}, and "a\n\nb\n" gives {"a", "", "b"}.
// So the info file's six-line check counts terminated lines only.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // Each pass takes the text from start up to the next newline, then moves start just past it.
    // Text after the last newline is never pushed.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

class NicoDownload : public SiteDownloadTest {
protected:
    // Fills the niconico login fields of a plain job. The premium flag picks the route the tests
    // below expect: premium logs in before any player page, and non-premium logs in only after the
    // player page gave no key.
    CurlParam LoginJob(const std::string& id, bool premium, const std::string& mail = kMail,
                       const std::string& password = kPassword) const
    {
        CurlParam job = Job(Watch(id));
        job.nicoMail = wxString::FromUTF8(mail);
        job.nicoPassword = wxString::FromUTF8(password);
        job.nicoPremium = premium;
        return job;
    }
};

}  // namespace

TEST_F(NicoDownload, WithoutLoginThroughThePlayerPage)
{
    RunToEnd(Job(Watch("sm100")));

    // The exact order is the route without a login: the watch page, the player page, the keyed
    // player page, then the media itself.
    EXPECT_EQ(RequestLines(), (std::vector<std::string>{
        "GET " + kNico + " /watch/sm100", "GET " + kNico + " /thumb_watch/sm100",
        "GET " + kNico + " /thumb_watch/sm100/pk-sm100", "GET " + kNico + " /smile"}));
    const FakeRequest watch = RequestsTo("/watch/").at(0);
    EXPECT_EQ(watch["cookies"], "DMM_R18=1");
    EXPECT_EQ(watch["referer"], "http://" QUIRVEL_HOST_NICO_CHANNEL "/static/DMM_confirm.html");
    EXPECT_EQ(RequestsTo("/thumb_watch/sm100").at(0)["referer"], "http://" QUIRVEL_HOST_PORTAL "/");
    EXPECT_EQ(RequestsTo("/smile").at(0)["cookies"], "nicohistory=sm100%3A1");  // the download's own jar

    // The title message comes before the start, and the exit comes last, after the completion.
    EXPECT_EQ(EventIds(), (std::vector<int>{ID_CURL_DOWNLOAD_MESSAGE, ID_CURL_DOWNLOAD_START,
                                            ID_CURL_DOWNLOAD_MESSAGE, ID_CURL_DOWNLOAD_COMPLETE,
                                            ID_CURL_DOWNLOAD_EXIT}));
    EXPECT_EQ(recorder.events[0].text, "Nico clip sm100");  // the site's title suffix is gone
    EXPECT_EQ(recorder.events[0].value, ProcLauncherBase::MESSAGE_TITLE);
    EXPECT_EQ(TextOf(ID_CURL_DOWNLOAD_START), "sm100");
    EXPECT_EQ(TextOf(ID_CURL_DOWNLOAD_COMPLETE), "sm100.flv");

    const std::string target = Out("Nico_clip_sm100.flv");
    EXPECT_EQ(ReadFile(target).substr(0, 3), "FLV");
    EXPECT_EQ(link.currentInputFile.utf8_string(), target);
    EXPECT_EQ(link.currentOutputFile.utf8_string(), target);
    const std::vector<std::string> info = Lines(ReadFile("./temp/_info.Quirvel.utf8.txt"));
    ASSERT_EQ(info.size(), 6u);
    EXPECT_EQ(info[0], "Nico_clip_sm100");
    EXPECT_EQ(info[2], target);
    EXPECT_EQ(info[3], outDir);
    EXPECT_EQ(info[4], "./temp/");
    EXPECT_EQ(info[5], "_digest");
    // One line only: the download ran the wrapper's conversion command once.
    EXPECT_EQ(ReadFile("./temp/CommandLog.txt"), "./cores_macosx/command_conv.sh\n");
    EXPECT_TRUE(LeftoverTempFiles("").empty()) << "pages or cookie jars left behind";
    EXPECT_TRUE(ErrorList().empty());
}

TEST_F(NicoDownload, LoginWhenThePlayerPageHasNoKey)
{
    RunToEnd(LoginJob("sm101", false));

    EXPECT_EQ(RequestLines(), (std::vector<std::string>{
        "GET " + kNico + " /watch/sm101", "GET " + kNico + " /thumb_watch/sm101",
        "POST " + kSecure + " /secure/login", "GET " + kNico + " /watch/sm101",
        "GET " + kNico + " /api/getflv", "GET " + kNico + " /smile"}));
    const FakeRequest login = RequestsTo("/secure/login").at(0);
    EXPECT_EQ(login["body"], "mail=" + kMail + "&password=" + kPassword);  // as it is, not encoded
    EXPECT_EQ(login["query"], "site=niconico");
    EXPECT_NE(RequestsTo("/api/getflv").at(0)["cookies"].find("user_session="), std::string::npos);
    EXPECT_EQ(TextOf(ID_CURL_DOWNLOAD_COMPLETE), "sm101.flv");
    EXPECT_GT(ReadFile(Out("Nico_clip_sm101.flv")).size(), 10000u);
}

TEST_F(NicoDownload, PremiumLogsInWithoutThePlayerPage)
{
    RunToEnd(LoginJob("sm102", true));

    EXPECT_EQ(RequestLines(), (std::vector<std::string>{
        "GET " + kNico + " /watch/sm102", "POST " + kSecure + " /secure/login",
        "GET " + kNico + " /watch/sm102", "GET " + kNico + " /api/getflv", "GET " + kNico + " /smile"}));
    // The premium route asks for the media with a query of the id plus ".1".
    EXPECT_EQ(RequestsTo("/smile").at(0)["query"], "m=sm102.1");
    // An MP4 answer keeps the name chosen by the quality, and says what it is.
    EXPECT_EQ(TextOf(ID_CURL_DOWNLOAD_COMPLETE), "sm102.tmp.mp4");
    EXPECT_GT(ReadFile(Out("Nico_clip_sm102.flv")).size(), 10000u);
}

TEST_F(NicoDownload, FailedLoginStartsNothing)
{
    // premium: the login is the only route; non-premium without a play key: the second one
    for (const auto& [id, premium] : {std::pair<const char*, bool>{"sm100", true}, {"sm101", false}}) {
        SCOPED_TRACE(id);
        Reset();
        // Answers the single login-failure box. Its text is then matched exactly as recorded.
        QueueModalAnswer(wxID_OK);
        RunToEnd(LoginJob(id, premium, kMail, "wrong"));

        // The answer set no cookie, though curl wrote its cookie file all the same.
        EXPECT_EQ(AnsweredDialogs(), std::vector<std::string>{"NicoNico-Douga Login faled. Please check login setting."});
        EXPECT_TRUE(RequestsTo("/api/getflv").empty());
        EXPECT_TRUE(RequestsTo("/smile").empty());
        // The failed job's own watch address is the only entry in the error list.
        EXPECT_EQ(ErrorList(), std::vector<std::string>{Watch(id)});
        EXPECT_EQ(TextOf(ID_CURL_DOWNLOAD_ERROR), "Invalid URL");
        EXPECT_FALSE(Has(ID_CURL_DOWNLOAD_COMPLETE));
        EXPECT_TRUE(LeftoverTempFiles(".txt").empty()) << "cookie jars left behind";
    }
}

TEST_F(NicoDownload, AnswerWithoutAUsableMediaAddress)
{
    // sm104 appears twice so that the same answer with no media address is tried in two modes.
    const struct {
        const char* id;
        CurlParam::DownloadMode mode;
    } cases[] = {
        {"sm104", CurlParam::MODE_SIMPLE},  // no url at all
        {"sm105", CurlParam::MODE_BATCH},   // a file: address
        {"sm104", CurlParam::MODE_RETRIEVAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " mode " + std::to_string(c.mode));
        Reset();
        RunToEnd(Job(Watch(c.id), c.mode));

        EXPECT_EQ(ErrorList(), std::vector<std::string>{Watch(c.id)});
        EXPECT_TRUE(RequestsTo("/smile").empty());
        EXPECT_FALSE(Has(ID_CURL_DOWNLOAD_COMPLETE));
        EXPECT_TRUE(LeftoverTempFiles(".txt").empty()) << "cookie jar left behind";
        EXPECT_TRUE(MainEvents().empty()) << "a chain without a download";
        // Only the simple mode reports an error event. The batch and retrieval runs count one
        // failed download instead.
        if (c.mode == CurlParam::MODE_SIMPLE) {
            EXPECT_EQ(TextOf(ID_CURL_DOWNLOAD_ERROR), "Invalid URL");
            EXPECT_EQ(link.downloadsFailed, 0);
        } else {
            // The run goes on as after a failed download.
            EXPECT_FALSE(Has(ID_CURL_DOWNLOAD_ERROR));
            EXPECT_EQ(link.downloadsFailed, 1);
        }
    }
}

TEST_F(NicoDownload, FlashAnswerRenamesOnlyTheFileName)
{
    // The output folder's own name holds ".flv.mp4". A rename that changed anything but the file
    // name would land on the wrong path, and the .swf target would not be found.
    outDir = bundle.Root() + "/clips.flv.mp4";
    mkdir(outDir.c_str(), 0755);
    RunToEnd(Job(Watch("sm103")));

    const std::string target = Out("Nico_clip_sm103.swf");
    EXPECT_EQ(TextOf(ID_CURL_DOWNLOAD_COMPLETE), "sm103.swf");
    EXPECT_EQ(ReadFile(target).substr(0, 3), "FWS");
    EXPECT_FALSE(FileExists(Out("Nico_clip_sm103.flv")));
    EXPECT_EQ(link.currentInputFile.utf8_string(), target);
    EXPECT_EQ(link.currentOutputFile.utf8_string(), target);
}

TEST_F(NicoDownload, FailedWatchPageLeavesAnEmptyTitle)
{
    QueueModalAnswer(wxID_OK);
    RunToEnd(Job(Watch("sm109"), CurlParam::MODE_BATCH));

    // curl's "empty reply" (52) as the script's wait status
    EXPECT_EQ(AnsweredDialogs(), std::vector<std::string>{"Connection Failed. Check proxy. Try again: 13312"});
    EXPECT_EQ(TextOf(ID_CURL_DOWNLOAD_COMPLETE), "sm109.flv");
    // With no title from the failed watch page, the file name is the video id alone.
    EXPECT_GT(ReadFile(Out("sm109.flv")).size(), 10000u);  // named by its id
}

TEST_F(NicoDownload, PasswordNeverLeavesTheBodyFile)
{
    // inCommandLine and inScript start true and the body flags false, so a watcher that never saw
    // the login fails every check.
    struct Seen {
        bool loginSeen = false, inCommandLine = true, inScript = true, bodyPrivate = false, bodyHolds = false;
    } seen;
    const std::string script = bundle.MacOS() + "/cores_macosx/command_conv_sync.sh";  // the login runs there
    const std::string temp = bundle.MacOS() + "/temp/";
    // While the fake site holds the login answer, curl is running with its body file.
    std::thread watcher([&] {
        // While the site holds the login answer, curl is still running. Its command lines, the
        // script and the body file can be inspected before Release lets the answer go.
        seen.loginSeen = site.WaitForRequest(kSecure, "/secure/login", 20000);
        seen.inCommandLine = AnyCommandLineHolds(kPassword);
        seen.inScript = ReadFile(script).find(kPassword) != std::string::npos;
        glob_t found = {};
        // Exactly one body file must exist. Masking with 0777 keeps only the permission bits,
        // which must be owner read and write.
        if (glob((temp + "*.body").c_str(), 0, nullptr, &found) == 0 && found.gl_pathc == 1) {
            struct stat info = {};
            seen.bodyPrivate = stat(found.gl_pathv[0], &info) == 0 && (info.st_mode & 0777) == 0600;
            seen.bodyHolds = ReadFile(found.gl_pathv[0]).find(kPassword) != std::string::npos;
        }
        // found was zero-initialised, so freeing it is also fine when glob matched nothing.
        globfree(&found);
        site.Release("nico-login");
    });
    RunToEnd(LoginJob("sm100", true, "hold@example.test"));
    watcher.join();

    EXPECT_TRUE(seen.loginSeen);
    EXPECT_FALSE(seen.inCommandLine);
    EXPECT_FALSE(seen.inScript);
    EXPECT_TRUE(seen.bodyPrivate);
    EXPECT_TRUE(seen.bodyHolds);
    EXPECT_EQ(TextOf(ID_CURL_DOWNLOAD_COMPLETE), "sm100.flv");
    // Checked again after the run: neither the script nor the command log kept the password, and
    // no body file is left behind.
    EXPECT_EQ(ReadFile(script).find(kPassword), std::string::npos);
    EXPECT_EQ(ReadFile("./temp/CommandLog.txt").find(kPassword), std::string::npos);
    EXPECT_TRUE(LeftoverTempFiles(".body").empty());
}

TEST_F(NicoDownload, VideoIdOfAtMostSixteenCharacters)
{
    // "sm" plus 14 digits makes 16 characters, the longest id that is accepted.
    RunToEnd(Job(Watch("sm12345678901234")));
    EXPECT_EQ(TextOf(ID_CURL_DOWNLOAD_COMPLETE), "sm12345678901234.flv");

    Reset();
    // The info file is removed so that its absence afterwards shows the rejected id wrote nothing.
    std::remove("./temp/_info.Quirvel.utf8.txt");
    RunToEnd(Job(Watch("sm123456789012345")));
    // A 17-character id ends before any request, with one error event and nothing else.
    EXPECT_EQ(EventIds(), std::vector<int>{ID_CURL_DOWNLOAD_ERROR});
    EXPECT_EQ(TextOf(ID_CURL_DOWNLOAD_ERROR), "Cannot get Video ID");
    EXPECT_TRUE(RequestLines().empty());
    EXPECT_FALSE(FileExists("./temp/_info.Quirvel.utf8.txt"));
}
