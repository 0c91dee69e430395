// The niconico login dialog: mail address, password, their "Save" flags, the premium
// flag and the browser flag that the user never sees (carried through a hidden box).
// The main window copies its record in, runs the dialog modally and copies it back
// however it was closed (EditRecordModally). GUI thread only.
#pragma once

#include "dialogs/dlgVistaSetting_ids.h"
#include "dialogs/login_dialog.h"

class wxCheckBox;

#define SYMBOL_DLGVISTASETTING_STYLE (wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX)
#define SYMBOL_DLGVISTASETTING_SIZE wxSize(400, 300)
#define SYMBOL_DLGVISTASETTING_POSITION wxDefaultPosition

class dlgVistaSetting : public LoginSettingDialog {
    wxDECLARE_DYNAMIC_CLASS(dlgVistaSetting);
    wxDECLARE_EVENT_TABLE();

public:
    dlgVistaSetting();
    dlgVistaSetting(wxWindow* parent, wxWindowID id, const wxString& caption,
                    const wxPoint& pos = SYMBOL_DLGVISTASETTING_POSITION, const wxSize& size = SYMBOL_DLGVISTASETTING_SIZE,
                    long style = SYMBOL_DLGVISTASETTING_STYLE);
    ~dlgVistaSetting() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void Init();
    void CreateControls();

    void CopyIn(const NicoLoginRecord& record);
    void CopyBack(NicoLoginRecord& record) const;

    wxCheckBox* premiumCheck;
    wxCheckBox* ieModeCheck;
};
