/*
 * Window-free rules for a download run turn the batch list and marked ids into addresses, map list
 * positions and message kinds onto name types and display targets, and format the status texts.
 * ChainRecord remembers the one conversion step that is running: its failure entry and whether it
 * runs the encoder. That way a step's end is taken only once.
 */
#include "app/download_run_rules.h"

#include "site/site_addresses.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/tokenzr.h>

wxArrayString SplitBatchList(const wxString& text)
{
    // wxTOKEN_STRTOK splits at either '\r' or '\n' and drops empty tokens, so CRLF endings and
    // blank lines add no empty entries.
    return wxStringTokenize(text, "\r\n", wxTOKEN_STRTOK);
}

wxString RetrievalAddress(int site, const wxString& videoId)
{
    switch (site) {
    case CurlParam::SITE_YOUTUBE: return YouTubeWatchAddress(videoId);
    case CurlParam::SITE_NICOVIDEO: return NicoWatchAddress(videoId);
    default: return wxString();
    }
}

wxArrayString RetrievalQueue(int site, const wxArrayString& markedIds)
{
    wxArrayString queue;
    for (const wxString& id : markedIds) {
        const wxString address = RetrievalAddress(site, id);
        // An id whose site gives no address is skipped, so for a site other than YouTube or
        // NicoVideo the queue is empty.
        if (!address.empty())
            queue.Add(address);
    }
    return queue;
}

CurlParam::FileNameType FileNameTypeOf(int choicePosition)
{
    // Any position outside NAME_TITLE_NUMBERED through NAME_DATE_TIME falls back to NAME_TITLE.
    if (choicePosition >= CurlParam::NAME_TITLE_NUMBERED && choicePosition <= CurlParam::NAME_DATE_TIME)
        return static_cast<CurlParam::FileNameType>(choicePosition);
    return CurlParam::NAME_TITLE;
}

namespace {

wxString NameOf(const wxString& path)
{
    return wxFileName(path, wxPATH_UNIX).GetFullName();
}

}  // namespace

wxString DownloadProgressText(int percent, const wxString& outputFile)
{
    // A negative percent gives an empty text.
    if (percent < 0)
        return wxString();
    return wxString::Format(_("Now %d %% downloaded...%s"), percent, NameOf(outputFile));
}

wxString DownloadErrorText(const wxString& reason)
{
    const wxString text = _("The error occurred by the Downloader.");
    // For example, a reason "timeout" is appended after one space; an empty reason leaves the base
    // text alone.
    return reason.empty() ? text : text + wxS(' ') + reason;
}

wxString ConvertProgressText(const wxString& progress, const wxString& outputFile)
{
    return progress + NameOf(outputFile);
}

MessageTarget MessageTargetOf(int messageType)
{
    switch (messageType) {
    case ProcLauncherBase::MESSAGE_STATUS: return MessageTarget::STATUS_LINE;
    case ProcLauncherBase::MESSAGE_TITLE: return MessageTarget::TITLE_LABELS;
    case ProcLauncherBase::MESSAGE_INFORMATION: return MessageTarget::MOVIE_INFO;
    default: return MessageTarget::NOWHERE;
    }
}

bool IsRunTempFile(const wxString& fileName, const wxString& tempBaseName)
{
    // For example, base "dl" matches "dl.part" but not "dl" or "dlx"; an empty base matches
    // nothing.
    return !tempBaseName.empty() && fileName.StartsWith(tempBaseName + ".");
}

void ChainRecord::Reset()
{
    *this = ChainRecord();
}

void ChainRecord::StepStarted(const wxString& failureEntry, bool encoderStep)
{
    stepRunning = true;
    runningEncoder = encoderStep;
    runningEntry = failureEntry;
}

bool ChainRecord::TakeStepEnd(wxString& failureEntry, bool& encoderStep)
{
    if (!stepRunning)
        return false;
    // Clearing the flag makes a second end report for the same step return false, so it is not
    // handled twice.
    stepRunning = false;
    failureEntry = runningEntry;
    encoderStep = runningEncoder;
    return true;
}

bool ListsFailedStep(bool stepFailed, bool inputExists)
{
    // A failed step is listed only while its input file still exists.
    return stepFailed && inputExists;
}
