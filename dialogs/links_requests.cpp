#include "dialogs/links_requests.h"

#include "core/curl_request.h"
#include "core/hosts.h"

namespace {

const CurlRequest::Kind PAGE = CurlRequest::PAGE_FETCH;

const wxString YOUTUBE_LOGIN_PAGE = wxS(QUIRVEL_HOST_YOUTUBE "/login?hl=en&gl=US&persist_gl=1&opt_out_ackd=1");
const wxString SIGN_IN_PAGE =
    wxS("https://" QUIRVEL_HOST_GOOGLE_LOGIN
        "/accounts/ServiceLogin?uilel=3&service=youtube&passive=true&hl=en_US&ltmpl=sso");
const wxString SIGN_IN_FORM = wxS("https://" QUIRVEL_HOST_GOOGLE_LOGIN "/accounts/ServiceLoginAuth?service=youtube");

// -L, the address, and the jar both sent and stored.
CurlRequest Session(const wxString& address, const wxString& jar)
{
    return CurlRequest(PAGE).Follow().Address(address).SendCookies(jar).StoreCookies(jar);
}

}  // namespace

wxString LinksYouTubeLoginPageRequest(const wxString& jar)
{
    return CurlRequest(PAGE).Follow().Address(YOUTUBE_LOGIN_PAGE).StoreCookies(jar).CommandLine();
}

wxString LinksSignInPageRequest(const wxString& jar, const wxString& page)
{
    return LinksSessionRequest(SIGN_IN_PAGE, jar, page);
}

wxString LinksSignInFormRequest(const wxString& jar, const SecretBodyFile& body, const wxString& page)
{
    return Session(SIGN_IN_FORM, jar).BodyFile(body).Output(page).CommandLine();
}

wxString LinksSessionRequest(const wxString& address, const wxString& jar, const wxString& page)
{
    return Session(address, jar).Output(page).CommandLine();
}

wxString LinksNicoLoginRequest(const wxString& loginAddress, const wxString& jar, const SecretBodyFile& body,
                               const wxString& page)
{
    return CurlRequest(PAGE).Follow().Address(loginAddress).StoreCookies(jar).BodyFile(body).Output(page).CommandLine();
}

wxString LinksPageRequest(const wxString& address, const wxString& jar, const wxString& page)
{
    CurlRequest request(PAGE);
    request.Follow().Address(address);
    if (!jar.empty())
        request.SendCookies(jar);
    return request.Output(page).CommandLine();
}

wxString LinksTitleRequest(const wxString& watchAddress, const wxString& page)
{
    return CurlRequest(PAGE).FixedOptions(wxS("-r 0-2047")).Follow().Address(watchAddress).Output(page).CommandLine();
}

wxString LinksSignInBody(const wxString& token, const wxString& name, const wxString& password)
{
    return wxString::Format(wxS("GALX=%s&ltmpl=sso&uilel=3&signIn=Sign+in&service=youtube&hl=en_US&Email=%s&Passwd=%s"),
                            token, name, password);
}

wxString LinksNicoLoginBody(const wxString& mail, const wxString& password)
{
    return wxString::Format(wxS("mail=%s&password=%s"), mail, password);
}
