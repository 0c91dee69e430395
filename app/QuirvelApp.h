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
// any menu or drop-down list open closes and any modal window ends its run first, as
// a cancel would. When the modal runs have not ended within 3 s, the program saves
// what its close saves and ends at once with status 0.
void CloseMainWindowOnInterrupts(wxApp& app);
// Whether one of those signals came: what the close has to say then goes to stderr.
bool EndingOnSignal();
// What such an end writes to stderr.
inline constexpr const char* INTERRUPT_LIMIT_NOTE =
    "Quirvel3ForiPad: a window did not close within 3 s of the signal; ended without it.\n";
