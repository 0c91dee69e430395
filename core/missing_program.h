// Naming the program that a failed command could not start. The shell, prlimit and
// the command wrapper all end with 126 or 127 when the program they are to run is
// missing or cannot be run, which alone tells the user nothing.
// GUI thread (reads PATH of the process).
#pragma once

#include <wx/string.h>

// Whether a wait status (as SyncExecute returns it) says that a program of the
// command could not be started: exit 126 or 127, or -1 (the child did not start).
bool ProgramNotStarted(int waitStatus);

// The first program of a command line that is missing: its first word, then the
// command that a starter in it runs (prlimit after its options, java after its
// options and class). A word with a slash must be an executable file, a bare name one
// on PATH. Empty when every one is there.
wxString MissingProgram(const wxString& commandLine);

// The message, followed by a line naming the missing program when the wait status
// says one could not be started and one of the line is missing.
wxString NameMissingProgram(const wxString& message, int waitStatus, const wxString& commandLine);
