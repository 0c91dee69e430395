#include "site/search_rules.h"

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
    if (idCount < bestCount)
        return false;
    bestCount = idCount;
    return true;
}

bool YouTubeNextPageFollows(int entryCount)
{
    return entryCount >= YOUTUBE_PAGE_SIZE;
}

wxString NicoPubDate(const wxString& text)
{
    // "2010/03/05": a four-digit year; "10/03/05": two digits.
    return text.find(wxS('/')) == 4 ? TimeString2UnixTime2(text) : TimeString2UnixTime(text);
}

NicoPageVerdict ReadNicoSearchPage(const wxString& page, const ServerDefinedParam& params, NicoPageMatches& m)
{
    m = NicoPageMatches();
    if (OnigRegGetMatch_all(params.nicoPatternId, page, 1, m.ids) == 0)
        return NicoPageVerdict::NO_IDS;
    OnigRegGetMatch_all(params.nicoPatternTitle, page, 1, m.titles);
    OnigRegGetMatch_all(params.nicoPatternThumb, page, 1, m.thumbs);
    OnigRegGetMatch_all(params.nicoPatternLength, page, 1, m.lengths);
    OnigRegGetMatch_all(params.nicoPatternView, page, 1, m.views);
    OnigRegGetMatch_all(params.nicoPatternPubDate, page, 1, m.dates);
    const size_t titles = m.titles.size();
    if (titles == 0 || titles < m.ids.size())
        return NicoPageVerdict::RULE_CHANGED;
    for (const wxArrayString* list : {&m.thumbs, &m.lengths, &m.views, &m.dates})
        if (list->size() < titles)
            return NicoPageVerdict::RULE_CHANGED;
    return NicoPageVerdict::RESULTS;
}

bool NicoResultEntry(const NicoPageMatches& m, size_t k, int keywordIndex, DataEntry& entry)
{
    if (!IsSafeVideoId(m.ids[k]))
        return false;
    wxString views = m.views[k];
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

wxArrayString YouTubeFeedEntries(const wxString& page)
{
    wxArrayString entries;
    OnigRegGetMatch_all(wxS("<entry>(.*?)</entry>"), page, 1, entries);
    return entries;
}

namespace {

// The text between the two marks, taken literally; empty when they are not there.
wxString Between(const wxString& text, const wxString& before, const wxString& after)
{
    const size_t start = text.find(before);
    if (start == wxString::npos)
        return wxString();
    const size_t from = start + before.length();
    const size_t end = text.find(after, from);
    return end == wxString::npos ? wxString() : text.substr(from, end - from);
}

}  // namespace

bool YouTubeResultEntry(const wxString& text, int keywordIndex, DataEntry& entry)
{
    const wxString id = Between(text, wxS("<id>") + YouTubeFeedBase() + wxS("/feeds/api/videos/"), wxS("</id>"));
    if (!IsSafeVideoId(id))
        return false;
    entry = DataEntry();
    entry.id = id.utf8_string();
    entry.title = OnigRegGetMatch(wxS("<title type='text'>(.*?)</title>"), text, 1).utf8_string();
    entry.duration = OnigRegGetMatch(wxS("<yt:duration seconds='(.*?)'"), text, 1).utf8_string();
    entry.viewCount = OnigRegGetMatch(wxS("viewCount='(.*?)'"), text, 1).utf8_string();
    entry.pubDate = TimeString2UnixTime(OnigRegGetMatch(wxS("<published>(.*?)T"), text, 1).Mid(2)).utf8_string();
    entry.thumbnailUrl = OnigRegGetMatch(wxS("<media:thumbnail url='(.*?)'"), text, 1).utf8_string();
    entry.description =
        OnigRegGetMatch(wxS("<media:description type='plain'>(.*?)</media:description>"), text, 1).utf8_string();
    entry.keywordMask = KeywordBit(keywordIndex);
    return true;
}
