// The maker's web pages that the Help and File menus open: the support page on its
// web server and the browser plug-in page on its update server. Set once at load.
// (The update request and the links rule file belong to the update check.)
#pragma once

#include <wx/string.h>

extern const wxString SUPPORT_URL;
extern const wxString FIREFOX_PLUGIN_URL;
