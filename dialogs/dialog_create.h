// The Create step that every dialog shares: command events stay in the dialog, the
// window is made (window name "dialog"), its controls are built, it is fitted to its
// sizer when asked (the fitted size is then also its minimum, whatever size was
// asked for) or grown to what the sizer needs, and then FinishStandardDialog gives it
// the desktop's conventions.
// GUI thread only.
#pragma once

#include <wx/dialog.h>
#include <wx/sizer.h>

// AT_LEAST_FITTED: the size asked for, grown where the sizer needs more.
enum class DialogSize { AS_ASKED, FITTED, AT_LEAST_FITTED };

// Escape and the close box both press the button closeId (wxID_ANY: the toolkit's
// choice, Cancel or else OK); that button, or OK, is the default button unless the
// dialog chose one; the controls are named for screen readers; the dialog is centred
// on the main window (or the screen) now and each time it is shown, once the toolkit
// knows its size under the window manager.
void FinishStandardDialog(wxDialog* dialog, wxWindowID closeId);

// Grows the dialog where its sizer needs more room than it has, and makes what the
// sizer needs its least size.
void GrowToFit(wxDialog* dialog);

template <typename Dialog>
bool CreateStandardDialog(Dialog* dialog, wxWindow* parent, wxWindowID id, const wxString& caption,
                          const wxPoint& pos, const wxSize& size, long style, DialogSize sizing,
                          wxWindowID closeId = wxID_ANY)
{
    dialog->SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!dialog->wxDialog::Create(parent, id, caption, pos, size, style, "dialog"))
        return false;
    dialog->CreateControls();
    if (sizing == DialogSize::FITTED)
        dialog->GetSizer()->SetSizeHints(dialog);
    if (sizing == DialogSize::AT_LEAST_FITTED)
        GrowToFit(dialog);
    FinishStandardDialog(dialog, closeId);
    return true;
}
