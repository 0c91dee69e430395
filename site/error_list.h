// The failures of a run, shown by the main window at its end.
#pragma once

#include <wx/string.h>

// Adds a watch address or a file path to the main window's list, when the window exists.
void AddToMainErrorList(const wxString& entry);
