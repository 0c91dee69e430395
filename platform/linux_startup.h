// The start-up steps that the original platform took before the program's own code
// ran, done here in main before the toolkit starts. Main thread, before wxEntry.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>

// The program's own path as it came in the first argument; set by QuirvelApp::OnInit.
extern wxString AppArgv0;

// Runs the Linux start-up: the locale (a UTF-8 codeset for this process and its
// children), the working directory and first argument of a start from outside the
// bundle, the bundle's platform/ folder first on PATH, and the program's own
// arguments kept for the main window. Returns the only argument to hand the toolkit.
std::string PrepareLinuxStart(int argc, char** argv);
// The same for a given program file (PrepareLinuxStart passes /proc/self/exe).
std::string PrepareLinuxStartFor(const std::string& exe, int argc, char** argv);

// The arguments after the first, as the program was started with them.
const wxArrayString& StartArguments();

// Keeps LC_CTYPE on a UTF-8 codeset when the current one is not (locale and
// environment), leaving the other categories (messages' language) as they are.
void KeepUtf8Codeset();

// The folder that holds the bundle when exeFolder is a bundle's ".app/Contents/MacOS"
// folder (without trailing "/"), else empty.
std::string FolderHoldingBundle(const std::string& exeFolder);
