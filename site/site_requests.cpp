/*
 * Builds the curl command line of each site step from one CurlRequest chain, each chain calling
 * its options in its own order. Page steps share the page-fetch kind and the two media steps the
 * media-download kind. The niconico steps carry a login cookie file and, from the getflv or player
 * answer on, a separate download cookie file; the YouTube session steps send and store one cookie
 * file.
 */
#include "site/site_requests.h"

#include "core/curl_request.h"
#include "site/ServerDefinedParam.h"

namespace {

const CurlRequest::Kind PAGE = CurlRequest::PAGE_FETCH;

// -L, the address, and the session's cookie file both sent and stored.
CurlRequest YouTubeSession(const wxString& address, const wxString& cookies)
{
    // Sending and storing the same file lets each login step carry on the cookies the step before
    // it set.
    return CurlRequest(PAGE).Follow().Address(address).SendCookies(cookies).StoreCookies(cookies);
}

}  // namespace

wxString NicoTitleRequest(const wxString& watchAddress, const wxString& page)
{
    // The title fetch adds the fixed options under DMM_KEY and sends no cookies.
    return CurlRequest(PAGE).FixedOptions(DMM_KEY).Output(page).Address(watchAddress).CommandLine();
}

wxString NicoLoginRequest(const wxString& loginAddress, const wxString& loginCookies, const SecretBodyFile& body)
{
    // Starts the login cookie file from the login answer; the body is read from a SecretBodyFile,
    // not given as text.
    return CurlRequest(PAGE).Address(loginAddress).StoreCookies(loginCookies).BodyFile(body).CommandLine();
}

wxString NicoWatchVisitRequest(const wxString& watchAddress, const wxString& loginCookies)
{
    // Sends and stores the login cookie file, so the watch page's cookies join the login ones.
    return CurlRequest(PAGE)
        .Follow()
        .FixedOptions(DMM_KEY)
        .SendCookies(loginCookies)
        .StoreCookies(loginCookies)
        .Output(wxS("/dev/null"))
        .Address(watchAddress)
        .CommandLine();
}

wxString NicoGetflvRequest(const wxString& address, const wxString& loginCookies, const wxString& downloadCookies,
                           const wxString& answer)
{
    // Sends the login cookies and stores the answer's cookies in the download cookie file, which
    // the media request sends later.
    return CurlRequest(PAGE)
        .Follow()
        .Output(answer)
        .SendCookies(loginCookies)
        .StoreCookies(downloadCookies)
        .Address(address)
        .CommandLine();
}

wxString NicoPlayerRequest(const wxString& address, const wxString& referer, const wxString& page)
{
    return CurlRequest(PAGE).Referer(referer).Output(page).Follow().Address(address).CommandLine();
}

wxString NicoPlayerAnswerRequest(const wxString& address, const wxString& downloadCookies, const wxString& answer)
{
    // Starts the download cookie file from the player answer; no cookies are sent.
    return CurlRequest(PAGE).StoreCookies(downloadCookies).Output(answer).Follow().Address(address).CommandLine();
}

wxString NicoMediaRequest(const wxString& media, const wxString& downloadCookies, const wxString& target)
{
    // The media-download kind, sending the download cookies gathered by the getflv or player
    // answer.
    return CurlRequest(CurlRequest::MEDIA_DOWNLOAD)
        .Follow()
        .SendCookies(downloadCookies)
        .Output(target)
        .Address(media)
        .CommandLine();
}

wxString YouTubeFeedRequest(const wxString& address, const wxString& entry)
{
    return CurlRequest(PAGE).Output(entry).Address(address).CommandLine();
}

wxString YouTubePageRequest(const wxString& address, const wxString& page)
{
    return CurlRequest(PAGE).Follow().Address(address).Output(page).CommandLine();
}

wxString YouTubeSessionRequest(const wxString& address, const wxString& cookies, const wxString& page)
{
    return YouTubeSession(address, cookies).Output(page).CommandLine();
}

wxString YouTubeLoginFormRequest(const wxString& address, const wxString& cookies, const SecretBodyFile& body,
                                 const wxString& page)
{
    return YouTubeSession(address, cookies).BodyFile(body).Output(page).CommandLine();
}

wxString YouTubeAgeConfirmRequest(const wxString& address, const wxString& cookies, const wxString& body,
                                  const wxString& page)
{
    // The confirmation body is given as text, unlike the login form's body file.
    return YouTubeSession(address, cookies).Body(body).Output(page).CommandLine();
}

wxString YouTubeMediaRequest(const wxString& media, const wxString& cookies, const wxString& target)
{
    // Unlike the niconico media line, the cookies come after the address.
    return CurlRequest(CurlRequest::MEDIA_DOWNLOAD)
        .Follow()
        .Output(target)
        .Address(media)
        .SendCookies(cookies)
        .CommandLine();
}
