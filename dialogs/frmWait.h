// The busy notice shown while the files of a self-update download: a caption-only
// frame that the user cannot close. GUI thread only.
#pragma once

#include <wx/frame.h>

class wxButton;

#define SYMBOL_FRMWAIT_STYLE wxCAPTION
#define SYMBOL_FRMWAIT_SIZE wxSize(400, 300)
#define SYMBOL_FRMWAIT_POSITION wxDefaultPosition

class frmWait : public wxFrame {
    wxDECLARE_CLASS(frmWait);
    wxDECLARE_EVENT_TABLE();

public:
    frmWait();
    frmWait(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = SYMBOL_FRMWAIT_POSITION,
            const wxSize& size = SYMBOL_FRMWAIT_SIZE, long style = SYMBOL_FRMWAIT_STYLE);
    ~frmWait() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = SYMBOL_FRMWAIT_POSITION,
                const wxSize& size = SYMBOL_FRMWAIT_SIZE, long style = SYMBOL_FRMWAIT_STYLE);
    void Init();
    void CreateControls();

    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    wxButton* colourButton;  // never shown: the source of the background colour
};
