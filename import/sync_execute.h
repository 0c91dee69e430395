// Trackdrop's blocking runner. GUI thread only; blocks until the child has ended.
#pragma once

#include <wx/string.h>

// Runs the command through /bin/sh -c, reads both of its output pipes to their end
// and waits for it. What the child prints is not used: out and err come back empty.
// Result: 0 once the child has ended, whatever its status; -1 when it cannot start.
int SyncExecute(const wxString& command, wxString& out, wxString& err);
