// Base of the workers (downloader, encoder driver): holds the window that hears
// about their progress and posts command events to it. GUI thread only.
#pragma once

#include <wx/string.h>

#include <sys/types.h>

#include <vector>

class wxEvtHandler;

// The child that a blocking run waits for, for a handler that runs during the wait
// (a cancel) to end it. Owned by the worker whose run it is.
class WaitedChild {
public:
    // Kills the child being waited for, if any; the run then returns at once. A run
    // started later is not affected.
    void End() const;
    // Set by the run for the time of its wait; 0 otherwise.
    void Track(pid_t child) { pid = child; }

private:
    pid_t pid = 0;
};

class ProcLauncherBase {
public:
    // The integer of ID_CURL_DOWNLOAD_MESSAGE.
    enum MessageType {
        MESSAGE_STATUS = 0,       // a status-line text
        MESSAGE_TITLE = 1,        // the video's title
        MESSAGE_INFORMATION = 2,  // the video's description
    };

    explicit ProcLauncherBase(wxEvtHandler* handler) : handler(handler) {}
    virtual ~ProcLauncherBase() = default;
    ProcLauncherBase(const ProcLauncherBase&) = delete;
    ProcLauncherBase& operator=(const ProcLauncherBase&) = delete;

    // Stops the worker's running child and discards its partial result.
    virtual void Cancel() = 0;

    // Queue a command event on the handler; nothing when it is null.
    void postEvent(int id, const wxString& text, MessageType type) const;
    void postEvent(int id, const wxString& text, int value) const;
    void postEvent(int id, MessageType type) const;

    // Runs a program without a shell, its words already split (the program first):
    // each reaches the program as one argument, whatever it holds. Waits for it with
    // the event loop running, the windows enabled (without a running loop it blocks).
    // The toolkit's exit code; out and err are filled (line by line) only when it is 0.
    // The child is tracked in waited, when given, while it runs.
    static int SyncExecuteWX(const std::vector<wxString>& arguments, wxString& out, wxString& err,
                             WaitedChild* waited = nullptr);
    // That run answered with the child's raw wait status, as SyncExecute answers (-1
    // when it cannot be started), for a caller that reports its failure as the other
    // runners' callers do; out and err are filled only when it is 0.
    static int SyncExecuteWXWaitStatus(const std::vector<wxString>& arguments, wxString& out, wxString& err,
                                       WaitedChild* waited = nullptr);

protected:
    wxEvtHandler* const handler;
};

// Queue a command event with a string on the main window (ID_FRMMAIN), if it exists.
void postEventWithString(int id, const wxString& text);

// Queue a command event on a handler; the shared step of every poster above.
void QueueCommandEvent(wxEvtHandler* handler, int id, const wxString& text, int value);
