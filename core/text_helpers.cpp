// Text, time and address helpers.
#include "core/text_helpers.h"

#include "core/hosts.h"
#include "core/integer_text.h"
#include "core/regex_helpers.h"
#include "core/whole_file.h"

#include <climits>
#include <ctime>
#include <vector>

namespace {

bool StaysInForm(wxUniChar c)
{
    if ((c >= wxS('A') && c <= wxS('Z')) || (c >= wxS('a') && c <= wxS('z')) || (c >= wxS('0') && c <= wxS('9')))
        return true;
    switch (c.GetValue()) {
    case '-': case '_': case '.': case '!': case '~': case '*': case '\'': case '(': case ')':
        return true;
    default:
        return false;
    }
}

// The UTF-8 bytes of one character (a value beyond Unicode gives none).
std::vector<unsigned int> Utf8Bytes(wxUint32 code)
{
    if (code < 0x80)
        return {code};
    if (code < 0x800)
        return {0xC0 | (code >> 6), 0x80 | (code & 0x3F)};
    if (code < 0x10000)
        return {0xE0 | (code >> 12), 0x80 | ((code >> 6) & 0x3F), 0x80 | (code & 0x3F)};
    if (code < 0x110000)
        return {0xF0 | (code >> 18), 0x80 | ((code >> 12) & 0x3F), 0x80 | ((code >> 6) & 0x3F), 0x80 | (code & 0x3F)};
    return {};
}

// A field of a date text as a decimal number, 0 when it is not one.
long Field(const wxString& text, size_t first, size_t count)
{
    long long value = 0;
    return WholeInteger(text.Mid(first, count), value) ? long(value) : 0;  // two digits at most
}

// Local midnight of that day as the decimal text of the time stamp ("-1" when the C
// library cannot represent it); out-of-range months and days are carried over.
wxString LocalMidnight(long year, long month, long day)
{
    struct tm when = {};
    when.tm_year = static_cast<int>(year - 1900);
    when.tm_mon = static_cast<int>(month - 1);
    when.tm_mday = static_cast<int>(day);
    when.tm_isdst = -1;
    const time_t stamp = std::mktime(&when);
    return wxString::Format(wxS("%ld"), static_cast<long>(stamp));
}

// The id cut before the first "&", "?" or "#".
wxString CutQuery(const wxString& id)
{
    size_t cut = id.length();
    for (size_t i = 0; i < id.length(); ++i) {
        const wxUniChar c = id[i];
        if (c == wxS('&') || c == wxS('?') || c == wxS('#')) {
            cut = i;
            break;
        }
    }
    return id.Left(cut);
}

}  // namespace

wxString URLEncode(const wxString& text)
{
    wxString encoded;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUniChar c = *it;
        if (StaysInForm(c)) {
            encoded += c;
        } else if (c == wxS(' ')) {
            encoded += wxS('+');
        } else {
            for (unsigned int byte : Utf8Bytes(c.GetValue())) {
                encoded += wxS('%');
                encoded += wxS("0123456789ABCDEF")[byte >> 4];
                encoded += wxS("0123456789ABCDEF")[byte & 0xF];
            }
        }
    }
    return encoded;
}

wxString TimeString2UnixTime(const wxString& text)
{
    // "yy/mm/dd": characters 0-1, 3-4 and 6-7; the separators are not examined.
    return LocalMidnight(2000 + Field(text, 0, 2), Field(text, 3, 2), Field(text, 6, 2));
}

wxString TimeString2UnixTime2(const wxString& text)
{
    // "yyyy-mm-dd": characters 2-3, 5-6 and 8-9.
    return LocalMidnight(2000 + Field(text, 2, 2), Field(text, 5, 2), Field(text, 8, 2));
}

wxString JaSecond2Second(const wxString& text)
{
    // "12:34" gives 754; a single run of digits splits before its last digit ("45": 245).
    const wxString pattern = wxS("([0-9]+).*?([0-9]+)");
    const long long minutes = LeadingInteger(OnigRegGetMatch(pattern, text, 1));
    const long long seconds = LeadingInteger(OnigRegGetMatch(pattern, text, 2));
    // Both are runs of digits, so neither is negative; a length past the range ends at its top.
    const long long total = minutes > (LLONG_MAX - seconds) / 60 ? LLONG_MAX : minutes * 60 + seconds;
    return wxString::Format(wxS("%lld"), total);
}

wxString get_time_string()
{
    const time_t now = std::time(nullptr);
    struct tm local;
    if (now == static_cast<time_t>(-1) || localtime_r(&now, &local) == nullptr)
        return wxS("0000_00_00_00_00_00");
    return wxString::Format(wxS("%04d_%02d_%02d_%02d_%02d_%02d"), local.tm_year + 1900, local.tm_mon + 1,
                            local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

bool isYouTubeSite(const wxString& address)
{
    return address.Contains(wxS(QUIRVEL_FRAGMENT_YOUTUBE)) && address.Contains(wxS("watch"));
}

bool isNicoVideoSite(const wxString& address)
{
    return address.Contains(wxS(QUIRVEL_FRAGMENT_NICO)) && address.Contains(wxS("watch"));
}

wxString get_vid(const wxString& address)
{
    wxString id;
    if (isNicoVideoSite(address)) {
        // The text after the last "/watch/" up to the end of its line.
        id = OnigRegGetMatch(wxS("(.*)/watch/(.*?)$"), address, 2);
    } else if (isYouTubeSite(address)) {
        wxString plain = address;
        plain.Replace(wxS("/watch%3Fv%3D"), wxS("/watch?v="));
        plain.Replace(wxS("/watch%3F"), wxS("/watch?"));
        plain.Replace(wxS("%26v%3D"), wxS("&v="));
        // The text after the last "v=" up to the end of its line.
        id = OnigRegGetMatch(wxS("(.*)v=(.*?)$"), plain, 2);
    }
    id = CutQuery(id);
    return IsSafeVideoId(id) ? id : wxString();
}

bool IsSafeVideoId(const wxString& id)
{
    if (id.empty())
        return false;
    for (wxString::const_iterator it = id.begin(); it != id.end(); ++it) {
        const wxUniChar c = *it;
        const bool ok = (c >= wxS('A') && c <= wxS('Z')) || (c >= wxS('a') && c <= wxS('z')) ||
                        (c >= wxS('0') && c <= wxS('9')) || c == wxS('-') || c == wxS('_');
        if (!ok)
            return false;
    }
    return true;
}

bool IsWebAddress(const wxString& address)
{
    return address.StartsWith(wxS("http://")) || address.StartsWith(wxS("https://"));
}

wxString ShownText(const wxString& text, size_t maxCharacters)
{
    // Left counts characters, not code units or bytes.
    return text.length() <= maxCharacters ? text : text.Left(maxCharacters);
}

wxString ShownTextMarked(const wxString& text, size_t maxCharacters)
{
    if (text.length() <= maxCharacters || maxCharacters == 0)
        return ShownText(text, maxCharacters);
    return text.Left(maxCharacters - 1) + wxUniChar(0x2026);
}

wxString ShownUtf8(const std::string& text, size_t maxCharacters)
{
    // No character takes more than four bytes: only that much can be shown.
    const size_t bytes = maxCharacters > text.size() / 4 ? text.size() : maxCharacters * 4;
    return ShownText(DecodeUtf8Text(text.data(), bytes), maxCharacters);
}
