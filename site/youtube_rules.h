// Pure rules of the YouTube download: formats by quality, the login test, the
// media address's format suffix, and the account login's pages and body, which the
// links picker's login shares.
#pragma once

#include <wx/string.h>

// Quality indexes of the main window's choice.
enum YouTubeQuality { QUALITY_FLV = 0, QUALITY_MP4 = 1, QUALITY_HD = 2, QUALITY_FULL_HD = 3 };

// The format the first watch fetch asks for: "22" for HD, "37" for full HD, else "".
wxString YouTubeFormatRequest(int quality);

// Whether a format number the page offers is an HD one ("22" or "37").
bool IsHDFormat(const wxString& format);

// Whether a watch page without a token asks for a login or the age confirmation.
bool YouTubeLoginNeeded(const wxString& page, const wxString& confirmPattern);

// The suffix of the media address by quality and offered format. hdFallback is
// set when HD or full HD was asked and the page offers less ("&fmt=18" then).
wxString YouTubeMediaSuffix(int quality, const wxString& offered, bool& hdFallback);

// The data feed entry's title and plain description; empty where a tag is missing.
struct FeedEntry {
    wxString title;
    wxString description;
};
FeedEntry ParseFeedEntry(const wxString& text);

// The login page's hidden GALX value: <input type="hidden" name="GALX" value="...">
wxString LoginFormGalx(const wxString& page);
// The address of the login answer's refresh: content="0; url=&#39;...&#39;"
wxString LoginRedirectAddress(const wxString& page);
// Whether a login answer is the form again with its error box.
bool IsLoginErrorPage(const wxString& page);

// The account login form's body; the values go in as they are, not encoded.
wxString YouTubeLoginBody(const wxString& galx, const wxString& name, const wxString& password);
