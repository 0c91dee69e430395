// The fake sites: one Python server (tests/fakesite/server.py) serving HTTP and HTTPS
// on free loopback ports for every host of the program, dispatching on the Host header
// and logging each request as a JSON line. Started once per test program; each test
// points its scratch HOME at it with WriteCurlrc (connect-to every host, cacert).
// Site modules live in tests/fakesite/sites/ (see server.py for their interface).
#pragma once

#include <map>
#include <string>
#include <vector>

// One logged request, as last seen: "done" is "false" while its answer is still
// being sent and "true" afterwards, with "status" and the extras its handler logged
// (for example "disconnected" = "true" when the client went away early).
struct FakeRequest {
    std::map<std::string, std::string> fields;  // method, host, path, query, cookies, referer, agent, body, range, https, proxy, ...
    std::string operator[](const std::string& key) const;
};

class FakeSite {
public:
    // The running server, started on first use; stopped when the test program ends.
    static FakeSite& Get();
    // Whether Get() has started the server in this test program.
    static bool IsRunning();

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
    // Lets a request that a site holds (Request.hold(name) in a site module) answer.
    void Release(const std::string& name) const;
    // Sets a value that site modules read (app.settings[name]); "" removes it.
    void Set(const std::string& name, const std::string& value) const;
    // Every host the fake sites answer for (the build's hosts and those the site modules add).
    const std::vector<std::string>& Hosts() const { return hosts; }

private:
    FakeSite();
    void Control(const std::string& target) const;
    ~FakeSite();
    int httpPort = 0, httpsPort = 0, serverPid = 0, lifelineFd = -1;
    std::string folder, caFile, logFile;
    std::vector<std::string> hosts;
};

// Reads one JSON object of plain values (text, numbers, true/false/null) into a map;
// numbers and booleans keep their text, null is empty. False for anything else.
bool ParseFlatJson(const std::string& line, std::map<std::string, std::string>& out);
