// The command wrapper's error output: it writes ./temp/_stderr.txt while the wrapped
// command runs, and every poll (download meter, encoder progress) reads a fresh copy
// of it, never the file being written. GUI thread.
#pragma once

#include <wx/string.h>

#include <string>

wxString WrapperLogPath();      // "./temp/_stderr.txt"
wxString WrapperLogCopyPath();  // "./temp/_stderr_copy.txt"
// The log of the blocking wrapped runs, which nothing reads: they must not empty the
// log of a download or an encoder step that runs meanwhile.
wxString SyncWrapperLogPath();  // "./temp/_stderr_sync.txt"

// Copies the log over the old copy and reads the copy's bytes. False when there is no
// log or the copy cannot be made or read; a failure is an answer, never a pop-up.
bool ReadWrapperLogCopy(std::string& bytes);
