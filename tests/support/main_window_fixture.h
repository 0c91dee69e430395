// The real main window in a scratch bundle, for GUI tests of its behaviour.
#pragma once

class frmMain;

// Gives the bundle the test presets and opens the main window as a start from the
// working directory's bundle would.
frmMain* OpenMainWindow();
// Destroys the window now (its destructor saves); null afterwards.
void CloseMainWindow(frmMain*& frame);
