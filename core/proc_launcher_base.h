// Base of the workers (downloader, encoder driver): holds the window that hears
// about their progress and posts command events to it. GUI thread only.
#pragma once

#include <wx/string.h>

class wxEvtHandler;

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

    // Runs a command without a shell, split into words as the toolkit's runner splits
    // it; blocks. The toolkit's exit code; out and err are filled (line by line) only
    // when it is 0.
    static int SyncExecuteWX(const wxString& command, wxString& out, wxString& err);

protected:
    wxEvtHandler* const handler;
};

// Queue a command event with a string on the main window (ID_FRMMAIN), if it exists.
void postEventWithString(int id, const wxString& text);

// Queue a command event on a handler; the shared step of every poster above.
void QueueCommandEvent(wxEvtHandler* handler, int id, const wxString& text, int value);
