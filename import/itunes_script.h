// The AppleScript that has iTunes add one file, and the command line that runs it.
#pragma once

#include <wx/string.h>

// The nine lines of the script for the file at trackPath, each ended by LF.
wxString ITunesAddScript(const wxString& trackPath);

// Writes the script as UTF-8 without byte-order mark over any earlier one; a failed
// write leaves no file or one that osascript will not run.
void WriteITunesScript(const wxString& trackPath);

// Converts the script to UTF-16 and runs it. Holds only fixed relative paths.
wxString ITunesCommandLine();
