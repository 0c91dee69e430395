/*
 * Reads the cookie file whole and scans its lines for the first one that is not a plain comment.
 */
#include "site/cookie_file.h"

#include <wx/tokenzr.h>

#include <fstream>
#include <iterator>
#include <string>

bool CookieTextHasCookie(const wxString& text)
{
    // Both \r and \n split, and empty tokens are dropped, so blank lines and CRLF pairs never
    // count.
    wxStringTokenizer lines(text, wxS("\r\n"), wxTOKEN_STRTOK);
    while (lines.HasMoreTokens()) {
        const wxString line = lines.GetNextToken();
        if (!line.StartsWith(wxS("#")) || line.StartsWith(wxS("#HttpOnly_")))
            return true;
    }
    return false;
}

bool CookieFileHasCookie(const wxString& path)
{
    std::ifstream file(path.fn_str(), std::ios::binary);
    if (!file)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return CookieTextHasCookie(wxString::From8BitData(bytes.data(), bytes.size()));
}
