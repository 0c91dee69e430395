/*
 * Turns fetched search pages into result entries and decides paging. A niconico page is matched by
 * six server-defined patterns into parallel lists that are read by index; a YouTube feed page is
 * split into entry texts, each matched by fixed patterns. All patterns of one page draw on one
 * MatchBudget, and a page that spends it yields nothing. Each entry holds UTF-8 texts and the bit
 * of the keyword that found it.
 */
#include "site/search_rules.h"

#include "core/match_budget.h"
#include "core/regex_helpers.h"
#include "core/text_helpers.h"
#include "site/ServerDefinedParam.h"
#include "site/site_addresses.h"

#include <wx/intl.h>

wxString SearchProgressText(const wxString& keyword, int page, int limit)
{
    return wxString::Format(_("Search download for %s   (%d/%d)"), keyword, page, limit);
}

bool NicoNextPageFollows(int idCount, int& bestCount)
{
    // Best 30: a page of 28 ids ends the word, one of 30 continues, one of 32 continues and raises
    // the best to 32.
    if (idCount < bestCount)
        return false;
    bestCount = idCount;
    return true;
}

bool YouTubeNextPageFollows(int entryCount)
{
    // With 50 to a page, a page of 50 asks for the next one; 49 or fewer ends the word.
    return entryCount >= YOUTUBE_PAGE_SIZE;
}

wxString NicoPubDate(const wxString& text)
{
    // "2010/03/05": a four-digit year; "10/03/05": two digits.
    return text.find(wxS('/')) == 4 ? TimeString2UnixTime2(text) : TimeString2UnixTime(text);
}

NicoPageVerdict ReadNicoSearchPage(const wxString& page, const ServerDefinedParam& params, NicoPageMatches& m,
                                   MatchBudget& budget)
{
    // Cleared first, so no return leaves lists from an earlier page behind.
    m = NicoPageMatches();
    // Ids are matched first; a page without ids returns before the other five patterns spend any
    // budget.
    if (OnigRegGetMatch_all(params.nicoPatternId, page, 1, m.ids, &budget) == 0)
        return NicoPageVerdict::NO_IDS;
    OnigRegGetMatch_all(params.nicoPatternTitle, page, 1, m.titles, &budget);
    OnigRegGetMatch_all(params.nicoPatternThumb, page, 1, m.thumbs, &budget);
    OnigRegGetMatch_all(params.nicoPatternLength, page, 1, m.lengths, &budget);
    OnigRegGetMatch_all(params.nicoPatternView, page, 1, m.views, &budget);
    OnigRegGetMatch_all(params.nicoPatternPubDate, page, 1, m.dates, &budget);
    // Checked only after all six patterns; a spent budget clears every list, ids included, and the
    // page reads as having no ids.
    if (budget.Spent()) {
        m = NicoPageMatches();
        return NicoPageVerdict::NO_IDS;
    }
    const size_t titles = m.titles.size();
    // NicoResultEntry reads every list at k, and k runs over the ids: titles at least as many as
    // ids, and each other list at least as many as titles, keep every k in range.
    if (titles == 0 || titles < m.ids.size())
        return NicoPageVerdict::RULE_CHANGED;
    for (const wxArrayString* list : {&m.thumbs, &m.lengths, &m.views, &m.dates})
        if (list->size() < titles)
            return NicoPageVerdict::RULE_CHANGED;
    return NicoPageVerdict::RESULTS;
}

bool NicoResultEntry(const NicoPageMatches& m, size_t k, int keywordIndex, DataEntry& entry)
{
    // Checked before entry is reset, so a rejected id leaves entry as it was.
    if (!IsSafeVideoId(m.ids[k]))
        return false;
    wxString views = m.views[k];
    // Thousands separators dropped: "1,234" becomes "1234".
    views.Replace(wxS(","), wxEmptyString);
    entry = DataEntry();
    entry.id = m.ids[k].utf8_string();
    entry.title = m.titles[k].utf8_string();
    entry.duration = JaSecond2Second(m.lengths[k]).utf8_string();
    entry.viewCount = views.utf8_string();
    entry.pubDate = NicoPubDate(m.dates[k]).utf8_string();
    entry.thumbnailUrl = m.thumbs[k].utf8_string();
    entry.keywordMask = KeywordBit(keywordIndex);
    return true;
}

wxArrayString YouTubeFeedEntries(const wxString& page, MatchBudget* budget)
{
    wxArrayString entries;
    // The non-greedy match takes each entry element's content apart from the next one.
    OnigRegGetMatch_all(wxS("<entry>(.*?)</entry>"), page, 1, entries, budget);
    return entries;
}

namespace {

// The text between the two marks, taken literally; empty when they are not there.
wxString Between(const wxString& text, const wxString& before, const wxString& after)
{
    // Plain substring search, no pattern; the end mark is looked for only after the start mark.
    const size_t start = text.find(before);
    if (start == wxString::npos)
        return wxString();
    const size_t from = start + before.length();
    const size_t end = text.find(after, from);
    return end == wxString::npos ? wxString() : text.substr(from, end - from);
}

}  // namespace

bool YouTubeResultEntry(const wxString& text, int keywordIndex, DataEntry& entry, MatchBudget* budget)
{
    // The id is what follows the feed's video path inside the id element; an entry whose id has
    // another form gives an empty id, which goes to IsSafeVideoId like any other.
    const wxString id = Between(text, wxS("<id>") + YouTubeFeedBase() + wxS("/feeds/api/videos/"), wxS("</id>"));
    if (!IsSafeVideoId(id))
        return false;
    const auto first = [&text, budget](const wxString& pattern) {
        return OnigRegGetMatch(pattern, text, 1, budget);
    };
    entry = DataEntry();
    entry.id = id.utf8_string();
    entry.title = first(wxS("<title type='text'>(.*?)</title>")).utf8_string();
    entry.duration = first(wxS("<yt:duration seconds='(.*?)'")).utf8_string();
    entry.viewCount = first(wxS("viewCount='(.*?)'")).utf8_string();
    // The date before the "T" loses its first two characters, "2010-03-05" becoming "10-03-05",
    // before TimeString2UnixTime reads it.
    entry.pubDate = TimeString2UnixTime(first(wxS("<published>(.*?)T")).Mid(2)).utf8_string();
    entry.thumbnailUrl = first(wxS("<media:thumbnail url='(.*?)'")).utf8_string();
    entry.description = first(wxS("<media:description type='plain'>(.*?)</media:description>")).utf8_string();
    entry.keywordMask = KeywordBit(keywordIndex);
    return true;
}

std::vector<std::unique_ptr<DataEntry>> ReadYouTubeFeedPage(const wxString& page, int keywordIndex,
                                                            MatchBudget& budget)
{
    std::vector<std::unique_ptr<DataEntry>> results;
    for (const wxString& text : YouTubeFeedEntries(page, &budget)) {
        auto entry = std::make_unique<DataEntry>();
        // A rejected entry leaves a null in its place, so the results keep the feed's order and
        // its count of entries.
        results.push_back(YouTubeResultEntry(text, keywordIndex, *entry, &budget) ? std::move(entry) : nullptr);
    }
    // A budget spent anywhere on the page, even on its last entry, empties all of its results.
    if (budget.Spent())
        results.clear();
    return results;
}
