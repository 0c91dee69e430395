// Trackdrop's fixed paths. They are relative to the working directory, which is the
// main program's Contents/MacOS folder once -app has been followed.
#pragma once

#include <wx/string.h>

wxString TempDir();        // "temp/"
wxString InfoFilePath();   // the video-info file the main program writes per download
wxString ScriptUtf8Path();   // the generated AppleScript in UTF-8
wxString ScriptUtf16Path();  // the same in UTF-16, which osascript runs
