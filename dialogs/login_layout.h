// The layout that the two login dialogs share: hidden notes, a group with the login
// name and password (each with its "Save" box), the site's own items at the end of
// the group, the hidden browser box, and the "Continue" button. GUI thread only.
#pragma once

#include <wx/string.h>

#include <functional>

class wxCheckBox;
class wxDialog;
class wxSizer;
class wxTextCtrl;

struct LoginControls {
    wxTextCtrl* mailText = nullptr;
    wxCheckBox* saveMailCheck = nullptr;
    wxTextCtrl* passwordText = nullptr;
    wxCheckBox* savePasswordCheck = nullptr;
    wxCheckBox* hiddenCheck = nullptr;  // "Check when disable IE hogo mode.", never shown
};

struct LoginLayout {
    wxString groupTitle;                          // translated
    wxString nameLabel;                           // translated
    std::function<void(wxSizer*)> addSiteItems;   // last items of the group
    bool spacerBeforeHiddenItems = true;          // else after them
};

// Builds the dialog's sizer and controls; labels are the caller's, translated.
LoginControls CreateLoginControls(wxDialog* dialog, const LoginLayout& layout);
