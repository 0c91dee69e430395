// Every site request's exact curl command line, as the request builder makes it, and
// the proxy setting in it: each value one word for the shell and for the runner
// without a shell, the proxy's credentials only in a private file.
#include "core/curl_common.h"
#include "core/curl_request.h"
#include "core/file_helpers.h"
#include "core/hosts.h"
#include "core/process_runners.h"
#include "dialogs/links_requests.h"
#include "site/search_requests.h"
#include "site/site_requests.h"
#include "tests/support/proxy_guard.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <vector>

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

using Words = std::vector<wxString>;

// The words that /bin/sh makes of a command line.
Words ShellWords(const wxString& line)
{
    wxString out, err;
    EXPECT_EQ(SyncExecute("printf '%s\\0' " + line, out, err), 0) << Narrow(line) << Narrow(err);
    std::string bytes;
    for (const wxUniChar c : out)
        bytes += static_cast<char>(c.GetValue());  // one character a byte
    Words words;
    for (size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
        words.push_back(wxString::FromUTF8(bytes.substr(start, end - start)));
    return words;
}

// The word after the option, or "(none)".
wxString After(const Words& words, const wxString& option)
{
    const auto found = std::find(words.begin(), words.end(), option);
    return found == words.end() || found + 1 == words.end() ? wxString("(none)") : *(found + 1);
}

bool AnyWordHolds(const Words& words, const wxString& text)
{
    return std::any_of(words.begin(), words.end(), [&](const wxString& word) { return word.Contains(text); });
}

}  // namespace

TEST(CurlRequest, EachSiteRequestLine)
{
    ScratchBundle bundle;
    ASSERT_TRUE(EnsureTempDir());
    ProxyGuard noProxy;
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
}

TEST(CurlRequest, LimitsOfTheStartUpCheckAndOfAFileOfKnownSize)
{
    ProxyGuard noProxy;
    const std::string common = Narrow(CurlCommon());
    EXPECT_EQ("/usr/bin/prlimit --core=0 --fsize=33554433 " + common +
                  "-g --connect-timeout 5 -y 5 -Y 100 -m 30 --max-filesize 33554432 'http://u.example/'",
              Narrow(CurlRequest(START_UP_LIMITS).Address("http://u.example/").CommandLine()));
    // No total cap: only the size and a stall end it.
    EXPECT_EQ("/usr/bin/prlimit --core=0 --fsize=1235 " + common +
                  "-g --connect-timeout 30 -y 60 -Y 1 --max-filesize 1234 -o './temp/f' 'http://u.example/f'",
              Narrow(CurlRequest(KnownSizeLimits(1234)).Output("./temp/f").Address("http://u.example/f").CommandLine()));
}

TEST(CurlRequest, ProxySettingIsOneWordAndItsCredentialsOnlyInAPrivateFile)
{
    ScratchBundle bundle;
    ProxyGuard guard;
    const struct {
        const char* name;
        wxString proxy;
        wxString address;   // curl's -x
        const char* file;   // the config file's text, nullptr for no file
        wxString password;  // never in a word
    } cases[] = {
        {"plain", "proxy.example:3128", "proxy.example:3128", nullptr, ""},
        {"ending in a backslash", "http://proxy.example:3128\\", "http://proxy.example:3128\\", nullptr, ""},
        {"domain account", "http://CORP\\alice:secret@proxy.example:3128", "http://proxy.example:3128",
         "proxy-user = \"CORP\\\\alice:secret\"\n", "secret"},
        {"quotes and blanks, no scheme", "bob:it's a \"pw\" $x@10.0.0.1:8080", "10.0.0.1:8080",
         "proxy-user = \"bob:it's a \\\"pw\\\" $x\"\n", "a \"pw\""},
        {"escaped as in an address", "http://a%40b.example:p%3Aw%2F%zz@proxy.example:1", "http://proxy.example:1",
         "proxy-user = \"a@b.example:p:w/%zz\"\n", "p:w/"},
        {"an at sign in the password", "socks5h://u:p@ss@proxy.example:1080", "socks5h://proxy.example:1080",
         "proxy-user = \"u:p@ss\"\n", "p@ss"},
        {"a line that would add an option", "u:pw\"\nurl = \"http://evil.example/\r@proxy.example:1",
         "proxy.example:1", "proxy-user = \"u:pw\\\"\\nurl = \\\"http://evil.example/\\r\"\n", "evil"},
        {"a user without a password", "http://alice@proxy.example:1", "http://proxy.example:1",
         "proxy-user = \"alice:\"\n", "alice"},
        {"bytes that are no UTF-8", "u%FF:s%FEcret@proxy.example:1", "proxy.example:1",
         "proxy-user = \"u\xFF:s\xFE" "cret\"\n", "cret"},
        {"a NUL, which would cut the account", "u:pa%00ss@proxy.example:1", "proxy.example:1", nullptr, "ss@"},
    };
    wxString previous;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PROXY = c.proxy;
        const CurlRequest request =
            CurlRequest(CurlRequest::PAGE_FETCH).Output("./temp/p.html").Address("http://a.example/");
        const Words arguments = request.Arguments();
        EXPECT_EQ(ShellWords(request.CommandLine()), arguments);
        EXPECT_EQ(After(arguments, "-x"), c.address);
        EXPECT_EQ(After(arguments, "-o"), "./temp/p.html");
        EXPECT_EQ(arguments.back(), "http://a.example/");
        // A file of the setting before goes once the setting changes.
        EXPECT_TRUE(previous.empty() || !FileExists(Narrow(previous)));
        previous.clear();
        if (!c.file) {
            EXPECT_EQ(After(arguments, "-K"), "(none)");
            continue;
        }
        EXPECT_FALSE(AnyWordHolds(arguments, c.password));
        EXPECT_FALSE(request.CommandLine().Contains(c.password));
        previous = After(arguments, "-K");
        EXPECT_TRUE(previous.StartsWith("./temp/"));
        EXPECT_EQ(ReadFile(Narrow(previous)), c.file);
        struct stat info {};
        ASSERT_EQ(::stat(previous.fn_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600u);
        // The same setting keeps its file, and writes it again when it has gone.
        EXPECT_EQ(After(request.Arguments(), "-K"), previous);
        ::unlink(previous.fn_str());
        EXPECT_EQ(ReadFile(Narrow(After(request.Arguments(), "-K"))), c.file);
        previous = After(request.Arguments(), "-K");
    }
    PROXY.clear();
    EXPECT_EQ(After(CurlRequest(CurlRequest::MEDIA_DOWNLOAD).Arguments(), "-x"), "(none)");
    EXPECT_FALSE(FileExists(Narrow(previous)));
}

// Inputs that once broke the search's line: the parts are the address, the two files
// and the proxy setting.
TEST(CurlRequest, EveryValueOfAnOddRequestIsOneWordForEveryRunner)
{
    ScratchBundle bundle;
    ProxyGuard guard;
    const struct {
        const char* fixture;
        wxString proxyAddress;
    } cases[] = {
        {"proxy_ending_in_backslash.txt", "http://proxy.example:3128\\"},
        {"proxy_with_domain_account.txt", "http://proxy.example:3128"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::string input = ReadFile(QUIRVEL_SOURCE_DIR "/tests/fixtures/requests/" + std::string(c.fixture));
        wxArrayString parts = wxSplit(wxString::FromUTF8(input), '\x1e', '\0');
        ASSERT_EQ(parts.size(), 4u);
        const wxString &address = parts[0], &cookies = parts[1], &page = parts[2];
        PROXY = parts[3];
        const CurlRequest search = NicoSearchPageRequest(address, cookies, page);
        const struct {
            const char* runner;
            Words words;
        } lines[] = {
            {"search, without a shell", search.Arguments()},
            {"search, through the shell", ShellWords(search.CommandLine())},
            {"links picker", ShellWords(LinksPageRequest(address, cookies, page))},
            {"site request", ShellWords(NicoGetflvRequest(address, cookies, page, page))},
        };
        for (const auto& line : lines) {
            SCOPED_TRACE(line.runner);
            EXPECT_EQ(After(line.words, "-x"), c.proxyAddress);
            EXPECT_EQ(After(line.words, "-b"), cookies);
            EXPECT_EQ(After(line.words, "-o"), page);
            EXPECT_EQ(std::count(line.words.begin(), line.words.end(), address), 1);
            EXPECT_FALSE(AnyWordHolds(line.words, "secret"));
        }
    }
}
