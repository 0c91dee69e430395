// The download run: "Rec Start" in its three modes, the hand-over of one address to
// the downloader, the batch queue, the downloader's events up to completion, the
// progress text and cancelling.
#include "app/download_run_rules.h"
#include "app/frmMain.h"

#include "convert/FFmpegConverter.h"
#include "core/command_log.h"
#include "core/file_helpers.h"
#include "core/message_box.h"
#include "core/text_helpers.h"
#include "site/CurlDownloader.h"
#include "site/VideoDB.h"

#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// The marked results of the search-result table, in its shown order.
wxArrayString MarkedResultIds(const VideoDB* db)
{
    wxArrayString ids;
    for (const DataEntry* entry : db->resultList)
        if (entry->selected)
            ids.Add(wxString::FromUTF8(entry->id));
    return ids;
}

}  // namespace

void frmMain::OnButtonStartClick(wxCommandEvent&)
{
    cancelled = false;
    errorList.Clear();

    const wxString folder = outputFolderText->GetValue();
    // The video-info file is line-based: the import would find nothing.
    if (folder.find_first_of("\r\n") != wxString::npos) {
        ShowMessageBox(_("The output folder name must not contain a line break."), "Message", wxOK | wxCENTRE);
        return;
    }
    if (!wxDirExists(folder)) {
        ShowMessageBox(_("Error: No output folder"), "Message", wxOK | wxCENTRE);
        return;
    }
    outputFolderText->ChangeValue(RemoveSep(folder));
    {
        wxLogNull quiet;  // a log that cannot be removed is only appended to
        if (wxFileExists(CommandLogPath()))
            wxRemoveFile(CommandLogPath());
    }
    EnableGUI(false);
    runMode = mainNotebook->GetSelection();
    downloader->BeginRun();

    switch (runMode) {
    case CurlParam::MODE_SIMPLE:
        DownloadSimple(simpleUrlText->GetValue());
        return;
    case CurlParam::MODE_BATCH:
        downloadQueue = SplitBatchList(batchList->GetValue());
        break;
    case CurlParam::MODE_RETRIEVAL:
        downloadQueue = RetrievalQueue(searchSite, MarkedResultIds(videoDB.get()));
        break;
    default:
        EnableGUI(true);
        return;
    }
    queueIndex = 0;

    if (queueIndex < static_cast<int>(downloadQueue.size())) {
        DownloadSimple(downloadQueue[queueIndex]);
        ++queueIndex;
        return;
    }
    if (runMode == CurlParam::MODE_BATCH)
        ShowMessageBox(_("No Contents for batch download."), _("Quirvel"), wxOK | wxICON_WARNING);
    else
        ShowMessageBox(_("No Contents for download."), "Message", wxOK | wxCENTRE);
    EnableGUI(true);
}

void frmMain::DownloadSimple(const wxString& url)
{
    CurlParam job;
    job.mode = static_cast<CurlParam::DownloadMode>(runMode);
    job.jobType = CurlParam::JOB_DOWNLOAD;
    job.fileNameType = FileNameTypeOf(fileNameChoice->GetSelection());
    job.url = url;
    job.outputFolder = outputFolderText->GetValue();
    job.tempFolder = TempDir();
    job.digestPostfix = digestSettings[DIGEST_POSTFIX];
    job.nicoMail = nicoLogin[NICO_MAIL];
    job.nicoPassword = nicoLogin[NICO_PASSWORD];
    job.nicoPremium = nicoLogin[NICO_PREMIUM] == "1";
    job.youTubeMail = youTubeLogin[YOUTUBE_MAIL];
    job.youTubePassword = youTubeLogin[YOUTUBE_PASSWORD];
    job.serverParams = serverParams.get();
    downloader->Execute(&job);
}

void frmMain::OnButtonCancelClick(wxCommandEvent&)
{
    CancelProc();
}

void frmMain::CancelProc()
{
    StopRun();
    ShowStatus(_("The Downloader canceled."));
    EnableGUI(true);
    RemoveTempFiles();
}

void frmMain::StopRun()
{
    cancelled = true;
    downloader->Cancel();
    converter->Cancel();
}

void frmMain::RemoveTempFiles()
{
    if (tempBaseName.empty() || !wxDirExists(TempDir()))
        return;
    wxLogNull quiet;  // a file that cannot be removed is skipped
    wxArrayString files;
    // Links are removed, never followed: nothing outside the folder goes.
    wxDir::GetAllFiles(TempDir(), &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN | wxDIR_NO_FOLLOW);
    for (const wxString& file : files)
        if (IsRunTempFile(wxFileName(file).GetFullName(), tempBaseName))
            wxRemoveFile(file);
}

// A status that the downloader queued before Stop must not hide "canceled".
void frmMain::OnCurlDownloadStart(wxCommandEvent& event)
{
    tempBaseName = event.GetString();
    if (!cancelled)
        ShowStatus(_("The Downloader started."));
}

void frmMain::OnCurlDownloadError(wxCommandEvent& event)
{
    ShowStatus(DownloadErrorText(event.GetString()));
    EnableGUI(true);
}

void frmMain::OnCurlDownloadMessage(wxCommandEvent& event)
{
    const wxString& text = event.GetString();
    switch (MessageTargetOf(event.GetInt())) {
    case MessageTarget::STATUS_LINE:
        if (!cancelled)
            ShowStatus(text);
        break;
    case MessageTarget::TITLE_LABELS:
        simpleTitleLabel->SetLabelText(ShownText(text, MAX_SHOWN_LABEL));
        batchTitleLabel->SetLabelText(ShownText(text, MAX_SHOWN_LABEL));
        break;
    case MessageTarget::MOVIE_INFO:
        movieInfoText->SetValue(ShownText(text, MAX_SHOWN_TEXT));
        break;
    case MessageTarget::NOWHERE:
        break;
    }
}

// A cancelled run keeps its "canceled" status: late events of its child change nothing.
void frmMain::OnCurlDownloadExit(wxCommandEvent&)
{
    if (!cancelled)
        ShowStatus(_("The Downloader exit."));
}

void frmMain::OnCurlDownloadTimer(wxCommandEvent&)
{
    if (cancelled)
        return;
    const wxString text = DownloadProgressText(downloader->GetDownloadProgress(), currentOutputFile);
    if (!text.empty())
        ShowStatus(text);
}
