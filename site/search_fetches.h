// What the page requests of one keyword search brought. A search whose every request
// failed (curl's status not 0, or no page written) heard nothing from the site: it
// must not replace the results on show, and says that the connection failed.
#pragma once

#include <wx/string.h>

class SearchFetches {
public:
    // One page request ended: its runner's status, and whether it left a page to read.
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
