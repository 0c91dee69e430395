// Ending the open modal runs one by one, as an interrupt does: a native message box
// over one of our dialogs ends first, the dialog only after the box's run returned.
#include "app/modal_runs.h"
#include "tests/support/gui_test.h"

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/msgdlg.h>

TEST(ModalRuns, EndsTheInnermostRunFirst)
{
    EXPECT_FALSE(EndInnermostModalRun()) << "no modal run is open";

    wxDialog* outer = new wxDialog(nullptr, wxID_ANY, "outer");
    int boxAnswer = 0;
    bool outerRanOn = false;
    QueueModalAnswer(wxID_NONE);  // both show for real
    QueueModalAnswer(wxID_NONE, [&](wxDialog*) {
        // In the box's run: the box is the innermost, the dialog stays open.
        outer->CallAfter([&] {
            EXPECT_TRUE(EndInnermostModalRun());
            EXPECT_TRUE(outer->IsModal());
        });
    });
    outer->CallAfter([&] {
        boxAnswer = wxMessageBox("inner", "inner", wxYES_NO, outer);
        outerRanOn = outer->IsModal();
        outer->CallAfter([] { EXPECT_TRUE(EndInnermostModalRun()); });
    });
    EXPECT_EQ(outer->ShowModal(), wxID_CANCEL);
    EXPECT_EQ(boxAnswer, wxCANCEL);
    EXPECT_TRUE(outerRanOn);
    outer->Destroy();
    ProcessPendingEvents();
    EXPECT_FALSE(EndInnermostModalRun());
}
