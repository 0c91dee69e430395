#include "site/search_requests.h"

#include "core/curl_request.h"

wxString NicoSearchPageRequest(const wxString& address, const wxString& loginCookies, const wxString& page)
{
    return CurlRequest(CurlRequest::PAGE_FETCH, CurlRequest::SHELL_OR_TOOLKIT).Output(page).SendCookies(loginCookies).Address(address).CommandLine();
}

wxString YouTubeSearchPageRequest(const wxString& address, const wxString& page)
{
    return CurlRequest(CurlRequest::PAGE_FETCH, CurlRequest::SHELL_OR_TOOLKIT).Output(page).Address(address).CommandLine();
}
