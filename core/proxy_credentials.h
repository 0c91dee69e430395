// The proxy setting taken apart: the address curl gets with -x, and the user name and
// password that the address may carry ("user:password@host:port"), which must never
// stand in a command line; curl reads them from a private config file instead.
// Pure text functions.
#pragma once

#include <wx/string.h>

struct ProxyParts {
    wxString address;      // the setting without its credentials, scheme and port kept
    wxString credentials;  // "user:password", decoded as curl decodes them in an address; empty for none
};

// "http://CORP\alice:secret@proxy.example:3128" -> {"http://proxy.example:3128",
// "CORP\alice:secret"}. The credentials end at the last "@" after the scheme; a
// setting without one is the address as it stands.
ProxyParts SplitProxySetting(const wxString& proxy);

// One line of curl's config syntax: the option, then the value in double quotes with
// a backslash before each backslash and double quote, and line ends written as \n and
// \r, so that no value can end the line and start another option.
wxString CurlConfigLine(const wxString& option, const wxString& value);
