#include "site/search_requests.h"

#include "core/curl_request.h"

wxString NicoSearchPageRequest(const wxString& address, const wxString& loginCookies, const wxString& page)
{
    return CurlRequest(CurlRequest::PAGE_FETCH).Output(page).SendCookies(loginCookies).Address(address).CommandLine();
}

wxString YouTubeSearchPageRequest(const wxString& address, const wxString& page)
{
    return CurlRequest(CurlRequest::PAGE_FETCH).Output(page).Address(address).CommandLine();
}
