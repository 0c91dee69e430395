// The maker's web resources: the support page on its web server; the plug-in page,
// the update request and the links rule file on its update server. Set once at load.
#pragma once

#include <wx/string.h>

extern const wxString SUPPORT_URL;
extern const wxString FIREFOX_PLUGIN_URL;
extern const wxString UpdateURL;
extern const wxString RulesURL;
