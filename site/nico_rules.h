// Pure readings of niconico's answers for the download, and the login body that the
// download, the keyword search and the links picker send.
#pragma once

#include <wx/string.h>

// The page title between <title> and </title>, with every occurrence of the site's
// title suffix (ServerDefinedParam::nicoPrefix) removed.
wxString NicoPageTitle(const wxString& page, const wxString& prefix);

// The login form's body "mail=...&password=...": the values go in as they are, not
// encoded. It holds the password, so it reaches curl only through a body file.
wxString NicoLoginBody(const wxString& mail, const wxString& password);

// The value of a "Referer: <address>" header line.
wxString RefererValue(const wxString& headerLine);

// The getflv answer's address un-escaped: %3D, %3F, %26, %2F, %3A, in this order.
// Sample: url=http%3A%2F%2Fsmile.example%2Fsmile%3Fm%3D123.456&link=...
wxString UnescapeGetflvAddress(const wxString& value);

// The media address of a getflv answer: group 1 of the address pattern
// (ServerDefinedParam::nicoPattern), un-escaped.
wxString NicoMediaAddress(const wxString& answer, const wxString& addressPattern);

// "tmp.mp4" for an address with "?m=", "swf" for one with "?s=", else "flv".
wxString NicoMediaExtension(const wxString& mediaAddress);

// A Flash download's target: the file name's last ".flv" or ".mp4" becomes ".swf";
// the folder part is never touched.
wxString SwfTargetPath(const wxString& path);
