// The media download as a polled child: the generated script (curl under the
// command wrapper). Each second it reads curl's meter from ./temp/_stderr.txt and
// ticks the owner's handler; at the end it tells its downloader, removes the
// cookie jar, and discards a small error page. A cancel, deleting it before its
// end was seen, or a child that ended with a status other than 0 discards the
// partial download; only the last one is reported, as a failed download. What it
// lists goes to its downloader's main window. GUI thread only.
#pragma once

#include "core/process_runners.h"

#include <wx/string.h>

#include <memory>

class CurlDownloader;
class TempFile;

class CurlProcess : public AsyncTimer {
public:
    using EndOperation = void (CurlDownloader::*)();

    // Starts the child at once; takes over the cookie jar (may be null).
    CurlProcess(CurlDownloader* owner, const wxString& command, const wxString& path, EndOperation onEnd,
                TempFile* cookieJar);
    ~CurlProcess() override;

    void Notify() override;
    int GetProgress() const { return progress; }
    // Kills curl (or the child before it has started curl) and removes the partial
    // file at once; the next tick sees the end and posts nothing. A download whose
    // end was seen stays.
    void Terminate();

private:
    void WhenRunning();
    void WhenTerminated();
    void DownloadDoneProc();
    void RemoveTarget() const;
    // Removes and lists a small download that is an error page; true when it was one.
    bool DiscardErrorPage();

    CurlDownloader* const owner;
    const EndOperation onEnd;
    const wxString path;
    bool cancelled = false;
    std::unique_ptr<TempFile> cookieJar;
    int progress = 0;
};
