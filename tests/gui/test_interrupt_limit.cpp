// An interrupt while a modal run is held by something that no cancel ends (here a grab
// of a plain window, neither one of our dialogs nor a popup): 3 s on, the program
// saves what its close saves and ends with status 0 all the same.
#include "app/QuirvelApp.h"
#include "app/frmMain.h"
#include "app/settings_table.h"
#include "core/exit_hook.h"
#include "tests/support/gui_test.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/time.h>

#include <gtk/gtk.h>

#include <csignal>

namespace {

int exitStatus = -1;

void RecordExit(int status)
{
    exitStatus = status;
}

}  // namespace

TEST(InterruptLimit, EndsTheProgramWhenAModalRunCannotEnd)
{
    ScratchBundle bundle;
    frmMain* frame = OpenMainWindow();
    WriteFile("temp/leftover.txt", "from an earlier run");
    exitStatus = -1;
    SetExitHook(RecordExit);
    CloseMainWindowOnInterrupts(*wxTheApp);

    wxDialog* dialog = new wxDialog(frame, wxID_ANY, "held");
    GtkWidget* holder = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    wxLongLong tookMs = -1;
    QueueModalAnswer(wxID_NONE, [&](wxDialog*) {
        dialog->CallAfter([&] {
            gtk_widget_show(holder);
            gtk_grab_add(holder);
            const wxLongLong start = wxGetUTCTimeMillis();
            raise(SIGTERM);
            EXPECT_TRUE(WaitUntil([] { return exitStatus != -1; }, 30000));
            tookMs = wxGetUTCTimeMillis() - start;
            EXPECT_TRUE(dialog->IsModal()) << "the run could not end";
            gtk_grab_remove(holder);
            dialog->EndModal(wxID_OK);
        });
    });
    dialog->ShowModal();
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        wxTheApp->SetSignalHandler(signal, SIG_DFL);
    gtk_widget_destroy(holder);
    dialog->Destroy();

    EXPECT_EQ(exitStatus, 0);
    EXPECT_GE(tookMs, 3000);
    EXPECT_FALSE(FileExists("temp/leftover.txt"));
    EXPECT_TRUE(FileExists("data/search-utf8.csv"));
    EXPECT_TRUE(FileExists("data/keyword-utf8.txt"));
    EXPECT_NE(ReadFile(bundle.Home() + "/." + SETTINGS_APP_NAME).find("YouTubeMP4="), std::string::npos);
    CloseMainWindow(frame);  // its close saves nothing twice
    SetExitHook(nullptr);
}
