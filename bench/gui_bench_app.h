// The wx application of the benches that run inside an event loop under Xvfb with the
// test harness: it runs the bench's MeasureBench() once the loop runs and exits with
// its result. A bench file defines MeasureBench and says wxIMPLEMENT_APP(GuiBenchApp).
#pragma once

#include "tests/support/gui_test.h"

#include <wx/app.h>
#include <wx/log.h>

// 0 when every figure was measured.
int MeasureBench();

class GuiBenchApp : public wxApp {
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

private:
    int result = 1;
};
