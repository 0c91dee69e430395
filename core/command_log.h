// The command log ./temp/CommandLog.txt: one line per command run, UTF-8, LF ends.
#pragma once

#include <wx/string.h>

wxString CommandLogPath();
// Appends one line; a log that cannot be written is not reported.
void AppendCommandLog(const wxString& line);
