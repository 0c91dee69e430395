// The conversion chain of one downloaded entry: the thumbnail-sheet step, the preset's
// templates one after another, the overwrite question, the failed steps, and the end
// of the chain (the source removed, the next entry, or the end of the run), which an
// entry whose download failed reaches without a chain.
#include "app/conversion_rules.h"
#include "app/download_run_rules.h"
#include "app/frmMain.h"

#include "convert/FFmpegConverter.h"
#include "convert/ReadTransCoding.h"
#include "core/message_box.h"
#include "core/shell_words.h"
#include "dialogs/dlgErrors.h"
#include "site/CurlDownloader.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace {

// What the error list names when a step fails: the file the encoder writes, else the
// program of the step.
wxString FailureEntry(const ChainStep& step)
{
    return step.runsEncoder ? step.param.outputFile : ShellProgram(step.param.command);
}

}  // namespace

void frmMain::OnCurlDownloadComplete(wxCommandEvent& event)
{
    const wxString& finished = event.GetString();
    downloadExtension = finished.AfterLast('.');
    const wxString id = finished.BeforeLast('.');
    if (cancelled)
        return;
    chainRecord.Reset();  // the entry's chain begins: no step runs, nothing has failed
    ShowStatus(_("The Downloader completed."));

    if (!digestPhotoCheck->GetValue()) {
        // Behind the download's exit event: the chain starts with template 0.
        QueueCommandEvent(this, ID_FFMPEG_CONVERT_COMPLETE, id, -1);
        return;
    }
    ConvertParam digest = DigestStep(digestSettings);
    chainRecord.StepStarted(ShellProgram(digest.command), false);
    converter->Execute(&digest);
}

void frmMain::OnFFMpegConvertStart(wxCommandEvent& event)
{
    if (!cancelled)
        ShowStatus(wxString::Format(_("The %s started."), event.GetString()));
}

void frmMain::OnFFmpegConvertTimer(wxCommandEvent&)
{
    if (cancelled)
        return;
    double percent = 0;
    int seconds = 0;
    ShowStatus(ConvertProgressText(converter->GetConvertProgress(percent, seconds), currentOutputFile));
}

void frmMain::OnFFMpegConvertComplete(wxCommandEvent& event)
{
    if (cancelled)
        return;

    wxString failureEntry;
    bool encoderStep = false;
    if (chainRecord.TakeStepEnd(failureEntry, encoderStep) && converter->LastStepFailed()) {
        if (encoderStep)
            chainRecord.ConversionFailed();
        if (ListsFailedStep(true, wxFileExists(currentInputFile)))
            AddToErrorList(failureEntry);
    }

    const int index = NextCommandIndex(event.GetInt());
    const wxString templateText = presetReader->GetValueString(outputFormatChoice->GetSelection(),
                                                               PresetCommandKey(index));
    ChainStep step;
    if (!BuildChainStep(templateText, index,
                        MakeTemplateInputs(currentInputFile, networkSettings, imageEnhanceCheck->GetValue()), step)) {
        EndConversionChain();
        return;
    }
    if (step.runsEncoder) {
        currentOutputFile = step.outputFile;
        const bool simpleRun = runMode == CurlParam::MODE_SIMPLE;
        if (AsksBeforeOverwrite(step, wxFileExists(step.outputFile), simpleRun) &&
            !ConfirmOverwrite(step.outputFile)) {
            EnableGUI(true);
            return;
        }
    }
    chainRecord.StepStarted(FailureEntry(step), step.runsEncoder);
    converter->Execute(&step.param);
}

void frmMain::OnFFMpegConvertExit(wxCommandEvent&) {}

void frmMain::EndConversionChain()
{
    if (RemovesSourceAtChainEnd(downloadExtension, saveFlvCheck->GetValue(), outputFormatChoice->GetSelection(),
                                chainRecord.HasConversionFailed())) {
        wxLogNull quiet;  // a source that is already gone is no failure here
        if (wxFileExists(currentInputFile))
            wxRemoveFile(currentInputFile);
    }
    ContinueRun();
}

void frmMain::GoOnWithoutConverting()
{
    // Behind the entry's own events, as the end of its chain would come.
    CallAfter([this] {
        if (!cancelled)
            ContinueRun();
    });
}

void frmMain::DownloadFailed()
{
    // Behind the entry's own events, as the end of its chain would come.
    CallAfter([this] {
        if (cancelled)
            return;
        if (runMode == CurlParam::MODE_SIMPLE)
            EndRun(DownloadErrorText(wxString()));  // its one entry failed
        else
            ContinueRun();
    });
}

void frmMain::ContinueRun()
{
    const bool queueRun = runMode == CurlParam::MODE_BATCH || runMode == CurlParam::MODE_RETRIEVAL;
    if (queueRun && queueIndex < static_cast<int>(downloadQueue.size())) {
        DownloadSimple(downloadQueue[queueIndex]);
        ++queueIndex;
        return;
    }
    EndRun(_("Completed."));
}

void frmMain::EndRun(const wxString& status)
{
    ShowStatus(status);
    if (!errorList.empty()) {
        auto* dialog = new dlgErrors(nullptr, ID_DLGERRORS, _("dlgErrors"), wxDefaultPosition, wxSize(500, 400));
        dialog->ShowErrors(errorList);
        dialog->ShowModal();
        dialog->Destroy();
    }
    EnableGUI(true);
}
