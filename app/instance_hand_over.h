// One program per bundle and user: a later start hands its address and title to the
// program that runs already and ends once that one has taken them, without reading or
// writing anything of the bundle; the running program takes them as its own start
// with them would. GUI thread only.
#pragma once

#include <wx/arrstr.h>

class frmMain;

enum class StartRole {
    Alone,       // no other program of this bundle runs (any more): this one goes on and listens
    HandedOver,  // the running program has taken the arguments: this start ends
};

// Called in the bundle's working folder, before anything there is read or written.
// When the running program does not take the arguments (it is closing, say), waits
// for it to end.
StartRole ClaimBundleInstance(const wxArrayString& arguments);
// What later starts hand over goes to the window from now on, and what came while it
// was being made goes to it now.
void DeliverHandOversTo(frmMain* window);
// At the program's end: later starts wait for the lock, then start by themselves.
void StopListeningForHandOvers();
