// The main window (placeholder until the full window lands).
#pragma once

#include <wx/frame.h>

#include "core/event_ids.h"

class frmMain : public wxFrame {
public:
    frmMain(wxWindow* parent, wxWindowID id = ID_FRMMAIN, const wxString& caption = wxString(),
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(700, 500),
            long style = wxDEFAULT_FRAME_STYLE & ~wxCLIP_CHILDREN);
};
