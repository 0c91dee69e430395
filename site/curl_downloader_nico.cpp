// The niconico side of a download: the title from the watch page, the getflv
// answer through the embeddable player page or the account login, the media
// address and its extension.
#include "site/CurlDownloader.h"

#include "core/event_ids.h"
#include "core/file_helpers.h"
#include "core/main_window_link.h"
#include "core/missing_program.h"
#include "core/process_runners.h"
#include "core/regex_helpers.h"
#include "core/text_helpers.h"
#include "site/ServerDefinedParam.h"
#include "site/cookie_file.h"
#include "site/fetched_page.h"
#include "site/nico_rules.h"
#include "site/site_addresses.h"
#include "site/site_notice.h"
#include "site/site_requests.h"

#include <wx/intl.h>

// The page is fetched with SyncExecuteUsingJava into a temp file; a non-zero status shows a
// connection notice and yields an empty title. The raw title goes to the main window as a message,
// and the returned one passes through ReplaceSafeVideoTitle.
wxString CurlDownloader::get_nicovideo_video_info(const wxString& id)
{
    TempFile page(wxS("html"));
    const wxString request = NicoTitleRequest(NicoWatchAddress(id), page.GetValue());
    const int status = SyncExecuteUsingJava(request);
    if (status != 0) {
        ConnectionFailedNotice(status, JavaWrapperLine(request));
        return wxString();
    }
    const wxString title = NicoPageTitle(ReadPage(page), serverParams->nicoPrefix);
    postEvent(ID_CURL_DOWNLOAD_MESSAGE, title, MESSAGE_TITLE);
    return ReplaceSafeVideoTitle(title);
}

bool CurlDownloader::Nico_Login_download(const wxString& id, const wxString& mail, const wxString& password,
                                         const TempFile& downloadCookies, wxString& page)
{
    TempFile loginCookies(wxS("txt"));
    TempFile answer(wxS("html"));
    const wxString cookies = loginCookies.GetValue();
    int status = 0;
    wxString request;
    {
        // The credentials go to curl in a 0600 file, never on a command line.
        SecretBodyFile body(NicoLoginBody(mail, password));
        // The body file lives only within this block, so it is gone before the cookie jar is
        // checked. If it could not be made, no request runs and status stays 0.
        request = NicoLoginRequest(serverParams->nicoLoginPattern, cookies, body);
        if (body.IsOk())
            status = SyncExecuteUsingJava(request);
    }
    // Success is judged by a cookie in the login jar, not by the status.
    if (!CookieFileHasCookie(loginCookies.GetValue())) {
        SiteNotice(NameMissingProgram(_("NicoNico-Douga Login faled. Please check login setting."), status,
                                      JavaWrapperLine(request)));
        return false;
    }
    // The watch page is visited with the login jar before getflv; the getflv request also names
    // the download jar, whose file goes on to the media request.
    SyncExecute(NicoWatchVisitRequest(NicoWatchAddress(id), cookies));
    SyncExecute(
        NicoGetflvRequest(serverParams->nicoDlUrl + id, cookies, downloadCookies.GetValue(), answer.GetValue()));
    page = ReadPage(answer);
    return true;
}

bool CurlDownloader::Nico_NoLogin_download(const wxString& id, const TempFile& downloadCookies, wxString& page)
{
    // The player address may come from the update description.
    if (!IsWebAddress(serverParams->nicoThumbUrl))
        return false;
    TempFile player(wxS("html"));
    TempFile answer(wxS("html"));
    const wxString referer = RefererValue(serverParams->nicoHeader);
    SyncExecute(NicoPlayerRequest(serverParams->nicoThumbUrl + id, referer, player.GetValue()));
    page = ReadPage(player);
    // Takes group 1 of the play-key expression; with no match, false sends a non-premium caller on
    // to the login.
    const wxString playKey = OnigRegGetMatch(serverParams->nicoPlayKeyPattern, page, 1);
    if (playKey.empty())
        return false;
    SyncExecute(NicoPlayerAnswerRequest(serverParams->nicoThumbUrl + id + wxS("/") + playKey,
                                        downloadCookies.GetValue(), answer.GetValue()));
    page = ReadPage(answer);
    return true;
}

wxString CurlDownloader::get_nicovideo_download_url(const wxString& id, const wxString& mail,
                                                    const wxString& password, bool premium)
{
    // Goes with the download child; removed here on every path that starts none.
    auto downloadCookies = std::make_unique<TempFile>(wxS("txt"));
    wxString answer;
    // Premium goes straight to the login; otherwise the player route is tried first, and the login
    // runs only if it gave no answer.
    bool answered = premium ? Nico_Login_download(id, mail, password, *downloadCookies, answer)
                            : Nico_NoLogin_download(id, *downloadCookies, answer);
    if (!answered && !premium)
        answered = Nico_Login_download(id, mail, password, *downloadCookies, answer);

    const wxString media = answered ? NicoMediaAddress(answer, serverParams->nicoPattern) : wxString();
    // An answer without a web address, or no answer at all, puts the watch address on the error
    // list, and the cookie file is removed with downloadCookies.
    if (!IsWebAddress(media)) {
        mainWindow.AddToErrorList(NicoWatchAddress(id));
        return wxString();
    }

    extension = NicoMediaExtension(media);
    // An swf target moves path first, so the info file and the main window's input and output all
    // name the new path.
    if (extension == wxS("swf")) {
        path = SwfTargetPath(path);
        WriteVideoInfoFile();  // the sheet tool finds the video by it
        mainWindow.SetCurrentInputFile(path);
        mainWindow.SetCurrentOutputFile(path);
    }
    const wxString command = NicoMediaRequest(media, downloadCookies->GetValue(), path);
    // release passes ownership to StartDownload; from here this function no longer removes the
    // file.
    StartDownload(command, downloadCookies.release());
    return media;
}
