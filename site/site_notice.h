// The site client's message boxes: a warning with the caption "Message".
#pragma once

#include <wx/string.h>

void SiteNotice(const wxString& text);
// "Connection Failed. Check proxy. Try again: %d" with the fetch's wait status.
void ConnectionFailedNotice(int waitStatus);
