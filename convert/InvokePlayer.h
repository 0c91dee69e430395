// Opens a file in an outside player application with the system's open command;
// the constructor does the work and returns when open has returned.
// GUI thread only.
#pragma once

#include <wx/string.h>

class InvokePlayer {
public:
    InvokePlayer(const wxString& application, const wxString& file);
    virtual ~InvokePlayer() = default;
};

// The application's path: one starting with "cores" lies in the program's folder
// (the folder holding "GCCUnicode", in a development build); any other stays.
wxString PlayerApplicationPath(const wxString& application, const wxString& programPath);
