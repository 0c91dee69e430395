// The about box: the iPad edition's logo, the product label and the version with its
// build text, and a Close button. Shown modally by the main window. GUI thread only.
#pragma once

#include "dialogs/dlgAbout_ids.h"

#include <wx/dialog.h>

class AppVersion;
class wxGenericStaticBitmap;
class wxStaticText;

#define SYMBOL_DLGABOUT_STYLE (wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX)
#define SYMBOL_DLGABOUT_SIZE wxSize(600, 270)
#define SYMBOL_DLGABOUT_POSITION wxDefaultPosition

class dlgAbout : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(dlgAbout);
    wxDECLARE_EVENT_TABLE();

public:
    dlgAbout();
    dlgAbout(wxWindow* parent, AppVersion* version, wxWindowID id, const wxString& caption,
             const wxPoint& pos = SYMBOL_DLGABOUT_POSITION, const wxSize& size = SYMBOL_DLGABOUT_SIZE,
             long style = SYMBOL_DLGABOUT_STYLE);
    ~dlgAbout() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void Init();
    void CreateControls();

    static bool ShowToolTips();
    // The four logos from the working directory; a missing file gives an empty picture.
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    wxGenericStaticBitmap* logoBitmap;
    wxGenericStaticBitmap* iPodBitmap;
    wxGenericStaticBitmap* pspBitmap;
    wxGenericStaticBitmap* iPadBitmap;
    wxStaticText* productLabel;
    wxStaticText* versionLabel;
    AppVersion* version;  // the main window's, not owned
};
