// The prefix of every curl command line: the program, the proxy and the user agent.
// GUI thread only (it reads PROXY and keeps the proxy's credentials file).
#pragma once

#include <wx/string.h>

#include <vector>

extern const wxString UA;  // "\"Mozilla/5.0\"", one quoted word
extern wxString PROXY;     // "address:port", or empty; set by the main window

// One word of a curl command: as the shell line writes it, and as curl gets it.
struct CurlWord {
    wxString shell;
    wxString argument;
};
// An option or fixed word, written as it stands.
CurlWord FixedWord(const wxString& word);
// A value, through ShellQuote on the line and as it stands for curl.
CurlWord ValueWord(const wxString& value);

// The prefix as words. A proxy that carries a user name and password gets -x with
// its address alone and -K with a 0600 file in ./temp that holds the account; the
// file stays while PROXY holds it and goes when PROXY changes. An account that curl
// cannot be given whole (one with a NUL) is not sent at all.
std::vector<CurlWord> CurlCommonWords();
// The prefix as the shell line writes it, ending in a blank.
wxString CurlCommon();
// Removes the credentials file now; the next command line writes it again.
void RemoveProxyCredentialsFile();
