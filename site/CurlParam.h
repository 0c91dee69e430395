// One job for a CurlDownloader: a download of one watch page, or a keyword search.
// The caller fills it on its stack; the downloader keeps only the server parameters.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class ServerDefinedParam;
class VideoDB;

struct CurlParam {
    // The main window's page when the run started. The numbers are stored and
    // compared by the main window: do not change them.
    enum DownloadMode {
        MODE_SIMPLE = 0,     // one address: asks before overwriting, a missing media address is an error
        MODE_BATCH = 1,      // address list: an existing file is skipped, a failed entry lets the run go on
        MODE_RETRIEVAL = 2,  // marked search results: as MODE_BATCH
    };
    // Positions of the main window's file-name choice.
    enum FileNameType {
        NAME_TITLE = 0,           // "Video Title"
        NAME_TITLE_NUMBERED = 1,  // "Video Title (n)"
        NAME_TITLE_ID = 2,        // "Video Title (id)"
        NAME_VIDEO_ID = 3,        // "VideoID"
        NAME_DATE_TIME = 4,       // "DateTime"
    };
    // The site to search; any value other than SITE_YOUTUBE counts as niconico.
    enum VideoSiteType {
        SITE_YOUTUBE = 1,
        SITE_NICOVIDEO = 2,
    };
    // Values of jobType; any other value does nothing.
    enum JobType {
        JOB_DOWNLOAD = 0,
        JOB_KEYWORD_SEARCH = 1,
    };

    DownloadMode mode = MODE_SIMPLE;           // downloads only
    int jobType = JOB_DOWNLOAD;
    FileNameType fileNameType = NAME_TITLE;    // downloads only
    wxString url;                              // the watch page to download
    VideoSiteType site{};                      // searches only; 0 for a download
    const wxArrayString* keywords = nullptr;   // searches only
    VideoDB* videoDB = nullptr;                // the table a search fills
    wxString outputFolder;
    wxString tempFolder;                       // TempDir()
    wxString digestPostfix;                    // the thumbnail sheet's postfix setting
    wxString nicoMail;
    wxString nicoPassword;
    bool nicoPremium = false;
    wxString youTubeMail;
    wxString youTubePassword;
    ServerDefinedParam* serverParams = nullptr;  // the main window's; not owned
};
