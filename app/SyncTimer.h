// "Sync Browser": the timer that starts a Safari poll (SyncSafari) every 4 seconds
// while the page-0 box is ticked. Created by the main window as the last step of its
// constructor, deleted by its destructor. GUI thread only.
#pragma once

#include <wx/timer.h>

class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

class SyncTimer : public wxTimer {
public:
    // Keeps the controls and ticks first after 1000 ms.
    SyncTimer(wxCheckBox* syncCheck, wxTextCtrl* urlText, wxTextCtrl* batchUrlText, wxStaticText* titleLabel,
              wxStaticText* batchTitleLabel);
    // Stops, and ends every poll still running: they write to the window's controls.
    ~SyncTimer() override;

    // One tick: a poll when the box is ticked, then the 4000 ms period again.
    void Notify() override;

    wxCheckBox* syncCheck;
    wxTextCtrl* urlText;
    wxTextCtrl* batchUrlText;
    wxStaticText* titleLabel;
    wxStaticText* batchTitleLabel;
};
