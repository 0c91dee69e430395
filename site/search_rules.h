// The pure rules of the keyword searches: the progress text, the paging, and what
// a niconico result page and a YouTube feed page yield. No window, no child: the
// searches in curl_downloader_search.cpp call them.
#pragma once

#include "site/VideoDB.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class MatchBudget;
class ServerDefinedParam;

// The YouTube feed's page size.
constexpr int YOUTUBE_PAGE_SIZE = 50;

// "Search download for <keyword>   (<page>/<limit>)", translated.
wxString SearchProgressText(const wxString& keyword, int page, int limit);

// niconico paging: a page with at least as many ids as the best page so far is
// followed by the next one (and may become the best); a smaller one ends the word.
bool NicoNextPageFollows(int idCount, int& bestCount);
// YouTube paging: a full page is followed by the next one.
bool YouTubeNextPageFollows(int entryCount);

// A niconico date ("10/03/05 12:00" or "2010/03/05 12:00") as a local time stamp,
// its year read by where the first "/" stands.
wxString NicoPubDate(const wxString& text);

// The match lists of one niconico result page.
struct NicoPageMatches {
    wxArrayString ids, titles, thumbs, lengths, views, dates;
};
enum class NicoPageVerdict {
    NO_IDS,        // no result on the page: the word is done
    RULE_CHANGED,  // the lists disagree: the page layout is not what the patterns expect
    RESULTS,
};
// All patterns draw on the page's budget; a page that spends it counts as NO_IDS.
NicoPageVerdict ReadNicoSearchPage(const wxString& page, const ServerDefinedParam& params, NicoPageMatches& matches,
                                   MatchBudget& budget);
// Result k of a page read as RESULTS, found by the word at keywordIndex; false when
// the scraped id is not a video id.
bool NicoResultEntry(const NicoPageMatches& matches, size_t k, int keywordIndex, DataEntry& entry);

// The entry texts of a feed page.
wxArrayString YouTubeFeedEntries(const wxString& page, MatchBudget* budget = nullptr);
// The result of one entry text, found by the word at keywordIndex; false when its
// id is not a video id.
bool YouTubeResultEntry(const wxString& entryText, int keywordIndex, DataEntry& entry,
                        MatchBudget* budget = nullptr);
// The results of a feed page found by the word at keywordIndex: one for each of its
// entries, in order, null where the entry's id is not a video id. All patterns draw on
// the page's budget; a page that spends it counts as one without entries.
std::vector<std::unique_ptr<DataEntry>> ReadYouTubeFeedPage(const wxString& page, int keywordIndex,
                                                            MatchBudget& budget);
