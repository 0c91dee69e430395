// The pure rules of a download run: the batch list split into entries, the watch
// addresses of marked search results, the progress texts, where a downloader
// message goes, the file-name choice, which temporary files belong to the run, and
// the record of the conversion chain's steps. No window: frmMain's run and chain
// handlers call them.
#pragma once

#include "core/proc_launcher_base.h"
#include "site/CurlParam.h"

#include <wx/arrstr.h>
#include <wx/string.h>

// One entry per non-empty piece between carriage returns and line feeds; each piece
// is kept as it stands, blanks included.
wxArrayString SplitBatchList(const wxString& text);

// The watch page of a search result on the result table's site; "" for any other site.
wxString RetrievalAddress(int site, const wxString& videoId);
// The watch pages of the marked results, in their order; results of another site are skipped.
wxArrayString RetrievalQueue(int site, const wxArrayString& markedIds);

// The job's file-name type for a position of the file-name choice.
CurlParam::FileNameType FileNameTypeOf(int choicePosition);

// "Now N % downloaded..." with the file's name; "" for a negative percentage (keep the old status).
wxString DownloadProgressText(int percent, const wxString& outputFile);
// "The error occurred by the Downloader." followed by the downloader's reason, when it gave one.
wxString DownloadErrorText(const wxString& reason);
// The encoder driver's progress text followed by the file's name.
wxString ConvertProgressText(const wxString& progress, const wxString& outputFile);

// Where a downloader message is shown.
enum class MessageTarget { STATUS_LINE, TITLE_LABELS, MOVIE_INFO, NOWHERE };
MessageTarget MessageTargetOf(int messageType);

// A file of ./temp/ that belongs to the current download: its name begins with the
// base name and a dot, taken literally. Nothing belongs to an empty base name.
bool IsRunTempFile(const wxString& fileName, const wxString& tempBaseName);

// What the conversion chain of one entry remembers between its events.
class ChainRecord {
public:
    // A new entry: no step runs, nothing has failed.
    void Reset();
    // A step was handed to the encoder driver; failureEntry is what the error list
    // names should it fail (its output file, or the program of another step).
    void StepStarted(const wxString& failureEntry, bool encoderStep);
    // A completion event arrived. True when it ends the step that was started (the
    // event that starts the chain ends none); that step is then over.
    bool TakeStepEnd(wxString& failureEntry, bool& encoderStep);
    // An encoder step failed: the downloaded source is kept.
    void ConversionFailed() { conversionFailed = true; }
    bool HasConversionFailed() const { return conversionFailed; }

private:
    bool stepRunning = false;
    bool runningEncoder = false;
    bool conversionFailed = false;
    wxString runningEntry;
};

// Whether a finished step goes into the error list: it failed and its input is there
// (a missing input is a failed download, which the site client has listed).
bool ListsFailedStep(bool stepFailed, bool inputExists);
