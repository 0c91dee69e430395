/*
 * Runs the keyword-search progress box: a fixed-width, centred text line between spacers, with a
 * Cancel button below it. Progress arrives as ID_CURL_DOWNLOAD_MESSAGE menu events, and each
 * event's string replaces the line. Cancel, and with it the close box and Escape, sends
 * ID_KEYWORD_SEARCH_CANCEL to the parent stored by Create. It then hides the box rather than
 * destroying it, so the same object can be shown again for the next search.
 */
#include "dialogs/dlgKeywordSearching.h"

#include "core/event_ids.h"
#include "core/proc_launcher_base.h"
#include "dialogs/dialog_create.h"
#include "dialogs/dialog_layout.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(dlgKeywordSearching, wxDialog);

wxBEGIN_EVENT_TABLE(dlgKeywordSearching, wxDialog)
    EVT_BUTTON(ID_BUTTON_SEARCH_CANCEL, dlgKeywordSearching::OnSearchCancelClick)
    EVT_MENU(ID_CURL_DOWNLOAD_MESSAGE, dlgKeywordSearching::OnCurlDownloadMessage)
wxEND_EVENT_TABLE()

dlgKeywordSearching::dlgKeywordSearching()
{
    Init();
}

dlgKeywordSearching::dlgKeywordSearching(wxWindow* parent, wxWindowID id, const wxString& caption,
                                         const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

dlgKeywordSearching::~dlgKeywordSearching() = default;

bool dlgKeywordSearching::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                 const wxSize& size, long style)
{
    if (!CreateStandardDialog(this, parent, id, caption, pos, size, style, DialogSize::AT_LEAST_FITTED,
                              ID_BUTTON_SEARCH_CANCEL))
        return false;
    // The parent is kept only when creation succeeded. Until then Cancel only hides the box,
    // because the handler checks the pointer for null.
    parentWindow = parent;
    return true;
}

void dlgKeywordSearching::Init()
{
    messageLabel = nullptr;
    cancelButton = nullptr;
    parentWindow = nullptr;
}

void dlgKeywordSearching::CreateControls()
{
    auto* topSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(topSizer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    topSizer->Add(inner, 0, wxGROW | wxALL, LAYOUT_BORDER);

    // A 5 x 10 spacer gives a taller gap above the text than the shared 5 x 5 one.
    inner->Add(5, 10, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, LAYOUT_BORDER);
    // The label keeps the box's width, so that each new text stands centred in it at
    // once: left to resize itself, it would shrink to its first text at the left.
    messageLabel = new wxStaticText(this, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    inner->Add(messageLabel, 1, wxGROW | wxALL, LAYOUT_BORDER);
    AddLayoutSpacer(inner, 0, wxALIGN_CENTER_HORIZONTAL | wxALL);
    cancelButton = new wxButton(this, ID_BUTTON_SEARCH_CANCEL, _("Cancel"));
    inner->Add(cancelButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, LAYOUT_BORDER);
    AddLayoutSpacer(inner, 0, wxALIGN_CENTER_HORIZONTAL | wxALL);
}

void dlgKeywordSearching::OnCurlDownloadMessage(wxCommandEvent& event)
{
    // SetLabelText, unlike SetLabel, shows "&" as written, so texts from the download are never
    // taken as mnemonics.
    messageLabel->SetLabelText(event.GetString());
}

void dlgKeywordSearching::OnSearchCancelClick(wxCommandEvent&)
{
    if (parentWindow)
        QueueCommandEvent(parentWindow->GetEventHandler(), ID_KEYWORD_SEARCH_CANCEL, wxString(), 0);
    // What closing a modeless box does; the close box and Escape come here, so closing
    // again from here would do nothing.
    Hide();
}

bool dlgKeywordSearching::ShowToolTips()
{
    return true;
}

wxBitmap dlgKeywordSearching::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon dlgKeywordSearching::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
