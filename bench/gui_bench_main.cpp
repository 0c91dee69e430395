// The wx application of the benches that run inside an event loop: derived from the
// program's application class, whose wxGetApp() the program's code calls, and set up as
// the gui test programs set up theirs, with the harness's modal answers.
#include "app/QuirvelApp.h"
#include "bench/gui_bench_app.h"
#include "tests/support/gui_test.h"

#include <wx/log.h>

namespace {

class GuiBenchApp : public QuirvelApp {
public:
    bool OnInit() override
    {
        // Library messages go to stderr and an unexpected dialog is closed at once (and
        // fails the run): either would otherwise wait for a click.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        InstallModalAnswers();
        SetExitOnFrameDelete(false);  // a bench closes its windows and goes on
        CallAfter([this] {
            result = MeasureBench();
            ExitMainLoop();
        });
        return true;
    }
    int OnRun() override
    {
        wxApp::OnRun();
        return result;
    }
    int OnExit() override { return wxApp::OnExit(); }  // it listened for no hand-over

private:
    int result = 1;
};

}  // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new GuiBenchApp);
    return wxEntry(argc, argv);
}
