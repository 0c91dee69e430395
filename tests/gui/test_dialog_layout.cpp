// The shared layout words: a button row splits at its stretch into a left and a right
// group, every item keeps the 5-pixel border, and a label row stands above its control.
#include "dialogs/dialog_layout.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

TEST(DialogLayout, ButtonRowPutsWhatFollowsTheStretchAtTheRight)
{
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "layout", wxDefaultPosition, wxSize(600, 300),
                                wxCAPTION | wxRESIZE_BORDER);
    auto* top = new wxBoxSizer(wxVERTICAL);
    dialog->SetSizer(top);
    wxStaticText* heading = AddLabelRow(dialog, top, "A list");
    auto* text = new wxTextCtrl(dialog, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    top->Add(text, 1, wxEXPAND | wxALL, LAYOUT_BORDER);
    ButtonRow row(dialog, top);
    wxStaticText* label = row.AddLabel("reasons");
    row.AddStretch();
    wxButton* close = row.AddButton(wxID_CLOSE, "&Close");
    dialog->SetSize(600, 300);
    dialog->Layout();

    const wxSize client = dialog->GetClientSize();
    // Row border plus item border on the outer sides.
    EXPECT_EQ(2 * LAYOUT_BORDER, label->GetPosition().x);
    EXPECT_EQ(client.x - 2 * LAYOUT_BORDER, close->GetRect().GetRight() + 1);
    EXPECT_EQ(client.y - 2 * LAYOUT_BORDER, close->GetRect().GetBottom() + 1);
    EXPECT_EQ(wxID_STATIC, label->GetId());
    EXPECT_EQ(wxID_CLOSE, close->GetId());

    // The label row: left, right and top borders, directly above the text.
    EXPECT_EQ(wxPoint(LAYOUT_BORDER, LAYOUT_BORDER), heading->GetPosition());
    EXPECT_EQ(heading->GetRect().GetBottom() + 1 + LAYOUT_BORDER, text->GetPosition().y);
    dialog->Destroy();
}
