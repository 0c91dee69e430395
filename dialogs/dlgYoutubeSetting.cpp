#include "dialogs/dlgYoutubeSetting.h"

#include "dialogs/dialog_create.h"
#include "dialogs/dialog_layout.h"
#include "dialogs/login_layout.h"
#include "dialogs/record_controls.h"

#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(dlgYoutubeSetting, wxDialog);

wxBEGIN_EVENT_TABLE(dlgYoutubeSetting, wxDialog)
    EVT_BUTTON(wxID_OK, dlgYoutubeSetting::OnOkClick)
wxEND_EVENT_TABLE()

dlgYoutubeSetting::dlgYoutubeSetting()
{
    Init();
}

dlgYoutubeSetting::dlgYoutubeSetting(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                     const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

dlgYoutubeSetting::~dlgYoutubeSetting() = default;

bool dlgYoutubeSetting::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                               const wxSize& size, long style)
{
    return CreateStandardDialog(this, parent, id, caption, pos, size, style, DialogSize::FITTED);
}

void dlgYoutubeSetting::Init()
{
    mailText = nullptr;
    saveMailCheck = nullptr;
    passwordText = nullptr;
    savePasswordCheck = nullptr;
}

void dlgYoutubeSetting::CreateControls()
{
    LoginLayout layout;
    layout.groupTitle = _("Youtube Login Settings");
    layout.nameLabel = _("Login Name");
    layout.addSiteItems = [this](wxSizer* group) {
        AddLabelRow(this, group, _("*Necessary for Confirmation"), wxALIGN_LEFT | wxALL);
    };
    layout.spacerBeforeHiddenItems = false;
    // The hidden box of this dialog is never filled or read.
    const LoginControls controls = CreateLoginControls(this, layout);
    mailText = controls.mailText;
    saveMailCheck = controls.saveMailCheck;
    passwordText = controls.passwordText;
    savePasswordCheck = controls.savePasswordCheck;
}

void dlgYoutubeSetting::CopyIn(const YouTubeLoginRecord& record)
{
    mailText->SetValue(record[YOUTUBE_MAIL]);
    passwordText->SetValue(record[YOUTUBE_PASSWORD]);
    FlagIntoCheck(record[YOUTUBE_SAVE_MAIL], saveMailCheck);
    FlagIntoCheck(record[YOUTUBE_SAVE_PASSWORD], savePasswordCheck);
}

void dlgYoutubeSetting::CopyBack(YouTubeLoginRecord& record) const
{
    record[YOUTUBE_MAIL] = mailText->GetValue();
    record[YOUTUBE_PASSWORD] = passwordText->GetValue();
    record[YOUTUBE_SAVE_MAIL] = FlagFromCheck(saveMailCheck);
    record[YOUTUBE_SAVE_PASSWORD] = FlagFromCheck(savePasswordCheck);
}

void dlgYoutubeSetting::OnOkClick(wxCommandEvent& event)
{
    event.Skip();
}

bool dlgYoutubeSetting::ShowToolTips()
{
    return true;
}

wxBitmap dlgYoutubeSetting::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon dlgYoutubeSetting::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
