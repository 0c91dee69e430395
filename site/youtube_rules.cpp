/*
 * Holds YouTube's fixed text rules: the format number each quality asks for and falls back to,
 * when a page calls for a login, the login form's body, and the pieces pulled out of a feed entry
 * and the login pages.
 */
#include "site/youtube_rules.h"

#include "core/regex_helpers.h"

wxString YouTubeFormatRequest(int quality)
{
    // 22 for HD, 37 for full HD; FLV, MP4 and none ask for no format.
    if (quality == QUALITY_HD)
        return wxS("22");
    if (quality == QUALITY_FULL_HD)
        return wxS("37");
    return wxString();
}

bool IsHDFormat(const wxString& format)
{
    return format == wxS("22") || format == wxS("37");
}

bool YouTubeLoginNeeded(const wxString& page, const wxString& confirmPattern)
{
    // An empty server pattern is skipped, since every page would contain it.
    return (!confirmPattern.empty() && page.Contains(confirmPattern)) || page.Contains(wxS("/verify_age?")) ||
           page.Contains(wxS("name=\"loginForm\""));
}

wxString YouTubeMediaSuffix(int quality, const wxString& offered, bool& hdFallback)
{
    // Cleared first, so every return, the default included, leaves the flag defined.
    hdFallback = false;
    switch (quality) {
    case QUALITY_MP4:
        return wxS("&fmt=18");
    case QUALITY_FULL_HD:
        if (offered == wxS("37"))
            return wxS("&fmt=37");
        [[fallthrough]];  // full HD not offered: HD, then the fallback
    case QUALITY_HD:
        if (offered == wxS("22"))
            return wxS("&fmt=22");
        // HD not offered, or full HD with neither 37 nor 22: MP4's 18, with the flag set for the
        // caller.
        hdFallback = true;
        return wxS("&fmt=18");
    default:
        return wxString();
    }
}

wxString YouTubeLoginBody(const wxString& galx, const wxString& name, const wxString& password)
{
    // The values are joined as given; nothing here encodes them.
    return wxS("GALX=") + galx + wxS("&ltmpl=sso&uilel=3&signIn=Sign+in&service=youtube&hl=en_US&Email=") + name +
           wxS("&Passwd=") + password;
}

FeedEntry ParseFeedEntry(const wxString& text)
{
    return FeedEntry{places_text(text, wxS("<title type='text'>"), wxS("</title>")),
                     places_text(text, wxS("<media:description type='plain'>"), wxS("</media:description>"))};
}

wxString LoginFormGalx(const wxString& page)
{
    // The value of the first attribute after name="GALX", empty when the page has none.
    return OnigRegGetMatch(wxS("name=\"GALX\".*?value=\"(.*?)\""), page, 1);
}

wxString LoginRedirectAddress(const wxString& page)
{
    return OnigRegGetMatch(wxS("url=&#39;(.*?)&#39;"), page, 1);
}

bool IsLoginErrorPage(const wxString& page)
{
    return page.Contains(wxS("class=\"errorBox\""));
}
