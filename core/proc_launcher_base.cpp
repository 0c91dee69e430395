// Posting command events to the window that hears about a worker.
// GUI thread only.
#include "core/proc_launcher_base.h"

#include "core/event_ids.h"

#include <wx/event.h>
#include <wx/window.h>

void QueueCommandEvent(wxEvtHandler* handler, int id, const wxString& text, int value)
{
    if (handler == nullptr)
        return;
    // Built here and queued by copy (AddPendingEvent clones it): the poster keeps nothing,
    // and a later change of the poster's string does not reach the handler.
    wxCommandEvent event(wxEVT_COMMAND_MENU_SELECTED, id);
    event.SetString(wxString(text.wc_str(), text.length()));
    event.SetInt(value);
    handler->AddPendingEvent(event);
}

void ProcLauncherBase::postEvent(int id, const wxString& text, MessageType type) const
{
    QueueCommandEvent(handler, id, text, static_cast<int>(type));
}

void ProcLauncherBase::postEvent(int id, const wxString& text, int value) const
{
    QueueCommandEvent(handler, id, text, value);
}

void ProcLauncherBase::postEvent(int id, MessageType type) const
{
    QueueCommandEvent(handler, id, wxEmptyString, static_cast<int>(type));
}

void postEventWithString(int id, const wxString& text)
{
    wxWindow* mainWindow = wxWindowBase::FindWindowById(ID_FRMMAIN);
    if (mainWindow == nullptr)
        return;
    QueueCommandEvent(mainWindow->GetEventHandler(), id, text, 0);
}
