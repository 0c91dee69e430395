// The layout words that every window of the program builds with: the one border, a
// spacer, a label on a row of its own, and a row of buttons (and labels) that a
// stretching spacer splits into a left and a right group. Borders are 5 pixels
// everywhere; each caller names the sides. GUI thread only.
#pragma once

#include <wx/defs.h>
#include <wx/string.h>

#include <initializer_list>

class wxBoxSizer;
class wxButton;
class wxSizer;
class wxStaticText;
class wxWindow;

constexpr int LAYOUT_BORDER = 5;

// A 5 x 5 spacer; with proportion 1 it takes the free room and pushes what follows
// to the far end of the row.
void AddLayoutSpacer(wxSizer* sizer, int proportion = 0, int flags = wxALIGN_CENTER_VERTICAL | wxALL);

// A static text (the toolkit's static id) on a row of its own, by default left-aligned
// above the control it names.
wxStaticText* AddLabelRow(wxWindow* parent, wxSizer* sizer, const wxString& text,
                          int flags = wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP);

// A static text at least the given width: a width the layout asks for never cuts the
// text, which may be wider in another font or language.
wxStaticText* NewLabelAtLeast(wxWindow* parent, const wxString& text, int width);

// Labels that stand one below the other at the start of their rows: each takes the
// width of the widest, so that the controls after them line up.
void GiveOneWidth(std::initializer_list<wxWindow*> labels);

// A horizontal row added to a sizer with the given flags; its items are centred
// vertically with the border on all sides. Serves for any row of labels and controls.
//     ButtonRow row(this, topSizer);
//     row.AddLabel(_("reasons of the errors"));
//     row.AddStretch();
//     row.AddButton(wxID_CLOSE, _("&Close"));
class ButtonRow {
public:
    ButtonRow(wxWindow* parent, wxSizer* sizer, int flags = wxEXPAND | wxALL);

    wxButton* AddButton(wxWindowID id, const wxString& label);
    wxStaticText* AddLabel(const wxString& text);
    void AddControl(wxWindow* control);  // any other control of the parent
    void AddSpacer();                     // a 5 x 5 gap
    void AddStretch();                    // everything added after it stands at the right
    wxBoxSizer* GetSizer() const { return row; }

private:
    wxWindow* const parent;
    wxBoxSizer* const row;
};
