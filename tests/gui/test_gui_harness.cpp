#include "tests/support/gui_test.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/msgdlg.h>

namespace {

TEST(GuiHarness, ModalDialogsTakeTheQueuedAnswers)
{
    ClearModalAnswers();
    QueueModalAnswer(wxID_NO);
    QueueModalAnswer(wxID_OK);
    EXPECT_EQ(wxMessageBox("First?", "Message", wxYES_NO), wxNO);
    EXPECT_EQ(wxMessageBox("Second.", "Message", wxOK), wxOK);
    EXPECT_EQ(AnsweredDialogs(), (std::vector<std::string>{"First?", "Second."}));
    ClearModalAnswers();
}

TEST(GuiHarness, UnansweredDialogsAndToolkitAssertsFailTheTest)
{
    ClearModalAnswers();
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(wxMessageBox("Nobody asked", "Message", wxOK), wxCANCEL), "Nobody asked");
    EXPECT_NONFATAL_FAILURE(wxFAIL_MSG("broken invariant"), "broken invariant");
    ClearModalAnswers();
}

TEST(GuiHarness, WaitUntilRunsTheEventLoop)
{
    bool called = false;
    wxTheApp->CallAfter([&] { called = true; });
    EXPECT_TRUE(WaitUntil([&] { return called; }, 5000));
    EXPECT_FALSE(WaitUntil([] { return false; }, 50));
}

}  // namespace
