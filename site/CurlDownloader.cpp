#include "site/CurlDownloader.h"

#include "core/event_ids.h"
#include "site/CurlProcess.h"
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
}

void CurlDownloader::Cancel()
{
    cancelled = true;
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
