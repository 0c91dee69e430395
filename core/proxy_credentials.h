// The proxy setting taken apart: the address curl gets with -x, and the user name and
// password that the address may carry ("user:password@host:port"), which must never
// stand in a command line or in the settings file; curl reads them from a private
// config file instead, the credential store keeps them between runs.
// Pure text functions.
#pragma once

#include <wx/string.h>

#include <string>

struct ProxyParts {
    wxString address;   // the setting without its credentials, scheme and port kept
    wxString userInfo;  // "user:password" as the setting writes it (percent escapes kept); empty for none
};

// "http://CORP\alice:secret@proxy.example:3128" -> {"http://proxy.example:3128",
// "CORP\alice:secret"}. The credentials end at the last "@" after the scheme; a
// setting without one is the address as it stands.
ProxyParts SplitProxySetting(const wxString& proxy);
// The inverse: the credentials put back after the address's scheme.
wxString JoinProxySetting(const wxString& address, const wxString& userInfo);

// The account as curl sends it for the credentials of an address: split at the first
// ":", each side percent-decoded to bytes, joined again by ":" (a user alone gets the
// empty password, so that curl never asks for one). False, with no account, when a
// side decodes to a NUL: curl would cut the value there.
bool ProxyAccount(const wxString& userInfo, std::string& account);
// Whether the setting's account, if it has one, can be sent whole.
bool ProxyAccountCanBeSent(const wxString& proxy);

// One line of curl's config syntax: the option, then the value's bytes in double
// quotes with a backslash before each backslash and double quote, and line ends
// written as \n and \r, so that no value can end the line and start another option.
std::string CurlConfigLine(const std::string& option, const std::string& value);
