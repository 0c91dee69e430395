// The site client's message boxes: a warning with the caption "Message".
#pragma once

#include <wx/string.h>

void SiteNotice(const wxString& text);
// "Connection Failed. Check proxy. Try again: %d" with the fetch's status.
wxString ConnectionFailedText(int waitStatus);
// That text, and a line naming the program of the fetch's command line that is
// missing, when one could not start.
wxString ConnectionFailedMessage(int waitStatus, const wxString& commandLine);
// That message in a box.
void ConnectionFailedNotice(int waitStatus, const wxString& commandLine);
