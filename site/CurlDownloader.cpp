#include "site/CurlDownloader.h"

#include "core/event_ids.h"
#include "site/CurlProcess.h"
#include "site/VideoDB.h"
#include "site/output_naming.h"

bool isFirstYoutubeConfirm = true;

CurlDownloader::CurlDownloader(wxEvtHandler* handler) : ProcLauncherBase(handler) {}

CurlDownloader::~CurlDownloader()
{
    Cancel();
}

void CurlDownloader::Execute(const CurlParam* job)
{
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
    if (job.site == CurlParam::SITE_YOUTUBE)
        get_youtube_video_list(job.keywords, job.videoDB);
    else
        get_nicovideo_video_list(job.keywords, job.videoDB, job.nicoMail, job.nicoPassword);
    if (cancelled)  // a cancelled search leaves nothing behind
        job.videoDB->DeleteAllData();
}

void CurlDownloader::Cancel()
{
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
    postEvent(ID_CURL_DOWNLOAD_COMPLETE, videoId + wxS(".") + extension, 0);
    postEvent(ID_CURL_DOWNLOAD_EXIT, MESSAGE_STATUS);
}

wxString CurlDownloader::ReplaceSafeVideoTitle(const wxString& title)
{
    return ::ReplaceSafeVideoTitle(title);
}
