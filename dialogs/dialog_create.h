// The Create step that every dialog shares: command events stay in the dialog, the
// window is made (window name "dialog"), its controls are built, it is fitted to its
// sizer when asked (the fitted size is then also its minimum, whatever size was
// asked for) and centred on the screen. GUI thread only.
#pragma once

#include <wx/dialog.h>
#include <wx/sizer.h>

enum class DialogSize { AS_ASKED, FITTED };

template <typename Dialog>
bool CreateStandardDialog(Dialog* dialog, wxWindow* parent, wxWindowID id, const wxString& caption,
                          const wxPoint& pos, const wxSize& size, long style, DialogSize sizing)
{
    dialog->SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!dialog->wxDialog::Create(parent, id, caption, pos, size, style, "dialog"))
        return false;
    dialog->CreateControls();
    if (sizing == DialogSize::FITTED)
        dialog->GetSizer()->SetSizeHints(dialog);
    dialog->Centre(wxBOTH);
    return true;
}
