// The fake sites: one Python server (tests/fakesite/server.py) serving HTTP and HTTPS
// on free loopback ports for every host of the program, dispatching on the Host header
// and logging each request as a JSON line. Started once per test program; each test
// points its scratch HOME at it with WriteCurlrc (connect-to every host, cacert).
#pragma once

#include <map>
#include <string>
#include <vector>

struct FakeRequest {
    std::map<std::string, std::string> fields;  // method, host, path, query, cookies, referer, agent, body, ...
    std::string operator[](const std::string& key) const;
};

class FakeSite {
public:
    // The running server, started on first use; stopped when the test program ends.
    static FakeSite& Get();

    int HttpPort() const { return httpPort; }
    int HttpsPort() const { return httpsPort; }
    std::string CaFile() const { return caFile; }

    // Writes <home>/.curlrc mapping every host to the fake server and trusting its CA.
    void WriteCurlrc(const std::string& home) const;
    // The requests logged since the last ClearLog.
    std::vector<FakeRequest> Requests() const;
    void ClearLog();
    // Waits (with a deadline) until a request matching host and path prefix was logged.
    bool WaitForRequest(const std::string& host, const std::string& pathPrefix, int timeoutMs = 10000) const;

private:
    FakeSite();
    ~FakeSite();
    int httpPort = 0, httpsPort = 0, serverPid = 0;
    std::string folder, caFile, logFile;
};
