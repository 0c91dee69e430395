// The error list: the failures of a download run, one a line, shown modally at the
// end of the run. GUI thread only.
#pragma once

#include "dialogs/dlgErrors_ids.h"

#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxTextCtrl;

#define SYMBOL_DLGERRORS_STYLE (wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX)
#define SYMBOL_DLGERRORS_IDNAME ID_DLGERRORS
#define SYMBOL_DLGERRORS_SIZE wxSize(500, 400)
#define SYMBOL_DLGERRORS_POSITION wxDefaultPosition

class dlgErrors : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(dlgErrors);
    wxDECLARE_EVENT_TABLE();

public:
    dlgErrors();
    dlgErrors(wxWindow* parent, wxWindowID id, const wxString& caption,
              const wxPoint& pos = SYMBOL_DLGERRORS_POSITION, const wxSize& size = SYMBOL_DLGERRORS_SIZE,
              long style = SYMBOL_DLGERRORS_STYLE);
    ~dlgErrors() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos = SYMBOL_DLGERRORS_POSITION, const wxSize& size = SYMBOL_DLGERRORS_SIZE,
                long style = SYMBOL_DLGERRORS_STYLE);
    void Init();
    void CreateControls();

    // Every entry followed by "\n", in list order.
    void ShowErrors(const wxArrayString& errors);

    void OnCloseClick(wxCommandEvent& event);

    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    wxTextCtrl* errorText;
};
