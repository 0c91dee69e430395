// The real main window in a scratch bundle, for GUI tests of its behaviour.
#pragma once

class frmMain;

// Gives the bundle the test presets and opens the main window as a start from the
// working directory's bundle would.
frmMain* OpenMainWindow();
// Stores today's date as the update check compares it: a window opened after this
// starts without a check.
void MarkUpdateCheckDone();
// Destroys the window now (its destructor saves); null afterwards.
void CloseMainWindow(frmMain*& frame);
