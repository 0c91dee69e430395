// The worker that fetches from the two video sites: one download entry at a time
// (title, file name, video-info file, login, media address, the download child) and
// the keyword searches. The main window owns two: one reporting to itself that runs
// downloads, one reporting to the search progress box that runs searches; both read
// and write the main window through the link they are handed.
// GUI thread only. Its fetches block the thread, but for a search's page fetches, which
// wait with the event loop running; the download itself runs in a child.
#pragma once

#include "core/proc_launcher_base.h"
#include "site/CurlParam.h"
#include "site/search_fetches.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <memory>
#include <set>

class CurlProcess;
class CurlRequest;
class MainWindowLink;
class ServerDefinedParam;
class TempFile;
class VideoDB;
class wxEvtHandler;

// Cleared the first time the missing YouTube login is pointed out: once per run.
extern bool isFirstYoutubeConfirm;

class CurlDownloader : public ProcLauncherBase {
public:
    // Its events go to the handler; it reads and writes the main window it is handed.
    CurlDownloader(wxEvtHandler* handler, MainWindowLink& mainWindow);
    ~CurlDownloader() override;

    // The main window that this downloader and its download child report to.
    MainWindowLink& MainWindow() const { return mainWindow; }

    // A new run begins: the files that earlier runs downloaded are no longer its own.
    void BeginRun();
    // Runs a download to the start of its child, or a search to its end.
    void Execute(const CurlParam* job);
    // Sets the cancelled flag, kills this downloader's running download (and removes
    // its partial file) or its search's running page fetch. The destructor cancels too.
    void Cancel() override;
    // What the page requests of the last search brought; nothing counted after a cancel.
    const SearchFetches& LastSearchFetches() const { return searchFetches; }
    // The percentage of this downloader's download, 0 when there is none.
    int GetDownloadProgress() const;
    // The download (or the existing file kept in its place) is done: queues
    // ID_CURL_DOWNLOAD_COMPLETE "<id>.<extension>", then ID_CURL_DOWNLOAD_EXIT.
    void OnCommandTerminate();
    // The download child failed (its partial file is gone): lists the entry's watch
    // address and lets the run go on without converting it.
    void OnDownloadFailed();

    static wxString ReplaceSafeVideoTitle(const wxString& title);

    // One download entry: name, video-info file, existing-file rule, site protocol.
    void StartSingle(const wxString& address, CurlParam::FileNameType fileNameType, const wxString& outputFolder,
                     const wxString& tempFolder, const wxString& digestPostfix, CurlParam::DownloadMode mode,
                     const wxString& nicoMail, const wxString& nicoPassword, bool nicoPremium,
                     const wxString& youTubeMail, const wxString& youTubePassword);

    // niconico: the safe title (empty on failure), and the media address (empty
    // when no download started).
    wxString get_nicovideo_video_info(const wxString& id);
    wxString get_nicovideo_download_url(const wxString& id, const wxString& mail, const wxString& password,
                                        bool premium);
    bool Nico_Login_download(const wxString& id, const wxString& mail, const wxString& password,
                             const TempFile& downloadCookies, wxString& page);
    bool Nico_NoLogin_download(const wxString& id, const TempFile& downloadCookies, wxString& page);

    // YouTube: the safe title (empty on failure), one watch fetch with the format
    // retry, and the media address (empty when no download started).
    wxString get_youtube_video_info(const wxString& id);
    void Get_HTML_T_FMT(const wxString& id, int quality, const wxString& formatPattern, wxString& page,
                        wxString& offeredFormat, wxString& token);
    wxString get_youtube_download_url(const wxString& id, const wxString& name, const wxString& password);

    // The one download start of both sites; takes over the cookie jar, which is
    // removed when the download ends.
    void StartDownload(const wxString& command, TempFile* cookieJar);

    // Keyword searches.
    int get_nicovideo_video_list(const wxArrayString* keywords, VideoDB* db, wxString mail, wxString password);
    int get_youtube_video_list(const wxArrayString* keywords, VideoDB* db);

    wxString path;       // the file being downloaded
    wxString videoId;    // the current download's id
    wxString watchAddress;  // the current entry's watch page, as the error list names it
    wxString extension;  // "flv", "mp4", "tmp.mp4" or "swf", without a dot
    bool cancelled = false;
    ServerDefinedParam* serverParams = nullptr;  // the job's; not owned
    std::unique_ptr<CurlProcess> downloadProcess;

private:
    // The account login and the age confirmation of a watch page without a token:
    // the token and offered format of the confirmed page; false when the login failed.
    bool YouTubeLoginAndConfirm(const wxString& id, const wxString& name, const wxString& password, int quality,
                                const TempFile& cookies, const TempFile& page, wxString& token, wxString& offered);
    // A keyword search to its end; the table is emptied when it was cancelled, and
    // kept when not one page came.
    void RunSearch(const CurlParam& job);
    // Runs one search page's fetch (none for a null request), counts it and reads the
    // page it wrote: false when the search was cancelled before or during it.
    bool FetchSearchPage(const CurlRequest* request, const TempFile& page, wxString& text);
    bool SkippedAsTakenInRun(CurlParam::DownloadMode mode);
    void KeepExistingFile(const wxString& fileExtension);
    void ReportMissingMediaAddress(CurlParam::DownloadMode mode);
    // Replaces the video-info file as a whole (ReplaceWholeFile), so that a reader has the
    // earlier entry's or this one's, never half of one: the current entry's fields with
    // path as the saved file.
    void WriteVideoInfoFile() const;

    MainWindowLink& mainWindow;  // not owned
    // What the video-info file of the current entry holds besides the path and time.
    struct VideoInfoFields {
        wxString baseName, outputFolder, tempFolder, digestPostfix;
    } videoInfo;
    // The names that entries of the current run have started downloads under.
    std::set<wxString> runDownloads;
    // The page fetch that a running search waits for.
    WaitedChild searchPage;
    SearchFetches searchFetches;
};
