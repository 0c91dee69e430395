/*
 * Pure string readings of niconico answers, plus the login body. Each works on text alone and
 * touches no file or network.
 */
#include "site/nico_rules.h"

#include "core/regex_helpers.h"

wxString NicoPageTitle(const wxString& page, const wxString& prefix)
{
    wxString title = OnigRegGetMatch(wxS("<title>(.*?)</title>"), page, 1);
    if (!prefix.empty())
        title.Replace(prefix, wxString());
    return title;
}

wxString NicoLoginBody(const wxString& mail, const wxString& password)
{
    return wxS("mail=") + mail + wxS("&password=") + password;
}

wxString RefererValue(const wxString& headerLine)
{
    wxString value = headerLine;
    value.Replace(wxS("Referer: "), wxString());
    return value;
}

wxString UnescapeGetflvAddress(const wxString& value)
{
    static const wxChar* const escapes[][2] = {
        {wxS("%3D"), wxS("=")}, {wxS("%3F"), wxS("?")}, {wxS("%26"), wxS("&")},
        {wxS("%2F"), wxS("/")}, {wxS("%3A"), wxS(":")},
    };
    wxString address = value;
    for (const auto& escape : escapes)
        address.Replace(escape[0], escape[1]);
    return address;
}

wxString NicoMediaAddress(const wxString& answer, const wxString& addressPattern)
{
    return UnescapeGetflvAddress(OnigRegGetMatch(addressPattern, answer, 1));
}

wxString NicoMediaExtension(const wxString& mediaAddress)
{
    // "?m=" is tested first, so an address holding both "?m=" and "?s=" gets "tmp.mp4".
    if (mediaAddress.Contains(wxS("?m=")))
        return wxS("tmp.mp4");
    if (mediaAddress.Contains(wxS("?s=")))
        return wxS("swf");
    return wxS("flv");
}

wxString SwfTargetPath(const wxString& path)
{
    const size_t slash = path.rfind(wxS('/'));
    // With no slash, the whole path is the file name.
    const size_t nameStart = slash == wxString::npos ? 0 : slash + 1;
    const wxString name = path.Mid(nameStart);
    // Only the name part is tested: "/a/b.flv" becomes "/a/b.swf", while "/x.flv/name" stays as it
    // is.
    if (name.length() < 4 || !(name.EndsWith(wxS(".flv")) || name.EndsWith(wxS(".mp4"))))
        return path;
    return path.Left(path.length() - 4) + wxS(".swf");
}
