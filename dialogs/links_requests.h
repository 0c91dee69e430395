// The curl command lines of the links picker, each in the option order of its step.
// Arguments are addresses and file paths; the lines quote them. The logins go to the
// sites' own addresses with the sites' own bodies (site/); the address a YouTube
// sign-in answer leads to is fetched with YouTubeSessionRequest.
#pragma once

#include <wx/string.h>

class SecretBodyFile;

// The YouTube login page, written without a scheme as the site gives it; cookies kept.
wxString LinksYouTubeLoginPageRequest(const wxString& jar);
// The account sign-in page with its GALX token.
wxString LinksSignInPageRequest(const wxString& jar, const wxString& page);
// The sign-in form, its body (name and password) in a 0600 file.
wxString LinksSignInFormRequest(const wxString& jar, const SecretBodyFile& body, const wxString& page);
// The niconico login post.
wxString LinksNicoLoginRequest(const wxString& loginAddress, const wxString& jar, const SecretBodyFile& body,
                               const wxString& page);
// The page itself, with the login's cookies when jar is not empty.
wxString LinksPageRequest(const wxString& address, const wxString& jar, const wxString& page);
// The first 2048 bytes of a watch page, for its title.
wxString LinksTitleRequest(const wxString& watchAddress, const wxString& page);
