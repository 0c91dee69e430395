// Starts a program directly (no shell) and does not wait for it; its standard input
// and output go to the null device. GUI thread only.
#pragma once

#include <wx/string.h>

#include <vector>

// argv[0] is the program's path. True only when the program was started: a program
// that cannot be run (missing, not executable) answers false.
bool StartWithoutShell(const std::vector<wxString>& argv);
