/*
 * Builds and fills the layout that the two login dialogs share. From top to bottom,
 * CreateLoginControls lays out a hidden note, the titled group with the name and password rows and
 * the site's items, then the hidden browser box, the font note and the button row. It stores the
 * four login controls in the members that CopyLoginIn and CopyLoginBack read, so it must run
 * before either copy.
 */
#include "dialogs/login_dialog.h"

#include "dialogs/dialog_layout.h"
#include "dialogs/record_controls.h"
#include "dialogs/dlgVistaSetting_ids.h"
#include "dialogs/dlgYoutubeSetting_ids.h"

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// The two dialogs' controls carry the same ids.
constexpr int ID_MAIL = ID_TEXTCTRL_VISTA_MAIL, ID_SAVE_MAIL = ID_CHECKBOX_VISTA_SAVE_MAIL,
              ID_PASSWORD = ID_TEXTCTRL_VISTA_PASSWORD, ID_SAVE_PASSWORD = ID_CHECKBOX_VISTA_SAVE_PASSWORD,
              ID_HIDDEN_CHECK = ID_CHECKBOX_VISTA_IE_MODE;
// The controls are built with the Vista ids, which is right for both dialogs only while every pair
// matches; the assert checks this at compile time.
static_assert(ID_MAIL == ID_TEXTCTRL_YOUTUBE_MAIL && ID_SAVE_MAIL == ID_CHECKBOX_YOUTUBE_SAVE_MAIL &&
                  ID_PASSWORD == ID_TEXTCTRL_YOUTUBE_PASSWORD && ID_SAVE_PASSWORD == ID_CHECKBOX_YOUTUBE_SAVE_PASSWORD &&
                  ID_HIDDEN_CHECK == ID_CHECKBOX_YOUTUBE_IE_MODE,
              "the login dialogs share their control ids");

wxStaticText* HiddenLabel(wxWindow* parent, wxSizer* sizer, const wxString& text)
{
    // The label is added to the sizer before it is hidden, so it keeps its place in the sizer's
    // order while staying out of view.
    wxStaticText* label = AddLabelRow(parent, sizer, text, wxALIGN_LEFT | wxALL);
    label->Hide();
    return label;
}

// A text box of 300 pixels and its "Save" box, in a row of the group.
void AddSavedField(wxWindow* parent, wxSizer* group, int textId, long style, int checkId, wxTextCtrl*& text,
                   wxCheckBox*& save)
{
    // The text box is fixed at 300 pixels wide, and its height is left to the toolkit (-1); the
    // "Save" box follows it in the same row.
    ButtonRow row(parent, group, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM);
    text = new wxTextCtrl(parent, textId, wxEmptyString, wxDefaultPosition, wxSize(300, -1), style);
    row.AddControl(text);
    save = new wxCheckBox(parent, checkId, _("Save"));
    row.AddControl(save);
}

}  // namespace

wxCheckBox* LoginSettingDialog::CreateLoginControls(const LoginLayout& layout)
{
    wxDialog* dialog = this;
    auto* topSizer = new wxBoxSizer(wxVERTICAL);
    dialog->SetSizer(topSizer);
    auto* column = new wxBoxSizer(wxVERTICAL);
    topSizer->Add(column, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, LAYOUT_BORDER);

    HiddenLabel(dialog, column, _("*For NicoNico-Douga only."));
    AddLayoutSpacer(column, 0, wxALL);

    auto* group = new wxStaticBoxSizer(new wxStaticBox(dialog, wxID_ANY, layout.groupTitle), wxVERTICAL);
    column->Add(group, 0, wxEXPAND | wxALL, LAYOUT_BORDER);
    HiddenLabel(dialog, group, _("*Check when the IE protected mode is disabled."));
    AddLabelRow(dialog, group, layout.nameLabel);
    AddSavedField(dialog, group, ID_MAIL, 0, ID_SAVE_MAIL, mailText, saveMailCheck);
    AddLabelRow(dialog, group, _("Password"));
    AddSavedField(dialog, group, ID_PASSWORD, wxTE_PASSWORD, ID_SAVE_PASSWORD, passwordText,
                  savePasswordCheck);
    AddLayoutSpacer(group, 0, wxALL);
    // The site's own items go last inside the group, after the spacer that follows the password
    // row.
    layout.addSiteItems(group);

    // The flag only moves one spacer: before the hidden box and font note when true, after them
    // when false.
    if (layout.spacerBeforeHiddenItems)
        AddLayoutSpacer(column, 0, wxALL);
    auto* hiddenCheck = new wxCheckBox(dialog, ID_HIDDEN_CHECK, _("Check when disable IE hogo mode."));
    column->Add(hiddenCheck, 0, wxEXPAND | wxALL, LAYOUT_BORDER);
    hiddenCheck->Hide();
    wxStaticText* fontNote = HiddenLabel(dialog, column, wxEmptyString);
    fontNote->SetFont(wxFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxS("Tahoma")));
    if (!layout.spacerBeforeHiddenItems)
        AddLayoutSpacer(column, 0, wxALL);

    ButtonRow buttons(dialog, column, wxALIGN_RIGHT | wxALL);
    // A hidden empty label and a 50 by 5 spacer come before the Continue button, which carries
    // wxID_OK so that the toolkit's OK handling closes the dialog.
    buttons.AddLabel(wxEmptyString)->Hide();
    buttons.GetSizer()->Add(50, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, LAYOUT_BORDER);
    buttons.AddButton(wxID_OK, _("Continue"));
    // The hidden box is returned, not stored, so a dialog that needs it keeps its own pointer.
    return hiddenCheck;
}

void LoginSettingDialog::CopyLoginIn(const wxString& mail, const wxString& saveMail, const wxString& password,
                                     const wxString& savePassword)
{
    mailText->SetValue(mail);
    passwordText->SetValue(password);
    // Flags other than "1" leave the box unchecked, and CopyLoginBack then writes them as "0", so
    // a flag's text can change on a round trip.
    FlagIntoCheck(saveMail, saveMailCheck);
    FlagIntoCheck(savePassword, savePasswordCheck);
}

void LoginSettingDialog::CopyLoginBack(wxString& mail, wxString& saveMail, wxString& password,
                                       wxString& savePassword) const
{
    mail = mailText->GetValue();
    password = passwordText->GetValue();
    saveMail = FlagFromCheck(saveMailCheck);
    savePassword = FlagFromCheck(savePasswordCheck);
}

void LoginSettingDialog::OnOkClick(wxCommandEvent& event)
{
    // Skip passes the event on, so the default OK handling still ends the modal run.
    event.Skip();
}

bool LoginSettingDialog::ShowToolTips()
{
    return true;
}

wxBitmap LoginSettingDialog::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon LoginSettingDialog::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
