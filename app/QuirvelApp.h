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
