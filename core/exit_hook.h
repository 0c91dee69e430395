// The one way the program ends at once, without the main window's shutdown steps
// ("Initialize Setting", the self-update). Tests replace it so that the run goes on.
// GUI thread only.
#pragma once

using ExitHook = void (*)(int status);

// Null puts back the real end of the process.
void SetExitHook(ExitHook hook);
// Removes the proxy's credentials file, then ends the process now with the status
// (or calls the test's hook).
void ExitAtOnce(int status);
