// The page requests of one keyword search: how one runs, and what they brought. A
// search whose every request failed (curl's status not 0, or no page written) heard
// nothing from the site: it must not replace the results on show, and says that the
// connection failed.
#pragma once

#include <wx/string.h>

#include <vector>

class WaitedChild;

// Runs one page request, given as its shell line and as its words: through the shell
// where the platform calls for it, else without one, the child tracked in waited
// while it runs. The child's raw wait status either way, so that a failure reads as
// every other fetch's.
int RunSearchFetch(const wxString& commandLine, const std::vector<wxString>& arguments, WaitedChild* waited);

class SearchFetches {
public:
    // One page request ended: its wait status, and whether it left a page to read.
    void Count(int status, bool wrotePage, const wxString& command);
    // Requests were made and not one brought a page.
    bool NoPageCame() const { return requests > 0 && pages == 0; }
    // The status and the command line of the last request.
    int LastStatus() const { return lastStatus; }
    const wxString& LastCommand() const { return lastCommand; }

private:
    int requests = 0;
    int pages = 0;
    int lastStatus = 0;
    wxString lastCommand;
};
