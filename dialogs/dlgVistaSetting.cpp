/*
 * Builds the niconico login dialog from the shared login layout and adds its own premium checkbox
 * and note into the login group through a callback. CreateLoginControls returns the browser-flag
 * box, which is kept as ieModeCheck. CopyIn and CopyBack move the shared login fields through the
 * base helpers and then the two flags, in matching order.
 */
#include "dialogs/dlgVistaSetting.h"

#include "dialogs/dialog_create.h"
#include "dialogs/dialog_layout.h"
#include "dialogs/record_controls.h"

#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(dlgVistaSetting, wxDialog);

wxBEGIN_EVENT_TABLE(dlgVistaSetting, wxDialog)
    EVT_BUTTON(wxID_OK, dlgVistaSetting::OnOkClick)
wxEND_EVENT_TABLE()

dlgVistaSetting::dlgVistaSetting()
{
    Init();
}

dlgVistaSetting::dlgVistaSetting(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                 const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

dlgVistaSetting::~dlgVistaSetting() = default;

bool dlgVistaSetting::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, long style)
{
    return CreateStandardDialog(this, parent, id, caption, pos, size, style, DialogSize::FITTED);
}

void dlgVistaSetting::Init()
{
    premiumCheck = nullptr;
    ieModeCheck = nullptr;
}

void dlgVistaSetting::CreateControls()
{
    LoginLayout layout;
    layout.groupTitle = _("NicoNico Login Settings");
    layout.nameLabel = _("Login Name (E-Mail Address)");
    // The callback runs inside CreateLoginControls, so premiumCheck is set only during
    // CreateControls.
    layout.addSiteItems = [this](wxSizer* group) {
        premiumCheck = new wxCheckBox(this, ID_CHECKBOX_VISTA_PREMIUM,
                                      _("Non-Economy download (only for Premium members)"));
        group->Add(premiumCheck, 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, LAYOUT_BORDER);
        AddLabelRow(this, group, _("*If checked, You must relogin in browser."), wxALIGN_LEFT | wxALL);
    };
    // This dialog asks for a spacer before the hidden items; the YouTube dialog does not.
    layout.spacerBeforeHiddenItems = true;
    ieModeCheck = CreateLoginControls(layout);
}

void dlgVistaSetting::CopyIn(const NicoLoginRecord& record)
{
    CopyLoginIn(record);
    // The flags go in after the shared fields and come back the same way in CopyBack.
    FlagIntoCheck(record[NICO_USE_IE], ieModeCheck);
    FlagIntoCheck(record[NICO_PREMIUM], premiumCheck);
}

void dlgVistaSetting::CopyBack(NicoLoginRecord& record) const
{
    CopyLoginBack(record);
    // Never shown: every use writes the browser flag back as "1" or "0".
    record[NICO_USE_IE] = FlagFromCheck(ieModeCheck);
    record[NICO_PREMIUM] = FlagFromCheck(premiumCheck);
}
