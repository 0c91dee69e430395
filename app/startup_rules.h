// The rules of the start-up that need no window: which bundle name the program's path
// gives and where the program's working folder then lies.
#pragma once

#include <wx/string.h>

// The only bundle name the program accepts.
extern const wxString ShippedBundleName;  // "Quirvel3ForiPad"

struct BundleNameDecision {
    wxString name;           // B: the bundle's name, "Quirvel3" in a development build, or empty
    bool wrongName = false;  // the path lies in a bundle that was renamed
};

// The folder part of the program path, with volume and trailing "/".
wxString ProgramFolder(const wxString& programPath);
// The bundle name from the program's folder (with trailing "/").
BundleNameDecision DecideBundleName(const wxString& programFolder);
// "./" + name + ".app/Contents/MacOS/": the working folder when it exists.
wxString BundleExecutableFolder(const wxString& bundleName);
