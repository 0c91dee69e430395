// The one way the program shows a message box: centred on the main window when it
// is on screen (else on the screen), and titled with the program's name when the
// caller gives only the toolkit's default caption ("Message", which the toolkit
// leaves off the title bar) or none. Answers as wxMessageBox does; afterwards the
// control that had the keyboard focus has it again. GUI thread only.
#pragma once

#include <wx/string.h>

class wxWindow;

// The name that windows without a caption of their own carry.
wxString ProgramName();

int ShowMessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent = nullptr);

// "<name> is already downloaded. you wish overwrite it?": true for Yes. No is the
// default, so Enter and Escape keep the file.
bool ConfirmOverwrite(const wxString& name);
