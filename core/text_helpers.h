// Text, time and address helpers shared by the subsystems.
#pragma once

#include <wx/string.h>

wxString URLEncode(const wxString& text);
wxString TimeString2UnixTime(const wxString& text);   // "yy/mm/dd"
wxString TimeString2UnixTime2(const wxString& text);  // "yyyy-mm-dd"
wxString JaSecond2Second(const wxString& text);       // "m:ss" to seconds
wxString get_time_string();                           // "YYYY_MM_DD_hh_mm_ss"

bool isYouTubeSite(const wxString& address);
bool isNicoVideoSite(const wxString& address);
wxString get_vid(const wxString& address);
// Whether a video id is safe to use: letters, digits, "-" and "_" only.
bool IsSafeVideoId(const wxString& id);

// Whether an address from outside may reach curl or the browser.
bool IsWebAddress(const wxString& address);
