// The two AppleScripts the main window runs through osascript, and the rules of what
// goes into them. Pure text: no file is written here.
#pragma once

#include <wx/string.h>

// The script that makes Safari's front document load url (or opens it): nine lines,
// each ended by LF. Only a web address reaches Safari; any other becomes "".
wxString BrowserScript(const wxString& url);

// The sync script: asks System Events whether Safari is visible and has Finder write
// the front document's address and title into the two files (absolute paths).
wxString SyncScript(const wxString& urlFile, const wxString& titleFile);

// The encoding in which the sync script's title file arrives on that system.
wxString TitleSourceEncoding(long major, long minor);
