#include "dialogs/dialog_create.h"

#include "core/main_window_place.h"
#include "platform/accessible_names.h"

#include <wx/button.h>

#include <memory>

namespace {

void MakeDefaultButton(wxDialog* dialog, wxWindowID closeId)
{
    if (dialog->GetDefaultItem())
        return;
    for (const wxWindowID id : {closeId, wxWindowID(wxID_OK)}) {
        auto* button = dynamic_cast<wxButton*>(id == wxID_ANY ? nullptr : dialog->FindWindow(id));
        if (button) {
            button->SetDefault();
            return;
        }
    }
}

// Under a window manager the toolkit learns a dialog's size in steps after it is
// shown: first without the frame that the window manager draws around it (or, at
// times, with an empty client area), then whole, in a later size event. A dialog
// centred before that stands off centre by the part that was missing: with an empty
// client area its corner would stand on the main window's centre. Without a window
// manager there is no frame to learn, and each size event centres it again.
bool HasItsSize(wxDialog* dialog)
{
    const wxSize client = dialog->GetClientSize();
    const wxSize least = dialog->GetSizer() ? dialog->GetSizer()->GetMinSize() : wxSize(1, 1);
    const bool framed = dialog->GetSize() != client;
    return framed && (client.x >= least.x || client.y >= least.y);
}

// Centres the dialog each time it is shown, once it has its size: at the show, or at
// the size event that gives it. A size the user gives it later leaves it where it is.
void CentreEachShow(wxDialog* dialog)
{
    auto sizePending = std::make_shared<bool>(false);
    const auto centre = [dialog, sizePending] {
        CentreOnMainWindow(dialog);
        *sizePending = !HasItsSize(dialog);
    };
    dialog->Bind(wxEVT_SHOW, [centre](wxShowEvent& event) {
        if (event.IsShown())
            centre();
        event.Skip();
    });
    dialog->Bind(wxEVT_SIZE, [dialog, sizePending, centre](wxSizeEvent& event) {
        if (*sizePending && dialog->IsShown())
            centre();
        event.Skip();
    });
}

}  // namespace

void GrowToFit(wxDialog* dialog)
{
    const wxSize needed = dialog->GetSizer()->ComputeFittingClientSize(dialog);
    dialog->SetMinClientSize(needed);
    wxSize client = dialog->GetClientSize();
    client.IncTo(needed);
    dialog->SetClientSize(client);
}

void FinishStandardDialog(wxDialog* dialog, wxWindowID closeId)
{
    if (closeId != wxID_ANY)
        dialog->SetEscapeId(closeId);
    MakeDefaultButton(dialog, closeId);
    NameControlsForScreenReaders(dialog);
    CentreOnMainWindow(dialog);  // where the window manager first maps it
    CentreEachShow(dialog);
}
