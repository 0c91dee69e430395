/*
 * Starts and drives the one fake web server the tests share. Get builds it once: the constructor
 * makes a temporary folder, asks the server script for its host list, makes a test certificate
 * authority and a server certificate for those hosts, starts the server with a lifeline pipe and
 * reads its ports from its first output line. Tests send curl there through WriteCurlrc, change
 * server settings through Control, and read the JSON request log, where a later line for a request
 * replaces its earlier one.
 */
#include "tests/support/fake_site.h"

#include "tests/support/child_process.h"
#include "tests/support/gui_test.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Set only once the server has reported its ports, and cleared first thing in the destructor.
bool fakeSiteRunning = false;

std::string Python()
{
    return FileExists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

std::string ServerScript()
{
    return QUIRVEL_SOURCE_DIR "/tests/fakesite/server.py";
}

std::string HostsHeader()
{
    return QUIRVEL_BINARY_DIR "/generated/core/hosts.h";
}

// Empty lines are dropped, so a trailing newline adds no entry.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            out.push_back(line);
    return out;
}

// A test certificate authority and a server certificate for every host.
bool MakeCertificates(const std::string& folder, const std::vector<std::string>& hosts, std::string& log)
{
    std::string names = "subjectAltName=IP:127.0.0.1";
    for (const std::string& host : hosts)
        names += ",DNS:" + host;
    WriteFile(folder + "/server.ext", names + "\nbasicConstraints=CA:FALSE\n"
              "keyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n");
    // Three openssl runs in order: a self-signed CA key and certificate, a server key with a
    // signing request, then that request signed by the CA with the extensions written above.
    const std::vector<std::vector<std::string>> steps = {
        {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
         "-keyout", folder + "/ca.key", "-out", folder + "/ca.pem", "-days", "3", "-subj", "/CN=Quirvel Test CA",
         "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"},
        {"openssl", "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
         "-keyout", folder + "/server.key", "-out", folder + "/server.csr", "-subj", "/CN=fakesite"},
        {"openssl", "x509", "-req", "-in", folder + "/server.csr", "-CA", folder + "/ca.pem",
         "-CAkey", folder + "/ca.key", "-CAcreateserial", "-out", folder + "/server.pem", "-days", "3",
         "-extfile", folder + "/server.ext"},
    };
    // Stops at the first failing step; the output of every step collects in log for the failure
    // message.
    for (const auto& step : steps)
        if (RunProgram(step, &log) != 0)
            return false;
    return true;
}

// Reads the server's first output line, waiting at most timeoutMs.
std::string ReadFirstLine(int fd, int timeoutMs)
{
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Each poll waits only for the time left, so the whole read stays within timeoutMs even when
    // the line arrives in pieces.
    while (line.find('\n') == std::string::npos) {
        int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(
                           deadline - std::chrono::steady_clock::now()).count());
        pollfd p = {fd, POLLIN, 0};
        if (left <= 0 || poll(&p, 1, left) <= 0)
            break;
        char buffer[256];
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        line.append(buffer, n);
    }
    // On timeout or end of input the partial text is returned whole, since find gives npos when
    // there is no newline.
    return line.substr(0, line.find('\n'));
}

// The server reads its standard input until it closes, so it ends with the test
// program whichever thread started it; only this process holds the pipe's other end.
int StartServer(const std::vector<std::string>& argv, int& outFd, int& lifelineFd)
{
    int out[2], lifeline[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return -1;
    if (pipe2(lifeline, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return -1;
    }
    pid_t pid = fork();
    if (pid == 0) {
        // The copies that dup2 makes on 0 and 1 have no close-on-exec flag, so they survive execvp
        // while the original pipe ends close.
        dup2(lifeline[0], 0);
        dup2(out[1], 1);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    // The parent drops the ends it does not use, so the lifeline's only write end stays with this
    // process.
    close(out[1]);
    close(lifeline[0]);
    outFd = out[0];
    lifelineFd = lifeline[1];
    return pid;
}

// Keeps letters, digits, '-', '_' and '.'; every other byte becomes %XY in upper-case hex, for
// example a space becomes %20.
std::string PercentEncode(const std::string& text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (isalnum(c) || c == '-' || c == '_' || c == '.') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Example: 0xE9 is below 0x800, so it becomes 0xC0|3 = 0xC3 followed by 0x80|0x29 = 0xA9.
void AppendUtf8(std::string& out, unsigned code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// A recursive-descent reader with i as its cursor into s; s refers to the caller's text, which
// must outlive the reader, and any failure fails the whole object, so no step restores i.
class FlatJsonReader {
public:
    explicit FlatJsonReader(const std::string& text) : s(text) {}

    // Accepts an empty object, or string keys each with a value and separated by commas; a
    // repeated key keeps its last value, pairs read before a failure stay in out, and text after
    // the closing brace fails the parse.
    bool Object(std::map<std::string, std::string>& out)
    {
        if (!Take('{'))
            return false;
        if (Take('}'))
            return AtEnd();
        do {
            std::string key, value;
            if (!String(key) || !Take(':') || !Value(value))
                return false;
            out[key] = value;
        } while (Take(','));
        return Take('}') && AtEnd();
    }

private:
    void Space()
    {
        while (i < s.size() && isspace((unsigned char)s[i]))
            ++i;
    }
    bool Take(char c)
    {
        Space();
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    bool AtEnd()
    {
        Space();
        return i == s.size();
    }
    bool Hex4(unsigned& code)
    {
        if (i + 4 > s.size())
            return false;
        code = 0;
        for (int k = 0; k < 4; ++k) {
            char c = s[i++];
            code <<= 4;
            if (c >= '0' && c <= '9') code |= c - '0';
            else if (c >= 'a' && c <= 'f') code |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') code |= c - 'A' + 10;
            else return false;
        }
        return true;
    }
    bool Escape(std::string& out)
    {
        if (i >= s.size())
            return false;
        char c = s[i++];
        // The simple escapes map by position, for example 'n' at index 5 of from gives to[5], a
        // newline.
        static const std::string from = "\"\\/bfnrt", to = "\"\\/\b\f\n\r\t";
        if (size_t k = from.find(c); k != std::string::npos) {
            out += to[k];
            return true;
        }
        unsigned code = 0, low = 0;
        if (c != 'u' || !Hex4(code))
            return false;
        // A high surrogate must be followed by a backslash-u low surrogate; D83D then DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (code >= 0xD800 && code < 0xDC00) {
            if (s.compare(i, 2, "\\u") != 0 || (i += 2, !Hex4(low)) || low < 0xDC00 || low > 0xDFFF)
                return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, code);
        return true;
    }
    bool String(std::string& out)
    {
        if (!Take('"'))
            return false;
        while (i < s.size() && s[i] != '"') {
            if (s[i] == '\\') {
                ++i;
                if (!Escape(out))
                    return false;
            } else {
                out += s[i++];
            }
        }
        // Fails when the text ends before the closing quote.
        return i < s.size() && s[i++] == '"';
    }
    bool Value(std::string& out)
    {
        Space();
        if (i < s.size() && s[i] == '"')
            return String(out);
        // The words match as prefixes; letters after one are left for the caller, where the next
        // Take fails the parse.
        for (const char* word : {"true", "false"})
            if (s.compare(i, strlen(word), word) == 0) {
                out = word;
                i += strlen(word);
                return true;
            }
        if (s.compare(i, 4, "null") == 0) {
            i += 4;
            return true;
        }
        // Anything else is read as a run of digits and "+-.eE" taken as is; an empty run fails.
        size_t start = i;
        while (i < s.size() && (isdigit((unsigned char)s[i]) || strchr("+-.eE", s[i])))
            ++i;
        out = s.substr(start, i - start);
        return i > start;
    }

    const std::string& s;
    size_t i = 0;
};

}  // namespace

bool ParseFlatJson(const std::string& line, std::map<std::string, std::string>& out)
{
    return FlatJsonReader(line).Object(out);
}

// A missing key reads as empty, so tests can compare fields that a request never logged.
std::string FakeRequest::operator[](const std::string& key) const
{
    auto it = fields.find(key);
    return it == fields.end() ? std::string() : it->second;
}

// A function-local static, so the server starts on the first call and the destructor runs at
// program exit.
FakeSite& FakeSite::Get()
{
    static FakeSite site;
    return site;
}

bool FakeSite::IsRunning()
{
    return fakeSiteRunning;
}

FakeSite::FakeSite()
{
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the folder's name.
    char pattern[] = "/tmp/quirvel-fakesite-XXXXXX";
    if (!mkdtemp(pattern)) {
        ADD_FAILURE() << "fake site: no temporary folder";
        return;
    }
    folder = pattern;
    caFile = folder + "/ca.pem";
    logFile = folder + "/requests.jsonl";
    WriteFile(logFile, "");

    std::string listed, log;
    // The host list comes one per line; a failure here prints the script's own output.
    if (RunProgram({Python(), ServerScript(), "--list-hosts", "--hosts-header", HostsHeader()}, &listed) != 0) {
        ADD_FAILURE() << "fake site: the site modules do not load:\n" << listed;
        return;
    }
    hosts = Lines(listed);
    if (!MakeCertificates(folder, hosts, log)) {
        ADD_FAILURE() << "fake site: openssl failed:\n" << log;
        return;
    }
    int outFd = -1;
    // --exit-on-eof pairs with the lifeline: the server ends when its standard input closes.
    serverPid = StartServer({Python(), ServerScript(), "--log", logFile, "--cert", folder + "/server.pem",
                             "--key", folder + "/server.key", "--hosts-header", HostsHeader(), "--exit-on-eof"},
                            outFd, lifelineFd);
    std::map<std::string, std::string> ports;
    // The first line must be a JSON object with the ports, within 20 seconds; without a server it
    // stays empty and the parse below fails.
    std::string first = serverPid > 0 ? ReadFirstLine(outFd, 20000) : std::string();
    if (outFd >= 0)
        close(outFd);
    if (!ParseFlatJson(first, ports)) {
        ADD_FAILURE() << "fake site: the server did not start (" << first << ")";
        return;
    }
    // atoi turns a missing port into 0.
    httpPort = atoi(ports["http"].c_str());
    httpsPort = atoi(ports["https"].c_str());
    fakeSiteRunning = true;
    if (ScratchBundle* bundle = ScratchBundle::Current())
        WriteCurlrc(bundle->Home());
}

FakeSite::~FakeSite()
{
    // Closing the lifeline lets the server end by itself; StopProgram then sends SIGTERM, SIGKILL
    // if still needed, and reaps it.
    fakeSiteRunning = false;
    if (lifelineFd >= 0)
        close(lifelineFd);
    StopProgram(serverPid);
    // folder stays empty when mkdtemp failed; errors while removing are ignored.
    if (!folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
}

void FakeSite::WriteCurlrc(const std::string& home) const
{
    std::string rc = "# written by the test harness: every host goes to the fake sites\n";
    for (const std::string& host : hosts) {
        rc += "connect-to = \"" + host + ":80:127.0.0.1:" + std::to_string(httpPort) + "\"\n";
        rc += "connect-to = \"" + host + ":443:127.0.0.1:" + std::to_string(httpsPort) + "\"\n";
    }
    // Any other host ends up here as well, so that no test reaches the outside.
    rc += "connect-to = \"::127.0.0.1:" + std::to_string(httpPort) + "\"\n";
    // Trusting the test CA makes curl accept the server certificate made for these hosts.
    rc += "cacert = \"" + caFile + "\"\n";
    WriteFile(home + "/.curlrc", rc);
}

std::vector<FakeRequest> FakeSite::Requests() const
{
    std::vector<FakeRequest> out;
    std::map<std::string, size_t> byId;
    // Each line is one snapshot of a request; the first line for an id fixes its place and later
    // ones replace it there, so each request appears once, in first-seen order, with its latest
    // fields.
    for (const std::string& line : Lines(ReadFile(logFile))) {
        FakeRequest request;
        if (!ParseFlatJson(line, request.fields))
            continue;  // a line still being written
        auto [it, added] = byId.emplace(request["id"], out.size());
        if (added)
            out.push_back(request);
        else
            out[it->second] = request;
    }
    return out;
}

void FakeSite::ClearLog()
{
    // Truncates the log, so Requests starts over from an empty file.
    WriteFile(logFile, "");
}

bool FakeSite::WaitForRequest(const std::string& host, const std::string& pathPrefix, int timeoutMs) const
{
    // Rereads the whole log on each check; the host must match exactly, the path only at its
    // start.
    return WaitUntil([&] {
        for (const FakeRequest& request : Requests())
            if (request["host"] == host && request["path"].compare(0, pathPrefix.size(), pathPrefix) == 0)
                return true;
        return false;
    }, timeoutMs);
}

void FakeSite::Release(const std::string& name) const
{
    Control("/__control/release?name=" + PercentEncode(name));
}

void FakeSite::Set(const std::string& name, const std::string& value) const
{
    Control("/__control/set?name=" + PercentEncode(name) + "&value=" + PercentEncode(value));
}

void FakeSite::Control(const std::string& target) const
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(httpPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ADD_FAILURE() << "fake site: cannot reach the server for " << target;
        if (fd >= 0)
            close(fd);
        return;
    }
    // Connection: close lets the read loop end at end of file; the answer is read to the end and
    // dropped, so the call returns only once the server has closed the connection.
    std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    if (write(fd, request.data(), request.size()) == ssize_t(request.size())) {
        char buffer[256];
        while (read(fd, buffer, sizeof buffer) > 0) {
        }
    }
    close(fd);
}
