// One curl request as an ordered list of options with their values, turned into one
// command line: CurlCommon() first, then -g (no globbing, so an address holding "[" or
// "{" is fetched as it stands), then the options in the order they were added, every
// value through ShellQuote.
//
// A page fetch blocks the GUI thread and its answer is read into memory, so it carries
// limits: curl gives up after 30 s without a connection, after 60 s below one byte a
// second and after 180 s in all, and refuses an answer announced larger than
// PAGE_MAX_BYTES. An answer without a length can still grow past that: ReadPage
// (site/fetched_page.h) refuses such a file. A media download has no limits.
//
// Every curl command line of the program is built here. A new request names its kind
// and chains its options in the order its protocol gives them:
//
//     const wxString command = CurlRequest(CurlRequest::PAGE_FETCH)
//                                  .Follow().Address(address).Output(page.GetValue())
//                                  .CommandLine();
//
// then runs the line with SyncExecute or SyncExecuteUsingJava. A request body that
// holds a password or a mail address goes in a SecretBodyFile (BodyFile), never Body.
// GUI thread (CurlCommon reads PROXY).
#pragma once

#include <wx/string.h>

#include <vector>

class SecretBodyFile;

// A fetched page larger than this counts as a failed fetch and is never read.
constexpr long long PAGE_MAX_BYTES = 32LL << 20;
// Whether a fetched file may be read: it exists and is not larger than PAGE_MAX_BYTES.
bool PageWithinLimit(const wxString& path);

class CurlRequest {
public:
    // A page fetch is read by the program and carries the limits; a media download is
    // the polled child's file.
    enum Kind { PAGE_FETCH, MEDIA_DOWNLOAD };

    // Who reads the line: the shell (SyncExecute, polled children) or either the shell
    // or the toolkit's runner (SyncExecuteWX), whose splitter takes a backslash inside
    // single quotes as an escape: its values are written "..." with \ " $ ` escaped.
    enum Reader { SHELL, SHELL_OR_TOOLKIT };

    explicit CurlRequest(Kind kind, Reader reader = SHELL);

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
    // Fixed option text that holds no outside value (DMM_KEY), placed as it stands.
    CurlRequest& FixedOptions(const wxString& options);

    wxString CommandLine() const;

private:
    CurlRequest& Add(const wxString& piece);
    wxString Quote(const wxString& value) const;

    Kind kind;
    Reader reader;
    std::vector<wxString> pieces;
};
