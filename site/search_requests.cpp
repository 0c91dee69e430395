/*
 * Both build a page fetch that writes the page file; only the niconico request also sends the
 * login cookie file.
 */
#include "site/search_requests.h"

CurlRequest NicoSearchPageRequest(const wxString& address, const wxString& loginCookies, const wxString& page)
{
    return CurlRequest(CurlRequest::PAGE_FETCH).Output(page).SendCookies(loginCookies).Address(address);
}

CurlRequest YouTubeSearchPageRequest(const wxString& address, const wxString& page)
{
    return CurlRequest(CurlRequest::PAGE_FETCH).Output(page).Address(address);
}
