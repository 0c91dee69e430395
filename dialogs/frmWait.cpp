/*
 * Builds a caption-only frame with a "wait" label beside a button that is never shown. Create
 * makes the controls, fits and centres the frame, then hides the button and paints the frame in
 * the button's background colour. The button must exist before it is hidden or asked for its
 * colour, so CreateControls has to come first.
 */
#include "dialogs/frmWait.h"

#include "dialogs/dialog_layout.h"
#include "dialogs/frmWait_ids.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>

wxIMPLEMENT_CLASS(frmWait, wxFrame);

wxBEGIN_EVENT_TABLE(frmWait, wxFrame)
wxEND_EVENT_TABLE()

frmWait::frmWait()
{
    Init();
}

frmWait::frmWait(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                 long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

frmWait::~frmWait() = default;

bool frmWait::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                     const wxSize& size, long style)
{
    if (!wxFrame::Create(parent, id, caption, pos, size, style, "frame"))
        return false;
    CreateControls();
    // Fit runs while the button is still shown, so its size counts in the frame's size.
    GetSizer()->Fit(this);
    Centre(wxBOTH);
    // Once hidden, the button serves only as the source of the colour copied on the next line.
    colourButton->Hide();
    SetBackgroundColour(colourButton->GetBackgroundColour());
    return true;
}

void frmWait::Init()
{
    colourButton = nullptr;
}

void frmWait::CreateControls()
{
    auto* topSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(topSizer);
    // The spacers above and below the row leave room around the label.
    AddLayoutSpacer(topSizer, 0, wxALIGN_CENTER_HORIZONTAL | wxALL);
    ButtonRow row(this, topSizer, wxALIGN_CENTER_HORIZONTAL | wxALL);
    row.AddLabel(_("Wait a moment, please."));
    colourButton = new wxButton(this, ID_BUTTON_WAIT_COLOUR, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "button");
    row.AddControl(colourButton);
    AddLayoutSpacer(topSizer, 0, wxALIGN_CENTER_HORIZONTAL | wxALL);
}

bool frmWait::ShowToolTips()
{
    // Always true.
    return true;
}

wxBitmap frmWait::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon frmWait::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
