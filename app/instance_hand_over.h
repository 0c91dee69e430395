// One program per bundle and user: a later start hands its address and title to the
// program that runs already and ends, without reading or writing anything of the
// bundle; the running program takes them as its own start with them would. GUI
// thread only.
#pragma once

#include <wx/arrstr.h>

class frmMain;

enum class StartRole {
    Alone,       // no other program of this bundle runs: this one goes on (and listens)
    HandedOver,  // the running program has the arguments: this start ends
    NoAnswer,    // another holds the bundle but does not listen: this start ends
};

// Called in the bundle's working folder, before anything there is read or written.
StartRole ClaimBundleInstance(const wxArrayString& arguments);
// What later starts hand over goes to the window from now on, and what came while it
// was being made goes to it now.
void DeliverHandOversTo(frmMain* window);
// At the program's end: later starts wait for the lock, then start by themselves.
void StopListeningForHandOvers();
