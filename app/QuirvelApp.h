// The main program's application object. GUI thread only.
#pragma once

#include <wx/app.h>
#include <wx/intl.h>

#include "platform/linux_startup.h"  // AppArgv0

class QuirvelApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;

    wxLocale locale;

private:
    wxDECLARE_DYNAMIC_CLASS(QuirvelApp);
    wxDECLARE_EVENT_TABLE();
};

wxDECLARE_APP(QuirvelApp);

// The system's language with the program's catalog "Quirvel", looked up below the
// working directory (<lang>/LC_MESSAGES/Quirvel.mo); without one, texts show as written.
void SetUpLocale(wxLocale& locale);

// SIGINT, SIGTERM and SIGHUP close the main window (its children are killed and
// their partial files removed, as at any close) instead of ending the program at
// once: the polled children run in process groups of their own, which an interrupt
// from the terminal no longer reaches. Handled from the event loop, not in the signal:
// any modal window open then ends its run first, as a cancel would.
void CloseMainWindowOnInterrupts(wxApp& app);
