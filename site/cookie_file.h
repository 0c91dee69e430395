// Whether a login left a cookie. curl writes its -c file, with only its header
// comment, even when the answer set no cookie, so the file's existence says nothing.
#pragma once

#include <wx/string.h>

// True when the Netscape-format text holds a cookie line: a non-empty line that
// does not begin with "#", or one that begins with "#HttpOnly_".
bool CookieTextHasCookie(const wxString& text);
// The same for a file; false when it cannot be read.
bool CookieFileHasCookie(const wxString& path);
