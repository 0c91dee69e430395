// The shared layout words: a button row splits at its stretch into a left and a right
// group, every item keeps the 5-pixel border, and a label row stands above its control;
// and what two dialogs built with them show: the search progress line centred and
// clear of Cancel, and the network dialog's rows ending and lining up as laid out.
#include "dialogs/dialog_layout.h"

#include "core/event_ids.h"
#include "dialogs/dlgKeywordSearching.h"
#include "dialogs/dlgProxy.h"
#include "tests/support/gui_test.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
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

TEST(DialogLayout, SearchProgressLineStandsCentredAndClearOfCancel)
{
    auto* parent = new wxFrame(nullptr, wxID_ANY, "main", wxDefaultPosition, wxSize(700, 500));
    parent->Show();
    // As the main window makes it, and as the links picker's title fetch does.
    auto* box = new dlgKeywordSearching(parent, ID_DLGKEYWORDSEARCHING, wxString(), wxDefaultPosition,
                                        wxSize(500, 130), wxCAPTION | wxTAB_TRAVERSAL);
    const wxString texts[] = {wxS("Search download for cats   (2/5)"), wxS("Title download for sm1002   (4/4)"),
                              wxS("Search download for a much longer word than the first   (12/40)")};
    for (const wxString& text : texts) {
        box->messageLabel->SetLabelText(wxString());
        box->Show();
        ASSERT_TRUE(WaitUntil([box] { return box->IsShownOnScreen(); }));
        wxCommandEvent progress(wxEVT_MENU, ID_CURL_DOWNLOAD_MESSAGE);
        progress.SetString(text);
        box->ProcessWindowEvent(progress);
        ProcessPendingEvents();

        const wxSize client = box->GetClientSize();
        const wxSize needed = box->GetSizer()->GetMinSize();
        EXPECT_GE(client.x, needed.x) << text;
        EXPECT_GE(client.y, needed.y) << text;
        const wxRect label = box->messageLabel->GetRect();
        const wxRect cancel = box->cancelButton->GetRect();
        // The box keeps the width it was asked for, and the label all of it.
        EXPECT_GE(box->GetSize().x, 500) << text;
        EXPECT_EQ(label.width, client.x - 4 * LAYOUT_BORDER) << text;
        EXPECT_GE(label.height, box->messageLabel->GetBestSize().y) << text;
        EXPECT_NEAR(label.x + label.width / 2.0, client.x / 2.0, 1) << text;
        EXPECT_LE(label.GetBottom(), cancel.y - 1) << text;
        box->Hide();
        ProcessPendingEvents();
    }
    box->Destroy();
    parent->Destroy();
    ProcessPendingEvents();
}

namespace {

wxStaticBox* GroupTitled(wxWindow* dialog, const wxString& title)
{
    for (wxWindow* child : dialog->GetChildren()) {
        auto* box = dynamic_cast<wxStaticBox*>(child);
        if (box && box->GetLabelText() == title)
            return box;
    }
    return nullptr;
}

}  // namespace

TEST(DialogLayout, NetworkDialogRowsEndAndLineUpAsLaidOut)
{
    // As the File menu's "Proxy Setting" makes it.
    auto* dialog = new dlgProxy(nullptr, ID_DLGPROXY, "dlgProxySetting", wxDefaultPosition, wxSize(600, 300),
                                wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    dialog->Show();
    ASSERT_TRUE(WaitUntil([dialog] { return dialog->IsShownOnScreen(); }));

    // The threads row spans its group: Reset ends as far from the group's right edge
    // as the list starts from its left one.
    const wxStaticBox* threads = GroupTitled(dialog, "Multi Threads Settings");
    ASSERT_NE(threads, nullptr);
    const wxRect group = threads->GetRect();
    const wxRect reset = dialog->FindWindow(ID_BUTTON_THREADS_RESET)->GetRect();
    const wxRect list = dialog->threadsCombo->GetRect();
    EXPECT_EQ(group.GetRight() - reset.GetRight(), list.x - group.x);

    // "Sharp:" and "Gamma:" take one width, whatever the font makes of each.
    EXPECT_EQ(dialog->sharpSlider->GetPosition().x, dialog->gammaSlider->GetPosition().x);
    EXPECT_EQ(dialog->sharpLabel->GetPosition().x, dialog->gammaLabel->GetPosition().x);
    dialog->Destroy();
    ProcessPendingEvents();
}
