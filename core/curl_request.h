// One curl request as an ordered list of options with their values, turned into one
// command line: CurlCommon() first, then -g (no globbing, so an address holding "[" or
// "{" is fetched as it stands), then the options in the order they were added, every
// value through ShellQuote. The proxy's credentials never stand in it (CurlCommonWords).
//
// A page fetch blocks the GUI thread and its answer is read into memory, so it carries
// limits (PAGE_LIMITS): curl gives up after 30 s without a connection, after 60 s below
// one byte a second and after 180 s in all, and refuses an answer announced larger than
// PAGE_MAX_BYTES. An answer without a length is cut there: curl runs under prlimit with
// a file-size limit one byte past it, so no fetch writes more to disk, a cut fetch fails
// and its file is too large to be read. Other
// fetches name limits of their own (FetchLimits). A media download has no limits.
//
// Every curl command line of the program is built here. A new request names its kind
// and chains its options in the order its protocol gives them:
//
//     const wxString command = CurlRequest(CurlRequest::PAGE_FETCH)
//                                  .Follow().Address(address).Output(page.GetValue())
//                                  .CommandLine();
//
// then runs the line with SyncExecute or SyncExecuteUsingJava, or hands Arguments()
// to a runner without a shell (SyncExecuteWX), so that no splitter ever reads the
// values. A request body that holds a password or a mail address goes in a
// SecretBodyFile (BodyFile), never Body.
// GUI thread (CurlCommon reads PROXY).
#pragma once

#include "core/curl_common.h"

#include <wx/string.h>

#include <vector>

class SecretBodyFile;

// A fetched page larger than this counts as a failed fetch and is never read.
constexpr long long PAGE_MAX_BYTES = 32LL << 20;
// Whether a fetched file may be read: it exists and is not larger than PAGE_MAX_BYTES.
bool PageWithinLimit(const wxString& path);

// What one fetch may cost; a time of 0 means no cap of that kind.
struct FetchLimits {
    int connectSeconds;  // without a connection
    int stallSeconds;    // below the stall speed
    int stallSpeed;      // bytes a second
    int totalSeconds;    // in all
    long long maxBytes;  // an announced length over it is refused; the file is cut one byte past it
};
// Every page fetch.
constexpr FetchLimits PAGE_LIMITS{30, 60, 1, 180, PAGE_MAX_BYTES};
// The update check at start, which runs before the main window appears. curl averages
// the speed over a few seconds, so a server that sent a few bytes and then nothing
// is seen only by a stall speed well above one byte a second.
constexpr FetchLimits START_UP_LIMITS{5, 5, 100, 30, PAGE_MAX_BYTES};
// A file whose size is known beforehand (a self-update's build file): no total cap, so
// that a slow link still gets it whole.
constexpr FetchLimits KnownSizeLimits(long long size)
{
    return {30, 60, 1, 0, size};
}

class CurlRequest {
public:
    // A page fetch is read by the program and carries the limits; a media download is
    // the polled child's file.
    enum Kind { PAGE_FETCH, MEDIA_DOWNLOAD };

    explicit CurlRequest(Kind kind);
    // A fetch read by the program with limits other than PAGE_LIMITS.
    explicit CurlRequest(const FetchLimits& limits);

    CurlRequest& Address(const wxString& address);        // the address itself
    CurlRequest& Follow();                                // -L
    CurlRequest& Output(const wxString& file);            // -o file
    CurlRequest& SendCookies(const wxString& fileOrPair); // -b file, or -b name=value
    CurlRequest& StoreCookies(const wxString& file);      // -c file
    CurlRequest& Referer(const wxString& address);        // -e address
    CurlRequest& Body(const wxString& body);              // -d body; never a secret
    CurlRequest& BodyFile(const SecretBodyFile& file);    // -d @file
    CurlRequest& Range(const wxString& bytes);            // -r bytes ("0-8192")
    CurlRequest& FailOnHttpError();                       // -f: an HTTP error answer is exit 22, no body
    CurlRequest& NoProgressMeter();                       // -sS: errors only on standard error
    // Fixed option text that holds no outside value (DMM_KEY), one word per blank.
    CurlRequest& FixedOptions(const wxString& options);

    // The line for the shell, every value through ShellQuote.
    wxString CommandLine() const;
    // The same words as the program and its arguments, each value as it stands.
    std::vector<wxString> Arguments() const;

private:
    CurlRequest& Add(const wxString& option);
    CurlRequest& Add(const wxString& option, const wxString& value);
    std::vector<CurlWord> LimitWords() const;  // prlimit and its file-size limit
    std::vector<CurlWord> AfterCommon() const;  // -g, the limits and the options

    bool limited;
    FetchLimits limits;
    std::vector<CurlWord> words;
};
