#include "core/proxy_credentials.h"

#include "core/whole_file.h"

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
// sign without two hexadecimal digits stays as it is. Bytes that are no UTF-8 stay
// bytes: curl sends them so.
std::string PercentDecoded(const wxString& text)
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
    return decoded;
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
    return {proxy.Left(hostStart) + proxy.Mid(at + 1), proxy.Mid(hostStart, at - hostStart)};
}

wxString JoinProxySetting(const wxString& address, const wxString& userInfo)
{
    if (userInfo.empty())
        return address;
    const size_t hostStart = AfterScheme(address);
    return address.Left(hostStart) + userInfo + "@" + address.Mid(hostStart);
}

bool ProxyAccount(const wxString& userInfo, std::string& account)
{
    const size_t colon = userInfo.find(':');
    const std::string user = PercentDecoded(colon == wxString::npos ? userInfo : userInfo.Left(colon));
    const std::string password = colon == wxString::npos ? std::string() : PercentDecoded(userInfo.Mid(colon + 1));
    account.clear();
    if (user.find('\0') != std::string::npos || password.find('\0') != std::string::npos)
        return false;
    account = user + ":" + password;
    return true;
}

bool ProxyAccountCanBeSent(const wxString& proxy)
{
    const wxString userInfo = SplitProxySetting(proxy).userInfo;
    std::string account;
    return userInfo.empty() || ProxyAccount(userInfo, account);
}

std::string CurlConfigLine(const std::string& option, const std::string& value)
{
    std::string quoted;
    for (const char c : value) {
        if (c == '\\' || c == '"')
            quoted += {'\\', c};
        else if (c == '\n')
            quoted += "\\n";
        else if (c == '\r')
            quoted += "\\r";
        else
            quoted += c;
    }
    return option + " = \"" + quoted + "\"\n";
}
