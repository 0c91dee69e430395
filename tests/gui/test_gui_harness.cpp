/*
 * Checks the test harness itself: dialogs take queued answers instead of waiting for a user, and
 * unanswered dialogs and toolkit asserts fail the running test. It also covers StateReset's
 * end-of-test check and reset, and WaitUntil's event pumping.
 */
#include "app/SyncSafari.h"
#include "core/curl_common.h"
#include "site/CurlDownloader.h"
#include "tests/support/gui_test.h"
#include "tests/support/state_reset.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/msgdlg.h>

namespace {

TEST(GuiHarness, ModalDialogsTakeTheQueuedAnswers)
{
    // Answers are used in queue order: the first dialog gets wxID_NO, which wxMessageBox returns
    // as wxNO.
    QueueModalAnswer(wxID_NO);
    QueueModalAnswer(wxID_OK);
    EXPECT_EQ(wxMessageBox("First?", "Message", wxYES_NO), wxNO);
    EXPECT_EQ(wxMessageBox("Second.", "Message", wxOK), wxOK);
    EXPECT_EQ(AnsweredDialogs(), (std::vector<std::string>{"First?", "Second."}));
}

TEST(GuiHarness, UnansweredDialogsAndToolkitAssertsFailTheTest)
{
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(wxMessageBox("Nobody asked", "Message", wxOK), wxCANCEL), "Nobody asked");
    EXPECT_NONFATAL_FAILURE(wxFAIL_MSG("broken invariant"), "broken invariant");
}

// What the harness runs after every test: an answer left queued fails the test, and
// the globals a test may have changed are as the program starts with them.
TEST(GuiHarness, AfterATestAnUnusedAnswerFailsItAndTheGlobalsStartAnew)
{
    // Three are queued and one is used below, which leaves the two that the expected failure
    // message counts.
    QueueModalAnswer(wxID_OK);
    QueueModalAnswer(wxID_YES);
    QueueModalAnswer(wxID_OK);
    EXPECT_EQ(wxMessageBox("Only one", "Message", wxOK), wxOK);
    PROXY = "127.0.0.1:9";
    isFirstYoutubeConfirm = false;
    SyncSafari::lastSafariTitle = "a title";
    // Calling OnTestEnd directly runs the after-test check inside this test, so
    // EXPECT_NONFATAL_FAILURE can catch its failure.
    StateReset reset;
    const testing::TestInfo& self = *testing::UnitTest::GetInstance()->current_test_info();
    EXPECT_NONFATAL_FAILURE(reset.OnTestEnd(self),
                            "GuiHarness.AfterATestAnUnusedAnswerFailsItAndTheGlobalsStartAnew left 2 queued");
    EXPECT_EQ(QueuedModalAnswerCount(), 0u);
    EXPECT_TRUE(AnsweredDialogs().empty());
    EXPECT_TRUE(PROXY.empty());
    EXPECT_TRUE(isFirstYoutubeConfirm);
    EXPECT_TRUE(SyncSafari::lastSafariTitle.empty());

    reset.OnTestEnd(self);  // nothing left: no failure
}

TEST(GuiHarness, WaitUntilRunsTheEventLoop)
{
    bool called = false;
    // CallAfter runs only when the event loop does, so the flag turning true shows that WaitUntil
    // pumps events; the 50 ms case returns false at its deadline.
    wxTheApp->CallAfter([&] { called = true; });
    EXPECT_TRUE(WaitUntil([&] { return called; }, 5000));
    EXPECT_FALSE(WaitUntil([] { return false; }, 50));
}

}  // namespace
