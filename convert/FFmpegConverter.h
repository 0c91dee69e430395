// The encoder driver: runs one step of a conversion chain (a filled-in preset
// command or the thumbnail-sheet command) as a polled child, corrects the picture
// size to the source's aspect (when its main window's "Keep Aspect" is on), logs the
// command and reads the encoder's progress.
// GetFFMpegInfo (and so KeepAspect16 and Execute with Keep Aspect on) blocks until
// the encoder's size query ends, and so does the end of a step whose output is not
// an MP4 (the encoder describes it). GUI thread only.
#pragma once

#include "core/proc_launcher_base.h"
#include "core/process_runners.h"

#include <wx/string.h>

#include <memory>

// One step, filled on the caller's stack and copied by Execute.
struct ConvertParam {
    wxString command;     // placeholders already substituted
    wxString outputFile;  // the encoder's output; empty for every other program's step
    wxString inputFile;   // probed for Keep Aspect
    int commandIndex = -1;  // N of "Command%d"; -1 for the thumbnail-sheet step
};

class FFmpegProcess;
class MainWindowLink;

class FFmpegConverter : public ProcLauncherBase {
public:
    // Its events go to the handler; it reads the main window it is handed.
    FFmpegConverter(wxEvtHandler* handler, MainWindowLink& mainWindow);
    // Cancels, then releases the last step's child object.
    ~FFmpegConverter() override;

    // Stops the step's timer, so that no completion follows; when its child still
    // runs, kills it, reaps its shell and removes its partial output. Posts nothing.
    // A finished step's output stays.
    void Cancel() override;
    // Starts one step and returns at once; its events come later.
    virtual void Execute(ConvertParam* param);

    // Called by the step's child object once the child has ended.
    void OnCommandTerminate();

    // True when the last step's child could not be started, or the last step ran
    // the encoder and exited non-zero, logged that writing its output failed, or left
    // an output that does not read as a whole media file with an audio or video stream.
    bool LastStepFailed() const { return lastStepFailed; }

    // The progress text of the running step: percent form when the encoder's log
    // names a duration, else seconds processed. "" when there is no log.
    wxString GetConvertProgress(double& percent, int& seconds);

    wxString KeepAspect16(const wxString& command, const wxString& inputFile);
    void GetFFMpegSize(const wxString& mediaFile, long& width, long& height);
    void GetFFMpegInfo(const wxString& mediaFile, wxString& duration, wxString& video, wxString& audio);

private:
    wxString PrepareCommand(const ConvertParam& param);
    bool EncoderStepFailed();
    // The error output of "ffmpeg -i <file>".
    static wxString DescribeMediaFile(const wxString& mediaFile);
    static bool ReadsAsMediaFile(const wxString& file);
    // The wrapper's log as text; false when there is none or it cannot be read.
    static bool ReadEncoderLog(wxString& text);
    void RemoveOutputFile() const;

    MainWindowLink& mainWindow;  // not owned
    wxString outputFile;
    wxString inputFile;
    int commandIndex = 0;
    wxString encoderLog;
    int durationSeconds = 0;
    bool encoderStep = false;
    bool lastStepFailed = false;
    std::unique_ptr<FFmpegProcess> process;  // the current or last step's child
};

// The polled child of one step.
class FFmpegProcess : public AsyncTimer {
public:
    using TerminateHandler = void (FFmpegConverter::*)();

    // Starts the command under /bin/sh -c; ticks the owner once a second and sees
    // the end within 100 ms.
    FFmpegProcess(FFmpegConverter* owner, const wxString& command, TerminateHandler onTerminate);
    ~FFmpegProcess() override;

    void Notify() override;
    void WhenRunning();
    void WhenTerminated();
    // Kills the step and reaps its shell: with the timer stopped first, as a cancel
    // does, no tick would ever see that end.
    void Terminate();

    // The child was started and its end has not been seen yet.
    bool StillRuns();
    bool WasStarted() const { return started; }

private:
    bool HasEnded();

    FFmpegConverter* const owner;
    const TerminateHandler onTerminate;
    bool started = false;
    bool ended = false;
};
