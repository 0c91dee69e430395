// Where the program's own windows stand: centred on the main window when it is on
// screen, else on the screen (the start-up's update notice comes before the main
// window). GUI thread only.
#pragma once

class wxTopLevelWindow;
class wxWindow;

// The main window when it exists and is shown, else null.
wxWindow* ShownMainWindow();

// Centres the window on the main window (kept on the screen), or on the screen.
void CentreOnMainWindow(wxTopLevelWindow* window);
