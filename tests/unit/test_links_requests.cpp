// The links picker's curl command lines and the login bodies it sends.
#include "core/curl_common.h"
#include "core/file_helpers.h"
#include "dialogs/links_requests.h"
#include "site/nico_rules.h"
#include "site/site_requests.h"
#include "site/youtube_rules.h"
#include "tests/support/proxy_guard.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>

#include <string>

TEST(LinksRequests, EachStepsLine)
{
    ScratchBundle bundle;
    ASSERT_TRUE(EnsureTempDir());
    ProxyGuard noProxy;
    // The login body goes in through a file whose path is passed as -d @path, so the mail and
    // password never appear in any expected command line.
    const SecretBodyFile body(wxS("mail=a@b&password=pw"));
    ASSERT_TRUE(body.IsOk());
    const std::string bodyPath(body.GetValue().utf8_str());
    // Cookie jar and output paths are expected as single-quoted shell words; a request with an
    // empty jar path, as in the plain page case, gets no -b option at all.
    const std::string jar = "'./temp/j.txt'", page = "'./temp/p.html'";
    // Every one is a page fetch with its limits.
    const std::string g = "-g --connect-timeout 30 -y 60 -Y 1 -m 180 --max-filesize 33554432";

    // The address cases show the quoting. A single quote in an address becomes '\'' and "&amp;"
    // passes through unchanged. Brackets and $(x) stay inside single quotes, and -g keeps curl
    // from globbing them. The title request adds -r 0-2047 so only the first 2048 bytes are
    // fetched.
    const struct {
        const char* name;
        wxString command;
        std::string expected;  // after the file-size limit and CurlCommon()
    } cases[] = {
        {"youtube login page", LinksYouTubeLoginPageRequest("./temp/j.txt"),
         g + " -L 'www.youtube.com/login?hl=en&gl=US&persist_gl=1&opt_out_ackd=1' -c " + jar},
        {"sign-in page", LinksSignInPageRequest("./temp/j.txt", "./temp/p.html"),
         g + " -L 'https://www.google.com/accounts/ServiceLogin?uilel=3&service=youtube&passive=true&hl=en_US&ltmpl=sso'"
         " -b " + jar + " -c " + jar + " -o " + page},
        {"sign-in form", LinksSignInFormRequest("./temp/j.txt", body, "./temp/p.html"),
         g + " -L 'https://www.google.com/accounts/ServiceLoginAuth?service=youtube' -b " + jar + " -c " + jar +
             " -d @'" + bodyPath + "' -o " + page},
        {"next address", YouTubeSessionRequest("http://www.youtube.com/signin?a=1&amp;b='2'", "./temp/j.txt",
                                               "./temp/p.html"),
         g + " -L 'http://www.youtube.com/signin?a=1&amp;b='\\''2'\\''' -b " + jar + " -c " + jar + " -o " + page},
        {"nico login", LinksNicoLoginRequest("https://secure.nicovideo.jp/secure/login?site=niconico", "./temp/j.txt",
                                             body, "./temp/p.html"),
         g + " -L 'https://secure.nicovideo.jp/secure/login?site=niconico' -c " + jar + " -d @'" + bodyPath +
             "' -o " + page},
        {"page", LinksPageRequest("http://h.example/a[1] $(x)", "", "./temp/p.html"),
         g + " -L 'http://h.example/a[1] $(x)' -o " + page},
        {"page after a login", LinksPageRequest("http://h.example/my", "./temp/j.txt", "./temp/p.html"),
         g + " -L 'http://h.example/my' -b " + jar + " -o " + page},
        {"title", LinksTitleRequest("http://www.youtube.com/watch?v=abc", "./temp/p.html"),
         g + " -r 0-2047 -L 'http://www.youtube.com/watch?v=abc' -o " + page},
    };
    // The prlimit file-size cap is one byte above curl's own limit: 33554433 against
    // --max-filesize 33554432. The option order is fixed, so any reordering fails the whole-string
    // match.
    for (const auto& c : cases)
        EXPECT_EQ(std::string(c.command.utf8_str()),
                  "/usr/bin/prlimit --core=0 --fsize=33554433 " + std::string(CurlCommon().utf8_str()) + c.expected)
            << c.name;
}

// Both bodies are joined without URL-encoding. '&', spaces and '%' sequences such as "%s" and "%d"
// reach the body exactly as given, with no format expansion.
TEST(LinksRequests, LoginBodiesTakeTheValuesAsTheyAre)
{
    EXPECT_EQ(YouTubeLoginBody("Gx", "me@example.test", "p&w d"),
              "GALX=Gx&ltmpl=sso&uilel=3&signIn=Sign+in&service=youtube&hl=en_US&Email=me@example.test&Passwd=p&w d");
    EXPECT_EQ(NicoLoginBody("a%s@b", "%d"), "mail=a%s@b&password=%d");
}
