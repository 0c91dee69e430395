// The main window closed (its close box, or a signal) just as a download run ends: the
// run's last event is still queued behind the close, and the window is destroyed only
// at the next idle time. That event must start nothing and open no error list over the
// closed window, whose modal run nothing would end.
#include "app/frmMain.h"
#include "core/event_ids.h"
#include "core/proc_launcher_base.h"
#include "site/CurlParam.h"
#include "tests/support/gui_test.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>

#include <wx/window.h>

TEST(CloseDuringRun, TheRunsQueuedEndOpensNoErrorListOverTheClosedWindow)
{
    ScratchBundle bundle;
    frmMain* frame = OpenMainWindow();
    frame->runMode = CurlParam::MODE_SIMPLE;
    frame->errorList.Add("http://www.nicovideo.jp/watch/sm106");
    // The test presets have no commands: the step that ended was the chain's last.
    QueueCommandEvent(frame, ID_FFMPEG_CONVERT_COMPLETE, "", 0);

    ASSERT_TRUE(frame->Close());
    ASSERT_TRUE(WaitUntil([] { return !wxWindow::FindWindowById(ID_FRMMAIN); }));
    frame = nullptr;  // destroyed at idle time, as the close destroys it
    EXPECT_TRUE(AnsweredDialogs().empty()) << "a dialog opened after the close";
}
