// Every site request's exact curl command line, as the request builder makes it.
#include "core/curl_common.h"
#include "core/curl_request.h"
#include "core/file_helpers.h"
#include "core/hosts.h"
#include "site/site_requests.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct RequestCase {
    const char* name;
    wxString command;
    std::string expected;  // after CurlCommon()
};

std::string Narrow(const wxString& text)
{
    return std::string(text.utf8_str());
}

}  // namespace

TEST(CurlRequest, EachSiteRequestLine)
{
    ScratchBundle bundle;
    ASSERT_TRUE(EnsureTempDir());
    const wxString savedProxy = PROXY;
    PROXY.clear();
    const SecretBodyFile body(wxS("mail=a@b&password=pw"));
    ASSERT_TRUE(body.IsOk());
    const std::string bodyPath = Narrow(body.GetValue());
    const std::string dmm = "-b DMM_R18=1 -e http://" QUIRVEL_HOST_NICO_CHANNEL "/static/DMM_confirm.html";
    // Every fetched page has the limits; a media download has none.
    const std::string page = "-g --connect-timeout 30 -y 60 -Y 1 -m 180 --max-filesize 33554432";
    // An address holding brackets and a quote: quoted as one word, never globbed.
    const wxString odd = wxS("http://h.example/a[1]{b}?q='x'");
    const std::string oddQ = "'http://h.example/a[1]{b}?q='\\''x'\\'''";

    const RequestCase cases[] = {
        {"nico title", NicoTitleRequest("http://n.example/watch/sm1", "./temp/p.html"),
         page + " " + dmm + " -o './temp/p.html' 'http://n.example/watch/sm1'"},
        {"nico login", NicoLoginRequest("https://s.example/login", "./temp/l.txt", body),
         page + " 'https://s.example/login' -c './temp/l.txt' -d @'" + bodyPath + "'"},
        {"nico watch visit", NicoWatchVisitRequest("http://n.example/watch/sm1", "./temp/l.txt"),
         page + " -L " + dmm + " -b './temp/l.txt' -c './temp/l.txt' -o '/dev/null' 'http://n.example/watch/sm1'"},
        {"nico getflv", NicoGetflvRequest("http://n.example/getflv/sm1", "./temp/l.txt", "./temp/j.txt", "./temp/a.html"),
         page + " -L -o './temp/a.html' -b './temp/l.txt' -c './temp/j.txt' 'http://n.example/getflv/sm1'"},
        {"nico player", NicoPlayerRequest("http://e.example/sm1", "http://portal.example/", "./temp/p1.html"),
         page + " -e 'http://portal.example/' -o './temp/p1.html' -L 'http://e.example/sm1'"},
        {"nico player answer", NicoPlayerAnswerRequest("http://e.example/sm1/key", "./temp/j.txt", "./temp/p2.html"),
         page + " -c './temp/j.txt' -o './temp/p2.html' -L 'http://e.example/sm1/key'"},
        {"nico media", NicoMediaRequest(odd, "./temp/j.txt", "/out/it's.flv"),
         "-g -L -b './temp/j.txt' -o '/out/it'\\''s.flv' " + oddQ},
        {"youtube feed", YouTubeFeedRequest("http://f.example/feeds/api/videos/v1", "./temp/e.xml"),
         page + " -o './temp/e.xml' 'http://f.example/feeds/api/videos/v1'"},
        {"youtube watch", YouTubePageRequest("http://y.example/watch?v=v1&fmt=", "./temp/w.html"),
         page + " -L 'http://y.example/watch?v=v1&fmt=' -o './temp/w.html'"},
        {"youtube session", YouTubeSessionRequest(odd, "./temp/c.txt", "./temp/w.html"),
         page + " -L " + oddQ + " -b './temp/c.txt' -c './temp/c.txt' -o './temp/w.html'"},
        {"youtube login form", YouTubeLoginFormRequest("https://g.example/auth", "./temp/c.txt", body, "./temp/w.html"),
         page + " -L 'https://g.example/auth' -b './temp/c.txt' -c './temp/c.txt' -d @'" + bodyPath +
             "' -o './temp/w.html'"},
        {"youtube age confirmation",
         YouTubeAgeConfirmRequest("http://y.example/verify_age", "./temp/c.txt", "a=1&n=/watch%3Fv%3Dv1",
                                  "./temp/w.html"),
         page + " -L 'http://y.example/verify_age' -b './temp/c.txt' -c './temp/c.txt' -d 'a=1&n=/watch%3Fv%3Dv1' -o "
         "'./temp/w.html'"},
        {"youtube media", YouTubeMediaRequest("http://y.example/get_video.php?video_id=v1&t=T", "./temp/c.txt", "/o/v.mp4"),
         "-g -L -o '/o/v.mp4' 'http://y.example/get_video.php?video_id=v1&t=T' -b './temp/c.txt'"},
    };
    const std::string prefix = Narrow(CurlCommon());
    const std::string fileLimit = "/usr/bin/prlimit --core=0 --fsize=33554433 ";
    for (const RequestCase& c : cases) {
        const bool isPage = c.expected.rfind(page, 0) == 0;
        EXPECT_EQ(Narrow(c.command), (isPage ? fileLimit : "") + prefix + c.expected) << c.name;
        EXPECT_EQ(Narrow(c.command).find("password"), std::string::npos) << c.name;
    }
    PROXY = savedProxy;
}

TEST(CurlRequest, LimitsOfTheStartUpCheckAndOfAFileOfKnownSize)
{
    const wxString savedProxy = PROXY;
    PROXY.clear();
    const std::string common = Narrow(CurlCommon());
    EXPECT_EQ("/usr/bin/prlimit --core=0 --fsize=33554433 " + common +
                  "-g --connect-timeout 5 -y 5 -Y 100 -m 30 --max-filesize 33554432 'http://u.example/'",
              Narrow(CurlRequest(START_UP_LIMITS).Address("http://u.example/").CommandLine()));
    // No total cap: only the size and a stall end it.
    EXPECT_EQ("/usr/bin/prlimit --core=0 --fsize=1235 " + common +
                  "-g --connect-timeout 30 -y 60 -Y 1 --max-filesize 1234 -o './temp/f' 'http://u.example/f'",
              Narrow(CurlRequest(KnownSizeLimits(1234)).Output("./temp/f").Address("http://u.example/f").CommandLine()));
    PROXY = savedProxy;
}
