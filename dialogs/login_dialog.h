// What the two login dialogs (dlgVistaSetting, dlgYoutubeSetting) share: the login
// name and password with their "Save" boxes, the "Continue" button, the layout around
// them (hidden notes, the group, the site's own items at the end of the group, the
// hidden browser box) and copying the four shared record slots in and back. The main
// window copies a record in, runs the dialog modally and copies it back however it
// was closed (EditRecordModally). GUI thread only.
#pragma once

#include "core/settings_records.h"

#include <wx/dialog.h>

#include <array>
#include <functional>

class wxCheckBox;
class wxSizer;
class wxTextCtrl;

// Both records start with the same four slots.
static_assert(int(NICO_MAIL) == int(YOUTUBE_MAIL) && int(NICO_SAVE_MAIL) == int(YOUTUBE_SAVE_MAIL) &&
                  int(NICO_PASSWORD) == int(YOUTUBE_PASSWORD) &&
                  int(NICO_SAVE_PASSWORD) == int(YOUTUBE_SAVE_PASSWORD),
              "the login records share their first slots");

struct LoginLayout {
    wxString groupTitle;                          // translated
    wxString nameLabel;                           // translated
    std::function<void(wxSizer*)> addSiteItems;   // last items of the group
    bool spacerBeforeHiddenItems = true;          // else after them
};

class LoginSettingDialog : public wxDialog {
public:
    // "Continue": the toolkit's own OK handling ends the modal run.
    void OnOkClick(wxCommandEvent& event);

    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    wxTextCtrl* mailText = nullptr;
    wxCheckBox* saveMailCheck = nullptr;
    wxTextCtrl* passwordText = nullptr;
    wxCheckBox* savePasswordCheck = nullptr;

protected:
    LoginSettingDialog() = default;

    // Builds the dialog's sizer and controls; labels are the caller's, translated.
    // Returns the hidden browser box ("Check when disable IE hogo mode.").
    wxCheckBox* CreateLoginControls(const LoginLayout& layout);

    template <size_t N>
    void CopyLoginIn(const std::array<wxString, N>& record)
    {
        CopyLoginIn(record[NICO_MAIL], record[NICO_SAVE_MAIL], record[NICO_PASSWORD], record[NICO_SAVE_PASSWORD]);
    }
    template <size_t N>
    void CopyLoginBack(std::array<wxString, N>& record) const
    {
        CopyLoginBack(record[NICO_MAIL], record[NICO_SAVE_MAIL], record[NICO_PASSWORD], record[NICO_SAVE_PASSWORD]);
    }

private:
    void CopyLoginIn(const wxString& mail, const wxString& saveMail, const wxString& password,
                     const wxString& savePassword);
    void CopyLoginBack(wxString& mail, wxString& saveMail, wxString& password, wxString& savePassword) const;
};
