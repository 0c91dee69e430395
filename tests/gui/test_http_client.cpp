/*
 * Runs curl requests against the fake site and checks them in the site's request log. The commands
 * come from the shared curl options or from CurlRequest, and run through the shell, the command
 * wrapper or directly. The fixture clears that log and makes the temp directory before each test,
 * so RequestsTo and TunnelAuthorizations see only the current test's requests. Some tests must
 * look at the system while curl runs. These ask the site to hold a request, inspect from a second
 * thread while the runner blocks, and then release it.
 */
#include "core/curl_common.h"
#include "core/curl_request.h"
#include "core/file_helpers.h"
#include "core/proc_launcher_base.h"
#include "core/process_runners.h"
#include "site/fetched_page.h"
#include "tests/support/fake_site.h"
#include "tests/support/gui_test.h"
#include "tests/support/proxy_guard.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>
#include <wx/base64.h>

#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

namespace {

// Every host is routed to the fake site, so this name reaches it over both HTTP and HTTPS.
const std::string kMaker = "www.quirvel.example";

// Runs a curl command line through the shell and returns its wait status.
int Fetch(const wxString& options, const std::string& address)
{
    // The address is shell-quoted so that characters such as ? and & reach curl unchanged.
    return SyncExecute(CurlCommon() + options + " " + ShellQuote(address));
}

// Matches the path alone, since the query is a separate field, and keeps log order.
std::vector<FakeRequest> RequestsTo(const std::string& path)
{
    std::vector<FakeRequest> out;
    for (const FakeRequest& r : FakeSite::Get().Requests())
        if (r["path"] == path)
            out.push_back(r);
    return out;
}

// Whether any process's command line holds the text.
bool AnyCommandLineHolds(const std::string& text)
{
    // Only numeric entries are processes. cmdline separates arguments with NUL bytes, so a text
    // within one argument is still found. If /proc cannot be opened the answer is false.
    DIR* proc = opendir("/proc");
    bool found = false;
    while (dirent* entry = proc ? readdir(proc) : nullptr)
        if (isdigit(static_cast<unsigned char>(entry->d_name[0])) &&
            ReadFile(std::string("/proc/") + entry->d_name + "/cmdline").find(text) != std::string::npos)
            found = true;
    if (proc)
        closedir(proc);
    return found;
}

class HttpClient : public testing::Test {
protected:
    void SetUp() override
    {
        site.ClearLog();
        EnsureTempDir();
    }

    FakeSite& site = FakeSite::Get();
    ScratchBundle bundle;
};

TEST_F(HttpClient, FetchesEachHostOverHttpAndHttpsWithTheUserAgent)
{
    // The log is cleared on each pass, so exactly one echo request belongs to the scheme under
    // test.
    for (const std::string scheme : {"http", "https"}) {
        site.ClearLog();
        ASSERT_EQ(Fetch("-o ./temp/echo.json", scheme + "://" + kMaker + "/harness/echo?a=1"), 0) << scheme;
        const auto requests = RequestsTo("/harness/echo");
        ASSERT_EQ(requests.size(), 1u) << scheme;
        EXPECT_EQ(requests[0]["agent"], "Mozilla/5.0");
        EXPECT_EQ(requests[0]["query"], "a=1");
        EXPECT_EQ(requests[0]["https"], scheme == "https" ? "true" : "false");
        EXPECT_EQ(requests[0]["proxy"], "false");
        EXPECT_NE(ReadFile("./temp/echo.json").find("\"path\": \"/harness/echo\""), std::string::npos);
    }
}

TEST_F(HttpClient, OutputFileHoldsTheLastBodyAfterRedirections)
{
    // With -L, curl follows the redirect and the output file ends up holding the echo page's body.
    ASSERT_EQ(Fetch("-L -o ./temp/page.txt", "https://" + kMaker + "/harness/redirect"), 0);
    EXPECT_NE(ReadFile("./temp/page.txt").find("\"path\": \"/harness/echo\""), std::string::npos);
}

TEST_F(HttpClient, CookieFileOfOneRequestIsSentByTheNext)
{
    // The first request saves the cookie the site sets. Only the two later requests reach the echo
    // path: the second sends the cookie from the file, the third a literal cookie string.
    ASSERT_EQ(Fetch("-c ./temp/cookie.txt -o /dev/null", "https://" + kMaker + "/harness/cookie?value=abc"), 0);
    ASSERT_EQ(Fetch("-b ./temp/cookie.txt -o /dev/null", "https://" + kMaker + "/harness/echo"), 0);
    ASSERT_EQ(Fetch("-b " + ShellQuote("single=1") + " -o /dev/null", "https://" + kMaker + "/harness/echo"), 0);
    const auto requests = RequestsTo("/harness/echo");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]["cookies"], "harness=abc");
    EXPECT_EQ(requests[1]["cookies"], "single=1");
}

TEST_F(HttpClient, AddressWithBracketsAndBracesIsFetchedAsItStands)
{
    // curl reads brackets and braces as URL globs; a single request with the literal query shows
    // that the built command keeps them as they stand.
    const wxString command = CurlRequest(CurlRequest::PAGE_FETCH)
                                 .Output("./temp/echo.json")
                                 .Address("https://" + kMaker + "/harness/echo?a=[1-2]&b={x,y}")
                                 .CommandLine();
    ASSERT_EQ(SyncExecute(command), 0);
    const auto requests = RequestsTo("/harness/echo");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["query"], "a=[1-2]&b={x,y}");
}

TEST_F(HttpClient, StalledPageFetchGivesUpAndFails)
{
    // The site sends its headers and the start of the page, then nothing: curl ends
    // after 60 s below one byte a second, long before the site closes the connection.
    const wxString command = CurlRequest(CurlRequest::PAGE_FETCH)
                                 .Output("./temp/stalled.html")
                                 .Address("http://" + kMaker + "/harness/stall?seconds=150")
                                 .CommandLine();
    // A wait status: curl's exit code 28 sits in the second byte.
    EXPECT_EQ(SyncExecuteUsingJava(command), 28 << 8);  // curl's "operation timed out"
}

TEST_F(HttpClient, PageSentWithoutItsLengthPastTheLimitIsCutAndNeverRead)
{
    // For 1000 the fetch succeeds and the file holds the page. For PAGE_MAX_BYTES + 1000, curl
    // stops one byte past the limit and exits nonzero, and ReadPage returns nothing.
    for (const long long size : {1000LL, PAGE_MAX_BYTES + 1000}) {
        SCOPED_TRACE(size);
        const TempFile page("html");
        const wxString command = CurlRequest(CurlRequest::PAGE_FETCH)
                                     .Output(page.GetValue())
                                     .Address("http://" + kMaker + "/harness/chunked?size=" + std::to_string(size))
                                     .CommandLine();
        const bool fits = size <= PAGE_MAX_BYTES;
        EXPECT_EQ(SyncExecute(command) == 0, fits);
        ASSERT_EQ(ReadFile(page.GetValue().ToStdString()).size(), static_cast<size_t>(fits ? size : PAGE_MAX_BYTES + 1));
        EXPECT_EQ(ReadPage(page), fits ? std::string(size, 'a') + "\n" : std::string());
    }
}

// Every runner that takes a request: the shell and the command wrapper its line, the
// runner without a shell its words.
struct Runner {
    const char* name;
    std::function<int(const CurlRequest&)> run;
};
// The same CurlRequest must behave alike whether its line is run by the shell or by the command
// wrapper, or its argument words are run with no shell.
const Runner kRunners[] = {
    {"shell", [](const CurlRequest& request) { return SyncExecute(request.CommandLine()); }},
    {"command wrapper", [](const CurlRequest& request) { return SyncExecuteUsingJava(request.CommandLine()); }},
    {"without a shell",
     [](const CurlRequest& request) {
         wxString out, err;
         return ProcLauncherBase::SyncExecuteWX(request.Arguments(), out, err);
     }},
};

TEST_F(HttpClient, EndlessPageIsCutPastTheLimitByEveryRunner)
{
    const std::string address = "http://" + kMaker + "/harness/endless";
    const TempFile page("html");
    const CurlRequest request = CurlRequest(CurlRequest::PAGE_FETCH).Output(page.GetValue()).Address(address);
    for (const Runner& runner : kRunners) {
        SCOPED_TRACE(runner.name);
        // The endless page can only end at the size limit, so each runner fails and leaves a file
        // exactly one byte over it.
        EXPECT_NE(runner.run(request), 0);
        struct stat info {};
        ASSERT_EQ(::stat(page.GetValue().fn_str(), &info), 0);
        EXPECT_EQ(info.st_size, PAGE_MAX_BYTES + 1);
        EXPECT_TRUE(ReadPage(page).empty());
        // Cleared before the next runner writes the same path.
        DiscardPage(page);
    }
}

TEST_F(HttpClient, ProxyCarriesPlainAndTunnelledRequests)
{
    // The site's own HTTP port serves as the proxy: the http fetch arrives as a plain proxied
    // request, the https one through a CONNECT tunnel.
    const ProxyGuard proxy("127.0.0.1:" + std::to_string(site.HttpPort()));
    ASSERT_EQ(Fetch("-o ./temp/plain.json", "http://" + kMaker + "/harness/echo"), 0);
    ASSERT_EQ(Fetch("-o ./temp/tunnel.json", "https://" + kMaker + "/harness/echo"), 0);
    const auto requests = RequestsTo("/harness/echo");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]["proxy"], "true");
    EXPECT_EQ(requests[0]["https"], "false");
    EXPECT_EQ(requests[1]["proxy"], "true");
    EXPECT_EQ(requests[1]["https"], "true");
}

TEST_F(HttpClient, ProxyCredentialsReachTheProxyButNoCommandLine)
{
    // A domain account, and a password that would end the config file's line.
    const std::string secret = "s3cret-" + std::to_string(getpid());
    // If the line break took effect, the injected proxy would point at a port with no listener, as
    // in UnreachableProxyIsAFailedRequest, and the fetch would fail.
    const std::string password = secret + "\"\\\nproxy = \"http://127.0.0.1:9\"";
    const ProxyGuard proxy(
        wxString::FromUTF8("http://CORP\\alice:" + password + "@127.0.0.1:" + std::to_string(site.HttpPort())));
    for (const Runner& runner : kRunners) {
        SCOPED_TRACE(runner.name);
        site.ClearLog();
        // A hold name per runner, taken from its index in kRunners.
        const std::string hold = "proxied-" + std::to_string(&runner - kRunners);
        const CurlRequest request = CurlRequest(CurlRequest::PAGE_FETCH)
                                        .Output("./temp/proxied.txt")
                                        .Address("http://" + kMaker + "/harness/hold?name=" + hold);
        bool arrived = false, onCommandLine = true;
        // The runner blocks until the site answers; the watcher scans command lines while curl is
        // held, then releases it.
        std::thread watcher([&] {
            arrived = site.WaitForRequest(kMaker, "/harness/hold");
            onCommandLine = AnyCommandLineHolds(secret);
            site.Release(hold);
        });
        EXPECT_EQ(runner.run(request), 0);
        watcher.join();
        ASSERT_TRUE(arrived);
        EXPECT_FALSE(onCommandLine);
        const auto requests = RequestsTo("/harness/hold");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0]["proxy"], "true");
        // The harness sends every host to the fake site, so curl tunnels to it.
        const std::string credentials = "CORP\\alice:" + password;
        // The header carries the raw credentials, backslash and line break included,
        // base64-encoded.
        const std::string authorization =
            "Basic " + wxBase64Encode(credentials.data(), credentials.size()).ToStdString();
        std::vector<std::string> tunnels;
        for (const FakeRequest& r : site.Requests())
            if (r["method"] == "CONNECT")
                tunnels.push_back(r["proxy_auth"]);
        // Exactly one tunnel, carrying exactly that header.
        EXPECT_EQ(tunnels, std::vector<std::string>{authorization});
    }
    // The generated script must not hold the secret either.
    EXPECT_EQ(ReadFile(SyncCommandScriptPath().ToStdString()).find(secret), std::string::npos);
}

// The Proxy-Authorization of each tunnel the fetch opened.
std::vector<std::string> TunnelAuthorizations()
{
    std::vector<std::string> tunnels;
    for (const FakeRequest& r : FakeSite::Get().Requests())
        if (r["method"] == "CONNECT")
            tunnels.push_back(r["proxy_auth"]);
    return tunnels;
}

std::string Basic(const std::string& account)
{
    return "Basic " + wxBase64Encode(account.data(), account.size()).ToStdString();
}

TEST_F(HttpClient, ProxyAccountReachesTheProxyAsCurlItselfWouldSendIt)
{
    // Percent escapes in the account are decoded to raw bytes before encoding. A user with no
    // colon gets an empty password, and only the first unescaped colon splits user from password.
    const struct {
        const char* userInfo;  // as typed before the "@"
        std::string sent;      // the account's bytes, empty for no header
    } cases[] = {
        {"caf%C3%A9:p%C3%A4ss", "caf\xC3\xA9:p\xC3\xA4ss"},
        {"u%FF:p%FEw%80", "u\xFF:p\xFEw\x80"},  // bytes that are no UTF-8 stay bytes
        {"alice", "alice:"},                      // no password: the empty one, never a prompt
        {"alice:", "alice:"},
        {"a%3Ab", "a:b:"},  // an escaped colon is the user's
        {"u:p:w%3a", "u:p:w:"},
        {"a%00b:secret", ""},  // a NUL would cut the account: none is sent
        {"user:pa%00ss", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.userInfo);
        site.ClearLog();
        const ProxyGuard proxy(wxString::FromUTF8(std::string("http://") + c.userInfo + "@127.0.0.1:" +
                                                  std::to_string(site.HttpPort())));
        EXPECT_EQ(Fetch("-o ./temp/account.json", "http://" + kMaker + "/harness/echo"), 0);
        // For a%3Ab the user is a:b with an empty password, so the header encodes a:b:; a NUL case
        // expects one tunnel with an empty header.
        EXPECT_EQ(TunnelAuthorizations(), std::vector<std::string>{c.sent.empty() ? "" : Basic(c.sent)});
    }
}

// Runs the words on a new pseudo-terminal, the child's controlling terminal, until
// they end or the deadline passes; what the terminal showed goes to shown.
bool RunOnATerminal(const std::vector<wxString>& words, int deadlineMs, int& status, std::string& shown)
{
    // argv points into these strings, so they must outlive the exec; the list ends with a null
    // pointer, as execv requires.
    std::vector<std::string> arguments;
    for (const wxString& word : words)
        arguments.push_back(word.utf8_string());
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int terminal = -1;
    // The child gets the new terminal as its controlling terminal, which is where curl would ask
    // for a missing password.
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        // execv does no PATH search, so the first word must be a path; a failed exec exits with
        // 127.
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (child < 0)
        return false;
    // Non-blocking reads let each poll drain what the terminal holds and return to WaitUntil.
    fcntl(terminal, F_SETFL, O_NONBLOCK);
    const bool ended = WaitUntil([&] {
        char buffer[256];
        for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;)
            shown.append(buffer, n);
        return waitpid(child, &status, WNOHANG) == child;
    }, deadlineMs);
    // Past the deadline the child is killed and reaped, so none is left behind.
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    close(terminal);
    return ended;
}

TEST_F(HttpClient, UserWithoutAPasswordNeverMakesCurlAskOnTheTerminal)
{
    const ProxyGuard proxy("http://alice@127.0.0.1:" + std::to_string(site.HttpPort()));
    const CurlRequest request = CurlRequest(CurlRequest::PAGE_FETCH)
                                    .Output("./temp/asked.json")
                                    .Address("http://" + kMaker + "/harness/echo");
    int status = -1;
    std::string shown;
    // A curl waiting at a prompt would never end, so reaching the 20 s deadline is itself a
    // failure.
    ASSERT_TRUE(RunOnATerminal(request.Arguments(), 20000, status, shown)) << "curl still waits; the terminal shows:\n" << shown;
    EXPECT_EQ(shown.find("Enter proxy password"), std::string::npos) << shown;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(TunnelAuthorizations(), std::vector<std::string>{Basic("alice:")});
}

TEST_F(HttpClient, UnreachableProxyIsAFailedRequest)
{
    const ProxyGuard proxy("127.0.0.1:9");  // nothing listens there
    EXPECT_NE(Fetch("-o ./temp/none.txt", "http://" + kMaker + "/harness/echo"), 0);
    // The fetch fails before any request reaches the site.
    EXPECT_TRUE(RequestsTo("/harness/echo").empty());
}

struct SeenWhileRunning {
    // Each default is a value the test rejects, so a watcher that never filled them in cannot
    // pass.
    bool arrived = false, fileThere = false, onCommandLine = true, inScript = true;
    unsigned mode = 0;
};

// While the site holds the login request, looks at the body file, every command line
// and the generated script, then lets the request answer.
SeenWhileRunning WatchHeldRequest(const std::string& holdName, const std::string& bodyPath, const std::string& secret)
{
    SeenWhileRunning seen;
    FakeSite& site = FakeSite::Get();
    seen.arrived = site.WaitForRequest(kMaker, "/harness/hold");
    struct stat st;
    seen.fileThere = stat(bodyPath.c_str(), &st) == 0;
    // Keeps only the permission bits, so 0600 means read and write for the owner alone.
    seen.mode = seen.fileThere ? (st.st_mode & 07777) : 0;
    seen.onCommandLine = AnyCommandLineHolds(secret);
    seen.inScript = ReadFile(SyncCommandScriptPath().ToStdString()).find(secret) != std::string::npos;
    // Released last, so every look above happens while curl is still waiting.
    site.Release(holdName);
    return seen;
}

TEST_F(HttpClient, PasswordBodyStaysInAPrivateFileWhileTheRequestRuns)
{
    const std::string secret = "s3cret-" + std::to_string(getpid());
    const wxString body = "mail=a%40b.example&password=" + secret;
    for (const bool wrapped : {false, true}) {
        site.ClearLog();
        const std::string hold = wrapped ? "wrapped" : "plain";
        std::string bodyPath;
        SeenWhileRunning seen;
        int status = -1;
        {
            SecretBodyFile file(body);
            ASSERT_TRUE(file.IsOk());
            bodyPath = file.GetValue().ToStdString();
            const wxString command = CurlRequest(CurlRequest::PAGE_FETCH)
                                         .Output("./temp/login.txt")
                                         .BodyFile(file)
                                         .Address("https://" + kMaker + "/harness/hold?name=" + hold)
                                         .CommandLine();
            std::thread watcher([&] { seen = WatchHeldRequest(hold, bodyPath, secret); });
            // wrapped=true runs the line through the command wrapper, false through the shell.
            status = wrapped ? SyncExecuteUsingJava(command) : SyncExecute(command);
            watcher.join();
        }
        SCOPED_TRACE(wrapped ? "through the command wrapper" : "through the shell");
        EXPECT_EQ(status, 0);
        ASSERT_TRUE(seen.arrived);
        EXPECT_TRUE(seen.fileThere);
        EXPECT_EQ(seen.mode, 0600u);
        EXPECT_FALSE(seen.onCommandLine);
        EXPECT_FALSE(seen.inScript);
        EXPECT_FALSE(FileExists(bodyPath));
        const auto requests = RequestsTo("/harness/hold");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0]["method"], "POST");
        EXPECT_EQ(requests[0]["body"], body.ToStdString());
        // Shows the request was answered only after the watcher released it.
        EXPECT_EQ(requests[0]["released"], "true");
    }
}

}  // namespace
