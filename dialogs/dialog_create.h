// The Create step that the fitted dialogs share: command events stay in the dialog,
// the window is made (window name "dialog"), its controls are built, it is fitted to
// its sizer (the fitted size is also its minimum, whatever size was asked for) and
// centred on the screen. GUI thread only.
#pragma once

#include <wx/dialog.h>
#include <wx/sizer.h>

template <typename Dialog>
bool CreateFittedDialog(Dialog* dialog, wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                        const wxSize& size, long style)
{
    dialog->SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!dialog->wxDialog::Create(parent, id, caption, pos, size, style, "dialog"))
        return false;
    dialog->CreateControls();
    dialog->GetSizer()->SetSizeHints(dialog);
    dialog->Centre(wxBOTH);
    return true;
}
