/*
 * Builds each site address by joining the build's host macros with fixed paths and the caller's
 * id, keyword, format or token as given; nothing is encoded here, so the search keyword comes
 * already encoded.
 */
#include "site/site_addresses.h"

#include "core/hosts.h"

wxString NicoWatchAddress(const wxString& id)
{
    // The host macro is joined to the literal at compile time, so wxS wraps the whole address as
    // one literal.
    return wxS("http://" QUIRVEL_HOST_NICO "/watch/") + id;
}

wxString YouTubeWatchAddress(const wxString& id)
{
    return wxS("http://" QUIRVEL_HOST_YOUTUBE "/watch?v=") + id;
}

wxString YouTubeWatchFormatAddress(const wxString& id, const wxString& format)
{
    // An empty format gives the bare "&fmt=" suffix.
    return YouTubeWatchAddress(id) + wxS("&fmt=") + format;
}

wxString YouTubeFeedBase()
{
    return wxS("http://" QUIRVEL_HOST_YOUTUBE_FEED);
}

wxString YouTubeFeedEntryAddress(const wxString& id)
{
    return YouTubeFeedBase() + wxS("/feeds/api/videos/") + id;
}

wxString YouTubeSearchFeedAddress(const wxString& encodedKeyword, int startIndex, int maxResults)
{
    // Ordered by view count with racy entries included; the start index and the page size come
    // last.
    return YouTubeFeedBase() + wxS("/feeds/api/videos?orderby=viewCount&racy=include&vq=") + encodedKeyword +
           wxString::Format(wxS("&start-index=%d&max-results=%d"), startIndex, maxResults);
}

wxString NicoSearchAddress(const wxString& searchPattern, const wxString& encodedKeyword, int page)
{
    // The keyword follows the server-defined pattern directly, then the page number and the
    // descending view-count sort.
    return searchPattern + encodedKeyword + wxString::Format(wxS("?page=%d&sort=v&order=d"), page);
}

wxString YouTubeLoginPageAddress()
{
    return wxS("https://" QUIRVEL_HOST_GOOGLE_LOGIN
               "/accounts/ServiceLogin?uilel=3&service=youtube&passive=true&hl=en_US&ltmpl=sso");
}

wxString YouTubeLoginFormAddress()
{
    return wxS("https://" QUIRVEL_HOST_GOOGLE_LOGIN "/accounts/ServiceLoginAuth?service=youtube");
}

wxString YouTubeAgeConfirmAddress(const wxString& id)
{
    // The next_url is the watch path with "?" and "=" percent-encoded, so it stays one query
    // value.
    return wxS("http://" QUIRVEL_HOST_YOUTUBE "/verify_age?next_url=/watch%3Fv%3D") + id;
}

wxString YouTubeMediaAddress(const wxString& id, const wxString& token)
{
    return wxS("http://" QUIRVEL_DOMAIN_YOUTUBE "/get_video.php?video_id=") + id + wxS("&t=") + token;
}
