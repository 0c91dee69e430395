/*
 * Builds the read-only error list. A caption sits above a multiline text that takes the extra
 * height when the dialog grows, and a bottom row holds a note at the left and Close at the right.
 * ShowErrors replaces the whole text at once, and Close ends the modal run with 0.
 */
#include "dialogs/dlgErrors.h"

#include "dialogs/dialog_create.h"
#include "dialogs/dialog_layout.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(dlgErrors, wxDialog);

wxBEGIN_EVENT_TABLE(dlgErrors, wxDialog)
    EVT_BUTTON(wxID_CLOSE, dlgErrors::OnCloseClick)
wxEND_EVENT_TABLE()

dlgErrors::dlgErrors()
{
    Init();
}

dlgErrors::dlgErrors(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                     const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

dlgErrors::~dlgErrors() = default;

bool dlgErrors::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                       const wxSize& size, long style)
{
    // The focus is set only once the dialog and its controls exist. A failed creation returns
    // before that step.
    if (!CreateStandardDialog(this, parent, id, caption, pos, size, style, DialogSize::AS_ASKED, wxID_CLOSE))
        return false;
    // The list is read, not typed into: the keyboard starts on Close, so Enter closes.
    FindWindow(wxID_CLOSE)->SetFocus();
    return true;
}

void dlgErrors::Init()
{
    errorText = nullptr;
}

void dlgErrors::CreateControls()
{
    auto* topSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(topSizer);

    // A bare 5 x 5 gap above the caption, with its own border.
    AddLayoutSpacer(topSizer, 0, wxALIGN_CENTER_HORIZONTAL | wxALL);
    AddLabelRow(this, topSizer, _("A list of download errors."));

    errorText = new wxTextCtrl(this, ID_TEXTCTRL_ERRORS, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxTE_MULTILINE | wxTE_READONLY, wxDefaultValidator, "text");
    // Proportion 1 gives the text all the extra height the vertical sizer receives.
    topSizer->Add(errorText, 1, wxEXPAND | wxALL, LAYOUT_BORDER);

    ButtonRow buttons(this, topSizer);
    buttons.AddLabel(_("reasons of the errors"));
    // The stretch pushes Close to the right edge and keeps the note at the left.
    buttons.AddStretch();
    buttons.AddButton(wxID_CLOSE, _("&Close"));
}

void dlgErrors::ShowErrors(const wxArrayString& errors)
{
    // Any earlier list is replaced, not appended to; an empty array clears the text.
    wxString text;
    for (const wxString& entry : errors)
        text << entry << "\n";
    errorText->SetValue(text);
}

void dlgErrors::OnCloseClick(wxCommandEvent&)
{
    EndModal(0);
}

bool dlgErrors::ShowToolTips()
{
    return true;
}

wxBitmap dlgErrors::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon dlgErrors::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
