// One Safari poll: runs the sync script through osascript as a polled child and,
// when it has ended, copies a watch-page address and a changed title into the main
// window's controls and asks for the HD check. A poll deletes itself when it ends;
// SyncTimer ends those still running before the window's controls go.
// GUI thread only.
#pragma once

#include "core/process_runners.h"

#include <wx/string.h>

class wxStaticText;
class wxTextCtrl;

class SyncSafari : public AsyncTimer {
public:
    SyncSafari(wxTextCtrl* urlText, wxTextCtrl* batchUrlText, wxStaticText* titleLabel,
               wxStaticText* batchTitleLabel);
    ~SyncSafari() override;

    void Notify() override;
    void WhenTerminated();

    // False when the child could not be started: then no tick ever comes.
    bool HasStarted() const { return pid > 0; }
    // Deletes every poll that has not ended yet.
    static void EndAll();
    // How many polls have not ended yet.
    static size_t Running();

    wxString urlFile;    // absolute path of the address file
    wxString titleFile;  // absolute path of the raw title file
    wxTextCtrl* urlText;
    wxTextCtrl* batchUrlText;
    wxStaticText* titleLabel;
    wxStaticText* batchTitleLabel;

    // The raw title at the last change, each byte one character; shared by all polls.
    static wxString lastSafariTitle;

private:
    void ShowChangedTitle(const wxString& address);
    void End();
};
