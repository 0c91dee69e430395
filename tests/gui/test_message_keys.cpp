// The program's message boxes on the test display, answered with the real keyboard:
// a question whose Yes destroys something answers No to Enter and to Escape, and the
// control that had the keyboard focus has it again once the box is gone.
#include "app/frmMain.h"
#include "app/frmMain_ids.h"
#include "core/exit_hook.h"
#include "core/message_box.h"
#include "tests/support/gui_test.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>  // before X11, whose None macro breaks it
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/bmpbuttn.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <functional>

namespace {

int exitStatus = -1;

void RecordExit(int status)
{
    exitStatus = status;
}

// Runs show(), which brings up one real message box, and presses the key on the box
// once the box has the keyboard. A box that the key does not close is closed after
// a while, and the test fails.
void PressOnTheBox(int key, const std::function<void()>& show)
{
    GtkWidget* box = nullptr;
    bool pressed = false;
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&box](wxTimerEvent&) {
        ADD_FAILURE() << "the key did not close the box";
        gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_DELETE_EVENT);
    });
    QueueModalAnswer(wxID_NONE, [&](wxDialog* dialog) {
        dialog->CallAfter([&, dialog] {
            box = dialog->GetHandle();
            // At the server's time now, not at this process's last input: without a
            // window manager the server drops a focus request older than the last focus
            // change, which another program's window (a child test run) may have made.
            gtk_window_present_with_time(GTK_WINDOW(box), gdk_x11_get_server_time(gtk_widget_get_window(box)));
            EXPECT_TRUE(WaitUntil([&box] { return gtk_window_is_active(GTK_WINDOW(box)) != FALSE; }, 5000))
                << "the box did not get the keyboard";
            PressKey(key);
            pressed = true;
            guard.StartOnce(10000);
        });
    });
    show();
    guard.Stop();
    EXPECT_TRUE(pressed) << "no box was shown";
}

// Counts the modal dialogs that have ended.
class EndedDialogs : public wxModalDialogHook {
public:
    EndedDialogs() { Register(); }
    ~EndedDialogs() override { Unregister(); }
    int count = 0;

protected:
    int Enter(wxDialog*) override { return wxID_NONE; }
    void Exit(wxDialog*) override { ++count; }
};

class MessageBoxKeys : public testing::Test {
protected:
    void SetUp() override
    {
        exitStatus = -1;
        SetExitHook(RecordExit);
        frame = OpenMainWindow();
        frame->SetSize(40, 30, 760, 600);
        frame->Show();
        frame->Raise();
        ASSERT_TRUE(WaitUntil([this] { return frame->IsActive(); }, 5000));
    }
    void TearDown() override
    {
        CloseMainWindow(frame);
        SetExitHook(nullptr);
    }

    ScratchBundle bundle;
    frmMain* frame = nullptr;
};

}  // namespace

TEST_F(MessageBoxKeys, EnterAndEscapeKeepWhatAQuestionWouldDestroy)
{
    for (const int key : {WXK_RETURN, WXK_ESCAPE}) {
        SCOPED_TRACE(key == WXK_RETURN ? "Enter" : "Escape");
        exitStatus = -1;
        bool overwrite = true;
        PressOnTheBox(key, [&overwrite] { overwrite = ConfirmOverwrite("Nico_clip_sm100.flv"); });
        EXPECT_FALSE(overwrite);

        PressOnTheBox(key, [this] {
            wxCommandEvent initialize(wxEVT_MENU, ID_MENUITEM_INITIALIZE_SETTING);
            frame->OnMenuitemInitializeSettingClick(initialize);
        });
        EXPECT_EQ(exitStatus, -1) << "the settings were erased";
    }

    // A question that destroys nothing keeps Yes as its default.
    int answer = 0;
    PressOnTheBox(WXK_RETURN, [&answer] {
        answer = ShowMessageBox("Execute auto update?", "Execute auto update", wxYES_NO | wxICON_QUESTION);
    });
    EXPECT_EQ(answer, wxYES);
}

TEST_F(MessageBoxKeys, TheFocusComesBackToTheControlThatHadIt)
{
    // A box of its own, on the address box.
    ASSERT_TRUE(FocusOn(frame->simpleUrlText));
    PressOnTheBox(WXK_RETURN, [] { ShowMessageBox("Please input keywords", "Quirvel", wxOK | wxICON_WARNING); });
    EXPECT_TRUE(WaitUntil([this] { return FocusIsIn(frame->simpleUrlText); }, 5000));

    // Rec Start pressed with the keyboard and an output folder that is not there.
    frame->outputFolderText->ChangeValue(bundle.Root() + "/missing");
    ASSERT_TRUE(FocusOn(frame->recButton));
    EndedDialogs ended;
    PressOnTheBox(WXK_RETURN, [&ended] {
        PressKey(' ');
        EXPECT_TRUE(WaitUntil([&ended] { return ended.count == 1; }, 20000));
    });
    EXPECT_TRUE(WaitUntil([this] { return FocusIsIn(frame->recButton); }, 5000));
}
