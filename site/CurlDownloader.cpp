/*
 * Runs a CurlDownloader job and reacts to its end. Execute sends a download to StartSingle and a
 * keyword search to RunSearch. A search fills a table of its own and copies it into the job's
 * table only when it was not cancelled and at least one page came. Cancel stops the search page
 * fetch and the download child, and the end callbacks turn the child's outcome into events or
 * error-list entries.
 */
#include "site/CurlDownloader.h"

#include "core/event_ids.h"
#include "core/main_window_link.h"
#include "site/CurlProcess.h"
#include "site/VideoDB.h"
#include "site/output_naming.h"

bool isFirstYoutubeConfirm = true;

CurlDownloader::CurlDownloader(wxEvtHandler* handler, MainWindowLink& mainWindow)
    : ProcLauncherBase(handler), mainWindow(mainWindow)
{
}

CurlDownloader::~CurlDownloader()
{
    Cancel();
}

void CurlDownloader::Execute(const CurlParam* job)
{
    // Reset per job, so that the cancel of an earlier job does not stop this one.
    cancelled = false;
    serverParams = job->serverParams;
    if (job->jobType == CurlParam::JOB_DOWNLOAD)
        StartSingle(job->url, job->fileNameType, job->outputFolder, job->tempFolder, job->digestPostfix, job->mode,
                    job->nicoMail, job->nicoPassword, job->nicoPremium, job->youTubeMail, job->youTubePassword);
    else if (job->jobType == CurlParam::JOB_KEYWORD_SEARCH)
        RunSearch(*job);
}

void CurlDownloader::RunSearch(const CurlParam& job)
{
    if (!job.keywords || !job.videoDB)
        return;
    // Zeroed so that LastSearchFetches reports only this search.
    searchFetches = SearchFetches();
    // Into a table of its own: a search that heard nothing from the site keeps the
    // results on show, marks included.
    VideoDB found;
    if (job.site == CurlParam::SITE_YOUTUBE)
        get_youtube_video_list(job.keywords, &found);
    else
        get_nicovideo_video_list(job.keywords, &found, job.nicoMail, job.nicoPassword);
    if (cancelled) {  // a cancelled search leaves nothing behind
        searchFetches = SearchFetches();
        job.videoDB->DeleteAllData();
        return;
    }
    // The job's table keeps its earlier results untouched.
    if (searchFetches.NoPageCame())
        return;
    job.videoDB->DeleteAllData();
    // release gives up found's hold on each entry, so destroying found does not delete what the
    // job's table now holds.
    for (std::unique_ptr<DataEntry>& entry : found.entries)
        job.videoDB->AddEntry(entry.release());
}

void CurlDownloader::Cancel()
{
    // Set before the fetch and the child are stopped, so a search that returns from the ended
    // fetch sees the cancel.
    cancelled = true;
    searchPage.End();
    if (downloadProcess)
        downloadProcess->Terminate();
}

int CurlDownloader::GetDownloadProgress() const
{
    return downloadProcess ? downloadProcess->GetProgress() : 0;
}

void CurlDownloader::OnCommandTerminate()
{
    // With videoId "abc" and extension "mp4" the payload is "abc.mp4"; the exit event is queued
    // after it.
    postEvent(ID_CURL_DOWNLOAD_COMPLETE, videoId + wxS(".") + extension, 0);
    postEvent(ID_CURL_DOWNLOAD_EXIT, MESSAGE_STATUS);
}

void CurlDownloader::OnDownloadFailed()
{
    mainWindow.AddToErrorList(watchAddress);
    mainWindow.DownloadFailed();
}

wxString CurlDownloader::ReplaceSafeVideoTitle(const wxString& title)
{
    // The global qualifier names the free function; without it the call would resolve to this
    // static member and recurse.
    return ::ReplaceSafeVideoTitle(title);
}
