/*
 * Builds the YouTube login dialog from the shared login layout with one extra note line in the
 * group. It has no controls of its own, so CopyIn and CopyBack move only the shared login fields.
 * The box that CreateLoginControls returns is dropped.
 */
#include "dialogs/dlgYoutubeSetting.h"

#include "dialogs/dialog_create.h"
#include "dialogs/dialog_layout.h"

#include <wx/intl.h>
#include <wx/sizer.h>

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
    // Every member is one of the login dialogs' shared ones, null until CreateControls.
}

void dlgYoutubeSetting::CreateControls()
{
    LoginLayout layout;
    layout.groupTitle = _("Youtube Login Settings");
    layout.nameLabel = _("Login Name");
    // The callback adds only the note; no checkbox is made.
    layout.addSiteItems = [this](wxSizer* group) {
        AddLabelRow(this, group, _("*Necessary for Confirmation"), wxALIGN_LEFT | wxALL);
    };
    layout.spacerBeforeHiddenItems = false;
    // The hidden box of this dialog is never filled or read.
    CreateLoginControls(layout);
}

void dlgYoutubeSetting::CopyIn(const YouTubeLoginRecord& record)
{
    // The record has no site flags here, so the shared fields are all that is copied, and CopyBack
    // mirrors this.
    CopyLoginIn(record);
}

void dlgYoutubeSetting::CopyBack(YouTubeLoginRecord& record) const
{
    CopyLoginBack(record);
}
