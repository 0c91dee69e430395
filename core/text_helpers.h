// Text, time and address helpers shared by the subsystems.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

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

// How much of an outside text a control shows. GTK lays a line without blanks out
// whole: a 1 MB description froze the window for minutes and a 2 MB label for 40 s,
// while 16,000 characters show in a quarter of a second.
constexpr size_t MAX_SHOWN_TEXT = 16000;   // a multi-line box
constexpr size_t MAX_SHOWN_LABEL = 1000;   // a one-line label or cell
// A message in a small read-only box that wraps it: GTK lays a long one out slowly
// (16,000 characters without blanks took 15 s of processor time, 2,000 half a second,
// 1,000 a tenth).
constexpr size_t MAX_SHOWN_MESSAGE = 1000;
// The text cut to at most maxCharacters characters, never inside a character.
wxString ShownText(const wxString& text, size_t maxCharacters);
// The same, the last of the characters shown being "…" when the text was cut.
wxString ShownTextMarked(const wxString& text, size_t maxCharacters);
// The same for UTF-8 bytes; a byte sequence that is not valid shows as U+FFFD.
wxString ShownUtf8(const std::string& text, size_t maxCharacters);
