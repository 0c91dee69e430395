// The curl command lines of the two site protocols, each in the option order its
// protocol gives. Arguments are addresses and file paths; the lines quote them.
#pragma once

#include <wx/string.h>

class SecretBodyFile;

// The pause after each login request, as the sites expect.
constexpr unsigned long LOGIN_STEP_PAUSE_MS = 250;

// niconico
wxString NicoTitleRequest(const wxString& watchAddress, const wxString& page);
wxString NicoLoginRequest(const wxString& loginAddress, const wxString& loginCookies, const SecretBodyFile& body);
// Only the cookies of the answer are kept; the page goes nowhere.
wxString NicoWatchVisitRequest(const wxString& watchAddress, const wxString& loginCookies);
wxString NicoGetflvRequest(const wxString& address, const wxString& loginCookies, const wxString& downloadCookies,
                           const wxString& answer);
wxString NicoPlayerRequest(const wxString& address, const wxString& referer, const wxString& page);
wxString NicoPlayerAnswerRequest(const wxString& address, const wxString& downloadCookies, const wxString& answer);
wxString NicoMediaRequest(const wxString& media, const wxString& downloadCookies, const wxString& target);

// YouTube: the feed entry, then the watch, login and confirmation pages, which all
// follow redirections and put the address first and the page file last.
wxString YouTubeFeedRequest(const wxString& address, const wxString& entry);
wxString YouTubePageRequest(const wxString& address, const wxString& page);
wxString YouTubeSessionRequest(const wxString& address, const wxString& cookies, const wxString& page);
wxString YouTubeLoginFormRequest(const wxString& address, const wxString& cookies, const SecretBodyFile& body,
                                 const wxString& page);
wxString YouTubeAgeConfirmRequest(const wxString& address, const wxString& cookies, const wxString& body,
                                  const wxString& page);
wxString YouTubeMediaRequest(const wxString& media, const wxString& cookies, const wxString& target);
