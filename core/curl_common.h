// The prefix of every curl command line.
#pragma once

#include <wx/string.h>

extern const wxString UA;  // "\"Mozilla/5.0\"", one quoted word
extern wxString PROXY;     // "address:port", or empty; set by the main window

wxString CurlCommon();
