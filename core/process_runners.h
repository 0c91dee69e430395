// The ways the program runs outside commands: a polled child (AsyncTimer), a blocking
// child with its output (SyncExecute), a blocking run under the command wrapper
// (SyncExecuteUsingJava), and the kill of the tool below a child.
// Everything here runs on the GUI thread; the Sync* functions block until the child ends.
#pragma once

#include <wx/string.h>
#include <wx/timer.h>

#include <vector>

// A child started as /bin/sh -c <command> in a process group of its own, with
// /dev/null as its standard input, and watched by the timer. The timer looks
// at the child every 100 ms (or every period, when that is shorter), so that its end
// is noticed soon; subclasses override Notify: ChildHasEnded() -> their
// WhenTerminated, else, once a period (RunningReportDue()), their WhenRunning.
class AsyncTimer : public wxTimer {
public:
    AsyncTimer() = default;
    ~AsyncTimer() override;
    AsyncTimer(const AsyncTimer&) = delete;
    AsyncTimer& operator=(const AsyncTimer&) = delete;

    // Starts the child and the repeating timer; reports nothing when the child cannot be
    // started.
    // The period is that of the running reports.
    void Execute(const wxString& command, int periodMilliseconds);
    // Kills the running tool below the child, or the child's whole process group
    // when it has no tool (yet) or does not end after it; leaves pid as it is, so
    // that a tick still sees the end.
    void Terminate();
    // Waits up to the deadline for the child's end without reaping it: true once it
    // has ended (or there is none), so that a file it wrote can be dealt with.
    bool AwaitChildEnd(int deadlineMilliseconds);

    // True once the child has ended (pid then 0, waitStatus kept). Never waits.
    bool ChildHasEnded();
    // True on every check that completes a period since the start or the last report.
    bool RunningReportDue();
    // The raw wait status of the reaped child, -1 when it was not reaped by us.
    int GetWaitStatus() const { return waitStatus; }

    int pid = 0;

private:
    int waitStatus = -1;
    int checksPerPeriod = 1;
    int checksSinceReport = 0;
};

// How long a cancel waits for a killed child to end before it deals with what the
// child was writing: the wrapper and the script's shell exit right after the tool.
constexpr int KILLED_CHILD_END_MS = 2000;

// Runs a command through /bin/sh -c and blocks until it ends. Each byte of its
// output becomes one character. Result: the raw wait status, -1 when it cannot start.
int SyncExecute(const wxString& command, wxString& out, wxString& err);
int SyncExecute(const wxString& command);

// The generated script of the polled wrapped runs (the download, an encoder step).
wxString CommandScriptPath();
// The script of the blocking wrapped runs. It is not the polled runs' script, so
// that a blocking run while a polled child is still starting never replaces the
// script that child's shell is about to read.
wxString SyncCommandScriptPath();
// Replaces the script as a whole (ReplaceWholeFile), so that a shell still running the
// old copy is not disturbed. A script made anew is its owner's to run (0700 less the
// umask); one replaced keeps its mode. False, and logged, when it cannot.
bool WriteCommandScript(const std::vector<wxString>& lines, const wxString& script = CommandScriptPath());
// WriteCommandScript, then makes the script executable. False when the new script is
// not in place: the old one, if any, is left as it was and must not be run.
bool PrepareCommandScript(const std::vector<wxString>& lines, const wxString& script = CommandScriptPath());
// The wrapper line of the script for a command line.
wxString JavaWrapperLine(const wxString& command);
// Runs a command under the command wrapper, through its own script and with its own
// log (SyncWrapperLogPath), so that a polled child's script and log stay its own;
// result as SyncExecute.
int SyncExecuteUsingJava(const wxString& command);

// Kills the grandchild of pid (the tool under the wrapper under the shell); false
// when there is none to kill.
bool kill_ffmpeg_processes(int pid);
// The process the kill targets, from "ps -x -o pid,ppid" text; 0 for none.
int FindGrandchildToKill(const wxString& psOutput, int pid);

// One value as one shell word: 'value' with each ' written '\''.
wxString ShellQuote(const wxString& value);
// One value inside a template's double quotes: \ before \ " $ `.
wxString ShellQuoteInsideDoubleQuotes(const wxString& value);
