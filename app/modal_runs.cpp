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
// ShowModal returns; a grab of anything else (a menu, a drop-down list) runs no
// loop of its own.
bool EndInnermostModalRun()
{
    GtkWidget* grab = gtk_grab_get_current();
    if (!grab)
        return false;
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
