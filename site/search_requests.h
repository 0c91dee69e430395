// The curl command lines of the keyword searches' result pages, quoted so that the
// shell and the toolkit's runner read them alike; the login is the download's own
// (NicoLoginRequest). Arguments are addresses and file paths.
#pragma once

#include <wx/string.h>

wxString NicoSearchPageRequest(const wxString& address, const wxString& loginCookies, const wxString& page);
wxString YouTubeSearchPageRequest(const wxString& address, const wxString& page);
