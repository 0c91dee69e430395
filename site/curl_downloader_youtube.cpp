// The YouTube side of a download: title and description from the data feed, the
// token and formats from the watch page, the account login and age confirmation
// when the page asks for them, and the media address by quality.
#include "site/CurlDownloader.h"

#include "core/event_ids.h"
#include "core/file_helpers.h"
#include "core/main_window_link.h"
#include "core/process_runners.h"
#include "core/regex_helpers.h"
#include "core/text_helpers.h"
#include "site/ServerDefinedParam.h"
#include "site/fetched_page.h"
#include "site/output_naming.h"
#include "site/site_addresses.h"
#include "site/site_notice.h"
#include "site/site_requests.h"
#include "site/youtube_rules.h"

#include <wx/intl.h>
#include <wx/utils.h>

namespace {

// Seconds that wxSleep blocks, so the status line "Can not download HD movie." can be read before
// the download starts.
constexpr unsigned long HD_FALLBACK_PAUSE_S = 3;

// The login keeps the stop button disabled; every way out enables it again.
class StopButtonDisabled {
public:
    // Disables the stop button and shows the wait text as soon as the guard is built. The
    // destructor re-enables the button on every return from the scope that holds it.
    explicit StopButtonDisabled(MainWindowLink& window) : window(window)
    {
        window.EnableStopButton(false);
        window.SetStatusField0(_("wait a minute."));
    }
    ~StopButtonDisabled() { window.EnableStopButton(true); }
    // A copy's destructor would enable the button while the original guard still lives, so copying
    // is forbidden.
    StopButtonDisabled(const StopButtonDisabled&) = delete;
    StopButtonDisabled& operator=(const StopButtonDisabled&) = delete;

private:
    MainWindowLink& window;
};

}  // namespace

// Fetches the video's feed entry through the Java wrapper. A nonzero status gives a notice and an
// empty title, which the file naming later replaces with the id. The description and title are
// posted to the window as read, and only the returned title has its unsafe characters turned into
// '_'.
wxString CurlDownloader::get_youtube_video_info(const wxString& id)
{
    TempFile entry(wxS("xml"));
    const wxString request = YouTubeFeedRequest(YouTubeFeedEntryAddress(id), entry.GetValue());
    const int status = SyncExecuteUsingJava(request);
    if (status != 0) {
        ConnectionFailedNotice(status, JavaWrapperLine(request));
        return wxString();
    }
    const FeedEntry feed = ParseFeedEntry(ReadPage(entry));
    postEvent(ID_CURL_DOWNLOAD_MESSAGE, feed.description, MESSAGE_INFORMATION);
    postEvent(ID_CURL_DOWNLOAD_MESSAGE, feed.title, MESSAGE_TITLE);
    return ReplaceSafeVideoTitle(feed.title);
}

// Reads the watch page for the quality's format: group 1 of dlPattern gives the token, and group 1
// of formatPattern gives the offered format. Fetch statuses are not checked here: an empty token
// or format is all the caller sees.
void CurlDownloader::Get_HTML_T_FMT(const wxString& id, int quality, const wxString& formatPattern, wxString& page,
                                    wxString& offeredFormat, wxString& token)
{
    TempFile watch(wxS("html"));
    const wxString format = YouTubeFormatRequest(quality);
    SyncExecuteUsingJava(YouTubePageRequest(YouTubeWatchFormatAddress(id, format), watch.GetValue()));
    page = ReadPage(watch);
    token = OnigRegGetMatch(serverParams->dlPattern, page, 1);
    offeredFormat = OnigRegGetMatch(formatPattern, page, 1);
    // For full HD only, a page that does not offer "37" is fetched again with "22". The token
    // stays the one from the first page, while the page text and offered format come from the
    // second.
    if (quality != QUALITY_FULL_HD || offeredFormat == wxS("37"))
        return;
    SyncExecuteUsingJava(YouTubePageRequest(YouTubeWatchFormatAddress(id, wxS("22")), watch.GetValue()));
    page = ReadPage(watch);
    offeredFormat = OnigRegGetMatch(formatPattern, page, 1);
}

// Runs the login chain, each step pausing LOGIN_STEP_PAUSE_MS: the login page (for GALX), the
// credential post, an optional redirect, the error-page test, the age confirmation, and for HD
// qualities a fresh format reading. Each answer is discarded after reading, so the next ReadPage
// sees only its own step. Returns false only when the body file fails or the error page shows; an
// empty token still returns true.
bool CurlDownloader::YouTubeLoginAndConfirm(const wxString& id, const wxString& name, const wxString& password,
                                            int quality, const TempFile& cookies, const TempFile& page,
                                            wxString& token, wxString& offered)
{
    const StopButtonDisabled stopDisabled(mainWindow);
    const wxString jar = cookies.GetValue();
    const wxString file = page.GetValue();

    SyncExecuteUsingJava(YouTubeSessionRequest(YouTubeLoginPageAddress(), jar, file));
    wxMilliSleep(LOGIN_STEP_PAUSE_MS);
    const wxString galx = LoginFormGalx(ReadPage(page));
    DiscardPage(page);
    {
        // The credentials go to curl in a 0600 file, never on a command line; without
        // that file there is no login, and going on would hide it.
        const SecretBodyFile body(YouTubeLoginBody(galx, name, password));
        if (!body.IsOk()) {
            SiteNotice(_("Login Failed."));
            return false;
        }
        SyncExecuteUsingJava(YouTubeLoginFormRequest(YouTubeLoginFormAddress(), jar, body, file));
    }
    wxMilliSleep(LOGIN_STEP_PAUSE_MS);
    wxString text = ReadPage(page);
    DiscardPage(page);

    // An empty or non-web redirect is skipped, and the credential post's answer is tested instead.
    const wxString redirect = LoginRedirectAddress(text);
    if (IsWebAddress(redirect)) {
        SyncExecuteUsingJava(YouTubeSessionRequest(redirect, jar, file));
        wxMilliSleep(LOGIN_STEP_PAUSE_MS);
        text = ReadPage(page);
        DiscardPage(page);
    }
    if (IsLoginErrorPage(text)) {
        SiteNotice(_("Login Failed."));
        return false;
    }

    SyncExecuteUsingJava(YouTubeAgeConfirmRequest(YouTubeAgeConfirmAddress(id), jar,
                                                  wxS("action_confirm=Confirm&next_url=/watch%3Fv%3D") + id, file));
    // The token comes from the confirmation's answer; the caller lists the address when it is
    // empty.
    token = OnigRegGetMatch(serverParams->dlPattern, ReadPage(page), 1);
    if (quality != QUALITY_HD && quality != QUALITY_FULL_HD)
        return true;
    SyncExecuteUsingJava(YouTubeSessionRequest(YouTubeWatchFormatAddress(id, offered), jar, file));
    offered = OnigRegGetMatch(serverParams->youtubeHDPattern, ReadPage(page), 1);
    // Unlike the first HD mark in get_youtube_download_url, this one also needs the HD check.
    if (IsHDFormat(offered) && mainWindow.UseYouTubeHDCheck())
        mainWindow.ShowHDMark(true);
    return true;
}

// Gets the token and formats, logs in only when the token is missing and the page asks for
// confirmation, then builds the media address and starts the download. The cookie file is released
// to StartDownload, which hands it to the new CurlProcess. On any early return it is destroyed.
wxString CurlDownloader::get_youtube_download_url(const wxString& id, const wxString& name,
                                                  const wxString& password)
{
    const int quality = mainWindow.GetYouTubeQualitySelection();
    const int outputFormat = mainWindow.GetOutputFormatSelection();
    // Collects the account's cookies across the login and goes with the download.
    auto cookies = std::make_unique<TempFile>(wxS("txt"));
    const TempFile page(wxS("html"));
    const wxString watchAddress = YouTubeWatchAddress(id);

    wxString text, offered, token;
    Get_HTML_T_FMT(id, quality, serverParams->youtubeHDPattern, text, offered, token);
    if (IsHDFormat(offered))
        mainWindow.ShowHDMark(true);

    if (token.empty()) {
        if (!YouTubeLoginNeeded(text, serverParams->confirmPattern)) {
            mainWindow.AddToErrorList(watchAddress);
            return wxString();
        }
        if (name.empty() || password.empty()) {
            // The notice shows only while the flag is still set, so a batch of such videos raises
            // it once.
            if (isFirstYoutubeConfirm) {
                isFirstYoutubeConfirm = false;
                SiteNotice(_("You need to enter youtube login info."));
            }
            mainWindow.AddToErrorList(watchAddress);
            return wxString();
        }
        if (!YouTubeLoginAndConfirm(id, name, password, quality, *cookies, page, token, offered))
            return wxString();
    }

    if (token.empty())
        mainWindow.AddToErrorList(watchAddress);  // the download is tried all the same
    // The extension without its leading dot: ".tmp.mp4" becomes "tmp.mp4".
    extension = OutputExtension(quality, outputFormat).Mid(1);
    bool hdFallback = false;
    const wxString media = YouTubeMediaAddress(id, token) + YouTubeMediaSuffix(quality, offered, hdFallback);
    if (hdFallback) {
        mainWindow.ShowStatus(_("Can not download HD movie."));
        wxSleep(HD_FALLBACK_PAUSE_S);
    }
    const wxString command = YouTubeMediaRequest(media, cookies->GetValue(), path);
    StartDownload(command, cookies.release());
    // A non-empty address tells StartSingle the download has started.
    return media;
}
