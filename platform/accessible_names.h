// Names the controls of a window on the accessibility bus, as a screen reader reads
// them: a button by its label, or by its tooltip when it shows only a picture; a text
// field, slider or choice by the label that stands before it in the layout (or by
// the title of its group when it comes first in it); a check box by its label.
// Controls of one window that would share a name get the name of their group too
// ("Reset Multi Threads Settings"), or else of the label before them ("Save
// Password"). Called once the window's controls are laid out; calling it again
// names them anew. GUI thread only.
#pragma once

#include <wx/string.h>

class wxWindow;

void NameControlsForScreenReaders(wxWindow* window);

// A name that the layout cannot give; NameControlsForScreenReaders keeps it.
void SetAccessibleName(wxWindow* control, const wxString& name);
