// The pure rules of the search page: the search words of the word box, the texts
// of the result grid, how many results "Batch DL Select" marks and the row copied
// to the clipboard. No window: frmMain's search page calls them.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// The words of a search text split at blanks and ideographic spaces, each without
// trailing white space; empty pieces are dropped.
wxArrayString SplitSearchWords(const wxString& text);

// The grid's view count: up to 999 as it is, else whole thousands and "K".
wxString ViewCountText(const wxString& viewCount);
// The grid's date: the local date of the Unix seconds as "%y/%m/%d"; empty for a
// date the toolkit cannot hold (PubDateSeconds).
wxString ResultDateText(const wxString& pubDate);

// How many of count results "Batch DL Select" at that index marks.
int AutoSelectCount(int choiceIndex, int count);

// The row on the clipboard: the quoted watch address, then each quoted cell, joined
// by commas; no quote is escaped and no line end follows.
wxString RowClipboardText(const wxString& address, const wxArrayString& cells);

// The address a double click opens: the watch page, for YouTube with "&fmt=18" when
// the quality choice asks for MP4 or better; "" when no site's results are shown.
wxString ResultOpenAddress(int site, const wxString& videoId, int youTubeQuality);
