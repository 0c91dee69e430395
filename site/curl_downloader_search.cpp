// The keyword searches of both sites: page after page of results per search word,
// into the search-result table. They run on the GUI thread and let the event loop
// run once per page and while a page is fetched, which is when the progress box's
// Cancel gets through; a cancel ends the page's fetch at once.
#include "site/CurlDownloader.h"

#include "core/event_ids.h"
#include "core/file_helpers.h"
#include "core/integer_text.h"
#include "core/match_budget.h"
#include "core/process_runners.h"
#include "core/text_helpers.h"
#include "site/ServerDefinedParam.h"
#include "site/VideoDB.h"
#include "site/cookie_file.h"
#include "site/fetched_page.h"
#include "site/nico_rules.h"
#include "site/search_requests.h"
#include "site/search_rules.h"
#include "site/site_addresses.h"
#include "site/site_notice.h"
#include "site/site_requests.h"

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/utils.h>

#include <memory>

namespace {

void LetEventsThrough()
{
    if (wxTheApp)
        wxTheApp->Yield(true);
}

}  // namespace

bool CurlDownloader::FetchSearchPage(const CurlRequest* request, const TempFile& page, wxString& text)
{
    text.clear();
    // A cancel that came before the fetch, or ended it, stops the search here.
    if (cancelled)
        return false;
    if (!request)
        return true;  // no request: nothing to read, nothing to count
    const int status = RunSearchFetch(request->CommandLine(), request->Arguments(), &searchPage);
    if (cancelled)
        return false;
    text = ReadPage(page);  // whatever the status: a failed fetch leaves no page
    searchFetches.Count(status, !text.empty(), request->CommandLine());
    return true;
}

int CurlDownloader::get_nicovideo_video_list(const wxArrayString* keywords, VideoDB* db, wxString mail,
                                             wxString password)
{
    TempFile cookies(wxS("txt"));
    TempFile page(wxS("txt"));
    db->DeleteAllData();
    {
        // The credentials go to curl in a 0600 file, never on a command line.
        SecretBodyFile body(NicoLoginBody(mail, password));
        if (body.IsOk())
            SyncExecute(NicoLoginRequest(serverParams->nicoLoginPattern, cookies.GetValue(), body));
    }
    if (!CookieFileHasCookie(cookies.GetValue())) {
        SiteNotice(_("NicoNico-Douga Login faled. Please check login setting."));
        return 0;
    }
    const int limit = ClampedInt(LeadingInteger(serverParams->searchMaxPageNico));
    for (size_t word = 0; word < keywords->size(); ++word) {
        const wxString& keyword = (*keywords)[word];
        const wxString encoded = URLEncode(keyword);
        int best = 0;
        for (int number = 1; number <= limit; ++number) {
            postEvent(ID_CURL_DOWNLOAD_MESSAGE, SearchProgressText(keyword, number, limit), MESSAGE_STATUS);
            LetEventsThrough();
            wxMilliSleep(1000);  // the site asks for a pause between pages
            // Emptied first, so that a failed fetch never reads the previous page.
            DiscardPage(page);
            const wxString address = NicoSearchAddress(serverParams->nicoSearchPattern, encoded, number);
            const CurlRequest fetch = NicoSearchPageRequest(address, cookies.GetValue(), page.GetValue());
            wxString pageText;
            if (!FetchSearchPage(IsWebAddress(address) ? &fetch : nullptr, page, pageText))
                return 0;
            MatchBudget budget = PageMatchBudget(pageText.length());
            NicoPageMatches matches;
            const NicoPageVerdict verdict = ReadNicoSearchPage(pageText, *serverParams, matches, budget);
            if (verdict == NicoPageVerdict::NO_IDS)
                break;
            if (verdict == NicoPageVerdict::RULE_CHANGED) {
                SiteNotice(_("Download rule may have changed. Please get Update Information."));
                return 0;
            }
            for (size_t k = 0; k < matches.ids.size(); ++k) {
                if (cancelled)
                    return 0;
                auto entry = std::make_unique<DataEntry>();
                if (NicoResultEntry(matches, k, int(word), *entry))
                    db->AddEntry(entry.release());
            }
            if (!NicoNextPageFollows(int(matches.ids.size()), best))
                break;
        }
    }
    return db->GetHashMapCounts();
}

int CurlDownloader::get_youtube_video_list(const wxArrayString* keywords, VideoDB* db)
{
    const int limit = ClampedInt(LeadingInteger(serverParams->searchMaxPage));
    db->DeleteAllData();
    for (size_t word = 0; word < keywords->size(); ++word) {
        const wxString& keyword = (*keywords)[word];
        const wxString encoded = URLEncode(keyword);
        int startIndex = 1;
        for (int number = 1; number <= limit; ++number) {
            postEvent(ID_CURL_DOWNLOAD_MESSAGE, SearchProgressText(keyword, number, limit), MESSAGE_STATUS);
            TempFile page(wxS("xml"));
            LetEventsThrough();
            const CurlRequest fetch = YouTubeSearchPageRequest(
                YouTubeSearchFeedAddress(encoded, startIndex, YOUTUBE_PAGE_SIZE), page.GetValue());
            wxString pageText;
            if (!FetchSearchPage(&fetch, page, pageText))
                return 0;
            MatchBudget budget = PageMatchBudget(pageText.length());
            auto results = ReadYouTubeFeedPage(pageText, int(word), budget);
            if (results.empty())
                break;
            for (auto& result : results) {
                if (cancelled)
                    return 0;
                if (result)
                    db->AddEntry(result.release());
            }
            if (!YouTubeNextPageFollows(int(results.size())))
                break;
            startIndex += YOUTUBE_PAGE_SIZE;
        }
    }
    return db->GetHashMapCounts();
}
