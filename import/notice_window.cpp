/*
 * Builds the small notice frame: one centred static text on a fixed grey background, laid out by a
 * vertical sizer that also decides the frame's size.
 */
#include "import/notice_window.h"

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_CLASS(frmMain, wxFrame);

wxBEGIN_EVENT_TABLE(frmMain, wxFrame)
wxEND_EVENT_TABLE()

frmMain::frmMain()
{
    Init();
}

frmMain::frmMain(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                 const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

bool frmMain::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                     const wxSize& size, long style)
{
    wxFrame::Create(parent, id, caption, pos, size, style, "frame");
    SetBackgroundColour(wxColour(212, 208, 200));
    CreateControls();
    // SetSizeHints fits the frame to the sizer's minimum, which is the text plus its 5-pixel
    // border. The frame therefore shrinks from its 400 by 300 default.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    // Centring comes after the resize, so the frame is centred at its final, smaller size.
    Centre(wxBOTH);
    return true;
}

void frmMain::Init()
{
}

void frmMain::CreateControls()
{
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    wxStaticText* notice = new wxStaticText(this, ID_NOTICE_TEXT,
        _(L"iTunesに登録中。しばらくお待ちください..."), wxDefaultPosition, wxDefaultSize,
        wxALIGN_CENTRE, "staticText");
    column->Add(notice, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

bool frmMain::ShowToolTips()
{
    return true;
}

wxBitmap frmMain::GetBitmapResource(const wxString& name)
{
    return wxNullBitmap;
}

wxIcon frmMain::GetIconResource(const wxString& name)
{
    return wxNullIcon;
}
