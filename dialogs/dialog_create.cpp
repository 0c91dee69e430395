#include "dialogs/dialog_create.h"

#include "core/main_window_place.h"
#include "platform/accessible_names.h"

#include <wx/button.h>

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

}  // namespace

void FinishStandardDialog(wxDialog* dialog, wxWindowID closeId)
{
    if (closeId != wxID_ANY)
        dialog->SetEscapeId(closeId);
    MakeDefaultButton(dialog, closeId);
    NameControlsForScreenReaders(dialog);
    CentreOnMainWindow(dialog);
    dialog->Bind(wxEVT_SHOW, [dialog](wxShowEvent& event) {
        if (event.IsShown())
            CentreOnMainWindow(dialog);
        event.Skip();
    });
}
