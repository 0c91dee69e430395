// The YouTube login dialog: login name, password and their "Save" flags.
// The main window copies its record in, runs the dialog modally and copies it back
// however it was closed (EditRecordModally). GUI thread only.
#pragma once

#include "dialogs/dlgYoutubeSetting_ids.h"
#include "dialogs/login_dialog.h"

class wxCheckBox;

#define SYMBOL_DLGYOUTUBESETTING_STYLE (wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL)
#define SYMBOL_DLGYOUTUBESETTING_SIZE wxSize(400, 300)
#define SYMBOL_DLGYOUTUBESETTING_POSITION wxDefaultPosition

class dlgYoutubeSetting : public LoginSettingDialog {
    wxDECLARE_DYNAMIC_CLASS(dlgYoutubeSetting);
    wxDECLARE_EVENT_TABLE();

public:
    dlgYoutubeSetting();
    dlgYoutubeSetting(wxWindow* parent, wxWindowID id, const wxString& caption,
                    const wxPoint& pos = SYMBOL_DLGYOUTUBESETTING_POSITION, const wxSize& size = SYMBOL_DLGYOUTUBESETTING_SIZE,
                    long style = SYMBOL_DLGYOUTUBESETTING_STYLE);
    ~dlgYoutubeSetting() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void Init();
    void CreateControls();

    void CopyIn(const YouTubeLoginRecord& record);
    void CopyBack(YouTubeLoginRecord& record) const;
};
