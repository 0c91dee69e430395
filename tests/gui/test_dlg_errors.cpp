// The error list dialog: one failure a line, and both ways of closing it.
#include "dialogs/dlgErrors.h"
#include "tests/support/gui_test.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

dlgErrors* NewDialog()
{
    return new dlgErrors(nullptr, ID_DLGERRORS, "dlgErrors", wxDefaultPosition, wxSize(500, 400),
                         wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
}

}  // namespace

TEST(dlgErrors, ShowsOneEntryALine)
{
    dlgErrors* dialog = NewDialog();
    wxArrayString errors;
    errors.Add("http://www.nicovideo.jp/watch/sm1");
    errors.Add("/home/u/Desktop/page.flv");
    errors.Add("http://www.youtube.com/watch?v=x");
    dialog->ShowErrors(errors);
    // Each entry ends with its own newline, the last one included, so three entries give three
    // line ends.
    EXPECT_EQ("http://www.nicovideo.jp/watch/sm1\n/home/u/Desktop/page.flv\nhttp://www.youtube.com/watch?v=x\n",
              dialog->errorText->GetValue());
    // An empty list replaces the earlier text rather than adding to it, leaving the control empty.
    dialog->ShowErrors(wxArrayString());
    EXPECT_EQ("", dialog->errorText->GetValue());
    EXPECT_EQ(ID_TEXTCTRL_ERRORS, dialog->errorText->GetId());
    dialog->Destroy();
}

TEST(dlgErrors, CloseButtonAndCloseBoxEndTheModalLoop)
{
    // The first pass presses the Close button, the second closes the window as the close box does;
    // both must end the modal loop with the same answer.
    for (bool closeBox : {false, true}) {
        dlgErrors* dialog = NewDialog();
        // With no answer queued, ShowModal runs a real modal loop, and the CallAfter lambda below
        // runs from inside it while the dialog is modal.
        QueueModalAnswer(wxID_NONE);  // shown for real
        dialog->CallAfter([dialog, closeBox] {
            if (closeBox) {
                dialog->Close();
                return;
            }
            wxCommandEvent click(wxEVT_BUTTON, wxID_CLOSE);
            dialog->FindWindow(wxID_CLOSE)->GetEventHandler()->ProcessEvent(click);
        });
        const int answer = dialog->ShowModal();
        EXPECT_EQ(0, answer) << closeBox;  // the close box presses "&Close"
        dialog->Destroy();
    }
}

TEST(dlgErrors, TheListReadsAndEnterOnTheFirstFocusCloses)
{
    dlgErrors* dialog = NewDialog();
    dialog->ShowErrors(wxArrayString(1, "http://www.nicovideo.jp/watch/sm1"));
    EXPECT_FALSE(dialog->errorText->IsEditable());
    dialog->errorText->SetSelection(0, 4);  // still selectable and copyable
    EXPECT_EQ(dialog->errorText->GetStringSelection(), "http");
    EXPECT_TRUE(dialog->errorText->CanCopy());
    auto* label = dynamic_cast<wxStaticText*>(dialog->FindWindowByLabel("reasons of the errors"));
    EXPECT_NE(label, nullptr);

    // Captured by reference: the lambda runs inside ShowModal, before this test's locals go out of
    // scope.
    bool focusOnClose = false;
    QueueModalAnswer(wxID_NONE);  // shown for real, Enter pressed on the X keyboard
    dialog->CallAfter([dialog, &focusOnClose] {
        // Waits up to five seconds for focus to reach Close, so the Enter pressed next goes to
        // that button.
        focusOnClose = WaitUntil([dialog] { return FocusIsIn(dialog->FindWindow(wxID_CLOSE)); }, 5000);
        PressKey(WXK_RETURN);
        // Ending with -1 makes ShowModal return something other than 0, so the test fails on the
        // answer instead of hanging.
        if (!WaitUntil([dialog] { return !dialog->IsModal(); }, 5000))
            dialog->EndModal(-1);  // Enter did not close it
    });
    EXPECT_EQ(dialog->ShowModal(), 0);
    EXPECT_TRUE(focusOnClose);
    EXPECT_EQ(dialog->errorText->GetValue(), "http://www.nicovideo.jp/watch/sm1\n");  // no line added
    dialog->Destroy();
}
