#include "app/modal_runs.h"

#include <wx/dialog.h>
#include <wx/toplevel.h>

#include <gtk/gtk.h>

namespace {

wxDialog* DialogOf(GtkWidget* window)
{
    for (wxWindow* topLevel : wxTopLevelWindows)
        if (topLevel->GetHandle() == window)
            return dynamic_cast<wxDialog*>(topLevel);
    return nullptr;
}

}  // namespace

// A modal window holds the innermost grab from the start of its run until its
// ShowModal returns. A menu or a drop-down list (a choice's or a combo box's) open
// over it holds a grab of its own and runs no loop of its own: it closes first, as
// Escape closes it, and the window's run ends at the next call.
bool EndInnermostModalRun()
{
    GtkWidget* grab = gtk_grab_get_current();
    if (!grab)
        return false;
    if (GTK_IS_MENU_SHELL(grab)) {
        gtk_menu_shell_cancel(GTK_MENU_SHELL(grab));
        return true;
    }
    GtkWidget* window = gtk_widget_get_toplevel(grab);
    if (wxDialog* dialog = DialogOf(window)) {
        if (dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
        return true;
    }
    // A native message box runs gtk_dialog_run, which the toolkit maps back to
    // wxID_CANCEL for this answer.
    if (GTK_IS_DIALOG(window)) {
        gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_DELETE_EVENT);
        return true;
    }
    return false;
}
