// The failures of a run, shown by the main window at its end.
#pragma once

#include <wx/string.h>

class MainWindowLink;

// Adds a watch address or a file path to the main window's list; nothing without a window.
void AddToMainErrorList(MainWindowLink* window, const wxString& entry);
