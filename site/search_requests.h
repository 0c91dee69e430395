// The curl requests of the keyword searches' result pages; the runner takes either
// their command line (the shell) or their words (the runner without a shell). The
// login is the download's own (NicoLoginRequest). Arguments are addresses and file
// paths.
#pragma once

#include "core/curl_request.h"

#include <wx/string.h>

CurlRequest NicoSearchPageRequest(const wxString& address, const wxString& loginCookies, const wxString& page);
CurlRequest YouTubeSearchPageRequest(const wxString& address, const wxString& page);
