// The one job of Trackdrop: hand the converted file of the last download to the
// media library, following the command line. GUI thread; blocks while osascript runs.
#pragma once

#include <wx/cmdargs.h>

// Parses the command line (the parser reports its own errors), enters the bundle named
// by -app, finds the converted file from the video-info file and has it added by a
// generated AppleScript, whose files are removed again. Nothing is reported.
void ImportIntoLibrary(int argc, const wxCmdLineArgsArray& argv);
