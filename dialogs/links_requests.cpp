/*
 * Builds curl command lines for the login and page fetches of the links dialog. Each function
 * returns the command-line text only, and nothing is run here. Page fetches follow redirects; the
 * login requests save cookies into the given jar, and plain page fetches send them only when a jar
 * is named.
 */
#include "dialogs/links_requests.h"

#include "core/curl_request.h"
#include "core/hosts.h"
#include "site/site_addresses.h"
#include "site/site_requests.h"

namespace {

const CurlRequest::Kind PAGE = CurlRequest::PAGE_FETCH;

const wxString YOUTUBE_LOGIN_PAGE = wxS(QUIRVEL_HOST_YOUTUBE "/login?hl=en&gl=US&persist_gl=1&opt_out_ackd=1");

}  // namespace

wxString LinksYouTubeLoginPageRequest(const wxString& jar)
{
    // Fetches the fixed login address with redirects followed and stores the cookies it receives
    // into the jar.
    return CurlRequest(PAGE).Follow().Address(YOUTUBE_LOGIN_PAGE).StoreCookies(jar).CommandLine();
}

wxString LinksSignInPageRequest(const wxString& jar, const wxString& page)
{
    return YouTubeSessionRequest(YouTubeLoginPageAddress(), jar, page);
}

wxString LinksSignInFormRequest(const wxString& jar, const SecretBodyFile& body, const wxString& page)
{
    return YouTubeLoginFormRequest(YouTubeLoginFormAddress(), jar, body, page);
}

wxString LinksNicoLoginRequest(const wxString& loginAddress, const wxString& jar, const SecretBodyFile& body,
                               const wxString& page)
{
    // Sends the body file to the login address, follows redirects, stores the cookies it receives
    // and writes the reply to the page file.
    return CurlRequest(PAGE).Follow().Address(loginAddress).StoreCookies(jar).BodyFile(body).Output(page).CommandLine();
}

wxString LinksPageRequest(const wxString& address, const wxString& jar, const wxString& page)
{
    CurlRequest request(PAGE);
    request.Follow().Address(address);
    // An empty jar sends no cookies at all.
    if (!jar.empty())
        request.SendCookies(jar);
    return request.Output(page).CommandLine();
}

wxString LinksTitleRequest(const wxString& watchAddress, const wxString& page)
{
    // The range option asks for the first 2048 bytes only; a server that ignores ranges sends the
    // whole page.
    return CurlRequest(PAGE).FixedOptions(wxS("-r 0-2047")).Follow().Address(watchAddress).Output(page).CommandLine();
}
