// The sites' fixed addresses, built on the hosts of the build (core/hosts.h).
// A video id reaches these only after IsSafeVideoId.
#pragma once

#include <wx/string.h>

// niconico watch page; also the entry listed when its download fails.
wxString NicoWatchAddress(const wxString& id);

// YouTube watch page without a format; also the entry listed when its download fails.
wxString YouTubeWatchAddress(const wxString& id);
// The watch page with "&fmt=" and a format number, or the bare "&fmt=".
wxString YouTubeWatchFormatAddress(const wxString& id, const wxString& format);
// The data feed's base address, and its entry for one video.
wxString YouTubeFeedBase();
wxString YouTubeFeedEntryAddress(const wxString& id);
// One page of the feed's keyword search, most viewed first.
wxString YouTubeSearchFeedAddress(const wxString& encodedKeyword, int startIndex, int maxResults);
// One page of the niconico keyword search, most viewed first, on the server-defined
// search address.
wxString NicoSearchAddress(const wxString& searchPattern, const wxString& encodedKeyword, int page);
wxString YouTubeLoginPageAddress();
wxString YouTubeLoginFormAddress();
wxString YouTubeAgeConfirmAddress(const wxString& id);
// The media address before its format suffix.
wxString YouTubeMediaAddress(const wxString& id, const wxString& token);
