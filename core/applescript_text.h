// Text placed into generated AppleScript; shared with Trackdrop.
#pragma once

#include <wx/string.h>

// For an AppleScript double-quoted string: a backslash before each backslash and
// double quote; nothing else changes.
wxString EscapeAppleScriptString(const wxString& text);
// For a JavaScript single-quoted string: a backslash before each backslash and
// single quote; nothing else changes.
wxString EscapeJavaScriptString(const wxString& text);
