#include "app/QuirvelApp.h"

#include "app/frmMain.h"
#include "app/instance_hand_over.h"
#include "app/modal_runs.h"
#include "app/startup_rules.h"
#include "core/event_ids.h"
#include "core/exit_hook.h"
#include "core/message_box.h"

#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/translation.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/time.h>
#include <wx/timer.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <unistd.h>

wxIMPLEMENT_DYNAMIC_CLASS(QuirvelApp, wxApp);

wxBEGIN_EVENT_TABLE(QuirvelApp, wxApp)
wxEND_EVENT_TABLE()

// The application factory and its registration live in main.cpp, so that test
// programs that link this file keep their own application object.
QuirvelApp& wxGetApp()
{
    return *static_cast<QuirvelApp*>(wxApp::GetInstance());
}

void SetUpLocale(wxLocale& locale)
{
    {
        // No pop-up when the system's language cannot be set: texts then show as written.
        wxLogNull quiet;
        locale.Init(wxLANGUAGE_DEFAULT, wxLOCALE_DONT_LOAD_DEFAULT);
    }
    KeepUtf8Codeset();
    // The toolkit's own words (GTK's button labels) come from the system's catalogs by
    // the messages' locale: "C" keeps them English beside the program's words, also
    // under a LANGUAGE list, which C.UTF-8 would follow. Dates and numbers keep theirs.
    setlocale(LC_MESSAGES, "C");
    // Only the English catalog ships: the words are English whatever the system's
    // language, while its locale still formats dates and numbers.
    if (!wxTranslations::Get())
        wxTranslations::Set(new wxTranslations);
    wxTranslations::Get()->SetLanguage(wxLANGUAGE_ENGLISH);
    wxLocale::AddCatalogLookupPathPrefix(".");
    locale.AddCatalog("Quirvel");
}

namespace {

constexpr int INTERRUPT_POLL_MS = 50;
// A modal run that has not ended by then is held by something no cancel reaches; the
// program still ends, with what its close would have saved.
constexpr long MODAL_END_LIMIT_MS = 3000;

// Closing the main window from inside a modal run would free it while the run's
// caller (a menu handler, the update check) still uses it and its dialogs. So the
// modal runs end first, innermost first, and the window closes once the main loop
// runs again; the constructor's update notice ends before the window exists.
class InterruptClose : public wxTimer {
public:
    // A signal that comes while an earlier one is handled keeps the earlier's limit.
    void Begin()
    {
        if (IsRunning())
            return;
        startMs = wxGetUTCTimeMillis();
        Start(INTERRUPT_POLL_MS);
    }

    void Notify() override
    {
        if (EndInnermostModalRun() || wxEventLoopBase::GetActive() != wxTheApp->GetMainLoop()) {
            if (wxGetUTCTimeMillis() - startMs >= MODAL_END_LIMIT_MS)
                EndWithoutClosing();
            return;
        }
        Stop();
        if (wxWindow* mainWindow = wxWindow::FindWindowById(ID_FRMMAIN))
            mainWindow->Close();  // may be put off until a running search has returned
        else
            wxTheApp->ExitMainLoop();
    }

private:
    wxLongLong startMs;

    void EndWithoutClosing()
    {
        Stop();
        std::fputs(INTERRUPT_LIMIT_NOTE, stderr);
        if (auto* mainWindow = dynamic_cast<frmMain*>(wxWindow::FindWindowById(ID_FRMMAIN)))
            mainWindow->CloseDown();
        ExitAtOnce(0);
    }
};

InterruptClose& Closer()
{
    static InterruptClose closer;
    return closer;
}

bool signalled = false;

void CloseMainWindow(int)
{
    signalled = true;
    Closer().Begin();
}

// A start while the bundle's program runs hands its arguments over and ends before
// it reads or writes anything of the bundle; one that the program does not take
// starts once that program has ended.
void EndWhenAnotherRuns()
{
    if (ClaimBundleInstance(StartArguments()) == StartRole::HandedOver)
        ExitAtOnce(0);
}

}  // namespace

bool EndingOnSignal()
{
    return signalled;
}

void CloseMainWindowOnInterrupts(wxApp& app)
{
    Closer();  // made here, while the toolkit runs, not first in a signal's wake
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        app.SetSignalHandler(signal, CloseMainWindow);
}

bool QuirvelApp::OnInit()
{
    AppArgv0 = argc > 0 ? wxString(argv[0]) : wxString();

    const BundleNameDecision bundle = DecideBundleName(ProgramFolder(AppArgv0));
    if (bundle.wrongName) {
        ShowMessageBox(_("Please don't change the application name from QuirvelForiPad."),
                       wxMessageBoxCaptionStr, wxOK | wxCENTRE);
        _exit(0);
    }
    const wxString folder = BundleExecutableFolder(bundle.name);
    if (wxDirExists(folder))
        wxSetWorkingDirectory(folder);
    EndWhenAnotherRuns();
    // The bundle's one program from here on: nothing else uses ./temp.
    frmMain::RemoveTempFilesAll();

    SetUpLocale(locale);

    wxImage::AddHandler(new wxXPMHandler);
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxGIFHandler);

    CloseMainWindowOnInterrupts(*this);
    frmMain* mainWindow = new frmMain(nullptr, ID_FRMMAIN, _("Quirvel3"), wxDefaultPosition, wxSize(700, 500),
                                      wxDEFAULT_FRAME_STYLE & ~wxCLIP_CHILDREN);
    mainWindow->Show(true);
    DeliverHandOversTo(mainWindow);
    return true;
}

int QuirvelApp::OnExit()
{
    StopListeningForHandOvers();
    return wxApp::OnExit();
}
