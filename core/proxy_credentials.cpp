#include "core/proxy_credentials.h"

#include "core/whole_file.h"

#include <string>

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// %XX as its byte, as curl reads the user name and password of an address; a percent
// sign without two hexadecimal digits stays as it is.
wxString PercentDecoded(const wxString& text)
{
    std::string bytes;
    AppendUtf8(bytes, text);
    std::string decoded;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const int high = bytes[i] == '%' && i + 2 < bytes.size() ? HexDigit(bytes[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(bytes[i + 2]) : -1;
        if (low < 0) {
            decoded += bytes[i];
            continue;
        }
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return DecodeUtf8Text(decoded.data(), decoded.size());
}

// curl splits the user name from the password at the first colon, then decodes each.
wxString DecodedCredentials(const wxString& userInfo)
{
    const size_t colon = userInfo.find(':');
    if (colon == wxString::npos)
        return PercentDecoded(userInfo);
    return PercentDecoded(userInfo.Left(colon)) + ":" + PercentDecoded(userInfo.Mid(colon + 1));
}

bool IsAsciiLetter(wxUniChar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Where the part after "scheme://" begins; 0 when the setting starts without a scheme
// (a letter, then letters, digits, "+", "-" or ".").
size_t AfterScheme(const wxString& proxy)
{
    const size_t end = proxy.find(wxS("://"));
    if (end == wxString::npos || end == 0 || !IsAsciiLetter(proxy[0]))
        return 0;
    for (size_t i = 1; i < end; ++i) {
        const wxUniChar c = proxy[i];
        if (!IsAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
            return 0;
    }
    return end + 3;
}

}  // namespace

ProxyParts SplitProxySetting(const wxString& proxy)
{
    const size_t hostStart = AfterScheme(proxy);
    const size_t at = proxy.rfind('@');
    if (at == wxString::npos || at < hostStart)
        return {proxy, wxString()};
    return {proxy.Left(hostStart) + proxy.Mid(at + 1), DecodedCredentials(proxy.Mid(hostStart, at - hostStart))};
}

wxString CurlConfigLine(const wxString& option, const wxString& value)
{
    wxString quoted;
    for (const wxUniChar c : value) {
        if (c == '\\' || c == '"')
            quoted << '\\' << c;
        else if (c == '\n')
            quoted << wxS("\\n");
        else if (c == '\r')
            quoted << wxS("\\r");
        else
            quoted << c;
    }
    return option + wxS(" = \"") + quoted + wxS("\"\n");
}
