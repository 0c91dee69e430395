// Trackdrop's notice window, shown while the file is handed to the media library.
// It shares only its name with the main program's main window.
#pragma once

#include <wx/frame.h>

class wxBitmap;
class wxIcon;

enum {
    ID_NOTICE_FRAME = 10000,
    ID_NOTICE_TEXT = 10001,
};
static_assert(int(ID_NOTICE_FRAME) > int(wxID_HIGHEST), "window ids lie above the toolkit's own");

#define SYMBOL_FRMMAIN_STYLE (wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX)
#define SYMBOL_FRMMAIN_IDNAME ID_NOTICE_FRAME
#define SYMBOL_FRMMAIN_SIZE wxSize(400, 300)
#define SYMBOL_FRMMAIN_POSITION wxDefaultPosition

class frmMain : public wxFrame {
    wxDECLARE_CLASS(frmMain);
    wxDECLARE_EVENT_TABLE();

public:
    frmMain();
    frmMain(wxWindow* parent, wxWindowID id, const wxString& caption,
            const wxPoint& pos = SYMBOL_FRMMAIN_POSITION, const wxSize& size = SYMBOL_FRMMAIN_SIZE,
            long style = SYMBOL_FRMMAIN_STYLE);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos = SYMBOL_FRMMAIN_POSITION, const wxSize& size = SYMBOL_FRMMAIN_SIZE,
                long style = SYMBOL_FRMMAIN_STYLE);

    void Init();
    void CreateControls();

    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();
};
