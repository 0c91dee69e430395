// The download start that both site protocols share: the generated script, the
// command log line and this downloader's new download child.
#include "site/CurlDownloader.h"

#include "core/command_log.h"
#include "core/event_ids.h"
#include "core/file_helpers.h"
#include "core/process_runners.h"
#include "core/wrapper_log.h"
#include "site/CurlProcess.h"

#include <wx/filefn.h>
#include <wx/intl.h>

void CurlDownloader::StartDownload(const wxString& command, TempFile* cookieJar)
{
    postEvent(ID_CURL_DOWNLOAD_MESSAGE, _("Now Downloading..."), MESSAGE_STATUS);
    // An old script must never run in place of this command: without a script the
    // child fails at once and its end is reported as a failed download.
    if (!PrepareCommandScript({wxS("#!/bin/sh"), JavaWrapperLine(command)}) && wxFileExists(CommandScriptPath()))
        wxRemoveFile(CommandScriptPath());
    AppendCommandLog(CommandScriptPath());

    // The previous fetch's meter must not show as this download's progress before the
    // wrapper has emptied the file.
    if (wxFileExists(WrapperLogPath()))
        wxRemoveFile(WrapperLogPath());

    downloadProcess.reset();
    downloadProcess = std::make_unique<CurlProcess>(this, CommandScriptPath(), path,
                                                    &CurlDownloader::OnCommandTerminate, cookieJar);
}
