// Runs the tests that need a wx application from inside its event loop (under Xvfb):
// a toolkit assert fails the running test, the log goes to stderr, modal dialogs
// are answered by the queued answers of gui_test.h and the program's globals are put
// back after every test (state_reset.h).
#include "app/QuirvelApp.h"
#include "tests/support/gui_test.h"
#include "tests/support/state_reset.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/log.h>

#include <cstdio>

namespace {

int testResult = 1;

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line) << "toolkit assert in " << func.utf8_string() << ": "
                                          << cond.utf8_string() << " " << msg.utf8_string();
}

// Derived from the program's application class, so that wxGetApp() works in tests.
class TestApp : public QuirvelApp {
public:
    bool OnInit() override
    {
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxSetAssertHandler(FailOnAssert);
        InstallModalAnswers();
        SetExitOnFrameDelete(false);  // tests close their windows; the run goes on
        wxImage::AddHandler(new wxXPMHandler);
        wxImage::AddHandler(new wxPNGHandler);
        wxImage::AddHandler(new wxJPEGHandler);
        wxImage::AddHandler(new wxGIFHandler);
        CallAfter([this] {
            testResult = RUN_ALL_TESTS();
            ExitMainLoop();
        });
        return true;
    }
    int OnExit() override { return wxApp::OnExit(); }
};

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    InstallStateReset();
    wxApp::SetInstance(new TestApp);
    if (wxEntry(argc, argv) != 0) {
        fprintf(stderr, "The toolkit did not start: is DISPLAY set (run under xvfb-run)?\n");
        return 2;
    }
    return testResult;
}
