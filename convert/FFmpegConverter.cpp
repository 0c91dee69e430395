// The life of one step: start, end, cancel.
#include "convert/FFmpegConverter.h"

#include "convert/encoder_output.h"
#include "convert/output_file_check.h"
#include "core/command_log.h"
#include "core/event_ids.h"
#include "core/file_helpers.h"
#include "core/main_window_link.h"
#include "core/regex_helpers.h"

#include <wx/filefn.h>
#include <wx/log.h>

namespace {

// An image-sequence output is never resized.
bool WritesImageSequence(const wxString& command)
{
    return !OnigRegGetMatch(" -f +image2 ", command, 0).empty();
}

}  // namespace

FFmpegConverter::FFmpegConverter(wxEvtHandler* handler, MainWindowLink& mainWindow)
    : ProcLauncherBase(handler), mainWindow(mainWindow)
{
}

// Deleted during a step (the main window closes): the step goes as at a cancel.
FFmpegConverter::~FFmpegConverter()
{
    Cancel();
}

void FFmpegConverter::Execute(ConvertParam* param)
{
    const wxString name = GetCommandNameFromPath(param->command);
    postEvent(ID_FFMPEG_CONVERT_START, name, MESSAGE_STATUS);

    commandIndex = param->commandIndex;
    outputFile = param->outputFile;
    inputFile = param->inputFile;
    durationSeconds = 0;
    encoderStep = name == "ffmpeg";
    lastStepFailed = false;

    const wxString command = PrepareCommand(*param);
    process.reset();  // the last step's child has ended by now; this also reaps it
    if (!command.empty())
        process = std::make_unique<FFmpegProcess>(this, command, &FFmpegConverter::OnCommandTerminate);
    // Without a child no tick would ever come, and the chain would wait for ever.
    if (!process || !process->WasStarted()) {
        lastStepFailed = true;
        OnCommandTerminate();
    }
}

// The command as it is logged and run: fitted to the source's aspect when wanted,
// and for the encoder wrapped in the generated script that keeps its log. Empty when
// that script cannot be written.
wxString FFmpegConverter::PrepareCommand(const ConvertParam& param)
{
    wxString command = param.command;
    if (mainWindow.IsKeepAspectChecked() && !WritesImageSequence(command))
        command = KeepAspect16(command, param.inputFile);
    AppendCommandLog(command);
    if (!encoderStep)
        return command;

    // Running the script left by an earlier run would run that run's command.
    if (!PrepareCommandScript({"#!/bin/sh", JavaWrapperLine(command), "exit $?"}))
        return wxString();
    return CommandScriptPath();
}

void FFmpegConverter::OnCommandTerminate()
{
    if (process && process->WasStarted())
        lastStepFailed = EncoderStepFailed();
    postEvent(ID_FFMPEG_CONVERT_COMPLETE, outputFile, commandIndex);
    postEvent(ID_FFMPEG_CONVERT_EXIT, wxString(), 0);
}

// The encoder can end with 0 and leave a file that no player reads: one cut off by a
// full disk, or one that holds no stream. The file itself says whether it is whole;
// the log adds only the encoder's own report of a failed write.
bool FFmpegConverter::EncoderStepFailed()
{
    if (!encoderStep)
        return false;
    if (process->GetWaitStatus() > 0)
        return true;
    wxString log;
    if (ReadEncoderLog(log) && LogShowsWriteError(log))
        return true;
    if (outputFile.empty())
        return false;
    // An image-sequence name is no file of its own: its sequence begins the output.
    return !ReadsAsMediaFile(wxFileExists(outputFile) ? outputFile : FirstSequenceFile(outputFile));
}

void FFmpegConverter::Cancel()
{
    if (!process)
        return;
    // Also when the child has just ended: a completion of the cancelled run must not
    // reach the next run.
    process->Stop();
    if (!process->StillRuns())
        return;  // a finished step's output stays
    process->Terminate();
    RemoveOutputFile();
}

// Only the encoder's own output is ever removed: other programs' steps name no
// file of theirs, so a cancel cannot reach a program or the converted result.
void FFmpegConverter::RemoveOutputFile() const
{
    wxLogNull quiet;
    if (encoderStep && !outputFile.empty() && wxFileExists(outputFile))
        wxRemoveFile(outputFile);
}
