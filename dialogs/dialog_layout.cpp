/*
 * Lays out windows on wxWidgets sizers. The free functions add spacers and label rows to any
 * sizer, or set label widths. ButtonRow adds one horizontal box sizer to the outer sizer when it
 * is built, and every item added later shares ROW_ITEM_FLAGS and the 5-pixel border.
 */
#include "dialogs/dialog_layout.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

constexpr int ROW_ITEM_FLAGS = wxALIGN_CENTER_VERTICAL | wxALL;

}  // namespace

void AddLayoutSpacer(wxSizer* sizer, int proportion, int flags)
{
    // Width and height are both LAYOUT_BORDER, and the border wraps them, so with wxALL a spacer
    // takes 15 pixels along a row: 5 + 5 + 5.
    sizer->Add(LAYOUT_BORDER, LAYOUT_BORDER, proportion, flags, LAYOUT_BORDER);
}

wxStaticText* AddLabelRow(wxWindow* parent, wxSizer* sizer, const wxString& text, int flags)
{
    auto* label = new wxStaticText(parent, wxID_STATIC, text);
    sizer->Add(label, 0, flags, LAYOUT_BORDER);
    return label;
}

wxStaticText* NewLabelAtLeast(wxWindow* parent, const wxString& text, int width)
{
    auto* label = new wxStaticText(parent, wxID_STATIC, text);
    // The best width is measured from the text in the current font, and the larger of the two
    // widths wins. For example, asking for 80 when the text measures 95 gives 95. A height of -1
    // leaves the height to the toolkit.
    label->SetMinSize(wxSize(std::max(width, label->GetBestSize().x), -1));
    return label;
}

void GiveOneWidth(std::initializer_list<wxWindow*> labels)
{
    int width = 0;
    for (wxWindow* label : labels)
        width = std::max(width, label->GetEffectiveMinSize().x);
    for (wxWindow* label : labels)
        label->SetMinSize(wxSize(width, label->GetMinSize().y));
}

ButtonRow::ButtonRow(wxWindow* parent, wxSizer* sizer, int flags)
    : parent(parent), row(new wxBoxSizer(wxHORIZONTAL))
{
    sizer->Add(row, 0, flags, LAYOUT_BORDER);
}

wxButton* ButtonRow::AddButton(wxWindowID id, const wxString& label)
{
    auto* button = new wxButton(parent, id, label);
    AddControl(button);
    return button;
}

wxStaticText* ButtonRow::AddLabel(const wxString& text)
{
    auto* label = new wxStaticText(parent, wxID_STATIC, text);
    AddControl(label);
    return label;
}

void ButtonRow::AddControl(wxWindow* control)
{
    row->Add(control, 0, ROW_ITEM_FLAGS, LAYOUT_BORDER);
}

void ButtonRow::AddSpacer()
{
    AddLayoutSpacer(row, 0, ROW_ITEM_FLAGS);
}

void ButtonRow::AddStretch()
{
    AddLayoutSpacer(row, 1, ROW_ITEM_FLAGS);
}
