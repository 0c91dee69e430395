// YouTube downloads against the fake sites with real curl and the real command
// wrapper: each quality with the HD fallback, the account login with the age
// confirmation, a failed login, pages without a token and the missing-login notice.
// Where a test looks at the main window's HD mark, stop button or status line, the
// downloader reports to the real main window; else to a fake link.
#include "tests/gui/site_download_fixture.h"

#include "core/event_ids.h"
#include "core/file_helpers.h"
#include "core/hosts.h"
#include "core/proc_launcher_base.h"
#include "tests/support/gui_test.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/generic/statbmpg.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>

#include <cstdio>
#include <glob.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Hosts the fake sites answer as; request lines and each media request's host are compared against
// these, so a fetch sent elsewhere shows up as a mismatch.
const std::string kYouTube = QUIRVEL_HOST_YOUTUBE;
const std::string kMedia = QUIRVEL_DOMAIN_YOUTUBE;
const std::string kFeed = QUIRVEL_HOST_YOUTUBE_FEED;
const std::string kGoogle = QUIRVEL_HOST_GOOGLE_LOGIN;
// Credentials for LoginJob. The password holds a space; LoginAndAgeConfirmation checks that it
// reaches the login body verbatim and never a command line, the sync script or the command log.
const std::string kMail = "viewer@example.test";
const std::string kPassword = "s3cret pw";

std::string Watch(const std::string& id)
{
    return "http://" + kYouTube + "/watch?v=" + id;
}

// Reports go to a fake link by default, through recorded events and link.downloadsFailed.
// YouTubeDownloadInMainWindow passes MAIN_WINDOW instead.
class YouTubeDownload : public SiteDownloadTest {
protected:
    explicit YouTubeDownload(SiteWindow window = SiteWindow::FAKE_LINK) : SiteDownloadTest(window) {}

    // A watch-page job that carries account credentials. The mode changes how a failure is
    // reported: an error event in simple mode, a failed-download count in batch mode.
    CurlParam LoginJob(const std::string& id, const std::string& mail, const std::string& password,
                       CurlParam::DownloadMode mode = CurlParam::MODE_SIMPLE) const
    {
        CurlParam job = Job(Watch(id), mode);
        job.youTubeMail = wxString::FromUTF8(mail);
        job.youTubePassword = wxString::FromUTF8(password);
        return job;
    }
    // The fmt of every /watch request, in order. An empty string is a fetch without fmt, so the
    // list shows which HD formats were tried before a fallback.
    std::vector<std::string> WatchFormats() const
    {
        std::vector<std::string> formats;
        for (const FakeRequest& r : RequestsTo("/watch"))
            formats.push_back(r["fmt"]);
        return formats;
    }
};

// Used where a test reads the frame's quality choice, HD mark, stop button or status line.
class YouTubeDownloadInMainWindow : public YouTubeDownload {
protected:
    YouTubeDownloadInMainWindow() : YouTubeDownload(SiteWindow::MAIN_WINDOW) {}
};

}  // namespace

TEST_F(YouTubeDownloadInMainWindow, EachQualityWithItsFormatAndExtension)
{
    // Each row gives the quality selection (-1 clears it), the output format index, the clip, the
    // fmt of each watch fetch, the fmt the media query must carry (empty: none), the saved
    // extension, the HD mark and whether the HD-failure status shows. For example, quality 3 on
    // ythd0001 asks 37 and then 22 and gets 22 with the mark. Quality 2 on ytclip01 asks 22 but
    // downloads 18 and reports the fallback.
    const struct {
        int quality;
        int format;  // output format index
        const char* id;
        std::vector<std::string> watchFormats;
        const char* mediaFormat;
        const char* extension;
        bool hdMark;
        bool fallback;
    } cases[] = {
        {0, 0, "ytclip01", {""}, "", "flv", false, false},
        {-1, 1, "ytclip01", {""}, "", "flv", false, false},
        {1, 0, "ytclip01", {""}, "18", "mp4", false, false},
        {1, 1, "ytclip01", {""}, "18", "tmp.mp4", false, false},
        {2, 0, "ythd0001", {"22"}, "22", "mp4", true, false},
        {2, 0, "ytclip01", {"22"}, "18", "mp4", false, true},
        {3, 0, "ythd0001", {"37", "22"}, "22", "mp4", true, false},
        {3, 0, "ytfull001", {"37"}, "37", "mp4", true, false},
    };
    // Some rows select format index 1, which needs at least two entries in the choice.
    ASSERT_GE(frame->outputFormatChoice->GetCount(), 2u) << "the staged presets";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " quality " + std::to_string(c.quality) + " format " +
                     std::to_string(c.format));
        Reset();
        frame->youTubeQualityChoice->SetSelection(c.quality);
        frame->outputFormatChoice->SetSelection(c.format);
        // Each case starts with no HD mark and a "-" status, so the checks see only what this run
        // set.
        frame->hdMark->Hide();
        frame->SetStatusField0(wxS("-"));
        // The old output is removed so that the size check cannot pass on a file left by an
        // earlier case.
        std::remove(Out("YouTube_clip_" + std::string(c.id) + "." + c.extension).c_str());
        RunToEnd(Job(Watch(c.id)));

        EXPECT_EQ(WatchFormats(), c.watchFormats);
        const auto media = RequestsTo("/get_video.php");
        ASSERT_EQ(media.size(), 1u);
        EXPECT_EQ(media[0]["host"], kMedia);
        EXPECT_EQ(media[0]["status"], "200");  // the token was right
        EXPECT_EQ(media[0]["cookies"], "");    // a cookie file no request wrote
        // The token from the watch page, URL-encoded. For ytclip01 this gives
        // "video_id=ytclip01&t=tokytclip01%3D", plus "&fmt=18" when format 18 was chosen.
        std::string query = "video_id=" + std::string(c.id) + "&t=tok" + c.id + "%3D";
        if (*c.mediaFormat)
            query += std::string("&fmt=") + c.mediaFormat;
        EXPECT_EQ(media[0]["query"], query);
        EXPECT_TRUE(RequestsTo("/accounts/").empty());

        EXPECT_EQ(TextOf(ID_CURL_DOWNLOAD_COMPLETE), std::string(c.id) + "." + c.extension);
        EXPECT_GT(ReadFile(Out("YouTube_clip_" + std::string(c.id) + "." + c.extension)).size(), 10000u);
        EXPECT_EQ(frame->hdMark->IsShown(), c.hdMark);
        EXPECT_EQ(frame->statusBar->GetStatusText(0) == wxS("Can not download HD movie."), c.fallback);
        EXPECT_TRUE(ErrorList().empty());
    }
}

TEST_F(YouTubeDownload, InfoMessagesThenTheDownloadEvents)
{
    RunToEnd(Job(Watch("ytclip01")));

    // Without credentials this clip needs no login: one feed entry, one watch page, one media
    // fetch.
    EXPECT_EQ(RequestLines(), (std::vector<std::string>{"GET " + kFeed + " /feeds/api/videos/ytclip01",
                                                        "GET " + kYouTube + " /watch",
                                                        "GET " + kMedia + " /get_video.php"}));
    // The feed's two messages, description then title, come before the start event. The "Now
    // Downloading..." status comes after it.
    ASSERT_EQ(EventIds(), (std::vector<int>{ID_CURL_DOWNLOAD_MESSAGE, ID_CURL_DOWNLOAD_MESSAGE,
                                            ID_CURL_DOWNLOAD_START, ID_CURL_DOWNLOAD_MESSAGE,
                                            ID_CURL_DOWNLOAD_COMPLETE, ID_CURL_DOWNLOAD_EXIT}));
    const auto& e = recorder.events;
    EXPECT_EQ(e[0].value, ProcLauncherBase::MESSAGE_INFORMATION);
    EXPECT_EQ(e[0].text, "About ytclip01:\nline two");
    EXPECT_EQ(e[1].value, ProcLauncherBase::MESSAGE_TITLE);
    EXPECT_EQ(e[1].text, "YouTube clip ytclip01");
    EXPECT_EQ(TextOf(ID_CURL_DOWNLOAD_START), "ytclip01");
    EXPECT_EQ(e[3].text, "Now Downloading...");
    EXPECT_EQ(e[3].value, ProcLauncherBase::MESSAGE_STATUS);
    EXPECT_TRUE(LeftoverTempFiles("").empty()) << "pages or cookie jars left behind";
}

TEST_F(YouTubeDownloadInMainWindow, LoginAndAgeConfirmation)
{
    // Quality 2 asks for format 22, which the final media query carries.
    frame->youTubeQualityChoice->SetSelection(2);
    // Enabled beforehand so the watcher can see the run turn it off and the end turn it back on.
    frame->stopButton->Enable(true);
    struct Seen {
        bool loginSeen = false, stopEnabled = true, inCommandLine = true, inScript = true, bodyPrivate = false;
    } seen;
    const std::string script = bundle.MacOS() + "/cores_macosx/command_conv_sync.sh";  // the login runs there
    const std::string temp = bundle.MacOS() + "/temp/";
    // While the fake site holds the login answer, curl runs with its body file.
    std::thread watcher([&] {
        // The site holds the login answer until it is released, so these checks see curl
        // mid-login. They cover the stop button, the command lines, the sync script, and the
        // single *.body file, which must have mode 0600 and contain the password.
        seen.loginSeen = site.WaitForRequest(kGoogle, "/accounts/ServiceLoginAuth", 20000);
        seen.stopEnabled = frame->stopButton->IsEnabled();  // the GUI thread waits for curl
        seen.inCommandLine = AnyCommandLineHolds(kPassword);
        seen.inScript = ReadFile(script).find(kPassword) != std::string::npos;
        glob_t found = {};
        if (glob((temp + "*.body").c_str(), 0, nullptr, &found) == 0 && found.gl_pathc == 1) {
            struct stat info = {};
            seen.bodyPrivate = stat(found.gl_pathv[0], &info) == 0 && (info.st_mode & 0777) == 0600 &&
                               ReadFile(found.gl_pathv[0]).find(kPassword) != std::string::npos;
        }
        globfree(&found);
        // Released whether or not the login was seen, so the held answer does not stay held.
        site.Release("youtube-login");
    });
    RunToEnd(LoginJob("ytage0001", "hold@example.test", kPassword));
    watcher.join();

    // The chain goes feed, watch, login page, login form, signin and age confirmation, then the
    // watch page again before the media fetch.
    EXPECT_EQ(RequestLines(), (std::vector<std::string>{
        "GET " + kFeed + " /feeds/api/videos/ytage0001", "GET " + kYouTube + " /watch",
        "GET " + kGoogle + " /accounts/ServiceLogin", "POST " + kGoogle + " /accounts/ServiceLoginAuth",
        "GET " + kYouTube + " /signin", "POST " + kYouTube + " /verify_age", "GET " + kYouTube + " /watch",
        "GET " + kMedia + " /get_video.php"}));
    const FakeRequest login = RequestsTo("/accounts/ServiceLoginAuth").at(0);
    EXPECT_EQ(login["login"], "ok");  // the page's GALX, as a field and as its cookie
    EXPECT_NE(login["body"].find("&Email=hold@example.test&Passwd=" + kPassword), std::string::npos);
    EXPECT_EQ(RequestsTo("/verify_age").at(0)["body"], "action_confirm=Confirm&next_url=/watch%3Fv%3Dytage0001");
    // The second watch fetch asks for the format the first page offered: the
    // confirmation page offered none.
    EXPECT_EQ(WatchFormats(), (std::vector<std::string>{"22", ""}));
    const FakeRequest media = RequestsTo("/get_video.php").at(0);
    EXPECT_EQ(media["status"], "200");  // the token of the confirmed page, the adult cookie sent
    EXPECT_EQ(media["query"], "video_id=ytage0001&t=tokytage0001%3D&fmt=22");
    EXPECT_EQ(TextOf(ID_CURL_DOWNLOAD_COMPLETE), "ytage0001.mp4");

    EXPECT_TRUE(seen.loginSeen);
    EXPECT_FALSE(seen.stopEnabled);
    EXPECT_FALSE(seen.inCommandLine);
    EXPECT_FALSE(seen.inScript);
    EXPECT_TRUE(seen.bodyPrivate);
    EXPECT_TRUE(frame->stopButton->IsEnabled());
    // The wait message stays on the status line but never becomes the window title.
    EXPECT_EQ(frame->statusBar->GetStatusText(0), wxS("wait a minute."));
    EXPECT_NE(frame->GetTitle(), wxS("wait a minute."));
    // A path relative to the current directory; the password must not appear in the logged
    // commands.
    EXPECT_EQ(ReadFile("./temp/CommandLog.txt").find(kPassword), std::string::npos);
    EXPECT_TRUE(LeftoverTempFiles(".body").empty());
    EXPECT_TRUE(ErrorList().empty());
}

TEST_F(YouTubeDownloadInMainWindow, FailedLogin)
{
    frame->stopButton->Enable(true);
    // The "Login Failed." box is answered OK. The chain then stops before signin, the age check
    // and the media, and the job ends with "Invalid URL".
    QueueModalAnswer(wxID_OK);
    RunToEnd(LoginJob("ytage0001", kMail, "wrong"));

    EXPECT_EQ(AnsweredDialogs(), std::vector<std::string>{"Login Failed."});
    EXPECT_EQ(RequestsTo("/accounts/ServiceLoginAuth").at(0)["login"], "failed");
    EXPECT_TRUE(RequestsTo("/signin").empty());
    EXPECT_TRUE(RequestsTo("/verify_age").empty());
    EXPECT_TRUE(RequestsTo("/get_video.php").empty());
    EXPECT_TRUE(frame->stopButton->IsEnabled());
    EXPECT_EQ(TextOf(ID_CURL_DOWNLOAD_ERROR), "Invalid URL");
    EXPECT_TRUE(ErrorList().empty());
    EXPECT_TRUE(LeftoverTempFiles("").empty()) << "cookie jar or body left behind";
}

TEST_F(YouTubeDownloadInMainWindow, LoginWhoseBodyFileCannotBeMadeFails)
{
    // Something in the way of every body file this run could make.
    ASSERT_TRUE(EnsureTempDir());
    // A directory is made at each name the next 100 temp files would take, built from the pid and
    // TempFile::m_count onward. Making the body file therefore fails, and the form is never
    // posted.
    for (int k = 0; k < 100; ++k) {
        const std::string next =
            "./temp/_tmp." + std::to_string(getpid()) + "_" + std::to_string(TempFile::m_count + k) + ".body";
        ASSERT_EQ(mkdir(next.c_str(), 0700), 0) << next;
    }
    frame->stopButton->Enable(true);
    QueueModalAnswer(wxID_OK);
    RunToEnd(LoginJob("ytage0001", kMail, kPassword));

    EXPECT_EQ(AnsweredDialogs(), std::vector<std::string>{"Login Failed."});
    EXPECT_EQ(RequestsTo("/accounts/ServiceLogin").size(), 1u) << "the login page, never the form";
    EXPECT_TRUE(RequestsTo("/verify_age").empty());
    EXPECT_TRUE(RequestsTo("/get_video.php").empty());
    EXPECT_TRUE(frame->stopButton->IsEnabled());
    EXPECT_EQ(TextOf(ID_CURL_DOWNLOAD_ERROR), "Invalid URL");
}

TEST_F(YouTubeDownload, PageWithoutTokenStartsNothing)
{
    // Both modes run against a page with no token, with credentials given. Nothing is logged in
    // and nothing is downloaded.
    for (const CurlParam::DownloadMode mode : {CurlParam::MODE_SIMPLE, CurlParam::MODE_BATCH}) {
        SCOPED_TRACE(mode);
        Reset();
        RunToEnd(LoginJob("ytnotok01", kMail, kPassword, mode));

        EXPECT_EQ(ErrorList(), std::vector<std::string>{Watch("ytnotok01")});
        EXPECT_TRUE(RequestsTo("/accounts/").empty());  // nothing asked for a login
        EXPECT_TRUE(RequestsTo("/get_video.php").empty());
        EXPECT_FALSE(Has(ID_CURL_DOWNLOAD_COMPLETE));
        EXPECT_TRUE(MainEvents().empty()) << "a chain without a download";
        // In simple mode the failure is an error event reading "Invalid URL". In batch mode no
        // error event is sent, and the link counts one failed download.
        if (mode == CurlParam::MODE_SIMPLE) {
            EXPECT_EQ(TextOf(ID_CURL_DOWNLOAD_ERROR), "Invalid URL");
            EXPECT_EQ(link.downloadsFailed, 0);
        } else {
            EXPECT_FALSE(Has(ID_CURL_DOWNLOAD_ERROR));
            EXPECT_EQ(link.downloadsFailed, 1);
        }
        EXPECT_TRUE(LeftoverTempFiles("").empty());
    }
}

TEST_F(YouTubeDownload, MissingLoginNoticeOncePerRun)
{
    // Only one answer is queued, for the first batch job. Both clips land in the error list, yet
    // the failure count is 1 and no login page is fetched.
    QueueModalAnswer(wxID_OK);
    RunToEnd(Job(Watch("ytage0001"), CurlParam::MODE_BATCH));
    // Events of the first run are dropped, so the MainEvents check concerns the second run only.
    ClearMainEvents();
    RunToEnd(Job(Watch("ytage0002"), CurlParam::MODE_BATCH));

    EXPECT_EQ(AnsweredDialogs(), std::vector<std::string>{"You need to enter youtube login info."});
    EXPECT_EQ(ErrorList(), (std::vector<std::string>{Watch("ytage0001"), Watch("ytage0002")}));
    EXPECT_TRUE(RequestsTo("/accounts/").empty());
    EXPECT_EQ(link.downloadsFailed, 1);
    EXPECT_TRUE(MainEvents().empty());
}
