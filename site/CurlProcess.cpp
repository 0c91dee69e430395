#include "site/CurlProcess.h"

#include "core/event_ids.h"
#include "core/file_helpers.h"
#include "core/main_window_link.h"
#include "core/wrapper_log.h"
#include "site/CurlDownloader.h"
#include "site/download_meter.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <fstream>
#include <string>

namespace {

std::string ReadBytes(const wxString& file, size_t limit)
{
    std::ifstream in(file.fn_str(), std::ios::binary);
    std::string bytes;
    if (!in)
        return bytes;
    bytes.resize(limit);
    in.read(&bytes[0], static_cast<std::streamsize>(limit));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

}  // namespace

CurlProcess::CurlProcess(CurlDownloader* owner, const wxString& command, const wxString& path,
                         EndOperation onEnd, TempFile* cookieJar)
    : owner(owner), onEnd(onEnd), path(path), cookieJar(cookieJar)
{
    Execute(command, 1000);
}

// Deleted before its end was seen (replaced, or its downloader deleted): the
// download goes as at a cancel. Reaped here, so the base has nothing left to end.
CurlProcess::~CurlProcess()
{
    Stop();
    if (!cancelled)
        Terminate();
    if (AwaitChildEnd(KILLED_CHILD_END_MS))
        ChildHasEnded();
}

void CurlProcess::Notify()
{
    if (ChildHasEnded())
        WhenTerminated();
    else if (RunningReportDue())
        WhenRunning();
}

void CurlProcess::Terminate()
{
    cancelled = true;
    if (pid <= 0)
        return;  // its end was seen: the download is complete and stays
    AsyncTimer::Terminate();
    // The partial file goes now, once curl can no longer write it, not on the next
    // tick: a "Rec Start" at once must not find it.
    AwaitChildEnd(KILLED_CHILD_END_MS);
    RemoveTarget();
}

void CurlProcess::RemoveTarget() const
{
    wxLogNull quiet;
    if (wxFileExists(path))
        wxRemoveFile(path);
}

void CurlProcess::WhenRunning()
{
    progress = 0;
    std::string meter;
    if (!ReadWrapperLogCopy(meter))
        return;
    int percent = 0;
    if (!ParseDownloadProgress(MeterLines(meter), percent))
        return;
    progress = percent;
    owner->postEvent(ID_CURL_DOWNLOAD_TIMER, wxString(), 0);
}

void CurlProcess::WhenTerminated()
{
    DownloadDoneProc();
    Stop();
}

void CurlProcess::DownloadDoneProc()
{
    const DownloadEnd end = DownloadEndOf(cancelled, GetWaitStatus());
    // Queued first; the main window handles them after this returns, so it sees
    // the file as it is left here.
    if (end == DownloadEnd::FINISHED)
        (owner->*onEnd)();
    wxMilliSleep(100);
    cookieJar.reset();

    switch (end) {
    case DownloadEnd::CANCELLED:
        return;  // its partial file went at the cancel
    case DownloadEnd::FAILED:
        // Never a result, and never resumed: what curl left goes.
        RemoveTarget();
        owner->OnDownloadFailed();
        return;
    case DownloadEnd::FINISHED:
        break;
    }
    if (DiscardErrorPage())
        return;
    // A download that wrote nothing must not end the run as a silent success.
    if (!wxFileExists(path))
        owner->MainWindow().AddToErrorList(path);
}

bool CurlProcess::DiscardErrorPage()
{
    if (!wxFileExists(path))
        return false;
    const wxULongLong size = wxFileName::GetSize(path);
    if (size == wxInvalidSize || size > static_cast<unsigned long>(ERROR_PAGE_MAX_SIZE))
        return false;
    if (!IsErrorPageHead(ReadBytes(path, ERROR_PAGE_MAX_SIZE + 1)))
        return false;
    wxRemoveFile(path);
    owner->MainWindow().AddToErrorList(path);
    return true;
}
